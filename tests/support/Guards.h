// Scope guards for what a test puts in place process-wide: whatever happens in the test (a failed
// check returns from it at once), the guard's end puts back what was there before, so the next
// test function starts from the real thing.
#pragma once

#include <QByteArray>

#include <optional>
#include <type_traits>
#include <utility>

// An environment variable set to a value, or unset when given none; afterwards the variable is
// as it was, also when it was not set at all.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<QByteArray> value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> saved_;
};

// A fake given to the program through its setter (a desktop, a module file, a setting): the
// real one comes back through the same setter, either the value named or the setter's own
// "nothing" (nullptr, an empty name) that stands for the real one.
template <typename Arg> class Installed {
public:
    using Value = std::remove_cvref_t<Arg>;
    Installed(void (*set)(Arg), Value fake, Value real = Value{})
        : set_(set), real_(std::move(real)) {
        set_(std::move(fake));
    }
    ~Installed() { set_(real_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    void (*set_)(Arg);
    Value real_;
};
