#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;
class Text;

// Opens the links of the thank-you letter (layout type "RichTextLinkHandler", on a rich-text
// label): a tap on the stretch marked <link="id_1"> opens the game's page on the first
// social network in the device's browser, "id_2" the second, "id_3" the third (the
// addresses are settings of the build). Only while the main scene is the open one; other
// ids and taps beside the links do nothing. The label takes taps from its start on (it gets
// a button and becomes a raycast target). Taps come in canvas space, where the label's rect
// is, so no camera is consulted. GameError naming the element when it has no text.
class RichTextLinkHandler final : public Behaviour {
public:
    // The three pages, by link number.
    static const std::array<std::string_view, 3>& socialPages();

    void start() override;

    // The link id drawn at a point of the canvas on the label, or none.
    [[nodiscard]] std::optional<std::string> linkAt(float x, float y) const;
    // What a tap at that point does.
    void tapAt(float x, float y) const;

    // Attaches a handler to `label` unless it has one, and wakes it; for the letter, whose
    // dialog box is shared with every other message.
    static void attachTo(Element& label);

private:
    Text* label_ = nullptr;
};

}  // namespace inkvale
