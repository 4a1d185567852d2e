// Finding and starting the desktop's own system-information tool. The program uses the real
// one; a test may put a fake in its place.
#pragma once

#include <QString>
#include <QStringList>

class SystemTools {
public:
    virtual ~SystemTools() = default;
    // The full path of the program found on PATH, empty when there is none.
    virtual QString FindProgram(const QString& name) = 0;
    // Starts the program detached, with no arguments and no shell; false when it did not start.
    virtual bool StartDetached(const QString& path) = 0;
};

// The real one: PATH lookup and QProcess::startDetached.
SystemTools& RealSystemTools();

// Well-known Linux system-information tools, the most complete first: HardInfo2 and HardInfo
// (hardware, operating system and benchmarks, the closest to a system summary), KDE's Info
// Center, CPU-X and I-Nex (processor, memory, board and graphics details).
inline const QStringList kSystemInfoTools{QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                          QStringLiteral("kinfocenter"), QStringLiteral("cpu-x"),
                                          QStringLiteral("i-nex")};
