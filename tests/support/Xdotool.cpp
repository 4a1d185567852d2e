/*
 * Runs xdotool in a child process bounded to ten seconds. A process-wide set tracks which buttons
 * successful runs pressed and did not release, so the guard's destructor can release them.
 */
#include "Xdotool.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace {
// The buttons xdotool holds down for the test now.
QSet<QString>& HeldButtons() {
    static QSet<QString> held;
    return held;
}

void Note(const QStringList& args) {
    // Only arguments followed by another are checked, so a button name is always present.
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("mousedown"))
            HeldButtons().insert(args[i + 1]);
        else if (args[i] == QLatin1String("mouseup"))
            HeldButtons().remove(args[i + 1]);
    }
}
} // namespace

bool HaveXdotool() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool Xdotool(const QStringList& args) {
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"), args);
    // On timeout the process is killed and waited for briefly, and the run counts as failed.
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        xdotool.waitForFinished(1000);
        return false;
    }
    const bool done = xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    if (done)
        Note(args);
    return done;
}

XdotoolButtonsReleased::~XdotoolButtonsReleased() {
    // Iterates a copy, since each successful mouseup removes its button from the set.
    const QSet<QString> held = HeldButtons();
    for (const QString& button : held)
        Xdotool({QStringLiteral("mouseup"), button});
}

QStringList XdotoolMove(QPoint device) {
    return {QStringLiteral("mousemove"), QString::number(device.x()), QString::number(device.y())};
}
