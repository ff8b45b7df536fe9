#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace inkvale {

// The game's failure. It may carry the failure that caused it, so a report can name the
// innermost cause as well as the message of the operation that gave up.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message, std::exception_ptr cause = nullptr);

    // The failure this one wraps, or null.
    [[nodiscard]] const std::exception_ptr& cause() const noexcept { return cause_; }

private:
    std::exception_ptr cause_;
};

// The failure that this one wraps (a GameError's cause or a std::nested_exception's
// nested failure), or null.
std::exception_ptr innerFailure(const std::exception& failure);

// Whether `test` holds for the failure or for any failure it wraps, outermost first (it is
// asked until it says yes).
bool anyFailureInChain(const std::exception& failure,
                       const std::function<bool(const std::exception&)>& test);

// "TypeName: message" of the innermost cause of a failure: the failure itself when it
// wraps nothing. Follows GameError causes and std::nested_exception.
std::string innermostCauseText(const std::exception& failure);

// The readable type name of a failure, such as "std::invalid_argument".
std::string failureTypeName(const std::exception& failure);

}  // namespace inkvale
