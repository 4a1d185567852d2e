/*
 * Builds a fixed-size modal about box over a painted backdrop: two plain-text paragraphs, a
 * four-line box and three buttons that act on a mouse press. The constructor places every control
 * by absolute pixel and then calls Form_Load, which sizes and centres the window. showEvent gives
 * the OK button the focus each time the box appears. StartSysInfo looks up programs through tools_
 * and reports failure through dialogs_, the two references the constructor keeps.
 */
#include "frmAbout.h"

#include "about_pictures.h"
#include "btn.h"
#include "frmCredits.h"
#include "modCenter.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

// If the family is not installed, Qt substitutes a similar font, and the point size still applies.
QFont NamedFont(const char* family, qreal points) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    return font;
}

// A one-pixel rectangle filled with a single colour: color replaces the Window role, and autofill
// makes the frame paint it.
QFrame* Line(QWidget* parent, QRect place, QColor color) {
    auto* line = new QFrame(parent);
    line->setGeometry(place);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    line->setAutoFillBackground(true);
    return line;
}

// A transparent, word-wrapped paragraph over the backdrop.
QLabel* Paragraph(QWidget* parent, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

frmAbout::frmAbout(Dialogs& dialogs, SystemTools& tools, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs), tools_(tools) {
    setWindowTitle(QStringLiteral("About Quillmere"));
    // The text stands on a fixed light picture: dark ink whatever the desktop's palette.
    QPalette ink = palette();
    // Covering both groups keeps the text black when the dialog loses focus; the Disabled group is
    // left as it was.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        ink.setColor(group, QPalette::WindowText, Qt::black);
    setPalette(ink);

    lblInfo = Paragraph(this,
                        QStringLiteral("The producer of this product is not responsible for any "
                                       "loss of data while using this product."),
                        NamedFont("MS Sans Serif", 9.75));
    // setColor without a group sets WindowText in every group of the label, Disabled included.
    QPalette black = lblInfo->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblInfo->setPalette(black);
    // It keeps its width and grows downward to fit its text.
    lblInfo->setGeometry(24, 192, 320, lblInfo->heightForWidth(320));

    // The box round the notice: shaded top and left, light bottom and right.
    Line1 = Line(this, QRect(16, 136, 337, 1), QColor(0x80, 0x80, 0x80));
    Line3 = Line(this, QRect(16, 136, 1, 97), QColor(0x80, 0x80, 0x80));
    Line2 = Line(this, QRect(16, 232, 337, 1), QColor(0xC0, 0xC0, 0xFF));
    Line4 = Line(this, QRect(352, 136, 1, 97), QColor(0xC0, 0xC0, 0xFF));

    lblWarning = Paragraph(
        this,
        QStringLiteral("Warning: this program is protected by copyright law. Unauthorised "
                       "reproduction or distribution of this program, or of any part of it, "
                       "may result in civil and criminal penalties."),
        NamedFont("Tahoma", 9.75));
    // The height is fixed at 81 pixels, unlike lblInfo's, so any text beyond it is cut off.
    lblWarning->setGeometry(16, 232, 337, 81);

    // Despite its name this is the OK button, which closes the box; btn1 is the one that starts
    // the system-information tool.
    btnSystemInfo = new btn(QStringLiteral("&OK"), this);
    btnSystemInfo->setGeometry(360, 200, 81, 25);
    btnCredits = new btn(QStringLiteral("&Credits"), this);
    btnCredits->setGeometry(360, 240, 81, 25);
    btn1 = new btn(QStringLiteral("&System Info..."), this);
    btn1->setGeometry(360, 280, 81, 25);
    for (btn* b : {btnSystemInfo, btnCredits, btn1})
        b->SetFont(NamedFont("Arial", 8.25));
    // Tab moves OK, System Info, Credits, which is not the top-to-bottom order on screen (OK at
    // 200, Credits at 240, System Info at 280).
    setTabOrder(btnSystemInfo, btn1);
    setTabOrder(btn1, btnCredits);

    // Only a press acts: the access keys give the pressed look and start nothing.
    connect(btnSystemInfo, &btn::MouseDown, this, &frmAbout::btnSystemInfo_MouseDown);
    connect(btnCredits, &btn::MouseDown, this, &frmAbout::btnCredits_MouseDown);
    connect(btn1, &btn::MouseDown, this, &frmAbout::btn1_MouseDown);
    // Called last, once every control exists; the window's size comes from here, not from its
    // contents.
    Form_Load();
}

void frmAbout::Form_Load() {
    // 456 by 352 includes the frame; setFixedSize then locks whatever client size that leaves.
    modCenter::SetOuterSize(this, QSize(456, 352));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
}

void frmAbout::ShowAbout(QWidget* owner, Dialogs& dialogs) {
    // A stack object: exec blocks until the box closes, and the window is destroyed on return.
    frmAbout window(dialogs, RealSystemTools(), owner);
    window.exec();
}

void frmAbout::paintEvent(QPaintEvent*) {
    // Loaded on the first paint and shared by every later about box; it is drawn unscaled from the
    // corner, beneath all the child widgets.
    static const QPixmap backdrop = pictures::AboutBackdrop();
    QPainter(this).drawPixmap(0, 0, backdrop);
}

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base handling, so the focus lands on OK every time the box is shown.
    btnSystemInfo->setFocus();
}

void frmAbout::btnSystemInfo_MouseDown() {
    // accept ends the modal exec loop in ShowAbout.
    accept();
}

void frmAbout::btnCredits_MouseDown() {
    frmCredits::ShowCredits(this);
}

void frmAbout::btn1_MouseDown() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    // Names are tried in the order of kSystemInfoTools; only those for which FindProgram returns
    // an empty path are skipped.
    for (const QString& name : kSystemInfoTools) {
        const QString path = tools_.FindProgram(name);
        if (path.isEmpty())
            continue;
        // The first tool found is the one the user gets; one that will not start is not
        // replaced by another behind the user's back.
        if (tools_.StartDetached(path))
            return;
        // A tool that was found but failed to start ends the search and falls through to the
        // message.
        break;
    }
    // Reached when no name was found or when the first one found did not start.
    dialogs_.Message(this, QMessageBox::NoIcon, QStringLiteral("Quillmere"),
                     QStringLiteral("System Information Is Unavailable At This Time"),
                     QMessageBox::Ok);
}
