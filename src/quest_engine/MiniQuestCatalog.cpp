/*
 * Reads a scenario's quest file on first use, turns the parsed quests into steps linked by answer
 * functions, and caches the result. A request for a quest by name goes through the scenario lookup
 * to the cached list of that scenario. When an answer is chosen, its function changes the held
 * items, shows one toast and moves the reader to the next step. Building also fills the table of
 * successful endings, so that table knows a quest only after it was built. Answer functions keep
 * plain pointers to steps, so they must not outlive the quest that owns those steps.
 */
#include "MiniQuestCatalog.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ItemWording.h"
#include "MiniQuestImpl.h"
#include "QuestEngineServices.h"
#include "QuestFileError.h"
#include "QuestFileReader.h"
#include "QuestFileSource.h"
#include "QuestReaderPort.h"
#include "ScenarioLookup.h"
#include "StartQuestFlag.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"
#include "platform/log/ToastPresenter.h"

namespace inkvale {

namespace {

// The trailing space belongs to the phrase, since the item's wording is appended directly.
constexpr std::string_view GOT = "Вы получили ";
constexpr std::string_view LOST = "Вы потеряли ";

// "FILE:LINE: message" (without the line when none applies), the file as the source names
// it; the scenario name when the source cannot name it.
std::string locatedMessage(QuestFileSource& files, std::string_view scenarioName,
                           const QuestFileError& fault) {
    std::string file;
    // A failure to name the file is swallowed because a fault is already being reported; letting
    // it out would replace the message the author needs.
    try {
        file = files.questFileName(scenarioName);
    } catch (const std::exception&) {
        file = std::string(scenarioName);
    }
    if (fault.line() > 0) {
        file += ":" + std::to_string(fault.line());
    }
    return file + ": " + fault.what();
}

}  // namespace

// Applies one change to the held items, matched by exact name, and returns its announcement, or an
// empty text when nothing was changed.
std::string MiniQuestCatalog::applyItemChange(const ChangedItemObj& change,
                                              const ItemObj& description,
                                              std::vector<ChangedItemObj>& held) {
    const auto heldItem = std::find_if(held.begin(), held.end(), [&](const ChangedItemObj& item) {
        return item.name == change.name;
    });
    if (heldItem == held.end()) {
        // Taking an item that is not held does nothing and stays silent. Otherwise the change
        // itself becomes the held entry, so its number is the starting stock.
        if (change.number <= 0) {
            return {};
        }
        held.push_back(change);
        return std::string(GOT) + ItemWording::changed(change, description);
    }
    // A singular item has no stock to add up: gaining it again is ignored, and a change of zero or
    // less removes it whatever number is held.
    if (description.isSingular()) {
        if (change.number > 0) {
            return {};
        }
        held.erase(heldItem);
        return std::string(LOST) + ItemWording::changed(change, description);
    }
    // Added in 64 bits so that large counts cannot overflow before the limit below is applied:
    // 2147483647 + 5 gives 2147483652, which is then stored as 2147483647.
    const std::int64_t sum =
        static_cast<std::int64_t>(heldItem->number) + static_cast<std::int64_t>(change.number);
    // Holding 5 and losing 8 gives -3: the entry is erased rather than kept at zero or below, and
    // the announcement speaks of the whole stock instead of the 8.
    if (sum <= 0) {
        held.erase(heldItem);
        return std::string(LOST) + ItemWording::lostAll(change, description);
    }
    heldItem->number = static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    return std::string(change.number < 0 ? LOST : GOT) + ItemWording::changed(change, description);
}

// The instance comes from the current Process, not from a static here, so its cache and endings
// table belong to that process.
MiniQuestCatalog& MiniQuestCatalog::instance() {
    return Process::current().state<MiniQuestCatalog>();
}

void MiniQuestCatalog::loadScenarioQuests(std::string_view scenarioName) {
    if (storyMapCached_.find(scenarioName) != storyMapCached_.end()) {
        return;
    }
    // The entry is made only after loading has returned, so a load that ends in an exception
    // caches nothing and the next call reads the file again.
    QuestList quests = loadMiniQuestsFromXml(scenarioName);
    storyMapCached_.emplace(std::string(scenarioName), std::move(quests));
}

const MiniQuestCatalog::QuestList& MiniQuestCatalog::getQuests(std::string_view scenarioName) {
    loadScenarioQuests(scenarioName);
    // The result of find needs no check, because the call above either left an entry for this
    // scenario or threw.
    return storyMapCached_.find(scenarioName)->second;
}

// The lookup decides which scenario's file is read, so a quest of the same name in another
// scenario is not considered. The returned reference points to the quest held by the cache.
const IMiniQuest& MiniQuestCatalog::getQuest(std::string_view questName) {
    const std::string scenarioName =
        QuestEngineServices::scenarioLookup().getScenarioName(questName);
    for (const auto& quest : getQuests(scenarioName)) {
        if (quest->name() == questName) {
            return *quest;
        }
    }
    throw GameError("Not found quest with name " + std::string(questName) + " in scenario " +
                    scenarioName);
}

// Does not load anything: no value means that no quest of this name has been built yet, while an
// empty list means it was built and has no step marked as a successful end.
std::optional<std::vector<std::int32_t>> MiniQuestCatalog::getSuccessfulEndsOfQuest(
    std::string_view questName) {
    const auto it = questToSuccessEndsMap_.find(questName);
    if (it == questToSuccessEndsMap_.end()) {
        SimpleLogger::Log(LogType::QUESTS,
                          "Can't get successful ends. No quest found: " + std::string(questName));
        return std::nullopt;
    }
    return it->second;
}

// Called once for each quest while it is built, so the chosen text is fixed into its end steps;
// passing the start quest later does not change quests already cached.
std::string MiniQuestCatalog::getEndStepText() {
    return std::string(QuestEngineServices::startQuestFlag().isStartQuestPassed()
                           ? END_TEXT_AFTER_START_QUEST
                           : END_TEXT);
}

// The function returned keeps only the address of nextGameStep, but shares ownership of the
// descriptions, which therefore live as long as it does.
AnswerAction MiniQuestCatalog::actionOnClick(
    std::optional<std::vector<ChangedItemObj>> changedItems, const MiniStep& nextGameStep,
    std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions) {
    const MiniStep* target = &nextGameStep;
    if (!changedItems) {
        // Most answers change no item: a closure of one pointer fits inside the function
        // object, which saves a long quest an allocation per answer.
        return [target](std::vector<ChangedItemObj>& /*held*/) {
            QuestEngineServices::reader().updatePanel(*target);
        };
    }
    return [changedItems = std::move(changedItems), target,
            itemsDescriptions = std::move(itemsDescriptions)](std::vector<ChangedItemObj>& held) {
        std::string toast;
        if (changedItems) {
            // Gives the reference below something lasting to bind to when the quest has no
            // descriptions; any item change then fails as unknown.
            static const std::vector<ItemObj> none;
            const std::vector<ItemObj>& descriptions =
                itemsDescriptions ? *itemsDescriptions : none;
            // Changes are applied in list order, so a later change to the same item works on the
            // count left by an earlier one.
            for (const ChangedItemObj& change : *changedItems) {
                const auto description = std::find_if(
                    descriptions.begin(), descriptions.end(), [&](const ItemObj& item) {
                        return TextUtil::equalsIgnoreCase(item.name, change.name);
                    });
                if (description == descriptions.end()) {
                    throw GameError("Unknown item in answer: " + change.toString());
                }
                const std::string announcement = applyItemChange(change, *description, held);
                // A hidden item has been changed by now like any other; only its announcement is
                // withheld. The remaining ones are joined by line feeds into a single toast.
                if (!announcement.empty() && !description->isHidden()) {
                    if (!toast.empty()) {
                        toast += '\n';
                    }
                    toast += announcement;
                }
            }
        }
        if (!toast.empty()) {
            QuestEngineServices::toasts().showToastMessage(toast);
        }
        // Comes last, when every change is already in the held items.
        QuestEngineServices::reader().updatePanel(*target);
    };
}

MiniQuestCatalog::QuestList MiniQuestCatalog::loadMiniQuestsFromXml(std::string_view scenarioName) {
    // The two handlers are nested on purpose: a fault in the quest file first gains its file and
    // line, then reaches the outer handler as a GameError. A failure to get the text at all goes
    // straight to the outer one.
    try {
        QuestFileSource& files = QuestEngineServices::questFiles();
        const std::string text = files.questFileText(scenarioName);
        try {
            QuestCollection collection = QuestFileReader::read(text);
            // Printing must come before the build, which moves the texts out of the collection.
            if (SimpleLogger::isActive(LogType::QUESTS)) {
                print(collection);
            }
            return buildQuests(std::move(collection), scenarioName);
        } catch (const QuestFileError& fault) {
            // The log names the file and line as questlint does, so an author goes straight
            // to the fault; the reader's own error stays the innermost cause, unchanged.
            throw GameError(locatedMessage(files, scenarioName, fault), std::current_exception());
        }
    } catch (const std::exception& failure) {
        // No value is returned after this call, so the function relies on CriticalError not coming
        // back.
        SimpleLogger::CriticalError(LOAD_FAILED, failure);
    }
}

// Copies each quest, so the caller's collection stays whole.
MiniQuestCatalog::QuestList MiniQuestCatalog::buildQuests(const QuestCollection& collection,
                                                          std::string_view scenarioName) {
    QuestList quests;
    quests.reserve(collection.quests.size());
    for (const QuestObj& quest : collection.quests) {
        quests.push_back(processQuestObj(quest, scenarioName));
    }
    return quests;
}

// Consumes the collection: each quest's texts and items are moved into the built steps instead of
// copied.
MiniQuestCatalog::QuestList MiniQuestCatalog::buildQuests(QuestCollection&& collection,
                                                          std::string_view scenarioName) {
    QuestList quests;
    quests.reserve(collection.quests.size());
    for (QuestObj& quest : collection.quests) {
        quests.push_back(processQuestObj(std::move(quest), scenarioName));
    }
    return quests;
}

// Hands a copy to the consuming overload, which keeps the building rules in one place.
std::unique_ptr<IMiniQuest> MiniQuestCatalog::processQuestObj(const QuestObj& quest,
                                                              std::string_view scenarioName) {
    return processQuestObj(QuestObj(quest), scenarioName);
}

// Works in two passes: all steps are created first, then filled, so an answer can lead to a step
// that stands later in the file. The quest's name is needed up to the last call and is therefore
// never moved from.
std::unique_ptr<IMiniQuest> MiniQuestCatalog::processQuestObj(QuestObj&& quest,
                                                              std::string_view scenarioName) {
    // One list serves the quest and its answer functions; it stays null when the quest has no
    // items.
    std::shared_ptr<const std::vector<ItemObj>> descriptions;
    if (quest.itemsDescriptions) {
        descriptions =
            std::make_shared<const std::vector<ItemObj>>(std::move(*quest.itemsDescriptions));
    }
    auto built = std::make_unique<MiniQuestImpl>(quest.name, quest.description, descriptions);

    for (const StepObj& step : quest.steps) {
        // Each step is a separate allocation, so its address holds while the map grows, which the
        // answers' pointers depend on. A repeated id is not inserted and is reported with the line
        // of the second step.
        const bool inserted =
            built->gameSteps.emplace(step.id, std::make_unique<MiniStep>(step.id)).second;
        if (!inserted) {
            throw QuestFileError(
                "Repeated step id " + std::to_string(step.id) + " in quest " + quest.name,
                step.sourceLine);
        }
    }

    const std::string endText = getEndStepText();
    std::vector<std::int32_t> successfulEnds;
    for (StepObj& step : quest.steps) {
        MiniStep& miniStep = *built->gameSteps.at(step.id);
        miniStep._description = std::move(step.text);
        if (step.isEnd()) {
            if (step.isSuccress()) {
                successfulEnds.push_back(step.id);
            }
            // A score strictly above PASSING_SCORE also makes the ending a success, but only steps
            // for which isSuccress holds enter the list of successful ends.
            const bool successEnd = step.isSuccress() || step.score > PASSING_SCORE;
            miniStep.ending = successEnd ? MiniStep::Ending::Success : MiniStep::Ending::Failure;
            // An end step gets this single generated answer, with an empty condition so that it is
            // visible; answers the file gives for such a step are not used.
            miniStep.addAnswer(1, endText, std::string(),
                               [successEnd](std::vector<ChangedItemObj>&) {
                                   QuestEngineServices::reader().showContinueQuestOffer(successEnd);
                               });
            continue;
        }
        miniStep.answers.reserve(step.answers.size());
        for (AnswerObj& answer : step.answers) {
            const MiniStep* target = nullptr;
            if (answer.gotoElem < 0) {
                SimpleLogger::Log(LogType::QUESTS,
                                  "Warning! Не законченный переход (goto < 0). Добавляем шаг "
                                  "завершения для квеста: " +
                                      quest.name);
                // Each unfinished answer gets its own extra step. These share one id, so they are
                // kept in a list beside the map, where equal ids would collide.
                auto unfinished = std::make_unique<MiniStep>(UNFINISHED_STEP_ID);
                unfinished->_description = std::string(UNFINISHED_STEP_TEXT);
                unfinished->addAnswer(1, endText, std::string(), [](std::vector<ChangedItemObj>&) {
                    QuestEngineServices::reader().endQuest(QuestEndState::ERROR);
                });
                // The pointer must be taken before ownership is moved into the list; the step
                // itself does not move.
                target = unfinished.get();
                built->unfinishedSteps.push_back(std::move(unfinished));
            } else {
                // A goto to an unknown step stops the build here, with the line of the goto,
                // instead of surfacing when a player picks the answer.
                const auto found = built->gameSteps.find(answer.gotoElem);
                if (found == built->gameSteps.end()) {
                    throw QuestFileError("Trying to find " + std::to_string(answer.gotoElem) +
                                             " element in step " + std::to_string(step.id) +
                                             " in quest " + quest.name,
                                         answer.gotoLine);
                }
                target = found->second.get();
            }
            // The target is set by now, since both branches either assign it or throw. The
            // answer's texts and items are moved, so it must not be read afterwards.
            miniStep.addAnswer(answer.id, std::move(answer.text), std::move(answer.condition),
                               actionOnClick(std::move(answer.items), *target, descriptions));
        }
    }

    // Reached only once every step is linked, so a quest that fails to build records no endings.
    recordSuccessfulEnds(quest.name, scenarioName, std::move(successfulEnds));
    return built;
}

// Quest names repeat across scenarios, but the map is keyed by name alone. The game plays
// the quest of a name from the scenario the catalogue says owns it (getQuest), so the map
// keeps that quest's endings: an entry from the owning scenario replaces one that another
// scenario's file brought first, and is never replaced itself. Without a catalogue to ask
// (authors' tools), the first file built keeps the name.
void MiniQuestCatalog::recordSuccessfulEnds(const std::string& questName,
                                            std::string_view scenarioName,
                                            std::vector<std::int32_t> ends) {
    // Both maps get their entries together, so finding the name in one means it is in the other.
    const auto present = successEndsScenario_.find(questName);
    if (present == successEndsScenario_.end()) {
        questToSuccessEndsMap_.emplace(questName, std::move(ends));
        successEndsScenario_.emplace(questName, std::string(scenarioName));
        return;
    }
    // A second quest of the same name from the same scenario leaves the first entry alone, and the
    // lookup is not touched when there is none.
    if (present->second == scenarioName || !QuestEngineServices::hasScenarioLookup()) {
        return;
    }
    std::string owner;
    try {
        owner = QuestEngineServices::scenarioLookup().getScenarioName(questName);
    } catch (const std::exception&) {
        return;  // an unknown name has no owner to prefer; the first entry stays
    }
    // With A built first and B the owner, building B replaces A's endings and scenario. Building A
    // again then changes nothing, because the owner is still B.
    if (owner == scenarioName && present->second != owner) {
        questToSuccessEndsMap_[questName] = std::move(ends);
        present->second = owner;
    }
}

// Writes the parsed quests to the log, going over each step's answers twice: first the targets,
// then the conditions. An absent end mark or condition prints as nothing.
void MiniQuestCatalog::print(const QuestCollection& collection) {
    for (const QuestObj& quest : collection.quests) {
        SimpleLogger::Log(LogType::QUESTS, "Quest: " + quest.name + " (" + quest.description + ")");
        for (const StepObj& step : quest.steps) {
            SimpleLogger::Log(std::to_string(step.id) + " (" + step.end.value_or("") +
                              "): " + step.text);
            for (const AnswerObj& answer : step.answers) {
                SimpleLogger::Log(LogType::QUESTS,
                                  "a: " + answer.text + " GOTO " + std::to_string(answer.gotoElem));
            }
            for (const AnswerObj& answer : step.answers) {
                SimpleLogger::Log(LogType::QUESTS,
                                  answer.text + ":" + answer.condition.value_or(""));
            }
        }
    }
}

}  // namespace inkvale
