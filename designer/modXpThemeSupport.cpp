#include "modXpThemeSupport.h"

namespace modXpThemeSupport {

int StylesChecked = 0;
bool InitDone = false;

bool VisualStylesActive() {
    // Qt draws every control in the desktop's style by itself, so styles are always in force;
    // the answer is still worked out once and kept, as callers expect.
    if (StylesChecked == 0)
        StylesChecked = -1;
    return StylesChecked < 0;
}

void InitVisualStyles() {
    if (InitDone)
        return;
    // Nothing needs loading or initialising on Linux: Qt has prepared its style before the
    // first window exists. The check and the done flag keep the once-only behaviour.
    VisualStylesActive();
    InitDone = true;
}

} // namespace modXpThemeSupport
