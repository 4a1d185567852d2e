/*
 * Puts an environment variable in place for a scope and restores its earlier state.
 */
#include "Guards.h"

#include <QtGlobal>

namespace {
void Put(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}
} // namespace

ScopedEnvironment::ScopedEnvironment(const char* name, std::optional<QByteArray> value)
    : name_(name) {
    // Left empty when the variable was unset, so the destructor unsets it instead of setting it
    // empty.
    if (qEnvironmentVariableIsSet(name))
        saved_ = qgetenv(name);
    Put(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Put(name_.constData(), saved_);
}
