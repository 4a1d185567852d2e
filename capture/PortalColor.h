// The colour the desktop portal answers a PickColor request with: three doubles from 0 to 1, as
// the D-Bus struct (ddd).
#pragma once

#include <QDBusArgument>
#include <QMetaType>

#include "quillmere/core.h"

struct PortalColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    quillmere::ColorValue ToColorValue() const;
    static PortalColor FromColorValue(quillmere::ColorValue value);
    // Makes the struct known to Qt DBus; safe to call more than once.
    static void Register();
};
Q_DECLARE_METATYPE(PortalColor)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalColor& colour);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalColor& colour);
