// Runs a piece of a test as an ordinary user. Tests often run as root on build machines, and
// root may write into any folder, so a folder's missing write permission only shows when the
// writer is not root. The saved user id stays root, so the test takes it back afterwards.
#pragma once

#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t kNobody = 65534;

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

// Calls the work with the process's user and group set to nobody when it runs as root, and as
// it is otherwise. Returns false when the identity could not be changed or restored.
inline bool AsOrdinaryUser(const std::function<void()>& work) {
    if (!RunningAsRoot()) {
        work();
        return true;
    }
    if (setresgid(kNobody, kNobody, 0) != 0)
        return false;
    if (setresuid(kNobody, kNobody, 0) != 0) {
        setresgid(0, 0, 0);
        return false;
    }
    work();
    return setresuid(0, 0, 0) == 0 && setresgid(0, 0, 0) == 0;
}

// Runs the work in a child process that stays an ordinary user: where the test runs as root the
// child becomes nobody for good (user, group, no supplementary groups, no saved root id), so the
// kernel treats its writes as it treats any user's. Returns the work's result, or -1 when the
// child could not be made or did not end normally. The child shares nothing back but that
// number, so the work reports its own failures before it returns.
inline int InChildAsOrdinaryUser(const std::function<int()>& work) {
    std::fflush(nullptr); // what is buffered now belongs to the parent alone
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (RunningAsRoot() &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(126);
        const int result = work();
        std::fflush(nullptr);
        _exit(result);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
