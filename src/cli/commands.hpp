#pragma once
// The subcommands of mirov-cli. Each takes its arguments (after its name), writes its
// result to standard output and returns the exit status; errors are thrown (see
// arguments.hpp).

#include <string>
#include <vector>

namespace mirov::cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const Args& args);
};
const std::vector<Command>& commands();

int runCell(const Args& args);
int runIndex(const Args& args);
int runSimulate(const Args& args);
int runMap(const Args& args);
int runMeasure(const Args& args);

} // namespace mirov::cli
