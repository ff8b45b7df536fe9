/*
 * Ties one action to both a button and the back key: it offers to pause the run and raises a flag
 * on the settings panel's animator. The dialog's yes goes to a free function that finds the reader
 * for itself. Failures on the way are logged and not passed on.
 */
#include "BackButtonClickedInQuestAttacher.h"

#include <exception>
#include <string>

#include "QuestReaderControls.h"
#include "ReaderTexts.h"
#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "ui/ErrorUtil.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

// The reader is looked up when yes is tapped, not when the dialog opens, so no pointer has to stay
// valid while the player decides.
void pauseRun() {
    QuestReaderControls* reader = QuestReaderControls::find();
    if (reader == nullptr) {
        SimpleLogger::Error("Can't pause the quest: no reader in the open scenes");
        return;
    }
    reader->endQuest(QuestEndState::PAUSED);
}

}  // namespace

void BackButtonClickedInQuestAttacher::buttonBackClickedAction() {
    if (SceneControl::pausingScene() == TScenes::QuestScene) {
        MessageControl::showDialog(ReaderTexts::BACK_TO_MENU_TITLE, ReaderTexts::BACK_TO_MENU_TEXT,
                                   ReaderTexts::YES_LABEL, ReaderTexts::CANCEL_LABEL, pauseRun, {},
                                   DialogBoxImageEnum::EMPTY, MessageAlignment::CENTER);
    }
    // Runs whether or not the dialog was shown, without waiting for its answer.
    try {
        Element* settings = SceneManager::current().find("CanvasSettings");
        ErrorUtil::isNotNull(settings, "CanvasSettings not found");
        auto* animator = settings->get<Animator>();
        ErrorUtil::isNotNull(animator, "CanvasSettings has no animator");
        animator->setBool("isShowing", true);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Problem during updating animator state to true for quest settings",
                            failure);
    }
}

void BackButtonClickedInQuestAttacher::start() {
    // Caught here so that an element without a button still goes on to take the back key below.
    try {
        auto* button = element().get<Button>();
        if (button == nullptr) {
            throw GameError("'" + element().name() + "' has no button");
        }
        button->addClickHandler([] { buttonBackClickedAction(); });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Failed attach MIGHT click sound to object " + element().name(),
                            failure);
    }
    // Kept while the panel slides away and back: the back key works with the panel closed.
    backKey_.hold([] {
        buttonBackClickedAction();
        return true;
    });
}

// Ends the hold taken in start(), so the back key stops calling the action once this button is
// gone.
void BackButtonClickedInQuestAttacher::onDestroy() {
    backKey_.release();
}

}  // namespace inkvale
