#pragma once

#include <string>

namespace inkvale {

// Random identifiers for events and players.
class Guid {
public:
    Guid() = delete;

    // A new random (version 4) GUID in its 36-character hyphenated lower-case form.
    [[nodiscard]] static std::string newGuidText();
};

}  // namespace inkvale
