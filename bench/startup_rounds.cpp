// Launch-to-first-frame timing of several programs, interleaved round by round so that a busy
// moment of the machine falls on all of them alike. Each program prints the CLOCK_MONOTONIC
// moment of its first frame (see FirstFrame.h); its time is that moment minus the moment just
// before it was started. The first program is the one measured; every later one is a yardstick,
// and the report gives the median over the rounds of the per-round ratio to each yardstick.
//
// Usage: bench_startup_rounds ROUNDS PROGRAM YARDSTICK...
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Milliseconds from launch to the first frame, or a negative value when the program failed.
double LaunchToFirstFrame(const std::string& program) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const long long start = Now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || text.empty())
        return -1;
    return static_cast<double>(std::atoll(text.c_str()) - start) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Name(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM YARDSTICK...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    // Two unmeasured rounds fill the page cache.
    for (int round = -2; round < rounds; ++round) {
        // The order turns each round, so no program always runs first.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t p = (k + static_cast<std::size_t>(round + 2)) % programs.size();
            const double ms = LaunchToFirstFrame(programs[p]);
            if (ms < 0) {
                std::fprintf(stderr, "%s did not report its first frame\n", programs[p].c_str());
                return 1;
            }
            if (round >= 0)
                times[p].push_back(ms);
        }
    }
    std::printf("%d rounds, launch to first frame (median):\n", rounds);
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("  %-28s %7.2f ms\n", Name(programs[p]).c_str(), Median(times[p]));
    for (std::size_t y = 1; y < programs.size(); ++y) {
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r)
            ratios.push_back(times[0][r] / times[y][r]);
        std::printf("  median of paired ratios %s / %s: %.3f\n", Name(programs[0]).c_str(),
                    Name(programs[y]).c_str(), Median(ratios));
    }
    return 0;
}
