#pragma once

#include <string>

#include "platform/elements/Component.h"

namespace inkvale {

// A one-line text entry. Input types UTF-8 text into the focused field; the placeholder
// shows while the text is empty.
class InputField final : public Component {
public:
    std::string text;
    std::string placeholder;
    bool focused = false;
    bool interactable = true;
};

}  // namespace inkvale
