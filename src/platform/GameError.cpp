/*
 * Walks from a failure to the ones it wraps, to test along the chain or to name its end.
 * innerFailure() takes one step, and both walkers rethrow the std::exception_ptr it returns, since
 * catching is how they reach the object behind it. A walk ends at a null pointer, at something not
 * derived from std::exception, or after 64 steps.
 */
#include "GameError.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace inkvale {

GameError::GameError(const std::string& message, std::exception_ptr cause)
    : std::runtime_error(message), cause_(std::move(cause)) {}

std::string failureTypeName(const std::exception& failure) {
    const char* mangled = typeid(failure).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer is released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangled);
}

std::exception_ptr innerFailure(const std::exception& failure) {
    if (const auto* game = dynamic_cast<const GameError*>(&failure)) {
        // A GameError without a cause falls through, as std::throw_with_nested can make an object
        // that is both types.
        if (game->cause()) {
            return game->cause();
        }
    }
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&failure)) {
        return nested->nested_ptr();
    }
    return nullptr;
}

bool anyFailureInChain(const std::exception& failure,
                       const std::function<bool(const std::exception&)>& test) {
    if (test(failure)) {
        return true;
    }
    std::exception_ptr next = innerFailure(failure);
    // Causes are built by the game and never cyclic; the bound only protects a report.
    for (int depth = 0; next && depth < 64; ++depth) {
        try {
            std::rethrow_exception(next);
        } catch (const std::exception& inner) {
            if (test(inner)) {
                return true;
            }
            // The running handler keeps `inner` alive while `next` gives up its own reference to
            // it.
            next = innerFailure(inner);
        } catch (...) {
            return false;
        }
    }
    return false;
}

std::string innermostCauseText(const std::exception& failure) {
    std::string text = failureTypeName(failure) + ": " + failure.what();
    std::exception_ptr next = innerFailure(failure);
    // Causes are built by the game and never cyclic; the bound only protects a report.
    for (int depth = 0; next && depth < 64; ++depth) {
        try {
            std::rethrow_exception(next);
        } catch (const std::exception& inner) {
            text = failureTypeName(inner) + ": " + inner.what();
            next = innerFailure(inner);
        } catch (...) {
            // Such an object has no what() to call, so a fixed text replaces that of the failure
            // wrapping it.
            text = "unknown failure";
            next = nullptr;
        }
    }
    return text;
}

}  // namespace inkvale
