#pragma once

#include <exception>

namespace inkvale::test {

// `outer` thrown with nested while `inner` is being handled.
template <class Outer, class Inner>
std::exception_ptr throwWithNested(const Outer& outer, const Inner& inner) {
    try {
        try {
            throw inner;
        } catch (...) {
            std::throw_with_nested(outer);
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The failure held by `failure`, or null for something that is no std::exception. The
// object lives as long as `failure` does.
inline const std::exception* heldFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& held) {
        return &held;
    } catch (...) {
    }
    return nullptr;
}

}  // namespace inkvale::test
