/*
 * Runs the main-menu tutorial as a chain of showTip calls. startLearning clears what an earlier
 * run left, builds the panel and the tips and shows tip 0; a tap on the advancing button then goes
 * through advanceFrom to the next index, and a failed tip moves on through tipFailed. The chain
 * ends when the index passes the last tip or the panel is gone. showTip checks the panel first, so
 * a late call only clears the state.
 */
#include "PlayerLearning.h"

#include <exception>
#include <string>

#include "extras/MainMenuTips.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/scenes/SceneManager.h"
#include "saves/AuthenticationControl.h"

namespace inkvale {

namespace {

struct LearningState {
    std::unique_ptr<PlayerLearning> learning;
};

// The analytics service may be missing or refuse: the tutorial goes on without the report.
void report(const BeaconEventAction& event) {
    try {
        event.run();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The tutorial's event " + event.eventName() + " was not reported",
                            failure);
    }
}

Routine waitThenShow(PlayerLearning& learning, double seconds, std::size_t index) {
    co_await RoutineWait::seconds(seconds);
    learning.showTip(index);
}

}  // namespace

// Both are defined here because the header only declares RoutineRunner, and destroying the
// unique_ptr to it needs the full type.
PlayerLearning::PlayerLearning() = default;
PlayerLearning::~PlayerLearning() = default;

PlayerLearning& PlayerLearning::instance() {
    LearningState& state = Process::current().state<LearningState>();
    if (!state.learning) {
        state.learning = std::make_unique<PlayerLearning>();
    }
    return *state.learning;
}

RoutineRunner& PlayerLearning::routines() {
    if (!routines_) {
        routines_ = std::make_unique<RoutineRunner>();
    }
    return *routines_;
}

void PlayerLearning::startLearning() {
    if (panel_) {
        panel_->destroy();
        panel_.reset();
    }
    // A tip still waiting from the earlier run would otherwise call showTip on the new one with
    // its old index.
    if (routines_) {
        routines_->stop();
    }
    tips_.clear();
    shown_.reset();
    report(BeaconEventControl::tutorialBegin(MainMenuTips::ANALYTICS_TYPE));
    // The begin is already reported at this point; a failed build leaves panel_ and tips_ empty,
    // so no tip is shown.
    try {
        Element* canvas = SceneManager::current().find(MainMenuTips::CANVAS);
        if (canvas == nullptr) {
            throw GameError("No " + std::string(MainMenuTips::CANVAS) + " in the open scenes");
        }
        panel_ = TipsPanel::build(*canvas, [this] { skipLearning(); });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The main-menu tutorial's panel could not be built", failure);
        return;
    }
    buildTips();
    showTip(0);
}

void PlayerLearning::buildTips() {
    tips_.clear();
    for (const MainMenuTip& tip : MainMenuTips::TIPS) {
        tips_.emplace_back(std::string(tip.text), std::string(tip.target), "", 0.0F, tip.tappable,
                           tip.smile);
    }
}

void PlayerLearning::skipLearning() {
    PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, true);
    stopLearning();
}

void PlayerLearning::stopLearning() {
    if (panel_) {
        panel_->destroy();
        panel_.reset();
    }
    tips_.clear();
    shown_.reset();
    AuthenticationControl::showSignInMessage();
}

void PlayerLearning::showTip(std::size_t index) {
    if (!panel_ || !panel_->isAlive()) {
        // The panel went with its scene: nothing is left to show the tip on.
        panel_.reset();
        tips_.clear();
        shown_.reset();
        return;
    }
    // Reached from the last tip's tap or failure: with 5 tips, tip 4 leads to index 5, and the
    // completion is reported before the panel is taken down.
    if (index >= tips_.size()) {
        report(BeaconEventControl::tutorialComplete(MainMenuTips::ANALYTICS_TYPE));
        stopLearning();
        return;
    }
    TipObject& tip = tips_[index];
    // The wait is zeroed before the routine starts, because the routine calls showTip with the
    // same index; a wait left in place would start another routine each time and the tip would
    // never show.
    if (const float wait = tip.getTipAwaiting(); wait != 0.0F) {
        tip.setTipAwaiting(0.0F);
        routines().start(waitThenShow(*this, wait, index));
        return;
    }
    shown_ = index;
    try {
        panel_->clearTapHandlers();
        Element& marked = panel_->present(tip, false);
        Button& advance = tip.isClickable() ? panel_->frameButton() : panel_->nextButton();
        if (!tip.isClickable()) {
            // On this tip the tap lands on the next button, so the handler clicks the picker
            // button itself. It is looked up again at tap time, and nothing is clicked if it is
            // gone by then.
            if (marked.name() == MainMenuTips::PICKER_BUTTON) {
                advance.addClickHandler([] {
                    Element* picker = SceneManager::current().find(MainMenuTips::PICKER_BUTTON);
                    if (Button* button = picker != nullptr ? picker->get<Button>() : nullptr;
                        button != nullptr) {
                        button->click();
                    }
                });
            }
            if (index + 1 == tips_.size()) {
                panel_->setNextLabel(MainMenuTips::CLOSE);
                // Set now, so a player who leaves the game on the last tip is done with it.
                PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, true);
            }
        }
        advance.addClickHandler([this, index] { advanceFrom(index); });
    } catch (const std::exception& failure) {
        tipFailed(index, failure);
    }
}

void PlayerLearning::advanceFrom(std::size_t index) {
    try {
        if (index < tips_.size()) {
            tips_[index].click();
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Problem in showing tip " + std::to_string(index) + ". " +
                            failure.what());
    }
    // The tip's click has run by now and may have changed the screen, so the panel is checked
    // again before it is used.
    if (panel_ && panel_->isAlive()) {
        panel_->clearTapHandlers();
    }
    showTip(index + 1);
}

// Several failures in a row call showTip and this method in turn, one index further each time, so
// the nesting ends at the number of tips.
void PlayerLearning::tipFailed(std::size_t index, const std::exception& failure) {
    SimpleLogger::Error("Problem in showing tip " + std::to_string(index) + ". " + failure.what());
    showTip(index + 1);
}

}  // namespace inkvale
