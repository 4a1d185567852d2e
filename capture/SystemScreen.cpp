#include "PortalScreen.h"
#include "QtScreen.h"
#include "ScreenReader.h"
#include "XcbScreen.h"

#include <QGuiApplication>
#include <memory>

ScreenReader& SystemScreen() {
    static const std::unique_ptr<ScreenReader> reader = []() -> std::unique_ptr<ScreenReader> {
        // A native Wayland client may not read the screen; the desktop picks for it.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return std::make_unique<PortalScreen>();
        if (auto x11 = XcbScreen::FromQt())
            return x11;
        return std::make_unique<QtScreen>();
    }();
    return *reader;
}
