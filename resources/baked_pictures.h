// Pixels of the pictures drawn at build time (premultiplied ARGB, one quint32 per pixel). Each
// list ends with an entry whose pixels are null.
#pragma once

#include <QtGlobal>

namespace pictures::baked {
struct Picture {
    const char* key;
    int width;
    int height;
    const quint32* pixels;
};
extern const Picture kToolbarIcons[];
extern const Picture kWindowPictures[];
extern const Picture kLights[]; // grey, green, blue, red
} // namespace pictures::baked
