/*
 * Converts the portal's three doubles to and from a ColorValue packed with red in the low byte,
 * and marshals the struct as a D-Bus (ddd). Register has to run before Qt DBus can demarshal a
 * PortalColor out of a reply.
 */
#include "PortalColor.h"

#include <QDBusMetaType>
#include <algorithm>
#include <cmath>

namespace {
int Eight(double channel) {
    // Out-of-range channels are clamped before scaling: 1.2 gives 255, and 0.5 rounds to 128.
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}
} // namespace

quillmere::ColorValue PortalColor::ToColorValue() const {
    return static_cast<quillmere::ColorValue>(Eight(red) | Eight(green) << 8 | Eight(blue) << 16);
}

PortalColor PortalColor::FromColorValue(quillmere::ColorValue value) {
    return {(value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, ((value >> 16) & 0xFF) / 255.0};
}

void PortalColor::Register() {
    // The function-local static runs the registration on the first call only.
    static const bool once = [] {
        qDBusRegisterMetaType<PortalColor>();
        return true;
    }();
    (void)once;
}

QDBusArgument& operator<<(QDBusArgument& argument, const PortalColor& colour) {
    argument.beginStructure();
    // The order red, green, blue is the struct's field order on the bus, and both operators must
    // keep it.
    argument << colour.red << colour.green << colour.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalColor& colour) {
    argument.beginStructure();
    argument >> colour.red >> colour.green >> colour.blue;
    argument.endStructure();
    return argument;
}
