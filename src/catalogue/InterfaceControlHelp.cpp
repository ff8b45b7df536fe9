/*
 * Answers the main screen's help, prequel and letter buttons. Most help indexes end in a toast,
 * while one opens the rating scene and another asks before the learning is restarted. The prequel
 * offer takes its price once the player agrees and leaves the amount in the current Process, from
 * which takePrequelCharge hands it out a single time. The letter is shown first, then its links
 * are attached to the dialog and its award is requested.
 */
#include <exception>
#include <string>
#include <string_view>

#include "InterfaceControl.h"
#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "catalogue/MainScreenTexts.h"
#include "catalogue/PanelInfo.h"
#include "catalogue/ScreenElements.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsEnum.h"
#include "platform/Process.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/EventEnum.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "ui/DialogBoxImageEnum.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

// The help and offer buttons of the main screen.

namespace {

// The dialog box the letter is shown in.
constexpr std::string_view LETTER_DIALOG = "CanvasDialogBox";

// Lives in the current Process, so the offer's dialog action and takePrequelCharge share one
// value. Zero means that no charge is waiting to be taken.
struct PrequelCharge {
    std::int32_t paid = 0;
};

bool betaTestsEnabled() {
    // An absent binding or an empty function counts as "not enabled", so the test award stays off
    // unless something bound says yes.
    const InterfaceControl::BetaTests* beta = InterfaceControl::BetaTestsBinding::bound();
    return beta != nullptr && beta->enabled && beta->enabled();
}

}  // namespace

void InterfaceControl::showHelpMessage(std::int32_t index) {
    try {
        switch (index) {
            case 1:
                SceneControl::pauseGameWithScene(TScenes::RatingScene);
                return;
            case 2:
                MessageControl::showToastMessage(MainScreenTexts::TOTAL_SCORE_TOAST);
                return;
            case 4:
                if (betaTestsEnabled()) {
                    AwardControl::awardPlayer(AwardOccasions::TEST_AWARD);
                }
                MessageControl::showToastMessage(MainScreenTexts::SCENARIO_SCORE_TOAST);
                return;
            case 5:
                MessageControl::showDialog(MainScreenTexts::LEARNING_TITLE,
                                           MainScreenTexts::LEARNING_TEXT,
                                           [] { restartLearning(); });
                return;
            case 6:
                MessageControl::showToastMessage(MainScreenTexts::LOCKED_SCENARIO_TOAST);
                return;
            default:
                // Index 3 has no case, so it lands here too and the toast ends in "3".
                MessageControl::showToastMessage(std::string(MainScreenTexts::WRONG_INDEX_TOAST) +
                                                 std::to_string(index));
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the help of index " + std::to_string(index),
                            failure);
    }
}

void InterfaceControl::restartLearning() {
    // Settings, picker, quest list and information panel are all closed before the learning
    // starts, so that it begins on the bare main screen.
    if (isSettingsOpened()) {
        hideSettings();
    }
    hideScenarioPickerPanel();
    const Element* questList = ScreenElements::find(PANEL_QUEST);
    if (questList != nullptr && questList->isActiveInHierarchy()) {
        GameControl::callDisposeQuests();
        showQuestsScreen(false);
    }
    PanelInfo::hideScenarioInfo();
    GameControl::startMainMenuLearning();
}

void InterfaceControl::showOfferRepeatPreQuest() {
    MessageControl::showDialog(
        MainScreenTexts::PREQUEL_TITLE, MainScreenTexts::PREQUEL_TEXT,
        [] {
            // The balance is read when the player agrees, not when the offer appears, so essence
            // spent in between counts. At a price of 30, a balance of 29 is refused and 30 passes.
            if (GameControl::getValue(ValueTypeEnum::MONEY) < MainScreenTexts::PREQUEL_PRICE) {
                MessageControl::showToastMessage(MainScreenTexts::NOT_ENOUGH_ESSENCE_TOAST);
                return;
            }
            BackendEvents::send(EventEnum::start_quest_repeat, {});
            GameControl::addMoney(-MainScreenTexts::PREQUEL_PRICE, false,
                                  MainScreenTexts::PREQUEL_CONTEXT, std::nullopt, std::nullopt,
                                  true);
            // Set before the scene opens, so the amount is already there for whoever takes it. A
            // new charge overwrites an untaken one and is not added to it.
            Process::current().state<PrequelCharge>().paid = MainScreenTexts::PREQUEL_PRICE;
            SceneControl::pauseGameWithScene(TScenes::StartQuestScene);
        },
        DialogBoxImageEnum::MONEY);
}

std::int32_t InterfaceControl::takePrequelCharge() {
    PrequelCharge& charge = Process::current().state<PrequelCharge>();
    const std::int32_t paid = charge.paid;
    // Reading clears the charge: after a payment of 30 the first call returns 30 and the next
    // returns 0, so one payment cannot be counted twice.
    charge.paid = 0;
    return paid;
}

void InterfaceControl::showLoveMessage() {
    MessageControl::showMessageBox(MainScreenTexts::LETTER_TITLE, MainScreenTexts::LETTER_TEXT, {},
                                   MessageAlignment::LEFT);
    // The box has to be shown first, because the body is looked up among the elements on the
    // screen. Without a binding the letter still appears, just without working links.
    if (const LetterLinks* links = LetterLinksBinding::bound(); links != nullptr && links->attach) {
        Element* dialog = ScreenElements::find(LETTER_DIALOG);
        Element* body = dialog != nullptr ? dialog->findPath(MessageControl::BODY_PATH) : nullptr;
        if (body != nullptr) {
            links->attach(*body);
        } else {
            SimpleLogger::Error("The letter's body is not on the screen: its links stay shut");
        }
    }
    const AwardOccasion& award = AwardOccasions::SOCIAL_BUTTON_FIRST_PRESS;
    // Requested each time the letter is shown, even if its links could not be attached. Keeping it
    // to one award is left to awardPlayerOnce and the key passed here.
    AwardControl::awardPlayerOnce(award.description, award.amount, PrefsEnum::GOT_LOVE_BONUS,
                                  award.context, award.givenForFree);
}

}  // namespace inkvale
