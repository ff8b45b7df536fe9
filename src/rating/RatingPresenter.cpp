/*
 * Drives the paged player rating, from the request through the answer to the drawn rows. The
 * screen opens with a request for page -1; showPlayers takes the answer, stores the page count and
 * replaces the rows. Page turns go through the page field: the buttons write it with setPageField,
 * and playerChangedPage corrects the number and requests the page.
 * firstRatingRequestDuringSession_ breaks the loop this would make, since it marks the one write
 * that comes from an answer and must not cause another request.
 */
#include "rating/RatingPresenter.h"

#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/Text.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "rating/PlayerProfilePanel.h"
#include "rating/RatingTexts.h"
#include "server/InternetChecker.h"
#include "server/PlayersScore.h"
#include "server/ScoreClient.h"
#include "ui/ErrorUtil.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

namespace {

// The page field as a number; absent for text that is not one (with what was wrong).
std::optional<int> pageNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The whole text has to be consumed: "12a" stops before the end and is refused, as are "+3", "
    // 3" and a number too large for int. "-4" is accepted here, so callers have to check the
    // range.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Throws instead of returning null, so drawRow can use the result directly; showPlayers catches
// the failure for that one row.
template <class T>
T& componentOf(Element& row, std::string_view path) {
    Element* part = row.findPath(path);
    T* component = part != nullptr ? part->get<T>() : nullptr;
    if (component == nullptr) {
        throw GameError("The rating row " + std::string(RatingPresenter::ROW_PREFAB) + " has no " +
                        std::string(path) + " of the kind it needs");
    }
    return *component;
}

}  // namespace

// Finds and wires all parts before anything is requested, as the answer's handling relies on them.
void RatingPresenter::start() {
    try {
        Element& screen = element();
        Element* panelHolder = screen.findIncludingInactive(PROFILE_PANEL);
        profilePanel_ = panelHolder != nullptr ? panelHolder->get<PlayerProfilePanel>() : nullptr;
        // The panel may sit on its own child element or on the canvas itself; the child is tried
        // first.
        if (profilePanel_ == nullptr) {
            profilePanel_ = screen.get<PlayerProfilePanel>();
        }
        ErrorUtil::isNotNull(profilePanel_, "Not found PlayerProfilePanel object!");
        scoreClient_ = Binding<ScoreClient>::bound();
        ErrorUtil::isNotNull(scoreClient_, "Score client object not found!");
        Element* field = screen.findIncludingInactive(PAGE_FIELD);
        pageNumberInputField_ = field != nullptr ? field->get<InputField>() : nullptr;
        ErrorUtil::isNotNull(pageNumberInputField_, "Rating text object not found!");
        loadingSymbol_ = screen.findIncludingInactive(LOADING_SYMBOL);

        // A typed page counts once it is confirmed, so typing "12" does not load page 1 first.
        pageNumberInputField_->addEndEditHandler(
            [this](const std::string&) { playerChangedPage(); });
        wireButton("back", &RatingPresenter::buttonBackPressed);
        wireButton("header", &RatingPresenter::headerClicked);
        // The numbers are the codes that requestInfo switches on, not page numbers.
        wirePageButton("firstPage", 0);
        wirePageButton("nextPage", 1);
        wirePageButton("previousPage", -1);
        wirePageButton("lastPage", -2);
    } catch (const std::exception& failure) {
        // The screen stays empty: no request without all of its parts.
        SimpleLogger::Error(failure);
        return;
    }
    // Has a try of its own, so that a failure here is logged and the rating is still requested.
    try {
        MessageControl::instantiateForNewScene(TScenes::RatingScene);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The rating screen's toast and dialog box were not made", failure);
    }
    // Set before the request, so the flag is in place however soon the answer arrives.
    firstRatingRequestDuringSession_ = true;
    // The player's page is not known yet, so -1 asks for the page that holds them; the answer's
    // currentPage then fills the field.
    requestPlayersScore(-1);
}

void RatingPresenter::wireButton(std::string_view setting, void (RatingPresenter::*action)()) {
    Element* control = settings().element(setting);
    Button* button = control != nullptr ? control->get<Button>() : nullptr;
    if (button == nullptr) {
        throw GameError("The rating screen's " + std::string(setting) + " button is missing");
    }
    button->addClickHandler([this, action] { (this->*action)(); });
}

void RatingPresenter::wirePageButton(std::string_view setting, int number) {
    Element* control = settings().element(setting);
    Button* button = control != nullptr ? control->get<Button>() : nullptr;
    if (button == nullptr) {
        throw GameError("The rating screen's " + std::string(setting) + " button is missing");
    }
    button->addClickHandler([this, number] { requestInfo(number); });
}

// Without the flag, notifyPlaceChange would return early and the field would keep the old page
// number beside the player's page. Earlier answers have already stored the place, so the notice
// compares with the latest of them.
void RatingPresenter::headerClicked() {
    firstRatingRequestDuringSession_ = true;
    requestPlayersScore(-1);
}

void RatingPresenter::buttonBackPressed() {
    SceneControl::resumeMainScene();
}

// Called from playerChangedPage as well, which calls it back. This ends after one round, because
// the corrected text lies between 1 and lastPage().
void RatingPresenter::setPageField(const std::string& text) {
    if (pageNumberInputField_ == nullptr) {
        return;
    }
    pageNumberInputField_->text = text;
    playerChangedPage();
}

void RatingPresenter::requestInfo(int number) {
    if (pageNumberInputField_ == nullptr) {
        return;
    }
    const std::optional<int> page = pageNumber(pageNumberInputField_->text);
    if (!page) {
        SimpleLogger::Error("The rating's page field holds " + pageNumberInputField_->text +
                            ", not a page number");
        return;
    }
    const int p = *page;
    // With 0 in the field none of the page buttons does anything.
    if (p == 0) {
        return;
    }
    // Each case first checks for the edge, so a button that leads nowhere causes no request. On
    // page 3 of 12, code 1 writes "4"; on page 12 it writes nothing.
    switch (number) {
        case 0:
            if (p != 1) {
                setPageField("1");
            }
            break;
        case 1:
            if (p != totalPage_) {
                setPageField(std::to_string(p + 1));
            }
            break;
        case -1:
            if (p != 1) {
                setPageField(std::to_string(p - 1));
            }
            break;
        case -2:
            if (p != totalPage_) {
                // Writes totalPage_ as it stands; a count of 0 gives "0", which playerChangedPage
                // turns into "1".
                setPageField(std::to_string(totalPage_));
            }
            break;
        default:
            SimpleLogger::Error("The rating has no page button " + std::to_string(number));
    }
}

// Loads the page only when the field holds a valid one. Otherwise it writes a corrected number and
// leaves the request to the nested call that setPageField makes, so one edit leads to one request.
// With 12 pages, "40" becomes "12" and page 12 is requested.
void RatingPresenter::playerChangedPage() {
    if (firstRatingRequestDuringSession_) {
        // The screen's own write of the page that came with the first answer.
        firstRatingRequestDuringSession_ = false;
        return;
    }
    try {
        if (profilePanel_ != nullptr) {
            profilePanel_->hide();
        }
        const std::optional<int> page = pageNumber(pageNumberInputField_->text);
        // Text that is no number, and a number below 1, go to the first page.
        if (!page || *page < 1) {
            setPageField("1");
        } else if (*page > lastPage()) {
            setPageField(std::to_string(lastPage()));
        } else {
            requestPlayersScore(*page);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure);
    }
}

int RatingPresenter::lastPage() const {
    // Before the first answer, or after one that named no pages, the only page is the
    // first: clamping to a last page below 1 would send the field back and forth for good.
    return totalPage_ < 1 ? 1 : totalPage_;
}

void RatingPresenter::showLoading(bool shown) const {
    // The loading symbol is the one part start does not insist on, hence the check.
    if (loadingSymbol_ != nullptr) {
        loadingSymbol_->setActive(shown);
    }
}

// The symbol goes on before the client is asked, so an answer delivered during the call can still
// switch it off. Each request also starts its own connection watch.
void RatingPresenter::requestPlayersScore(int page) {
    showLoading(true);
    routines().start(connectionWatch());
    // The answer may come after the screen closed; the token tells.
    std::weak_ptr<const int> alive = lifeToken();
    scoreClient_->getScore(PLAYERS_ON_PAGE_NUM, page, [this, alive](const PlayersScore& score) {
        // The token comes first: isBehaviourDestroyed reads this object, which may be gone once
        // the token has expired.
        if (!alive.expired() && !isBehaviourDestroyed()) {
            showPlayers(score);
        }
    });
}

// Watches the connection, not the answer: after the wait only the probe's status decides. If
// online, the loading symbol is left for showPlayers to remove.
Routine RatingPresenter::connectionWatch() {
    try {
        InternetChecker::updateInternetStatus(CONNECTION_WAIT_SECONDS);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The rating's connection watch has no probe", failure);
        co_return;
    }
    // The same time the probe was given, so its status is read only after that time has run out.
    co_await seconds(CONNECTION_WAIT_SECONDS);
    if (!InternetChecker::internetAvailable()) {
        showLoading(false);
        MessageControl::showMessageBox(RatingTexts::BAD_CONNECTION_TITLE,
                                       RatingTexts::BAD_CONNECTION_TEXT);
    }
}

// Handles three kinds of answer. Position -1 brings the excluded message but still draws the list,
// if there is one; a missing or empty list for any other position is reported and ends here; the
// rest is drawn.
void RatingPresenter::showPlayers(const PlayersScore& score) {
    try {
        showLoading(false);
        const std::int32_t playerPosition = score.playerPosition();
        const std::vector<Player>* players = score.playersList();
        if (playerPosition == -1) {
            MessageControl::showMessageBox(RatingTexts::EXCLUDED_TITLE, RatingTexts::EXCLUDED_TEXT);
        } else if (players == nullptr || players->empty()) {
            SimpleLogger::Log(LogType::ERRORS, "No players returned from server");
            MessageControl::showMessageBox(RatingTexts::MAINTENANCE_TITLE,
                                           RatingTexts::MAINTENANCE_TEXT);
            EventParameters parameters;
            parameters.set("message", "Returned players from server = 0");
            BackendEvents::send(EventEnum::critical_error, std::move(parameters), false);
            // Leaves before totalPage_ and the rows are touched, so the page shown before stays
            // usable.
            return;
        }
        totalPage_ = score.totalPage();
        // Has to run before the new place is saved below, because it compares with the stored
        // PLAYER_POSITION. Saved first, old and new would be equal and no move would ever be told.
        notifyPlaceChange(score.currentPage(), playerPosition);
        if (playerPosition != -1) {
            PrefsControl::savePlayerPref(PrefsEnum::PLAYER_POSITION, playerPosition);
        }
        Element* rows = element().findIncludingInactive(PLAYERS);
        if (rows == nullptr) {
            throw GameError("The rating screen has no " + std::string(PLAYERS));
        }
        ObjectCreateUtil::deleteChildren(*rows);
        // Only an excluded player gets here without a list, as other positions returned above; the
        // old rows are cleared all the same.
        if (players == nullptr) {
            return;
        }
        int number = 0;
        for (const Player& player : *players) {
            // A try for each row, so one bad row does not cost the others. The number is raised
            // before drawing, so after a failed second row the third is still number 3.
            try {
                drawRow(*rows, player, playerPosition, ++number);
            } catch (const std::exception& failure) {
                SimpleLogger::Error("Error in loading player " + player.nick +
                                    ". Error: " + failure.what());
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during loading rating. In callback. ", failure);
    }
}

// The player is a copy on purpose: panel, nick and picture are changed below for this row, and the
// click handler then keeps the result, so the profile gets the same data as the row while the
// answer's list stays as it was.
void RatingPresenter::drawRow(Element& players, Player player, std::int32_t playerPosition,
                              int number) {
    player.ProfilePanel = profilePanel_;
    Element& row = ObjectCreateUtil::simplePrefabInstantiate(ROW_PREFAB, &players, false);
    // Numbered in page order, so a script or a test can name a row ("PlayerInfo3").
    row.setName(std::string(ROW_PREFAB.substr(ROW_PREFAB.rfind('/') + 1)) + std::to_string(number));
    LayoutElement* size = row.get<LayoutElement>();
    if (size == nullptr) {
        size = &row.add<LayoutElement>();
    }
    // A tenth of the list's height, so that a full page fills it: a list 600 high asks for at
    // least 60 a row.
    size->setMinHeight(players.rect().height / static_cast<float>(PLAYERS_ON_PAGE_NUM));

    componentOf<Text>(row, "Position").text = std::to_string(player.position);
    componentOf<Text>(row, "Score").text = std::to_string(player.score);
    // The distribution includes both ends, hence size() - 1: with three colours it draws 0, 1 or
    // 2.
    std::uniform_int_distribution<std::size_t> pick(0, COLORS.size() - 1);
    componentOf<Image>(row, "sticker").color = COLORS.at(pick(stickerColors_));

    if (player.position == playerPosition) {
        // A row without a background image just goes without the highlight, while the parts
        // fetched through componentOf are required.
        if (Image* background = row.get<Image>()) {
            background->color = PLAYER_HIGHLIGHTING_COLOR;
        }
        // The local nick and picture, unless never set: the row would read "false" and
        // look for picture "falsefalse", so the backend's stay.
        const std::string nick = PrefsControl::getPlayerPrefString(PrefsEnum::NICK);
        const std::string genre = PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE);
        const std::string gender = PrefsControl::getPlayerPrefString(PrefsEnum::GENDER);
        if (nick != PrefsControl::NOT_SET) {
            player.nick = nick;
        }
        // Both halves are needed, since the picture's name is the two joined; one alone would name
        // no whole picture.
        if (genre != PrefsControl::NOT_SET && gender != PrefsControl::NOT_SET) {
            player.picture = genre + gender;
        }
    }
    // Comes after the local values are applied, so a "0" from either source becomes the default
    // picture.
    if (player.picture == "0") {
        player.picture = std::string(DEFAULT_PICTURE_NAME);
    }
    // This check only logs; the name goes on unchanged to picturePath.
    if (!PlayerProfilePanel::hasPicture(player.picture)) {
        SimpleLogger::Error("Error in loading player sprite (" + player.picture +
                            "), using default (61)");
    }
    componentOf<Image>(row, "Image").sprite = PlayerProfilePanel::picturePath(player.picture);
    componentOf<Text>(row, "Name").text = RatingTexts::plain(player.nick);

    if (profilePanel_ != nullptr) {
        Button* button = row.get<Button>();
        if (button == nullptr) {
            throw GameError("The rating row " + std::string(ROW_PREFAB) + " has no button");
        }
        // Moved last, as the lines above still read the player. The lambda is not mutable, so
        // showProfile has to be callable on a const Player.
        button->addClickHandler([shown = std::move(player)] { shown.showProfile(); });
    }
}

// Does its work once for each opening or header click: it writes the answer's page into the field
// and then may tell of the move. Answers to page turns find the flag down and leave at once.
void RatingPresenter::notifyPlaceChange(std::int32_t currentPage, std::int32_t position) {
    if (position == -1) {
        // No page to write, so no write to take the flag away: the player's first page
        // turn would be swallowed.
        firstRatingRequestDuringSession_ = false;
        return;
    }
    if (!firstRatingRequestDuringSession_) {
        return;
    }
    // playerChangedPage lowers the flag during this call, so the flag has to be tested above and
    // not after it.
    setPageField(std::to_string(currentPage));
    // The preference silences only the notice; the page field has been written by now.
    if (!PrefsControl::getPlayerPrefBool(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES)) {
        return;
    }
    const std::int32_t old = PrefsControl::getPlayerPrefInt(PrefsEnum::PLAYER_POSITION);
    // A stored 0 is taken as no earlier place to compare with.
    if (old == 0 || old == position) {
        return;
    }
    // A smaller number is a better place, so from 120 to 95 the player rose by 25, and from 95 to
    // 120 fell by 25. The ending is chosen for this difference, not for the place.
    const std::int32_t moved = position < old ? old - position : position - old;
    const std::string ending = HelpingUtil::getCorrectPostfix(moved, RatingTexts::POSITION_ONE,
                                                              RatingTexts::POSITION_TWO_TO_FOUR,
                                                              RatingTexts::POSITION_REST);
    const std::string body = position < old
                                 ? std::string(RatingTexts::ROSE_TEXT) + std::to_string(moved) +
                                       std::string(RatingTexts::POSITION_STEM) + ending +
                                       std::string(RatingTexts::ROSE_END)
                                 : std::string(RatingTexts::FELL_TEXT) + std::to_string(moved) +
                                       std::string(RatingTexts::POSITION_STEM) + ending +
                                       std::string(RatingTexts::FELL_END);
    MessageControl::showMessageBox(RatingTexts::WELCOME_BACK_TITLE, body);
}

}  // namespace inkvale
