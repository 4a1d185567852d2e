// The program's pictures, drawn with QPainter so that their source lives beside the code.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace pictures {
// A small scrollbar on a blue page, at the usual icon sizes.
QIcon WindowIcon();
// 32 x 32 on a transparent background for the toolbar keys "new", "load", "save", "export",
// "generate", "show", "default", "explorer", "visit", "about" and "exit"; a null pixmap for
// any other key.
QPixmap ToolbarIcon(const QString& key);
// 16 x 16 round indicator lights: 1 grey, 2 green, 3 blue, 4 red; a null pixmap otherwise.
QPixmap Light(int index);
// 192 x 446: the panel shown over the mock-up in base-colour mode.
QPixmap ProductPanel();
} // namespace pictures
