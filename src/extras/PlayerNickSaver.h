#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;

// Keeps the nick the player typed (layout type "PlayerNickSaver", on the button of the nick
// panel "Prefabs/PanelEnterNickName"). A click stores the field's text under the
// preference NICK without any '"', '<' or '>', so a nick can never carry rich-text tags into
// the screens that show it; an empty field (or one of only white space) stores "Inkvale".
class PlayerNickSaver final : public Behaviour {
public:
    static constexpr std::string_view PLAYER_NICK_HOLDER = "TextPlayerName";
    static constexpr std::string_view DEFAUL_PLAYER_NICK = "Inkvale";

    void start() override;

    // Stores the nick; when the field is missing it logs the error and stores the default.
    void saveNickName();

    // What a typed text is stored as: the default for an absent or blank text, otherwise
    // the text without '"', '<' and '>'.
    [[nodiscard]] static std::string storedNick(const std::optional<std::string>& typed);

private:
    Element* gameObj_ = nullptr;
};

}  // namespace inkvale
