// The designer's start-up as the program runs it, ending at the main window's first paint.
#include "WindowLook.h"
#include "frmMain.h"
#include "modXpThemeSupport.h"

#include <QApplication>
#include <QEvent>

namespace {
class QuitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    modXpThemeSupport::InitVisualStyles();
    WindowLook::InstallFontSubstitutes();
    QApplication::setFont(WindowLook::DialogFont(8));
    QuitOnFirstPaint quitter;
    frmMain window;
    window.installEventFilter(&quitter);
    window.client->installEventFilter(&quitter);
    window.show();
    return QApplication::exec();
}
