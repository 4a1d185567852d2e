#include "modMain.h"

#include "WindowLook.h"
#include "frmMain.h"
#include "modXpThemeSupport.h"

#include <QApplication>
#include <QProxyStyle>

namespace modMain {
namespace {
// The desktop's own style, except for the arrow that the menu bar and the toolbar keep for items
// that do not fit. The style gives that arrow as image files, and decoding the first image file
// makes Qt load every image format plugin, at every start, for an arrow that shows only when the
// window is made narrower than its controls; the built-in pixmap of the same arrow costs nothing.
class StartUpStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(standardPixmap(which, option, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};
} // namespace

std::unique_ptr<frmMain> StartUp() {
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quillmere.Quillmere"));
    // The menu bar belongs inside the window's fixed layout, so no desktop-wide menu is asked for.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setStyle(new StartUpStyle);
    modXpThemeSupport::InitVisualStyles();
    WindowLook::InstallFontSubstitutes();
    QApplication::setFont(WindowLook::DialogFont(8));
    auto window = std::make_unique<frmMain>();
    window->show();
    return window;
}

} // namespace modMain
