#include "frmColorCapture.h"

#include "Crosshair.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmZoom.h"
#include "modCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

using quillmere::ColorValue;

namespace {

QFont ArialFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, QRect geometry,
                  Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

// Rewrites a field; a text that is already there is left alone so that a reading every
// millisecond does not repaint unchanged boxes.
void Write(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

QString WindowName(CaptureTarget target) {
    if (target == CaptureTarget::Base)
        return QStringLiteral("frmBaseColorCapture");
    return QStringLiteral("frmColorCapture%1").arg(static_cast<int>(target));
}

} // namespace

namespace modCapture {

void WriteCapture(quillmere::ScrollbarDesign& design, CaptureTarget target, const QString& text,
                  ColorValue colour) {
    if (target == CaptureTarget::Base) {
        design.SetBase(colour, text.toStdString());
        return;
    }
    design.SetPart(quillmere::kAllParts.at(static_cast<std::size_t>(target)), colour,
                   text.toStdString());
}

} // namespace modCapture

frmColorCapture::frmColorCapture(CaptureTarget target, ScreenReader& screen, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      target_(target), screen_(screen) {
    setObjectName(WindowName(target));
    setWindowTitle(QStringLiteral("Color Capture"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::SetWindowBackground(this);
    setFont(ArialFont());
    CreateControls();
    Form_Load();
}

frmColorCapture::~frmColorCapture() {
    // Closed while a drag runs (a key can close it): give the mouse and the magnifier back.
    if (Capturing())
        EndCapture();
}

void frmColorCapture::CreateControls() {
    // Behind everything: only its sides and bottom show, its top lies above the client area.
    fraBorder = WindowLook::MakeGroupFrame(this, {0, -5, 187, 120});
    btnOK = new btn(QStringLiteral("&OK"), fraBorder);
    btnOK->setGeometry(8, 88, 33, 25);
    btnOK->SetFont(ArialFont());
    // Alt+O applies the capture as the press does, like every command button of the program.
    btnOK->SetAccessKeyRunsMouseDown(true);
    btnOK->hide();

    swatch_ = WindowLook::ToColorValue(QApplication::palette().color(QPalette::Base));
    picColor = new QLabel(this);
    picColor->setGeometry(8, 15, 33, 33);
    picColor->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picColor->setAutoFillBackground(true);
    SetSwatch(swatch_);

    picCursor = new QLabel(this);
    picCursor->setGeometry(8, 49, 32, 32);
    picCursor->setPixmap(QPixmap::fromImage(Crosshair::Image(32)));
    picCursor->installEventFilter(this);
    picColor->setAccessibleName(QStringLiteral("Captured color swatch"));
    picCursor->setAccessibleName(QStringLiteral("Crosshair"));
    picCursor->setAccessibleDescription(
        QStringLiteral("Hold a mouse button down here and drag over any pixel of the screen"));

    CreateInfoFrame();

    lblMessage = new QLabel(this);
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->hide();

    timSpy = new QTimer(this);
    timSpy->setInterval(1);
    timSpy->setTimerType(Qt::PreciseTimer);
    connect(timSpy, &QTimer::timeout, this, &frmColorCapture::timSpy_Timer);
    connect(btnOK, &btn::MouseDown, this, &frmColorCapture::btnOK_MouseDown);
}

void frmColorCapture::CreateInfoFrame() {
    fraColorInfo = WindowLook::MakeGroupFrame(this, {50, 4, 129, 103});
    lblColor = MakeLabel(QStringLiteral("Color:"), fraColorInfo, {5, 16, 33, 17}, Qt::AlignRight);
    txtColor = WindowLook::MakeTextBox(fraColorInfo, {40, 16, 85, 21});
    lblHTML = MakeLabel(QStringLiteral("HTML:"), fraColorInfo, {5, 44, 33, 17}, Qt::AlignRight);
    txtHTML = WindowLook::MakeTextBox(fraColorInfo, {40, 44, 85, 21});
    // The letters' labels reach to their boxes: at 9 pixels this desktop's Arial clips the colon.
    lblRed = MakeLabel(QStringLiteral("R:"), fraColorInfo, {8, 72, 11, 12});
    txtRed = WindowLook::MakeTextBox(fraColorInfo, {19, 72, 25, 17});
    lblGreen = MakeLabel(QStringLiteral("G:"), fraColorInfo, {48, 72, 11, 12});
    txtGreen = WindowLook::MakeTextBox(fraColorInfo, {59, 72, 25, 17});
    lblBlue = MakeLabel(QStringLiteral("B:"), fraColorInfo, {88, 72, 11, 12});
    txtBlue = WindowLook::MakeTextBox(fraColorInfo, {99, 72, 25, 17});
    // Screen readers name each box as its label does on the screen.
    txtColor->setAccessibleName(QStringLiteral("Color"));
    txtHTML->setAccessibleName(QStringLiteral("HTML"));
    txtRed->setAccessibleName(QStringLiteral("Red"));
    txtGreen->setAccessibleName(QStringLiteral("Green"));
    txtBlue->setAccessibleName(QStringLiteral("Blue"));
}

void frmColorCapture::Form_Load() {
    if (target_ == CaptureTarget::Base) {
        // The base window keeps its designed client size and opens at the true centre.
        resize(187, 120);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect g = screen->geometry();
            const QSize outer = size() + modCenter::kTypicalFrame;
            move(g.x() + (g.width() - outer.width()) / 2,
                 g.y() + (g.height() - outer.height()) / 2);
        }
    } else {
        modCenter::SetOuterSize(this, {193, 145});
        modCenter::CenterOnScreen(this);
    }
    setFixedSize(size());
}

void frmColorCapture::SetSwatch(ColorValue colour) {
    swatch_ = colour;
    QPalette pal = picColor->palette();
    pal.setColor(QPalette::Window, WindowLook::ToQColor(colour));
    picColor->setPalette(pal);
}

bool frmColorCapture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picCursor && event->type() == QEvent::MouseButtonPress) {
        picCursor_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmColorCapture::picCursor_MouseDown() {
    if (Capturing() || asking_)
        return;
    if (screen_.PicksByItself()) {
        AskDesktop();
        return;
    }
    beforePress_ = {txtColor->text(), txtHTML->text(), txtRed->text(),    txtGreen->text(),
                    txtBlue->text(),  swatch_,         btnOK->isVisible()};
    // The window keeps the mouse until the release, wherever the pointer goes, and shows the
    // crosshair as the pointer all the while; the keys move the pointer or cancel.
    grabMouse(Crosshair::Cursor(devicePixelRatio()));
    grabKeyboard();
    picCursor->hide();
    // The magnifier never takes the activation, so this window's title bar stays active.
    zoom_ = new frmZoom(screen_, this);
    zoom_->show();
    timSpy->start();
    btnOK->show();
    // A release before the first tick still leaves a reading for OK.
    timSpy_Timer();
}

void frmColorCapture::mouseReleaseEvent(QMouseEvent* event) {
    if (Capturing() && event->buttons() == Qt::NoButton) {
        picCursor_MouseUp();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void frmColorCapture::picCursor_MouseUp() {
    if (!Capturing())
        return;
    EndCapture();
    QGuiApplication::clipboard()->setText(txtHTML->text());
}

void frmColorCapture::keyPressEvent(QKeyEvent* event) {
    if (!Capturing()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrows step by one device pixel (ten with Shift) and read at once.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    case Qt::Key_Escape:
        CancelCapture();
        return;
    default:
        // Nothing else acts while the crosshair is held.
        return;
    }
    screen_.MovePointer(screen_.PointerPos() + delta);
    timSpy_Timer();
}

void frmColorCapture::CancelCapture() {
    EndCapture();
    Write(txtColor, beforePress_.color);
    Write(txtHTML, beforePress_.html);
    Write(txtRed, beforePress_.red);
    Write(txtGreen, beforePress_.green);
    Write(txtBlue, beforePress_.blue);
    SetSwatch(beforePress_.swatch);
    // OK stays hidden when there was nothing to apply before, so it never writes an empty text.
    btnOK->setVisible(beforePress_.okVisible);
}

void frmColorCapture::EndCapture() {
    releaseKeyboard();
    releaseMouse();
    picCursor->show();
    delete zoom_;
    zoom_ = nullptr;
    timSpy->stop();
}

void frmColorCapture::AskDesktop() {
    asking_ = true;
    lblMessage->hide();
    screen_.Pick(this, [this](PickAnswer answer) {
        asking_ = false;
        // The user's own cancel changes nothing and needs no word.
        if (answer.outcome == PickAnswer::Cancelled)
            return;
        if (answer.outcome == PickAnswer::Unavailable) {
            ShowMessage(QStringLiteral("This desktop does not let programs read screen colours."));
            return;
        }
        lblMessage->hide();
        ShowReading(answer.colour);
        btnOK->show();
        QGuiApplication::clipboard()->setText(txtHTML->text());
    });
}

void frmColorCapture::ShowMessage(const QString& text) {
    lblMessage->setText(text);
    if (lblMessage->isVisible())
        return;
    // The window grows by the line's height below its designed client area.
    const QSize base = size();
    const int h = lblMessage->heightForWidth(base.width() - 16);
    lblMessage->setGeometry(8, base.height(), base.width() - 16, h);
    setFixedSize(base.width(), base.height() + h + 4);
    lblMessage->show();
}

void frmColorCapture::timSpy_Timer() {
    ShowReading(screen_.Pixel(screen_.PointerPos()));
}

void frmColorCapture::ShowReading(ColorValue c) {
    if (c != swatch_)
        SetSwatch(c);
    const ColorValue v = swatch_;
    Write(txtColor, QString::number(v));
    Write(txtRed, QString::number(v & 0xFF));
    Write(txtGreen, QString::number((v / 256) & 0xFF));
    Write(txtBlue, QString::number((v / 65536) & 0xFF));
    Write(txtHTML, QString::fromStdString(quillmere::ColorToHtml(v)));
}

void frmColorCapture::btnOK_MouseDown() {
    emit Applied(target_, txtHTML->text(), swatch_);
    close();
    quillmere::modModified::DesignChanged = true;
}

void frmColorCapture::closeEvent(QCloseEvent* event) {
    if (Capturing())
        EndCapture();
    emit Unloaded();
    QWidget::closeEvent(event);
}
