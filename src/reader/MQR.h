#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "QuestReaderControls.h"
#include "catalogue/RunningQuestReader.h"
#include "platform/Binding.h"
#include "platform/HookBinding.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/Routine.h"
#include "platform/scenes/Behaviour.h"
#include "quest_engine/Answer.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/MiniStep.h"
#include "quest_engine/QuestForkPoint.h"
#include "quest_engine/QuestReaderPort.h"
#include "shop/PurchaseItems.h"

namespace inkvale {

class Animator;
class Button;
class CanvasGroup;
class Element;
class Image;
class ScrollRect;
class Text;

// The quest reader (layout type "MQR", on "CanvasMiniQuest" of the scene QuestScene). It
// takes the run the hand-over (QuestDataControl) carries, shows one step at a time as paged
// rich text with one button per visible answer, carries out the chosen answers, keeps the
// passed steps and chosen answers, pages back through the text of the whole run, lists the
// items held and sends error reports for a page.
//
// While it lives it is the quest engine's reader (the answer actions call updatePanel,
// showContinueQuestOffer and endQuest on it) and GameControl's running reader (a save pushes
// the run into the catalogue first).
//
// A failing ending offers to continue from the last fork point, for essence or for
// watching a rewarded video. Essence packs are bought through the shop's purchaser.
//
// The definitions are split by concern: the screen itself (start, steps, answers, pages,
// items, the text of the run, the error report, the end of the run) in MQR.cpp; fork points,
// bookmarks and the eye in MQRForkPoints.cpp; the offer of a failing ending in MQREnding.cpp.
// What the reader says to the player is in ReaderTexts.h.
class MQR final : public Behaviour,
                  public QuestReaderPort,
                  public RunningQuestReader,
                  public QuestReaderControls {
public:
    static constexpr std::string_view PLAYER_NICK_REPLACEMENT = "{player_nick}";
    static constexpr std::string_view ACTION_BUTTON_PREFAB = "Prefabs/QuestStyle/ActionButton_";
    // The answers area is this share of the canvas height at least, and holds this many
    // buttons' heights.
    static constexpr float ANSWERS_SHARE_OF_CANVAS = 0.3F;
    static constexpr float BUTTONS_PER_ANSWERS_AREA = 3.3F;

    // The page sound of a page turned; the music controller sits above this folder and
    // binds it (app/). With none bound pages turn in silence.
    struct PageSound {
        std::function<void()> play;
    };
    using PageSoundBinding = HookBinding<PageSound>;

    // Names of the screen's parts, looked up below the element this behaviour sits on.
    static constexpr std::string_view QUEST_PANEL = "QuestPanel";
    static constexpr std::string_view DESCRIPTION_TEXT = "Description Text";
    static constexpr std::string_view BUTTONS_PARENT = "ButtonsParent";
    static constexpr std::string_view BUTTONS_SCROLL = "ButtonsScroll";
    static constexpr std::string_view PREV_PAGE = "PrevPage";
    static constexpr std::string_view NEXT_PAGE = "NextPage";
    static constexpr std::string_view REPORT_BUTTON = "ReportButton";
    static constexpr std::string_view BOOKMARKS_TEXT = "BookmarksText";
    static constexpr std::string_view EYES_TEXT = "EyesText";
    static constexpr std::string_view SMALL_BOOKMARK_IMAGE = "SmallBookmarkImage";
    static constexpr std::string_view SMALL_BOOKMARK_AREA = "SmallBookmarkArea";
    static constexpr std::string_view BOOKMARK_AREA = "PanelBookmarkArea";
    static constexpr std::string_view SETTINGS_PANEL = "CanvasSettings";
    static constexpr std::string_view SETTINGS_FLAG = "isShowing";
    static constexpr std::string_view TEXT_COLUMN = "TextColumn";
    static constexpr std::string_view QUEST_TITLE = "QuestTitle";
    static constexpr std::string_view PAGE_INDICATOR = "PageIndicator";
    static constexpr std::string_view MORE_PAGES_FLAG = "morePages";
    // A new step or page fades in from this alpha over this time.
    static constexpr float TURN_FADE_FROM = 0.35F;
    static constexpr float TURN_FADE_SECONDS = 0.2F;
    static constexpr std::string_view ENDING_HEADER = "EndingHeader";
    static constexpr std::string_view ENDING_TITLE = "EndingTitle";
    static constexpr std::string_view ENDING_EMBLEM = "EndingEmblem";
    static constexpr std::string_view ENDING_ITEMS = "EndingItems";
    static constexpr std::string_view ENDING_SUCCESS_EMBLEM = "Images/reader/ending_success";
    static constexpr std::string_view ENDING_FAILURE_EMBLEM = "Images/reader/ending_failure";

    MQR();
    ~MQR() override;
    MQR(const MQR&) = delete;
    MQR& operator=(const MQR&) = delete;

    // The reader of the loaded scenes, found on first use and kept while it lives. GameError
    // "Can't find MQR in scene" when there is none.
    static MQR& instance();

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // --- Showing ----------------------------------------------------------------------
    // Shows the step with that id as the first of this screen.
    void runQuest(std::int32_t stepId);
    // Shows a step: its text on page 1, its visible answers as buttons (or the error button
    // when none is visible), the items held; the step is appended to the passed steps.
    void updatePanel(const MiniStep& step) override;
    // The answer buttons and the items list again, for the step on screen (a new style).
    void updatePanelGraphics() override;
    // Turns the page; on page 1 of a step, the previous page shows the text of the run so
    // far (once per step).
    void switchTextPage(bool toNext);

    // --- Pages ------------------------------------------------------------------------
    [[nodiscard]] PageData getCurrentTextPageData() override;
    // Once the text is laid out in its new area, shows the page at the same share of the
    // text as the page shown before (rounded up or down).
    void updateTextComponentAfterResize(std::optional<PageData> before, bool roundUp) override;
    // Sets the page buttons once the layout has settled (on the next frame).
    void refreshPageButtons() override;

    // --- Ending and saving ------------------------------------------------------------
    // Ends the run: hands the result, the items that leave the quest (PASSED: the held
    // items whose description is shared; PAUSED: every held item; otherwise none), the
    // lists and the bookmark to the hand-over, which closes the scene.
    void endQuest(QuestEndState result) override;
    // The single answer of an end step. Success ends PASSED. A failing ending offers to go
    // back to this screen's last fork point: for the continuation cost in essence when the
    // player has it, else for a rewarded video when the cost is small and one is ready,
    // else through a purchase promotion when one is due; otherwise, or when the player
    // declines, the run ends FAILED.
    void showContinueQuestOffer(bool success) override;
    // The essence going back to the fork point costs: 2 for a quest already passed, else
    // the fork point's passed steps, at most LOAD_LAST_FORK_COST_LIMIT. 2 when the quest is
    // not in the catalogue (logged) or there is no fork point.
    [[nodiscard]] std::int32_t continuationCost() const;
    // The continuation for essence: "... за <cost> эссенци<ending>? ...".
    [[nodiscard]] static std::string offerEssenceText(std::int32_t cost);
    // Essence bought while the offer was open: credited and saved, then the offer again.
    void callbackOnCompletePurchase(std::int32_t amount);
    // Pushes the running state into the catalogue's record of the quest (a save is about
    // to be written).
    void forceQuestProgressSave() override;

    // --- Error report -----------------------------------------------------------------
    // Asks whether to report an error on the step on screen; once per step.
    void sendErrorMessage();

    // --- Bookmarks, eyes and fork points ------------------------------------------------
    static constexpr std::string_view BOOKMARK_IMAGE = "BookmarkImage";
    static constexpr std::string_view EYES_IMAGE = "EyesImage";

    // The current state as a progress point: both lists in list form and the items held.
    [[nodiscard]] QuestForkPoint makeProgressPoint() const;
    [[nodiscard]] const std::optional<QuestForkPoint>& getLastForkPoint() const {
        return forkPoint_;
    }
    [[nodiscard]] const std::optional<QuestForkPoint>& bookmark() const { return bookmark_; }
    // Shows the point's last passed step again with the items and lists of that moment (a
    // new fork point is taken there) and, when cost is not 0, charges that much essence.
    // An absent point does nothing; a point without passed steps logs an error.
    void loadForkPointWithPrice(std::int32_t cost, std::optional<QuestForkPoint> point);
    // The counters: the count, or with the gold variant the gold picture and no count.
    void updateBookmarksAmount();
    void updateEyesUi();
    // The small mark is green while the bookmark lies on the step on screen, else white.
    void updateBookmarkImageColor();
    // The bookmark area: opens the settings panel and offers to place (or buy) a bookmark.
    void bookmarkAreaClicked();
    // Makes the current state the quest's bookmark, spending one unless bookmarks are gold.
    void placeBookmark();
    // The eye on an answer: offers the preview (or eyes, or essence) or previews at once
    // with gold eyes; nothing on a final step.
    void tryToUseEyeItemOnAnswer(std::int32_t answerId);
    // Shows where the answer leads, without recording it; the only way on is back.
    void useEyeOnAnswer(std::int32_t answerId);
    // Leaves an eye preview, restoring the point before it; nothing when none runs.
    void revertProgressFromEyeVisionStep();
    // The counters' tips.
    static void bookmarksClick();
    static void eyesClick();
    // Essence bought from the reader arrives here.
    void onPurchaseComplete(std::int32_t amount);
    // The step on screen is an end step: one answer, the end-answer text of the moment.
    [[nodiscard]] bool isFinalStep() const;

    // The line over the text: "Глава N. Name", or the name alone when the quest's place
    // in its scenario cannot be found.
    [[nodiscard]] std::string readingTitle() const;

    // --- Helpers ----------------------------------------------------------------------
    [[nodiscard]] bool isActionForbidden() const { return timeToAllowClick_ > 0.0F; }
    // "\n\n<color=#3b5998>-> {0}</color>\n\n".
    [[nodiscard]] static std::string makeAnswerText(std::string_view text);
    // Every "{player_nick}" replaced by the player's nick; absent gives the empty text.
    [[nodiscard]] std::string replaceNickOccurrences(const std::optional<std::string>& text) const;
    // The text of the run: each passed step's text, with the text of the answer chosen on
    // it after every step that has one.
    [[nodiscard]] std::string makeTextHistory(std::span<const std::int32_t> steps,
                                              std::span<const std::int32_t> answers) const;
    // The items list's lines for the items held: name and, for a counted item, the number
    // and the unit word; items without description and hidden ones are left out.
    [[nodiscard]] std::vector<std::string> itemLines() const;
    // What the run brought and cost, for the look of an ending: the items gained and lost
    // since this screen took the run over (hidden ones left out), in the order of the
    // quest's item descriptions; "Ни находок, ни потерь." when nothing changed.
    [[nodiscard]] std::string endingItemsText() const;

    // --- Reading (tests, tools) -------------------------------------------------------
    [[nodiscard]] const IMiniQuest* quest() const { return quest_; }
    [[nodiscard]] const std::vector<std::int32_t>& passedSteps() const { return passedSteps_; }
    [[nodiscard]] const std::vector<std::int32_t>& passedAnswers() const { return passedAnswers_; }
    [[nodiscard]] const std::vector<ChangedItemObj>& currentItems() const { return currentItems_; }
    // The items the run held when this screen took it over.
    [[nodiscard]] const std::vector<ChangedItemObj>& startItems() const { return startItems_; }
    [[nodiscard]] const MiniStep* lastLoadedStep() const { return lastLoadedStep_; }
    [[nodiscard]] const std::vector<Element*>& buttons() const { return buttons_; }
    [[nodiscard]] float buttonHeight() const { return buttonHeight_; }
    [[nodiscard]] float timeToAllowClick() const { return timeToAllowClick_; }
    [[nodiscard]] bool isPlayerInHistory() const { return isPlayerInHistory_; }
    [[nodiscard]] const std::string& playerNickName() const { return playeNickName_; }
    [[nodiscard]] std::int32_t lastSendedStepId() const { return lastSendedStepId_; }
    // An eye preview is on screen.
    [[nodiscard]] static bool insideEyeVision();
    [[nodiscard]] const std::optional<QuestForkPoint>& progressBeforePreview() const {
        return currentProgress_;
    }

private:
    // The contexts the reader's essence, bookmark and eye changes are reported with.
    static constexpr std::string_view LOAD_LAST_FORK_CONTEXT = "LoadLastFork";
    static constexpr std::string_view BOOKMARK_BUY_CONTEXT = "InQuestBookmarkBuy";
    static constexpr std::string_view EYES_BUY_CONTEXT = "BuyInQuest";
    static constexpr std::string_view USE_IN_QUEST_CONTEXT = "UseInQuest";
    static constexpr std::string_view PURCHASE_CONTEXT = "InQuestPurchase";

    // A page to choose once the next layout has counted the pages of the new text.
    using PendingPage = std::function<void(Text&)>;

    // The eye preview flag lives with the process, so it outlives one screen.
    static void setInsideEyeVision(bool inside);
    void findElements();
    void loadQuest();
    std::int32_t getStartStepAndLoadProgress();
    void createAnswerButtons(const MiniStep& step);
    Element& createButton(std::string_view label);
    void addErrorButton();
    void addEyeBackButton();
    void buyTwoBookmarks();
    void buyThreeEyes();
    // Starts the purchase of an essence pack; onPurchaseComplete takes the essence.
    void purchaseEssence(PurchaseItems product);
    [[nodiscard]] std::string shownStepId() const;
    void showGoldCounter(std::string_view pictureName, std::string_view goldPrefab,
                         Text* counterText);
    void chooseAnswer(const Answer& answer);
    void clearButtons();
    void updateItemsList();
    // An end step shows its result over its text and what the run brought and cost below
    // it; any other step hides both. In the colours of the stored style.
    void updateEndingLook(const MiniStep& step);
    [[nodiscard]] const ItemObj* getItemFromDescription(std::string_view name) const;
    [[nodiscard]] bool isOnFirstStepOfRun() const;
    // The text of the run; with lastStepStart, where the last passed step's text begins
    // in it (left as it is when that step is not in the quest).
    [[nodiscard]] std::string historyText(std::span<const std::int32_t> steps,
                                          std::span<const std::int32_t> answers,
                                          std::size_t* lastStepStart) const;
    void applyPendingPage();
    // The text fades in, as a page turned or a new step shown.
    void startTurnFade();
    void applyPageButtons();
    Routine pageButtonsRoutine();
    void showInQuestAd() const;
    [[nodiscard]] static int questStyle();
    static void playPageSound();

    const IMiniQuest* quest_ = nullptr;
    std::string questName_;
    std::vector<ItemObj> itemsDescriptions_;
    std::vector<ChangedItemObj> currentItems_;
    std::vector<ChangedItemObj> startItems_;
    std::vector<std::int32_t> passedSteps_;
    std::vector<std::int32_t> passedAnswers_;
    const MiniStep* lastLoadedStep_ = nullptr;
    std::vector<Element*> buttons_;
    float buttonHeight_ = 0.0F;
    float timeToAllowClick_ = 0.0F;
    bool isPlayerInHistory_ = false;
    std::string playeNickName_;
    std::int32_t lastSendedStepId_ = -1;
    std::optional<QuestForkPoint> bookmark_;
    std::optional<QuestForkPoint> forkPoint_;
    std::optional<QuestForkPoint> currentProgress_;

    Element* questPanel_ = nullptr;
    Text* descriptionText_ = nullptr;
    Element* buttonsParent_ = nullptr;
    ScrollRect* buttonsScroll_ = nullptr;
    Element* buttonsContent_ = nullptr;
    Button* prevPageButton_ = nullptr;
    Button* nextPageButton_ = nullptr;
    Text* bookmarksText_ = nullptr;
    Text* eyesText_ = nullptr;
    Image* smallBookmarkImage_ = nullptr;
    // The ending's look (a layout without them shows endings as plain steps).
    Element* endingHeader_ = nullptr;
    Text* endingTitle_ = nullptr;
    Image* endingEmblem_ = nullptr;
    Text* endingItems_ = nullptr;
    const MiniStep* shownStep_ = nullptr;
    // The reading frame (a layout without them reads without it).
    Text* questTitle_ = nullptr;
    Text* pageIndicator_ = nullptr;
    CanvasGroup* textColumnGroup_ = nullptr;
    Animator* nextPageAnimator_ = nullptr;
    float turnFadeLeft_ = 0.0F;

    PendingPage pendingPage_;
    GameLoop::CallbackId lateFrame_ = 0;
    // Made when the run starts, ended when the reader is destroyed.
    std::optional<Binding<QuestReaderPort>> readerBinding_;
    std::optional<Binding<RunningQuestReader>> runningReaderBinding_;
};

}  // namespace inkvale
