// The program's pictures, drawn with QPainter so that their source lives beside the code.
#pragma once

#include <QIcon>

namespace pictures {
QIcon WindowIcon();
} // namespace pictures
