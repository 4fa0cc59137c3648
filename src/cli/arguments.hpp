#pragma once
// The options of one subcommand. Each option takes a fixed number of values, so a value
// may be a negative number ("--zone 0 1 -1"). Bad arguments throw UsageError (exit 2),
// files that cannot be read or written FileError (exit 1); either carries one sentence.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mirov::cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Option {
    std::string name;  // with its dashes: "--cell"
    int values = 0;    // 0 for a switch
    std::string meta;  // the values as the help shows them: "a b c alpha beta gamma"
    std::string help;
};

class Arguments {
public:
    // Reads args (without the program and subcommand names); "--help" is always known.
    Arguments(std::vector<Option> options, const std::vector<std::string>& args);

    bool helpAsked() const { return has("--help"); }
    bool has(std::string_view name) const;
    const std::vector<std::string>& values(std::string_view name) const;
    const std::string& text(std::string_view name, int i = 0) const;
    // The i-th value as a finite number; the whole value must be the number.
    double number(std::string_view name, int i = 0) const;
    // As number(), within the range of a single.
    float single(std::string_view name, int i = 0) const;
    // A whole number within ±32767.
    int16_t integer(std::string_view name, int i = 0) const;

    // The options with their values and help, one per line.
    std::string optionHelp() const;

private:
    const Option& option(std::string_view name) const;
    std::vector<Option> options_;
    std::map<std::string, std::vector<std::string>, std::less<>> given_;
};

} // namespace mirov::cli
