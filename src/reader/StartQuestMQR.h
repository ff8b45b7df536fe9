#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HookBinding.h"
#include "platform/loop/Routine.h"
#include "platform/scenes/Behaviour.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/MiniStep.h"

namespace inkvale {

class Button;
class Element;
class ScrollRect;
class Text;

// The start quest's reader (layout type "StartQuestMQR", on "StartQuestCanvas" of the scene
// StartQuestScene). A small reader of its own: one step at a time as paged text with one
// button per visible answer in the fixed style 0; no click throttle, fork points, bookmarks,
// eyes, history or items panel. Along the way it stores the player's favourite genre and
// gender (which pick the avatar) and asks for the nick; it ends by marking the prequel
// passed, returning to the main scene and showing the new avatar.
class StartQuestMQR final : public Behaviour {
public:
    static constexpr std::string_view BACKGROUND_MUSIC_NAME = "start_quest_music";
    static constexpr std::string_view SKIP_MUSIC_NAME = "wild_west";
    static constexpr std::string_view DEFAULT_NICK = "Inkvale";
    static constexpr std::string_view ACTION_BUTTON_PREFAB = "Prefabs/QuestStyle/ActionButton_0";
    static constexpr std::string_view NICK_PANEL_PREFAB = "Prefabs/PanelEnterNickName";
    static constexpr std::string_view NICK_FIELD_PATH = "Panel/InputField/TextPlayerName";
    static constexpr std::string_view NICK_BUTTON_PATH = "Panel/Button";
    static constexpr std::string_view ICON_AWARD_PREFAB = "Prefabs/IconAward";
    static constexpr std::string_view ICON_AWARD_IMAGE_PATH = "Panel/Image";
    static constexpr std::string_view ICON_AWARD_NICK_PATH = "Panel/Nick";
    static constexpr std::string_view PLAYER_ICONS = "Images/Interface/RatingScene/PlayerIcons/";
    static constexpr std::string_view MAIN_CANVAS = "CanvasMain";
    static constexpr std::string_view START_CANVAS = "StartQuestCanvas";
    static constexpr int TEXT_FONT_SIZE = 45;
    static constexpr float BUTTONS_PER_ANSWERS_AREA = 3.3F;

    // The steps the reader hooks into (the story file keeps them).
    static constexpr std::int32_t OPENING_RESET_STEP = 1;
    static constexpr std::int32_t GENRE_STEP = 20;
    static constexpr std::int32_t PASS_ENABLED_STEP = 21;
    static constexpr std::int32_t QUESTION_STEP = 53;
    static constexpr std::int32_t GENDER_STEP = 58;
    static constexpr std::int32_t NICK_STEP = 60;

    // Names of the screen's parts below the element this behaviour sits on.
    static constexpr std::string_view QUEST_PANEL = "QuestPanel";
    static constexpr std::string_view DESCRIPTION_TEXT = "Description Text";
    static constexpr std::string_view BUTTONS_PARENT = "ButtonsParent";
    static constexpr std::string_view BUTTONS_SCROLL = "ButtonsScroll";
    static constexpr std::string_view PREV_PAGE = "PrevPage";
    static constexpr std::string_view NEXT_PAGE = "NextPage";
    static constexpr std::string_view PASS_BUTTON = "ButtonPass";
    static constexpr std::string_view MUSIC_OBJECT = "MusicObjectContainer";

    // The prequel's music and sounds; the music controller sits above this folder and binds
    // them (app/). With none bound the prequel plays in silence.
    struct Sounds {
        // The default track, over the menu theme that plays when the scene opens.
        std::function<void()> playDefaultMusic;
        std::function<void(std::string_view)> playMusic;
        // The soft click of an answer.
        std::function<void()> playMightClick;
        std::function<void()> playPageSlipSound;
    };
    using SoundsBinding = HookBinding<Sounds>;

    StartQuestMQR();
    ~StartQuestMQR() override;
    StartQuestMQR(const StartQuestMQR&) = delete;
    StartQuestMQR& operator=(const StartQuestMQR&) = delete;

    // The start reader of the loaded scenes. GameError "Can't find StartQuestMQR in scene"
    // when there is none.
    static StartQuestMQR& instance();

    void start() override;
    void onDestroy() override;

    // Shows a step: its text as written on page 1 (step 60: the nick's text, drawn as plain
    // text so a typed nick never turns into markup) and its visible answers as buttons.
    void updatePanel(const MiniStep& step);
    // Leaves the start quest from a step not written yet; the prequel stays not passed.
    void endQuest(bool success);
    // Turns the page of the step's text.
    void switchTextPage(bool toNext);

    // The answer of an end step: the prequel is passed, the main screen shows the new
    // avatar and nick, the scene closes and the avatar award shows.
    static void finishPrequel();
    // Yes on the pass button's dialog: the same, with the skip's music.
    static void skipPrequel();
    // The avatar award over the main screen; a tap closes it. A failure is logged as an
    // error with report.
    static void showIconAward();
    // Stores the genre or the gender an answer text stands for (any other text changes
    // nothing); the gender also reports who the player is.
    static void determinePlayerIcon(std::string_view answerText);
    // The avatar picture of a genre and a gender: PLAYER_ICONS + genre + gender.
    [[nodiscard]] static std::string avatarPath(std::string_view genre, std::string_view gender);
    // Step 60's text for a nick.
    [[nodiscard]] static std::string nickStepText(std::string_view nick);
    // The nick typed in this run ("Inkvale" until one is), kept for the process.
    [[nodiscard]] static const std::string& playerNickName();
    // What the nick panel's button keeps: the field's text, or "Inkvale" when it is empty
    // or only white space.
    static void savePlayerNick(const std::string& typed);
    // The genre number chosen in this run, empty until one is.
    [[nodiscard]] static const std::string& iconName();

    // --- Reading (tests) --------------------------------------------------------------
    [[nodiscard]] const std::vector<std::int32_t>& passedSteps() const { return passedSteps_; }
    [[nodiscard]] const std::vector<ChangedItemObj>& currentItems() const { return currentItems_; }
    [[nodiscard]] const std::vector<Element*>& buttons() const { return buttons_; }
    [[nodiscard]] float buttonHeight() const { return buttonHeight_; }

private:
    void findElements();
    void attachPassDialog();
    void runQuest();
    void createAnswerButton(const Answer& answer, std::int32_t stepId);
    void clearButtons();
    // Opens the nick panel over the start canvas; its button keeps the nick, runs the
    // action and closes the panel.
    void readPlayerNick(std::function<void()> onConfirm);
    void refreshPageButtons();
    Routine pageButtonsRoutine();
    void applyPageButtons();
    // The quest cannot be shown: the essence paid for it back, the main scene again.
    void leaveAfterFailure(const std::exception& failure);

    const IMiniQuest* quest_ = nullptr;
    std::vector<ChangedItemObj> currentItems_;
    std::vector<std::int32_t> passedSteps_;
    std::vector<ItemObj> itemsDescriptions_;
    std::vector<Element*> buttons_;
    float buttonHeight_ = 0.0F;

    Element* questPanel_ = nullptr;
    Text* descriptionText_ = nullptr;
    Element* buttonsParent_ = nullptr;
    ScrollRect* buttonsScroll_ = nullptr;
    Element* buttonsContent_ = nullptr;
    Button* prevPageButton_ = nullptr;
    Button* nextPageButton_ = nullptr;
    Button* passButton_ = nullptr;
    Element* musicObject_ = nullptr;
};

}  // namespace inkvale
