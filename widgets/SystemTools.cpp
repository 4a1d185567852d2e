/*
 * Backs SystemTools with a PATH lookup through QStandardPaths and a detached QProcess start,
 * served by one static instance.
 */
#include "SystemTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
class RealTools final : public SystemTools {
public:
    QString FindProgram(const QString& name) override {
        return QStandardPaths::findExecutable(name);
    }
    bool StartDetached(const QString& path) override { return QProcess::startDetached(path, {}); }
};
} // namespace

SystemTools& RealSystemTools() {
    static RealTools tools;
    return tools;
}
