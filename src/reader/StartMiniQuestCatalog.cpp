/*
 * Turns the start quest's file text into linked, runnable steps and serves them by quest name. The
 * constructor parses the text and converts each quest in two passes, first creating its steps and
 * then wiring answers to them, so an ordinary answer holds a plain pointer to a step its own quest
 * owns. Clicking such an answer changes the held items, then asks the start reader to show the
 * target step. The shared catalogue sits in process state, which keeps those pointers valid while
 * readers come and go.
 */
#include "StartMiniQuestCatalog.h"

#include <algorithm>
#include <utility>

#include "StartQuestMQR.h"
#include "StartQuestTexts.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/resources/Resources.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniQuestImpl.h"
#include "quest_engine/QuestCollection.h"
#include "quest_engine/QuestFileError.h"
#include "quest_engine/QuestFileReader.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

struct StartCatalogState {
    std::unique_ptr<StartMiniQuestCatalog> catalog;
};

}  // namespace

StartMiniQuestCatalog::StartMiniQuestCatalog(std::string_view fileText) {
    const QuestCollection collection = QuestFileReader::read(fileText);
    if (SimpleLogger::isActive(LogType::QUESTS)) {
        MiniQuestCatalog::print(collection);
    }
    for (const QuestObj& quest : collection.quests) {
        // Checked before converting: emplace alone would quietly keep the first quest and drop the
        // second.
        if (questsMap_.find(quest.name) != questsMap_.end()) {
            throw GameError("Repeated quest name in the start quest file: " + quest.name);
        }
        questsMap_.emplace(quest.name, processQuestObj(quest));
    }
}

StartMiniQuestCatalog& StartMiniQuestCatalog::instance() {
    StartCatalogState& state = Process::current().state<StartCatalogState>();
    if (state.catalog == nullptr) {
        SimpleLogger::Log(LogType::QUESTS, "start initiating quest catalog");
        state.catalog =
            std::make_unique<StartMiniQuestCatalog>(Resources::current().text(RESOURCE));
    }
    return *state.catalog;
}

const IMiniQuest& StartMiniQuestCatalog::getQuest(std::string_view name) const {
    const auto found = questsMap_.find(name);
    if (found == questsMap_.end()) {
        throw GameError("Not found quest with nameme " + std::string(name) +
                        " in the list of quests.");
    }
    return *found->second;
}

AnswerAction StartMiniQuestCatalog::actionOnClick(
    std::optional<std::vector<ChangedItemObj>> changedItems, const MiniStep& nextGameStep,
    std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions) {
    // Held by address, not copied: the target may get its own answers only later in the build, and
    // a copy taken now would lack them. The step must outlive the action, which holds because one
    // quest owns both.
    const MiniStep* target = &nextGameStep;
    return [changedItems = std::move(changedItems), target,
            itemsDescriptions = std::move(itemsDescriptions)](std::vector<ChangedItemObj>& held) {
        std::string toast;
        if (changedItems) {
            static const std::vector<ItemObj> none;
            const std::vector<ItemObj>& descriptions =
                itemsDescriptions ? *itemsDescriptions : none;
            // Changes apply in file order, so a later one works on the items an earlier one left.
            for (const ChangedItemObj& change : *changedItems) {
                const auto description =
                    std::find_if(descriptions.begin(), descriptions.end(),
                                 [&](const ItemObj& item) { return item.name == change.name; });
                if (description == descriptions.end()) {
                    throw GameError("Unknown item in answer of the start quest: " +
                                    change.toString());
                }
                const std::string announcement =
                    MiniQuestCatalog::applyItemChange(change, *description, held);
                if (!announcement.empty()) {
                    // The line break goes only between announcements: two give "a\nb", and an
                    // empty one adds no blank line.
                    toast += (toast.empty() ? "" : "\n") + announcement;
                }
            }
        }
        if (!toast.empty()) {
            MessageControl::showToastMessage(toast);
        }
        // The reader is looked up at click time because it belongs to a scene, while this action
        // lives as long as the catalogue. It runs last, since updatePanel destroys the clicked
        // button.
        StartQuestMQR::instance().updatePanel(*target);
    };
}

std::unique_ptr<IMiniQuest> StartMiniQuestCatalog::processQuestObj(const QuestObj& quest) {
    // Copied once and shared by the quest's answers. It stays null when the quest declares no
    // items, and then any item change in an answer throws.
    std::shared_ptr<const std::vector<ItemObj>> descriptions;
    if (quest.itemsDescriptions) {
        descriptions = std::make_shared<const std::vector<ItemObj>>(*quest.itemsDescriptions);
    }
    auto built = std::make_unique<MiniQuestImpl>(quest.name, quest.description, descriptions);
    // Every step must exist before answers are linked, because a goto may point forward as well as
    // back.
    for (const StepObj& step : quest.steps) {
        if (!built->gameSteps.emplace(step.id, std::make_unique<MiniStep>(step.id)).second) {
            throw QuestFileError(
                "Repeated step id " + std::to_string(step.id) + " in quest " + quest.name,
                step.sourceLine);
        }
    }
    for (const StepObj& step : quest.steps) {
        MiniStep& miniStep = *built->gameSteps.at(step.id);
        miniStep._description = step.text;
        // An end step gets this one answer; the continue below skips whatever answers the file
        // gives it.
        if (step.isEnd()) {
            miniStep.ending =
                step.isSuccress() ? MiniStep::Ending::Success : MiniStep::Ending::Failure;
            miniStep.addAnswer(
                1, std::string(StartQuestTexts::FINISH_ANSWER), std::string(),
                [](std::vector<ChangedItemObj>&) { StartQuestMQR::finishPrequel(); });
            continue;
        }
        for (const AnswerObj& answer : step.answers) {
            const MiniStep* target = nullptr;
            // A negative goto, such as -1, gets a placeholder step of its own, owned by
            // unfinishedSteps instead of gameSteps. Its address is taken before the move, which
            // empties the local pointer but leaves the step in place.
            if (answer.gotoElem < 0) {
                auto unfinished = std::make_unique<MiniStep>(MiniQuestCatalog::UNFINISHED_STEP_ID);
                unfinished->_description = std::string(MiniQuestCatalog::UNFINISHED_STEP_TEXT);
                unfinished->addAnswer(
                    1, std::string(StartQuestTexts::UNFINISHED_ANSWER), std::string(),
                    [](std::vector<ChangedItemObj>&) { StartQuestMQR::instance().endQuest(true); });
                target = unfinished.get();
                built->unfinishedSteps.push_back(std::move(unfinished));
            } else {
                const auto found = built->gameSteps.find(answer.gotoElem);
                if (found == built->gameSteps.end()) {
                    throw QuestFileError(
                        "Trying to find " + std::to_string(answer.gotoElem) + " elem",
                        answer.gotoLine);
                }
                target = found->second.get();
            }
            miniStep.addAnswer(answer.id, answer.text, answer.condition,
                               actionOnClick(answer.items, *target, descriptions));
        }
    }
    return built;
}

}  // namespace inkvale
