// The push button of every window: a two-colour gradient face inside a two-colour border, on a
// window clipped to a rounded rectangle, with its own looks for normal, pressed, hover and
// disabled. It learns that the pointer has left from its leave event, and checks the widget under
// the cursor on a coarse timer only where no leave event can come.
#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QAccessibleInterface;
class QShortcut;
class QTimer;

enum class ButtonState : int { Normal = 0, Pressed = 1, Hover = 2, Disabled = 3 };

// The host's store of named values. A reader is asked for each key with its default; a writer
// is given each value with its default so that it may leave out values equal to the default.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual QVariant ReadProperty(const QString& key, const QVariant& defaultValue) = 0;
    virtual void WriteProperty(const QString& key, const QVariant& value,
                               const QVariant& defaultValue) = 0;
};

class btn : public QWidget {
    Q_OBJECT
public:
    explicit btn(QWidget* parent = nullptr);
    btn(const QString& caption, QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool FocusRectangle() const { return focusRectangle_; }
    void SetFocusRectangle(bool on);
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    QColor BorderStartColor() const { return borderStart_; }
    void SetBorderStartColor(const QColor& color);
    QColor BorderEndColor() const { return borderEnd_; }
    void SetBorderEndColor(const QColor& color);
    QColor GradientStartColor() const { return gradientStart_; }
    void SetGradientStartColor(const QColor& color);
    QColor GradientEndColor() const { return gradientEnd_; }
    void SetGradientEndColor(const QColor& color);
    ButtonState State() const { return state_; }
    // The caption as read aloud: without the access-key marker, "&&" read as "&".
    QString SpokenCaption() const;
    // A whole press and release of the left button, as an assistive tool asks for it: MouseDown,
    // MouseUp and Click, with the pressed look in between.
    void Press();

    // Keys absent from the map take their defaults; WriteProperties leaves out default values.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;
    void ReadProperties(PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // The access key the caption gave, empty when none.
    QKeySequence AccessKey() const;
    // A host whose menu bar owns the same Alt key hands it to the menu: two owners of one key
    // would leave the key to neither.
    void SetAccessKeyEnabled(bool on);
    // Off by default: the access key gives the pressed look and raises Click. A host whose
    // commands run on MouseDown turns it on, so that the access key gives the pressed look and
    // raises MouseDown once (Button 1, Shift 0, X 0, Y 0) in place of the Click: the key then
    // runs the command the underlined letter promises, once.
    void SetAccessKeyRunsMouseDown(bool on);
    // True while the button watches for the pointer to go without a leave event to tell it.
    bool HoverTimerRunning() const;
    // Tells the hover timer which widget is under the cursor; the default asks the application
    // at the cursor position. Tests give their own answer so that no real pointer is needed.
    void SetPointerProbe(std::function<QWidget*()> probe);

    // Milliseconds between checks for a pointer that left without a leave event.
    static constexpr int kHoverCheckInterval = 50;

    static constexpr QColor kDefaultBorderStart{0, 0, 0};
    static constexpr QColor kDefaultBorderEnd{255, 255, 255};
    static constexpr QColor kDefaultGradientStart{255, 255, 255};
    static constexpr QColor kDefaultGradientEnd{70, 135, 208};

signals:
    // Button: 1 left, 2 right, 4 middle (for MouseMove the mask of buttons held);
    // Shift: 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseExit();
    // The stored value under this key has changed, so the host may store it again.
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Rgb16 {
        quint16 r, g, b;
    };

    void UserControl_Resize();
    void UserControl_MouseDown(int button, int shift, float x, float y);
    void UserControl_MouseMove(int button, int shift, float x, float y);
    void UserControl_MouseUp(int button, int shift, float x, float y);
    void UserControl_AccessKeyPress();
    void tmrHover_Timer();

    void Repaint();
    void SetColor(QColor& stored, const QColor& color, const char* key);
    void ComputeDerivedColors();
    void UpdateAccessKey();
    void PaintFace(QImage& face) const;
    void PaintBorder(QImage& face) const;
    void PaintFocusRectangle(QImage& face) const;
    void PaintCaption(QPainter& painter) const;
    QFont HostFont() const;

    bool over_ = false;
    int pressedButton_ = 0;
    ButtonState state_ = ButtonState::Normal;
    int width_ = 0;
    int height_ = 0;
    QRect focusRect_;
    QRect faceRect_;
    bool hasFocus_ = false;
    QString caption_;
    bool focusRectangle_ = true;
    QColor borderStart_ = kDefaultBorderStart;
    QColor borderEnd_ = kDefaultBorderEnd;
    QColor gradientStart_ = kDefaultGradientStart;
    QColor gradientEnd_ = kDefaultGradientEnd;
    Rgb16 faceStart_{};
    Rgb16 faceEnd_{};
    Rgb16 edgeStart_{};
    Rgb16 edgeEnd_{};

    bool leftPressedHere_ = false;
    int keyDown_ = 0; // the Space or Return key that holds the button down, 0 when none
    bool accessKeyRunsMouseDown_ = false;
    QTimer* tmrHover = nullptr;
    QShortcut* accessKey_ = nullptr;
    std::function<QWidget*()> pointerProbe_;
};

// What screen readers see of a btn: a push button named by its caption, with a Press action.
QAccessibleInterface* btnAccessibleFactory(const QString& className, QObject* object);
