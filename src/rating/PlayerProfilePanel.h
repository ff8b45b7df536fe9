#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/Behaviour.h"
#include "server/PlayerProfileView.h"

namespace inkvale {

class Element;

// The rating screen's overlay with one player's profile (layout type "PlayerProfilePanel"):
// the nick in the header, the picture and the statistics the rating page brought along.
// Nothing is asked of the backend; a click on a rating row opens it.
//
// At start it makes the panel from "Prefabs/PlayerProfile" inside the scene's "PanelRating",
// covering it, and hides it; "ButtonClose" of the panel hides it again.
class PlayerProfilePanel final : public Behaviour, public PlayerProfileView {
public:
    static constexpr std::string_view PREFAB = "Prefabs/PlayerProfile";
    static constexpr std::string_view STAT_PREFAB = "Prefabs/PlayerStat";
    static constexpr std::string_view PARENT = "PanelRating";
    static constexpr std::string_view HEADER_PATH = "Header/Text";
    static constexpr std::string_view SCROLL_PATH = "Panel";
    static constexpr std::string_view STATS_PATH = "Panel/PlayersParent";
    static constexpr std::string_view ICON_PATH = "Image/Icon";
    static constexpr std::string_view CLOSE_PATH = "ButtonClose";

    void start() override;

    // Shows the panel filled for one player: earlier statistics rows are replaced, a picture
    // without an image shows "61", the list scrolls to its top. A failure is logged through
    // the logger's Error; the panel stays as far as it got.
    void showPlayerInfo(const std::string& name, const std::string& icon,
                        const std::vector<PlayerStat>& stats) override;
    void hide();

    // The panel made at start, or null before (or when making it failed).
    [[nodiscard]] Element* instance() const { return instance_; }

    // The picture resource for a picture name: the player pictures' folder and the name, or
    // the default picture when there is no such image (a name the resources refuse too).
    [[nodiscard]] static std::string picturePath(std::string_view pictureName);
    // Whether a picture name has an image.
    [[nodiscard]] static bool hasPicture(std::string_view pictureName);

private:
    Element& root() const;
    Element& part(std::string_view path) const;

    // Lives in PanelRating of this scene, so no longer than this behaviour's scene.
    Element* instance_ = nullptr;
};

}  // namespace inkvale
