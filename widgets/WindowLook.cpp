#include "WindowLook.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWidget>
#include <qdrawutil.h>

#include <fontconfig/fontconfig.h>

#include <future>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace WindowLook {

namespace {
const QString kDialogFamily = QStringLiteral("MS Sans Serif");

// Fonts with the metrics of the classic sans serif, the closest first.
const QStringList& SansStandIns() {
    static const QStringList standIns = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                         QStringLiteral("Nimbus Sans")};
    return standIns;
}
} // namespace

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(kDialogFamily, SansStandIns());
    QFont::insertSubstitutions(QStringLiteral("Arial"), SansStandIns());
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Nimbus Roman")});
}

namespace {
// Which of the families are installed, asked of fontconfig itself: Qt's font database would
// first list every installed font, and the first window would wait for that.
QStringList InstalledAmong(const QStringList& families) {
    QStringList installed;
    for (const QString& family : families) {
        const QByteArray name = family.toUtf8();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
        FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
        if (fonts && fonts->nfont > 0)
            installed << family;
        if (fonts)
            FcFontSetDestroy(fonts);
        FcObjectSetDestroy(properties);
        FcPatternDestroy(pattern);
    }
    return installed;
}

// The dialog family and its stand-ins that are installed, read ahead on a thread of its own.
std::future<QStringList> g_installedDialogFamilies;
} // namespace

void StartReadingFontConfiguration() {
    if (!g_installedDialogFamilies.valid())
        g_installedDialogFamilies = std::async(std::launch::async, [] {
            QStringList installed = InstalledAmong(QStringList{kDialogFamily} + SansStandIns());
            // The thread's allocations went to a malloc arena of its own; what reading the
            // configuration freed there would stay resident, unused by the rest of the program.
#ifdef __GLIBC__
            malloc_trim(0);
#endif
            return installed;
        });
}

namespace {
// Asking for a family that is not installed costs a failed match and a fallback query of the
// whole font configuration for every new font; the stand-in is found once, among the installed
// families, in the order of the substitutes.
QString DialogFamily() {
    const QStringList standIns = QFont::substitutes(kDialogFamily);
    const QStringList installed = g_installedDialogFamilies.valid()
                                      ? g_installedDialogFamilies.get()
                                      : InstalledAmong(QStringList{kDialogFamily} + standIns);
    if (installed.contains(kDialogFamily, Qt::CaseInsensitive))
        return kDialogFamily;
    for (const QString& standIn : standIns)
        if (installed.contains(standIn, Qt::CaseInsensitive))
            return standIn;
    return kDialogFamily;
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

void UseLegibleDisabledInk(QWidget* window) {
    // Controls that set a palette of their own take no part in the window's: each is given it.
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* widget : QList<QWidget*>{window} + controls) {
        QPalette pal = widget->palette();
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(QPalette::Disabled, role, kLegibleDisabledInk);
        widget->setPalette(pal);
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
