// main() of a test that needs a display server: without one the test is skipped, not failed,
// with the exit code that ctest reads as a skip (SKIP_RETURN_CODE 77).
#pragma once

#include <QApplication>
#include <QTest>

inline constexpr int kSkippedExitCode = 77;

enum class DisplayServer { X11, Wayland };

// Whether the display server's address is given (DISPLAY, WAYLAND_DISPLAY).
bool HaveDisplay(DisplayServer server);

// Runs the test object's functions on the display, or skips without one.
template <typename Test> int ExecOnDisplay(DisplayServer server, int argc, char** argv) {
    if (!HaveDisplay(server))
        return kSkippedExitCode;
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

#define QUILLMERE_TEST_MAIN_ON(server, TestObject)                                                 \
    int main(int argc, char** argv) {                                                              \
        return ExecOnDisplay<TestObject>(DisplayServer::server, argc, argv);                       \
    }
