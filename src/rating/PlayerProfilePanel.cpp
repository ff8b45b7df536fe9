/*
 * Makes a hidden profile panel when the rating screen starts, and later fills and shows it for one
 * player at a time. start stores the created panel in instance_, and root and part are the checked
 * way to reach it and the elements inside it, throwing when something is absent. start,
 * showPlayerInfo and hide catch standard exceptions and log them, so a panel that could not be
 * made does not break their callers.
 */
#include "rating/PlayerProfilePanel.h"

#include <exception>
#include <string>

#include "catalogue/Settings.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/resources/Resources.h"
#include "rating/RatingTexts.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// picturePath uses this name without checking it, so the image must exist among the player
// pictures.
constexpr std::string_view DEFAULT_PICTURE = "61";

template <class T>
T& componentAt(Element& element, std::string_view what) {
    T* component = element.get<T>();
    if (component == nullptr) {
        throw GameError("The element " + element.name() + " of " +
                        std::string(PlayerProfilePanel::PREFAB) + " has no " + std::string(what));
    }
    return *component;
}

}  // namespace

bool PlayerProfilePanel::hasPicture(std::string_view pictureName) {
    try {
        return Resources::current().exists(
            ResourceKind::Sprite,
            std::string(Settings::PATH_PLAYERS_ICONS) + std::string(pictureName));
    } catch (const std::exception&) {
        // A name the resources refuse ("../x", an empty one) names no picture either.
        return false;
    }
}

// A name with no image falls back to the default: if "7" has none, the result is the pictures'
// folder followed by "61".
std::string PlayerProfilePanel::picturePath(std::string_view pictureName) {
    return std::string(Settings::PATH_PLAYERS_ICONS) +
           std::string(hasPicture(pictureName) ? pictureName : DEFAULT_PICTURE);
}

// The parent may be this behaviour's own element or one found below it, inactive ones included.
void PlayerProfilePanel::start() {
    try {
        // Looked for in this screen only: the main scene under it is loaded too.
        Element* parent =
            element().name() == PARENT ? &element() : element().findIncludingInactive(PARENT);
        if (parent == nullptr) {
            throw GameError("Not found PanelRating object to show rating!");
        }
        Element& panel = ObjectCreateUtil::simplePrefabInstantiate(PREFAB, parent, true);
        // Must be set before part is called below, because part goes through root, which throws
        // while this is null.
        instance_ = &panel;
        componentAt<Button>(part(CLOSE_PATH), "button").addClickHandler([this] { hide(); });
        panel.setActive(false);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure);
    }
}

Element& PlayerProfilePanel::root() const {
    if (instance_ == nullptr) {
        throw GameError("The profile panel " + std::string(PREFAB) + " was not made");
    }
    return *instance_;
}

Element& PlayerProfilePanel::part(std::string_view path) const {
    Element* found = root().findPath(path);
    if (found == nullptr) {
        throw GameError("The profile panel " + std::string(PREFAB) + " has no " +
                        std::string(path));
    }
    return *found;
}

void PlayerProfilePanel::showPlayerInfo(const std::string& name, const std::string& icon,
                                        const std::vector<PlayerStat>& stats) {
    try {
        root().setActive(true);
        componentAt<Text>(part(HEADER_PATH), "text").text =
            std::string(RatingTexts::PROFILE_HEADER) + RatingTexts::plain(name);
        Element& list = part(STATS_PATH);
        // Without this, the previous player's rows would stay in the list beside the new ones.
        // With no statistics the list ends up empty.
        ObjectCreateUtil::deleteChildren(list);
        for (const PlayerStat& stat : stats) {
            Element& row = ObjectCreateUtil::simplePrefabInstantiate(STAT_PREFAB, &list, false);
            Element* statName = row.findPath("Name");
            Element* statValue = row.findPath("Value");
            // findPath gives null for a missing child, so both are checked before they are
            // dereferenced.
            if (statName == nullptr || statValue == nullptr) {
                throw GameError("The statistics row " + std::string(STAT_PREFAB) +
                                " has no Name or no Value");
            }
            componentAt<Text>(*statName, "text").text = RatingTexts::plain(stat.name);
            componentAt<Text>(*statValue, "text").text = RatingTexts::plain(stat.value);
        }
        componentAt<Image>(part(ICON_PATH), "image").sprite = picturePath(icon);
        // Done after the rows are in, so that a new player's list does not open where the last one
        // was left.
        componentAt<ScrollRect>(part(SCROLL_PATH), "scroll view").scrollToTop();
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure);
    }
}

// Just deactivates the panel; the element stays in place for the next showPlayerInfo, which
// activates it again.
void PlayerProfilePanel::hide() {
    try {
        root().setActive(false);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during hiding profile panel.", failure);
    }
}

}  // namespace inkvale
