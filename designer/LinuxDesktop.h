#pragma once

#include "modShellExecute.h"

namespace modShellExecute {

// The freedesktop.org way: xdg-mime names the default application of a MIME type or URL
// scheme, QDesktopServices (xdg-open) opens, and the user picks a program from a file dialog.
class LinuxDesktop : public Desktop {
public:
    bool HasApplicationFor(const QString& target) override;
    bool Open(const QString& target) override;
    void ShowNoApplication() override;
    QString ChooseApplication(const QString& target) override;
    bool Start(const QString& program, const QStringList& arguments,
               const QString& directory) override;

    // The xdg-mime question that finds the default application for a target.
    static QString AssociationKey(const QString& target);
};

} // namespace modShellExecute
