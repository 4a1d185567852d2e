// The dialogs that the windows show: one interface, so that the program shows real dialogs and
// a test answers each one with a scripted result.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Empty when the user cancels. Without preselect the dialog shows no colour of ours;
    // expanded opens it with the custom-colour area shown.
    virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial,
                                              bool preselect, bool expanded) = 0;
    // An empty name means the user cancelled. The save dialog asks no question of its own
    // about an existing file, and neither adds an extension to a typed name.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& name) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& name) = 0;
    // The platform's standard message box.
    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon,
                                                const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons) = 0;
};

// The real dialogs: Qt's own colour dialog, the desktop's file dialogs, QMessageBox.
Dialogs& RealDialogs();
