/*
 * Gives Qt widgets the program's dialog look. It installs font substitutes for the family names
 * used, builds a dialog font, and sets window and text-box background colours and label text
 * colours through each widget's palette. ToQColor and ToColorValue convert between Qt colours and
 * the design's packed colour value.
 */
#include "WindowLook.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace WindowLook {

// Each family's substitutes are tried in the listed order when that family is not installed.
void InstallFontSubstitutes() {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("Nimbus Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Nimbus Roman")});
}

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

void SetTextColor(QWidget* label, const QColor& color) {
    // Returns early when the active colour already matches, so an unchanged colour sets no new
    // palette.
    if (label->palette().color(QPalette::Active, QPalette::WindowText) == color)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, color);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, color);
    label->setPalette(pal);
}

QColor ToQColor(quillmere::ColorValue value) {
    // Red sits in the low byte, then green, then blue, so 0x0000FF becomes QColor(255, 0, 0), pure
    // red.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

quillmere::ColorValue ToColorValue(const QColor& color) {
    return static_cast<quillmere::ColorValue>(color.red()) |
           static_cast<quillmere::ColorValue>(color.green()) << 8 |
           static_cast<quillmere::ColorValue>(color.blue()) << 16;
}

void SetHighlightText(QWidget* label) {
    QPalette pal = label->palette();
    // Takes the application palette's Highlight colour as it stands at this call.
    pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));
    label->setPalette(pal);
}

} // namespace WindowLook
