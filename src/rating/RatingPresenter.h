#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/loop/Routine.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;
class InputField;
class PlayerProfilePanel;
class PlayersScore;
class ScoreClient;
struct Player;

// The rating screen (layout type "RatingPresenter", on the rating scene's canvas): asks the
// score client for a page of ten players, draws a row per player with place, score, picture
// and nick, highlights the player's own row, pages through the rating with the page field
// "InputFieldPage" and its buttons, opens a player's profile on a click on the row, and on
// the first answer after opening tells the player how far their place moved since the last
// visit (preference PLAYER_POSITION).
//
// The screen writes the page field through setPageField, which runs the field's change
// handler as a typed and confirmed page does (Enter, or the focus lost), so every write of
// the field, the player's or the screen's, goes through playerChangedPage.
//
// Settings: the buttons "back", "header", "firstPage", "previousPage", "nextPage" and
// "lastPage" (element paths below the canvas); the rows go into the scene's "Players", the
// page field is "InputFieldPage", the loading symbol "LoadingSymbol".
class RatingPresenter final : public Behaviour {
public:
    static constexpr int PLAYERS_ON_PAGE_NUM = 10;
    static constexpr std::string_view DEFAULT_PICTURE_NAME = "61";
    static constexpr std::array<Color, 3> COLORS = {
        Color{0.77254903F, 0.30980393F, 0.26666668F, 1.0F},
        Color{0.38431373F, 0.627451F, 0.7019608F, 1.0F},
        Color{0.06666667F, 0.84705883F, 0.4392157F, 1.0F},
    };
    static constexpr Color PLAYER_HIGHLIGHTING_COLOR{0.867F, 0.70980394F, 0.478431F, 1.0F};
    // How long the connection watch gives the probe before it tells of a bad connection.
    static constexpr double CONNECTION_WAIT_SECONDS = 7.0;

    static constexpr std::string_view ROW_PREFAB = "Prefabs/PlayerInfo";
    static constexpr std::string_view PLAYERS = "Players";
    static constexpr std::string_view PAGE_FIELD = "InputFieldPage";
    static constexpr std::string_view LOADING_SYMBOL = "LoadingSymbol";
    static constexpr std::string_view PROFILE_PANEL = "PanelRating";

    void start() override;

    // The header: the page that holds the player, with the place-moved notice again.
    void headerClicked();
    void buttonBackPressed();
    // The page buttons: 0 the first page, 1 the next, -1 the previous, -2 the last. Each only
    // writes the page field; its change handler loads.
    void requestInfo(int number);
    // The page field's change handler.
    void playerChangedPage();
    // Shows the loading symbol, starts the connection watch and asks for the page.
    void requestPlayersScore(int page);
    // Draws an answer of the score client.
    void showPlayers(const PlayersScore& score);

    // Writes the page field and runs its change handler, as a confirmed edit does.
    void setPageField(const std::string& text);

    [[nodiscard]] int totalPage() const { return totalPage_; }
    [[nodiscard]] bool firstRatingRequestDuringSession() const {
        return firstRatingRequestDuringSession_;
    }

private:
    void wireButton(std::string_view setting, void (RatingPresenter::*action)());
    void wirePageButton(std::string_view setting, int number);
    void notifyPlaceChange(std::int32_t currentPage, std::int32_t position);
    void drawRow(Element& players, Player player, std::int32_t playerPosition, int number);
    void showLoading(bool shown) const;
    [[nodiscard]] int lastPage() const;
    Routine connectionWatch();

    // Elements and behaviours of this scene, so they live as long as this behaviour.
    Element* loadingSymbol_ = nullptr;
    PlayerProfilePanel* profilePanel_ = nullptr;
    InputField* pageNumberInputField_ = nullptr;
    // The run's client (Binding<ScoreClient>), which outlives every screen.
    ScoreClient* scoreClient_ = nullptr;
    int totalPage_ = -1;
    bool firstRatingRequestDuringSession_ = false;
    std::minstd_rand stickerColors_{std::random_device{}()};
};

}  // namespace inkvale
