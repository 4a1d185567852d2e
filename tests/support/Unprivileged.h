// Runs a piece of a test as an ordinary user. Tests often run as root on build machines, and
// root may write into any folder, so a folder's missing write permission only shows when the
// writer is not root. The saved user id stays root, so the test takes it back afterwards.
#pragma once

#include <functional>
#include <sys/stat.h>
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
