#include "WindowLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace WindowLook {

QFont DialogFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void SetWindowBackground(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, kWindowBackground);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setFont(DialogFont());
}

void SetTextBoxBackground(QWidget* box) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, kTextBoxBackground);
    box->setPalette(pal);
}

void SetHighlightText(QWidget* label) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));
    label->setPalette(pal);
}

} // namespace WindowLook
