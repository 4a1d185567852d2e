#include "QtScreen.h"
#include "ScreenReader.h"
#include "XcbScreen.h"

#include <memory>

ScreenReader& SystemScreen() {
    static const std::unique_ptr<ScreenReader> reader = []() -> std::unique_ptr<ScreenReader> {
        if (auto x11 = XcbScreen::FromQt())
            return x11;
        return std::make_unique<QtScreen>();
    }();
    return *reader;
}
