#pragma once

#include "modShellExecute.h"

namespace modShellExecute {

// The freedesktop.org way: xdg-open, started as a child process, opens the target with the
// desktop's default application and says by its exit status whether it found one; the user
// picks another program from a file dialog.
class LinuxDesktop : public Desktop {
public:
    void Open(const QString& target, OpenDone done) override;
    void ShowNoApplication() override;
    void ShowFailure(const QString& target, const QString& reason) override;
    QString ChooseApplication(const QString& target) override;
    QString Start(const QString& program, const QStringList& arguments,
                  const QString& directory) override;

    // xdg-open's exit status for "no method available for opening" the target.
    static constexpr int kNoMethodExitCode = 3;
};

} // namespace modShellExecute
