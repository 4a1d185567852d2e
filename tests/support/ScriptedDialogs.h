// Answers every dialog of the Dialogs interface from a script and records what was asked, so
// that no test ever waits for a person.
#pragma once

#include "Dialogs.h"

#include <QStringList>
#include <deque>

class ScriptedDialogs : public Dialogs {
public:
    struct ColorAsk {
        QColor initial;
        bool preselect;
        bool expanded;
    };
    struct FileAsk {
        QString kind, title, filter, name;
    };
    struct MessageAsk {
        QMessageBox::Icon icon;
        QString title, text;
        QMessageBox::StandardButtons buttons;
    };

    // Answers are taken in order; when none is left, a dialog is cancelled and a message box
    // is answered No, or OK when it has no No.

    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<QString> fileAnswers;
    std::deque<QMessageBox::StandardButton> messageAnswers;

    std::vector<ColorAsk> colorAsks;
    std::vector<FileAsk> fileAsks;
    std::vector<MessageAsk> messageAsks;

    std::optional<QColor> ChooseColor(QWidget*, const QColor& initial, bool preselect,
                                      bool expanded) override {
        colorAsks.push_back({initial, preselect, expanded});
        return Take(colorAnswers, std::optional<QColor>{});
    }
    QString OpenFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& name) override {
        fileAsks.push_back({"open", title, filter, name});
        return Take(fileAnswers, QString());
    }
    QString SaveFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& name) override {
        fileAsks.push_back({"save", title, filter, name});
        return Take(fileAnswers, QString());
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon icon, const QString& title,
                                        const QString& text,
                                        QMessageBox::StandardButtons buttons) override {
        messageAsks.push_back({icon, title, text, buttons});
        return Take(messageAnswers,
                    buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    }

private:
    template <typename T> static T Take(std::deque<T>& answers, T fallback) {
        if (answers.empty())
            return fallback;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
