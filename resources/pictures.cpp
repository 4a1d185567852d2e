/*
 * Turns the baked pixel tables into Qt pictures: the window icon gathers every window picture, a
 * toolbar icon is found by its key, and a light by its number. The product panel alone is drawn
 * each time it is asked for.
 */
#include "pictures.h"

#include "baked_pictures.h"
#include "picture_drawings.h"

namespace pictures {
namespace {

// Each pixel is four bytes, so a row is width * 4 bytes long; the image reads the baked array in
// place.
QPixmap FromPixels(const baked::Picture& picture) {
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                       picture.height, picture.width * 4, QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

} // namespace

QIcon WindowIcon() {
    QIcon icon;
    // The table ends with an entry whose pixels are null, so the loop stops there.
    for (const baked::Picture* p = baked::kWindowPictures; p->pixels; ++p)
        icon.addPixmap(FromPixels(*p));
    return icon;
}

QPixmap ToolbarIcon(const QString& key) {
    for (const baked::Picture* p = baked::kToolbarIcons; p->pixels; ++p)
        if (key == QLatin1String(p->key))
            return FromPixels(*p);
    return {};
}

QPixmap Light(int index) {
    if (index < 1 || index > 4)
        return {};
    // The lights are numbered from 1: index 1 is kLights[0] and index 4 is kLights[3].
    return FromPixels(baked::kLights[index - 1]);
}

QPixmap ProductPanel() {
    return QPixmap::fromImage(drawn::ProductPanel());
}

} // namespace pictures
