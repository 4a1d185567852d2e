// Launch-to-first-frame timing of several programs, interleaved round by round so that a busy
// moment of the machine falls on all of them alike. Each program prints the CLOCK_MONOTONIC
// moment of its first frame (see FirstFrame.h); its time is that moment minus the moment just
// before it was started. The first program is the one measured; every later one is a yardstick,
// and the report gives the median over the rounds of the per-round ratio to each yardstick.
//
// Launched back to back, each program starts while the one before is still being torn down (its
// memory freed, its X resources released), which slows every start alike and so flattens the
// ratios; --settle MS waits that long before each launch, as on a desktop where nothing has just
// ended.
//
// Usage: bench_startup_rounds [--settle MS] ROUNDS PROGRAM YARDSTICK...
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

struct Start {
    double toFirstFrame = -1;       // ms from launch, negative when the program failed
    double beforeWidgetEvent = -1;  // ms from the application object to the first event of a widget
};

Start LaunchToFirstFrame(const std::string& program) {
    int out[2];
    if (pipe(out) != 0)
        return {};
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
        return {};
    char* rest = nullptr;
    const long long frame = std::strtoll(text.c_str(), &rest, 10);
    return {static_cast<double>(frame - start) / 1e6,
            static_cast<double>(std::strtoll(rest, nullptr, 10)) / 1e6};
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
    int settleMs = 0;
    if (argc > 2 && std::string(argv[1]) == "--settle") {
        settleMs = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup_rounds [--settle MS] ROUNDS PROGRAM YARDSTICK...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> beforeWidgets(programs.size());
    // Two unmeasured rounds fill the page cache.
    for (int round = -2; round < rounds; ++round) {
        // The order turns each round, so no program always runs first.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t p = (k + static_cast<std::size_t>(round + 2)) % programs.size();
            if (settleMs > 0)
                usleep(static_cast<useconds_t>(settleMs) * 1000);
            const Start run = LaunchToFirstFrame(programs[p]);
            if (run.toFirstFrame < 0) {
                std::fprintf(stderr, "%s did not report its first frame\n", programs[p].c_str());
                return 1;
            }
            if (round >= 0) {
                times[p].push_back(run.toFirstFrame);
                beforeWidgets[p].push_back(run.beforeWidgetEvent);
            }
        }
    }
    std::printf("%d rounds, launch to first frame (median):\n", rounds);
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("  %-28s %7.2f ms\n", Name(programs[p]).c_str(), Median(times[p]));
    std::printf("the application object to the first widget event (median):\n");
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("  %-28s %7.2f ms before its first widget\n", Name(programs[p]).c_str(),
                    Median(beforeWidgets[p]));
    for (std::size_t y = 1; y < programs.size(); ++y) {
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r)
            ratios.push_back(times[0][r] / times[y][r]);
        std::printf("  median of paired ratios %s / %s: %.3f\n", Name(programs[0]).c_str(),
                    Name(programs[y]).c_str(), Median(ratios));
    }
    return 0;
}
