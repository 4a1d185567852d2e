// The four 32 x 32 pictures of the message box, drawn in code.
#pragma once

#include <QPixmap>

#include "modMsgBox.h"

namespace msgbox_pictures {
// A transparent picture for NoIcon or any other value.
QPixmap Picture(MsgIcon icon);
} // namespace msgbox_pictures
