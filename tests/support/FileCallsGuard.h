// The file layer's system calls, swapped for a test's own: while the guard lives the test may
// change CurrentFileCalls() at will, and at its end the calls in use before come back.
#pragma once

#include "quillmere/core.h"

class FileCallsGuard {
public:
    FileCallsGuard() : saved_(quillmere::CurrentFileCalls()) {}
    ~FileCallsGuard() { quillmere::CurrentFileCalls() = saved_; }
    FileCallsGuard(const FileCallsGuard&) = delete;
    FileCallsGuard& operator=(const FileCallsGuard&) = delete;

private:
    quillmere::FileCalls saved_;
};
