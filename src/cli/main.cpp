// mirov-cli: the program's computations from the command line.

#include "cli/arguments.hpp"
#include "cli/commands.hpp"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// Lists each command with its summary, padding the indented name to a 14-character column: "
// index" has 7 characters and gets 7 spaces. Longer names are cut to 14 characters by resize.
void printUsage()
{
    std::string text = "Usage: mirov-cli COMMAND [OPTIONS]   (mirov-cli COMMAND --help for its options)\n\n"
                       "Commands:\n";
    for (const mirov::cli::Command& c : mirov::cli::commands()) {
        std::string name = std::string("  ") + c.name;
        name.resize(14, ' ');
        text += name + c.summary + "\n";
    }
    std::fputs(text.c_str(), stdout);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace mirov::cli;
    // Qt's own notes (a missing runtime folder, font fallbacks) are not this program's
    // messages: a failure is one line of its own on stderr.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // argv[1] is the command. With no arguments it is empty and matches no command.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        printUsage();
        return 0;
    }
    // The command's own arguments start after argv[1]. std::min keeps the start at argv + argc
    // when argc is 1, so the range is empty.
    const Args args(argv + std::min(argc, 2), argv + argc);
    for (const Command& c : commands()) {
        if (command != c.name)
            continue;
        // Exit codes: 2 for usage errors, 1 for file errors and other exceptions, and otherwise
        // whatever the command returns.
        try {
            return c.run(args);
        } catch (const UsageError& e) {
            std::fprintf(stderr, "mirov-cli %s: %s\n", c.name, e.what());
            return 2;
        } catch (const FileError& e) {
            std::fprintf(stderr, "mirov-cli %s: %s\n", c.name, e.what());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mirov-cli %s: %s\n", c.name, e.what());
            return 1;
        }
    }
    // Reached only when no command's name matched.
    if (command.empty())
        std::fputs("mirov-cli: no command given; see mirov-cli --help.\n", stderr);
    else
        std::fprintf(stderr, "mirov-cli: unknown command \"%s\"; see mirov-cli --help.\n", command.c_str());
    return 2;
}
