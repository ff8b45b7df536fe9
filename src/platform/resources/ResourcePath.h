#pragma once

#include <string_view>
#include <vector>

#include "ResourceKind.h"

namespace inkvale {

// Resource paths come from data ("Images/Interface/Shop/Money"), so each one is checked
// before it touches the content folder: relative, written with "/", no empty, "." or ".."
// segments. A refused path is a GameError naming the path and the kind.
class ResourcePath {
public:
    // The segments of a checked path; they view `resourcePath`.
    [[nodiscard]] static std::vector<std::string_view> segments(std::string_view resourcePath,
                                                                ResourceKind kind);
};

}  // namespace inkvale
