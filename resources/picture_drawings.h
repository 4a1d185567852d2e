// How the program's pictures are drawn: the source of the pictures. The toolbar icons, the lights
// and the window icon are drawn once at build time (bake_pictures) and shipped as pixels; the
// program itself draws only the product panel, when base mode first shows it.
#pragma once

#include <QImage>
#include <QStringList>

namespace pictures::drawn {
// Every picture is premultiplied ARGB on transparency; a null image for an unknown key or index.
QImage WindowPicture(int size);
QStringList ToolbarKeys();
QImage ToolbarIcon(const QString& key);
QImage Light(int index);
QImage ProductPanel();

inline constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 64};
} // namespace pictures::drawn
