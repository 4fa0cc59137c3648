// Command-line arguments of mirov-cli: the input's lines are the arguments of "index".
// Reading them either gives a crystal, a camera and the distances, or refuses with one
// sentence; options that name files are left out (the file readers have their own targets).

#include "fuzzcheck.hpp"

#include "cli/arguments.hpp"
#include "cli/crystalargs.hpp"

#include <cmath>
#include <string>
#include <vector>

using namespace mirov;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    args.push_back(arg);
    for (const std::string& a : args)
        if (a == "--cell-file" || a == "--cif")
            return 0;

    try {
        const cli::Arguments parsed(cli::crystalOptions() + cli::cameraOptions()
                                        + std::vector<cli::Option>{{"--d", 3, "", ""}, {"--json", 0, "", ""}},
                                    args);
        if (parsed.helpAsked())
            return 0;
        const crystal::Crystal x = cli::crystalOf(parsed);
        FUZZ_CHECK(x.rec.RecA > 0 && x.rec.RecB > 0 && x.rec.RecC > 0 && std::isfinite(x.rec.CellVolume));
        const indexing::Camera c = cli::cameraOf(parsed);
        FUZZ_CHECK(c.Cconst > 0 && std::isfinite(c.Cconst) && c.Ramda > 0 && std::isfinite(c.CLength));
        for (int i = 0; i < 3; ++i)
            FUZZ_CHECK(std::isfinite(parsed.single("--d", i)));
    } catch (const cli::UsageError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
