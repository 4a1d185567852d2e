// modXpThemeSupport: preparing the look of the controls once at start-up.
#pragma once

namespace modXpThemeSupport {

// 0 = not yet checked, 1 = styles not in force, -1 = in force.
extern int StylesChecked;
extern bool InitDone;

bool VisualStylesActive();
void InitVisualStyles();

} // namespace modXpThemeSupport
