#pragma once

#include <string>
#include <string_view>

#include "platform/GameError.h"

namespace inkvale {

// A guard for values that must be present.
class ErrorUtil {
public:
    // Fails with "Object is null, message: " + text when the object is absent (a null
    // pointer, an empty smart pointer or optional); otherwise does nothing.
    template <class T>
    static void isNotNull(const T& object, std::string_view text) {
        if (!static_cast<bool>(object)) {
            throw GameError("Object is null, message: " + std::string(text));
        }
    }
};

}  // namespace inkvale
