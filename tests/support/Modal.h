// Answers a modal window the way a user would, so that no test ever waits for a person: the
// watch looks for the window every few milliseconds, hands it to the answer, and closes it two
// seconds later if the answer did not, so a faulty answer fails the test instead of hanging it.
// Watching ends with the watch's scope, so nothing is left to answer a later test's window.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class ModalWatch {
public:
    ModalWatch(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> answer);
    ModalWatch(ModalWatch&&) noexcept;
    ModalWatch& operator=(ModalWatch&&) noexcept;
    ~ModalWatch();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Answers the next modal window of the given class; the answer takes it by reference or by
// pointer, and is to close it.
template <typename Window = QWidget, typename Answer>
[[nodiscard]] ModalWatch WhenModal(Answer answer) {
    return ModalWatch([](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; },
                      [answer = std::move(answer)](QWidget* w) {
                          auto* window = static_cast<Window*>(w);
                          if constexpr (std::is_invocable_v<const Answer&, Window&>)
                              answer(*window);
                          else
                              answer(window);
                      });
}
