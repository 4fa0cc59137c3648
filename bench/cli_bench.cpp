// The whole mirov-cli process for the aluminium example, start to exit, as a script
// calling it once per pattern would see it. Target: under 30 ms.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

void BM_CliIndexAluminium(benchmark::State& state)
{
    std::vector<const char*> args = {MIROV_CLI, "index", "--cell", "4.05", "4.05", "4.05", "90", "90", "90",
                                     "--sg", "225", "--camera-length", "1000", "--d", "10.7", "12.4", "10.7",
                                     "--d-error", "0.2", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, MIROV_CLI, &quiet, nullptr, const_cast<char**>(args.data()), environ) != 0) {
            state.SkipWithError("mirov-cli could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("mirov-cli failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_CliIndexAluminium)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
