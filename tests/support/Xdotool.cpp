#include "Xdotool.h"

#include <QProcess>
#include <QStandardPaths>

bool HaveXdotool() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool Xdotool(const QStringList& args) {
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        xdotool.waitForFinished(1000);
        return false;
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

QStringList XdotoolMove(QPoint device) {
    return {QStringLiteral("mousemove"), QString::number(device.x()), QString::number(device.y())};
}
