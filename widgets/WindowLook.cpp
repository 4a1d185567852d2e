#include "WindowLook.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWidget>
#include <qdrawutil.h>

namespace WindowLook {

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

namespace {
// Asking for a family that is not installed costs a failed match and a fallback query of the
// whole font configuration for every new font; the stand-in is found once, among the installed
// families, in the order of the substitutes.
QString DialogFamily() {
    const QString wanted = QStringLiteral("MS Sans Serif");
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(wanted, Qt::CaseInsensitive))
        return wanted;
    for (const QString& standIn : QFont::substitutes(wanted))
        if (installed.contains(standIn, Qt::CaseInsensitive))
            return standIn;
    return wanted;
}
} // namespace

QFont DialogFont(double pointSize, bool bold) {
    static const QString family = DialogFamily();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void SetFixedInk(QPalette& palette) {
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, kInk);
        palette.setColor(QPalette::Disabled, role, kDisabledInk);
    }
}

void SetWindowBackground(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, kWindowBackground);
    SetFixedInk(pal);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setFont(DialogFont());
}

void SetTextBoxBackground(QWidget* box) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, kTextBoxBackground);
    SetFixedInk(pal);
    box->setPalette(pal);
}

QLineEdit* MakeTextBox(QWidget* parent, const QRect& geometry) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(geometry);
    box->setTextMargins(0, 0, 0, 0);
    SetTextBoxBackground(box);
    return box;
}

namespace {
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        qDrawShadeRect(&p, rect(), palette(), true, 1, 0);
    }
};

class DropDownList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        qDrawShadePanel(&p, rect(), palette(), true, 1);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = QRect(width() - 17, 1, 16, height() - 2);
        p.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
        p.drawControl(QStyle::CE_ComboBoxLabel, option);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(3, 3, -19, -3);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};
} // namespace

QGroupBox* MakeGroupFrame(QWidget* parent, const QRect& geometry) {
    auto* frame = new GroupFrame(parent);
    frame->setGeometry(geometry);
    return frame;
}

QComboBox* MakeDropDownList(QWidget* parent, const QRect& geometry) {
    auto* list = new DropDownList(parent);
    list->setEditable(false);
    list->setGeometry(geometry);
    SetTextBoxBackground(list);
    return list;
}

void SetTextColor(QWidget* label, const QColor& color) {
    if (label->palette().color(QPalette::Active, QPalette::WindowText) == color)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, color);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, color);
    label->setPalette(pal);
}

QColor ToQColor(quillmere::ColorValue value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

quillmere::ColorValue ToColorValue(const QColor& color) {
    return static_cast<quillmere::ColorValue>(color.red()) |
           static_cast<quillmere::ColorValue>(color.green()) << 8 |
           static_cast<quillmere::ColorValue>(color.blue()) << 16;
}

void SetHighlightText(QWidget* label) {
    QPalette pal = label->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::WindowText, kHighlightInk);
    label->setPalette(pal);
}

} // namespace WindowLook
