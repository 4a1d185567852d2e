#include "btn.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace {

int ButtonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

// A store over a plain map: absent keys read as their defaults, defaults are not written.
class MapBag : public PropertyBag {
public:
    explicit MapBag(QVariantMap map = {}) : map_(std::move(map)) {}
    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) override {
        return map_.value(key, defaultValue);
    }
    void WriteProperty(const QString& key, const QVariant& value,
                       const QVariant& defaultValue) override {
        if (value != defaultValue)
            map_.insert(key, value);
    }
    const QVariantMap& Map() const { return map_; }

private:
    QVariantMap map_;
};

} // namespace

btn::btn(QWidget* parent) : QWidget(parent), caption_(QStringLiteral("btn")) {
    static const bool accessible = (QAccessible::installFactory(btnAccessibleFactory), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    tmrHover = new QTimer(this);
    tmrHover->setInterval(kHoverCheckInterval);
    connect(tmrHover, &QTimer::timeout, this, &btn::tmrHover_Timer);
    accessKey_ = new QShortcut(this);
    connect(accessKey_, &QShortcut::activated, this, &btn::UserControl_AccessKeyPress);
    pointerProbe_ = [] { return QApplication::widgetAt(QCursor::pos()); };
    ComputeDerivedColors();
    UserControl_Resize();
}

btn::btn(const QString& caption, QWidget* parent) : btn(parent) {
    SetCaption(caption);
}

void btn::SetCaption(const QString& caption) {
    caption_ = caption;
    UpdateAccessKey();
    Repaint();
    emit PropertyChanged(QStringLiteral("Caption"));
}

// The widget's own setting, whatever its ancestors say.
bool btn::Enabled() const {
    return !testAttribute(Qt::WA_Disabled);
}

void btn::SetEnabled(bool on) {
    setEnabled(on);
    if (!on) {
        over_ = false;
        keyDown_ = 0;
        state_ = ButtonState::Disabled;
        tmrHover->stop();
    } else if (over_) {
        state_ = pressedButton_ == 1 ? ButtonState::Pressed : ButtonState::Hover;
    } else {
        state_ = ButtonState::Normal;
    }
    Repaint();
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void btn::SetFocusRectangle(bool on) {
    focusRectangle_ = on;
    Repaint();
    emit PropertyChanged(QStringLiteral("FocusRectangle"));
}

void btn::SetFont(const QFont& font) {
    setFont(font);
    Repaint();
    emit PropertyChanged(QStringLiteral("Font"));
}

void btn::SetBorderStartColor(const QColor& color) {
    SetColor(borderStart_, color, "BorderStartColor");
}
void btn::SetBorderEndColor(const QColor& color) {
    SetColor(borderEnd_, color, "BorderEndColor");
}
void btn::SetGradientStartColor(const QColor& color) {
    SetColor(gradientStart_, color, "GradientStartColor");
}
void btn::SetGradientEndColor(const QColor& color) {
    SetColor(gradientEnd_, color, "GradientEndColor");
}

void btn::SetColor(QColor& stored, const QColor& color, const char* key) {
    stored = color;
    ComputeDerivedColors();
    Repaint();
    emit PropertyChanged(QString::fromLatin1(key));
}

void btn::ComputeDerivedColors() {
    // Each 8-bit channel goes into the high byte of a 16-bit channel, as gradient vertices want.
    const auto wide = [](const QColor& c) {
        const QColor rgb = c.toRgb();
        return Rgb16{static_cast<quint16>(rgb.red() << 8), static_cast<quint16>(rgb.green() << 8),
                     static_cast<quint16>(rgb.blue() << 8)};
    };
    faceStart_ = wide(gradientStart_);
    faceEnd_ = wide(gradientEnd_);
    edgeStart_ = wide(borderStart_);
    edgeEnd_ = wide(borderEnd_);
}

QKeySequence btn::AccessKey() const {
    return accessKey_->key();
}

void btn::SetAccessKeyEnabled(bool on) {
    accessKey_->setEnabled(on);
}

void btn::SetAccessKeyRunsMouseDown(bool on) {
    accessKeyRunsMouseDown_ = on;
}

// Only a caption with "&" changes the key: the character after the first "&" becomes Alt plus
// that character, and nothing after it clears the key.
void btn::UpdateAccessKey() {
    const qsizetype amp = caption_.indexOf(QLatin1Char('&'));
    if (amp < 0)
        return;
    const QString next = caption_.mid(amp + 1, 1);
    accessKey_->setKey(next.isEmpty() ? QKeySequence()
                                      : QKeySequence::mnemonic(QLatin1Char('&') + next));
}

QFont btn::HostFont() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void btn::ReadProperties(const QVariantMap& bag) {
    MapBag store(bag);
    ReadProperties(store);
}

QVariantMap btn::WriteProperties() const {
    MapBag store;
    WriteProperties(store);
    return store.Map();
}

void btn::ReadProperties(PropertyBag& bag) {
    borderEnd_ =
        bag.ReadProperty(QStringLiteral("BorderEndColor"), kDefaultBorderEnd).value<QColor>();
    borderStart_ =
        bag.ReadProperty(QStringLiteral("BorderStartColor"), kDefaultBorderStart).value<QColor>();
    caption_ = bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("btn")).toString();
    focusRectangle_ = bag.ReadProperty(QStringLiteral("FocusRectangle"), true).toBool();
    gradientEnd_ =
        bag.ReadProperty(QStringLiteral("GradientEndColor"), kDefaultGradientEnd).value<QColor>();
    gradientStart_ = bag.ReadProperty(QStringLiteral("GradientStartColor"), kDefaultGradientStart)
                         .value<QColor>();
    const QFont host = HostFont();
    const QFont font = bag.ReadProperty(QStringLiteral("Font"), host).value<QFont>();
    const bool enabled = bag.ReadProperty(QStringLiteral("Enabled"), true).toBool();
    // The host's font is applied by leaving the font unset, so that it follows the host.
    setFont(font == host ? QFont() : font);
    setEnabled(enabled);
    ComputeDerivedColors();
    UpdateAccessKey();
    UserControl_Resize();
}

void btn::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BorderEndColor"), borderEnd_, kDefaultBorderEnd);
    bag.WriteProperty(QStringLiteral("BorderStartColor"), borderStart_, kDefaultBorderStart);
    bag.WriteProperty(QStringLiteral("Caption"), caption_, QStringLiteral("btn"));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("FocusRectangle"), focusRectangle_, true);
    bag.WriteProperty(QStringLiteral("Font"), font(), HostFont());
    bag.WriteProperty(QStringLiteral("GradientEndColor"), gradientEnd_, kDefaultGradientEnd);
    bag.WriteProperty(QStringLiteral("GradientStartColor"), gradientStart_, kDefaultGradientStart);
}

bool btn::HoverTimerRunning() const {
    return tmrHover->isActive();
}

void btn::SetPointerProbe(std::function<QWidget*()> probe) {
    pointerProbe_ = std::move(probe);
}

void btn::resizeEvent(QResizeEvent* /*event*/) {
    UserControl_Resize();
}

void btn::UserControl_Resize() {
    width_ = width();
    height_ = height();
    // The window keeps its previous shape if the region comes out empty.
    QRegion round(1, 0, width_ - 2, height_);
    round += QRegion(0, 1, width_, height_ - 2);
    if (!round.isEmpty())
        setMask(round);
    faceRect_ = QRect(3, 2, width_ - 7, height_ - 5);
    focusRect_ = faceRect_.adjusted(1, 1, -1, -1);
    UpdateAccessKey();
    state_ = ButtonState::Normal;
    Repaint();
}

void btn::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftPressedHere_ = true;
    const QPointF p = event->position();
    UserControl_MouseDown(ButtonMask(event->button()), ShiftMask(event->modifiers()),
                          static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void btn::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    UserControl_MouseMove(ButtonMask(event->buttons()), ShiftMask(event->modifiers()),
                          static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void btn::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const bool click = event->button() == Qt::LeftButton && leftPressedHere_;
    if (event->button() == Qt::LeftButton)
        leftPressedHere_ = false;
    QPointer<btn> self(this);
    UserControl_MouseUp(ButtonMask(event->button()), ShiftMask(event->modifiers()),
                        static_cast<float>(p.x()), static_cast<float>(p.y()));
    if (self && click && rect().contains(p.toPoint()))
        emit Click();
}

// The second press of a left double click raises DblClick in place of MouseDown, and its
// release makes no Click.
void btn::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    leftPressedHere_ = false;
    emit DblClick();
}

void btn::focusInEvent(QFocusEvent* /*event*/) {
    hasFocus_ = true;
    Repaint();
}

void btn::focusOutEvent(QFocusEvent* /*event*/) {
    hasFocus_ = false;
    // A key that pressed the button and then lost it to a window the press opened: its release
    // goes to that window, so the button lets go here, without a Click.
    if (keyDown_ != 0) {
        keyDown_ = 0;
        pressedButton_ = 0;
        state_ = ButtonState::Normal;
    }
    Repaint();
}

namespace {
bool IsPressKey(const QKeyEvent* event) {
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// Space and Return press the button as the left mouse button does: the press runs MouseDown
// with the pressed look, the release MouseUp and Click. A held key repeats neither.
void btn::keyPressEvent(QKeyEvent* event) {
    if (!IsPressKey(event) || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || keyDown_ != 0 || pressedButton_ != 0)
        return;
    keyDown_ = event->key();
    UserControl_MouseDown(1, ShiftMask(event->modifiers()), 0.0F, 0.0F);
}

void btn::keyReleaseEvent(QKeyEvent* event) {
    if (!IsPressKey(event) || keyDown_ == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || event->key() != keyDown_)
        return;
    keyDown_ = 0;
    QPointer<btn> self(this);
    UserControl_MouseUp(1, ShiftMask(event->modifiers()), 0.0F, 0.0F);
    if (self)
        emit Click();
}

void btn::Press() {
    if (!isEnabled())
        return;
    QPointer<btn> self(this);
    UserControl_MouseDown(1, 0, 0.0F, 0.0F);
    if (self)
        UserControl_MouseUp(1, 0, 0.0F, 0.0F);
    if (self)
        emit Click();
}

QString btn::SpokenCaption() const {
    QString spoken;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == QLatin1Char('&') && ++i == caption_.size())
            break;
        spoken += caption_[i];
    }
    return spoken;
}

void btn::UserControl_MouseDown(int button, int shift, float x, float y) {
    pressedButton_ = button;
    if (state_ != ButtonState::Pressed) {
        state_ = ButtonState::Pressed;
        Repaint();
    }
    emit MouseDown(button, shift, x, y);
}

// Only the entry is painted; other moves change the state without showing it.
void btn::UserControl_MouseMove(int button, int shift, float x, float y) {
    QPointer<btn> self(this);
    emit MouseMove(button, shift, x, y);
    if (!self)
        return;
    state_ = ButtonState::Hover;
    if (button != 0 && button != 1)
        return;
    if (x >= 0 && x <= width_ && y >= 0 && y <= height_) {
        if (button == 1)
            state_ = ButtonState::Pressed;
        if (!over_) {
            over_ = true;
            emit MouseEnter();
            if (!self)
                return;
            Repaint();
        }
        // Moves reach the button, so its leave event will come: nothing to watch.
        tmrHover->stop();
    } else {
        state_ = ButtonState::Normal;
        // Outside while a button is held: the implicit grab holds the leave event back until
        // the release, so a check looks for the pointer instead.
        if (!tmrHover->isActive())
            tmrHover->start();
    }
}

void btn::UserControl_MouseUp(int button, int shift, float x, float y) {
    QPointer<btn> self(this);
    emit MouseUp(button, shift, x, y);
    if (!self)
        return;
    pressedButton_ = 0;
    state_ = ButtonState::Normal;
    Repaint();
}

// A disabled control takes no access key.
void btn::UserControl_AccessKeyPress() {
    if (!isEnabled())
        return;
    state_ = ButtonState::Pressed;
    Repaint();
    if (accessKeyRunsMouseDown_)
        emit MouseDown(1, 0, 0.0F, 0.0F);
    else
        emit Click();
}

// The pointer left, as far as the window system can tell; a leave that comes while the pointer
// is still over the button (a window opened over the pointer, a grab elsewhere) is followed up
// by the check timer until the pointer really goes.
void btn::leaveEvent(QEvent* /*event*/) {
    if (over_)
        tmrHover_Timer();
}

void btn::tmrHover_Timer() {
    if (pointerProbe_ && pointerProbe_() == this) {
        if (!tmrHover->isActive())
            tmrHover->start();
        return;
    }
    tmrHover->stop();
    over_ = false;
    state_ = ButtonState::Normal;
    Repaint();
    emit MouseExit();
}

void btn::Repaint() {
    update();
}
