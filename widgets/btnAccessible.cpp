// The button as assistive tools see it. Qt's own description of a plain widget would make it a
// nameless "filler"; this one says what a user reads on the face and offers the press.
#include "btn.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace {

class btnAccessible : public QAccessibleWidget {
public:
    explicit btnAccessible(btn* button) : QAccessibleWidget(button, QAccessible::Button) {}

    btn* Button() const { return static_cast<btn*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Button()->SpokenCaption();
        if (t == QAccessible::Accelerator && !Button()->AccessKey().isEmpty())
            return Button()->AccessKey().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = Button()->State() == ButtonState::Pressed;
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // The command may open a modal window; the tool that asked must not wait for it to close.
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QPointer<btn> button(Button());
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button)
                    button->Press();
            },
            Qt::QueuedConnection);
    }
};

} // namespace

QAccessibleInterface* btnAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("btn") && object && object->isWidgetType())
        return new btnAccessible(static_cast<btn*>(object));
    return nullptr;
}
