/*
 * Carries one quest run from the catalogue to the reader and back through a single per-process
 * state. startQuest and loadQuest fill that state through beginRun and open the reader scene last,
 * so the reader finds it complete. endQuest replaces it with the outcome, and resumeMainScene
 * brings the main scene back and passes copies to the stored callback. forceQuestProgressSave
 * instead pushes the running lists to the bound quest records while the run goes on.
 */
#include "QuestDataControl.h"

#include <exception>
#include <utility>

#include "QuestProgressRecords.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

struct HandOverState {
    QuestDataControl::Parameters parameters;
    std::vector<ChangedItemObj> changedItemsList;
    std::vector<ItemObj> itemsObjList;
    std::vector<std::int32_t> passedSteps;
    std::vector<std::int32_t> passedAnswers;
    std::optional<QuestForkPoint> bookmark;
    QuestDataControl::Callback callback;
};

HandOverState& state() {
    return Process::current().state<HandOverState>();
}

// Element by element, so a copy that fails part-way still hands on what it got.
template <class T>
std::vector<T> copyLogged(std::span<const T> from, std::string_view failureMessage) {
    std::vector<T> copy;
    try {
        // Reserving inside the try means that a failed allocation is logged and yields an empty
        // list instead of an exception.
        copy.reserve(from.size());
        for (const T& element : from) {
            copy.push_back(element);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failureMessage, failure);
    }
    return copy;
}

// Stops at the first bad piece and keeps what came before: "4,x,9" logs piece 2 and returns just
// 4.
std::vector<std::int32_t> parseLogged(std::string_view text, std::string_view failureMessage) {
    std::vector<std::int32_t> ids;
    if (text.empty()) {
        return ids;
    }
    try {
        const auto pieces = TextUtil::split(text, ',');
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto id = TextUtil::parseInt32(pieces[i]);
            if (!id) {
                throw GameError("Piece " + std::to_string(i + 1) + " '" + std::string(pieces[i]) +
                                "' of id list '" + std::string(text) + "' is not an integer");
            }
            ids.push_back(*id);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failureMessage, failure);
    }
    return ids;
}

}  // namespace

// Shared first half of startQuest and loadQuest. It leaves the passed steps, answers and bookmark
// empty for them to fill, and does not open the scene.
void QuestDataControl::beginRun(std::string_view questName,
                                const std::optional<std::vector<ChangedItemObj>>& startItems,
                                Callback callback) {
    PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_QUEST, questName);
    // Clearing comes before the stores below, or it would wipe the new run's items and name.
    clearAll();
    HandOverState& s = state();
    s.callback = std::move(callback);
    if (startItems) {
        s.changedItemsList = *startItems;
    }
    s.parameters[std::string(toString(QuestParametersEnum::questName))] = std::string(questName);
}

void QuestDataControl::startQuest(std::string_view questName,
                                  const std::optional<std::vector<ChangedItemObj>>& startItems,
                                  Callback callback, std::optional<QuestForkPoint> bookmark) {
    beginRun(questName, startItems, std::move(callback));
    state().bookmark = std::move(bookmark);
    SceneControl::pauseGameWithScene(TScenes::QuestScene);
}

// If the steps can't be parsed, the exception leaves the new name, items and callback in the state
// and the last played quest already saved, but the scene is not opened.
void QuestDataControl::loadQuest(std::string_view questName,
                                 const std::optional<std::string>& passedSteps,
                                 const std::optional<std::string>& passedAnswers,
                                 const std::optional<std::vector<ChangedItemObj>>& startItems,
                                 std::optional<QuestForkPoint> bookmark, Callback callback) {
    beginRun(questName, startItems, std::move(callback));
    HandOverState& s = state();
    // Broken saved steps must stop the start: the catalogue reports it.
    s.passedSteps = QuestForkPoint::fromListText(passedSteps);
    s.passedAnswers = QuestForkPoint::fromListText(passedAnswers);
    s.bookmark = std::move(bookmark);
    SceneControl::pauseGameWithScene(TScenes::QuestScene);
}

// The spans must not view the state's own lists, because clearAll empties those before the copying
// starts.
void QuestDataControl::endQuest(QuestEndState result, std::span<const ItemObj> itemDescriptions,
                                std::span<const ChangedItemObj> items,
                                std::span<const std::int32_t> passedSteps,
                                std::span<const std::int32_t> passedAnswers,
                                std::optional<QuestForkPoint> bookmark) {
    clearAll();
    HandOverState& s = state();
    // clearAll has dropped questName, so the parameters now carry just the result and the callback
    // gets no quest name from them.
    s.parameters[std::string(toString(QuestParametersEnum::questResult))] =
        std::string(toString(result));
    s.passedSteps.assign(passedSteps.begin(), passedSteps.end());
    s.passedAnswers.assign(passedAnswers.begin(), passedAnswers.end());
    s.bookmark = std::move(bookmark);
    // The lists are already empty from clearAll, so a result without a branch here hands back no
    // items. PAUSED returns items but no descriptions.
    if (result == QuestEndState::PASSED) {
        s.changedItemsList.assign(items.begin(), items.end());
        s.itemsObjList.assign(itemDescriptions.begin(), itemDescriptions.end());
    } else if (result == QuestEndState::PAUSED) {
        s.changedItemsList.assign(items.begin(), items.end());
    }
    resumeMainScene();
}

void QuestDataControl::resumeMainScene() {
    try {
        SceneControl::resumeMainScene();
    } catch (const std::exception& failure) {
        // The run's result must still reach the catalogue, or the player loses it.
        SimpleLogger::Error("Error during returning to the main scene after a quest", failure);
    }
    const HandOverState& s = state();
    if (!s.callback) {
        return;
    }
    // Copies: the callback may start the next run, which rewrites this state.
    const Callback callback = s.callback;
    const Parameters parameters = s.parameters;
    const std::vector<ChangedItemObj> items = s.changedItemsList;
    const std::vector<ItemObj> descriptions = s.itemsObjList;
    const std::vector<std::int32_t> steps = s.passedSteps;
    // The answers and the bookmark are not arguments; a callback that needs them must read them
    // from the state before it starts another run.
    callback(parameters, items, descriptions, steps);
}

// Stores the lists first because the records rebuild the saved progress from them. They stay
// replaced even if a check below throws. The bookmark goes straight to the records; this method
// does not write it to the state.
void QuestDataControl::forceQuestProgressSave(std::span<const ChangedItemObj> items,
                                              std::span<const std::int32_t> passedSteps,
                                              std::span<const std::int32_t> passedAnswers,
                                              const std::optional<QuestForkPoint>& bookmark) {
    HandOverState& s = state();
    s.passedSteps.assign(passedSteps.begin(), passedSteps.end());
    s.passedAnswers.assign(passedAnswers.begin(), passedAnswers.end());
    s.changedItemsList.assign(items.begin(), items.end());
    // beginRun sets the name and clearAll removes it, so a save after endQuest stops here.
    const auto questName = getStringParam(QuestParametersEnum::questName);
    if (!questName) {
        throw GameError("Can't save quest progress: no quest is running (questName is not set)");
    }
    QuestProgressRecords* records = Binding<QuestProgressRecords>::bound();
    if (records == nullptr) {
        throw GameError("Can't save progress of quest " + *questName +
                        ": no quest records are bound to the quest hand-over");
    }
    records->storeRunningProgress(*questName, bookmark);
}

std::optional<std::string> QuestDataControl::getStringParam(QuestParametersEnum key) {
    const Parameters& parameters = state().parameters;
    const auto it = parameters.find(toString(key));
    if (it == parameters.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Can add or overwrite but not remove: an absent value leaves the old one in place, and clearAll
// is what drops keys.
void QuestDataControl::setStringParam(QuestParametersEnum key,
                                      const std::optional<std::string>& value) {
    if (value) {
        state().parameters[std::string(toString(key))] = *value;
    }
}

std::vector<ChangedItemObj> QuestDataControl::getItemListCopy() {
    return copyLogged<ChangedItemObj>(state().changedItemsList, "Error during filling quest items");
}

std::vector<std::int32_t> QuestDataControl::getPassedStepsCopy() {
    return copyLogged<std::int32_t>(state().passedSteps, "Error during filling passed steps");
}

std::vector<std::int32_t> QuestDataControl::getPassedAnswersCopy() {
    return copyLogged<std::int32_t>(state().passedAnswers, "Error during filling passed answers");
}

std::string QuestDataControl::getPassedStepsAsString() {
    return parseToString(state().passedSteps);
}

std::string QuestDataControl::getPassedAnswersAsString() {
    return parseToString(state().passedAnswers);
}

// Puts the comma before each id but the first, so none trails: 4 and 12 become "4", then "4,",
// then "4,12". The text setters split on the same comma.
std::string QuestDataControl::parseToString(std::span<const std::int32_t> ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(ids[i]);
    }
    return text;
}

// assign needs a source outside the list it fills, so don't pass a view of the stored items.
void QuestDataControl::setItemList(std::span<const ChangedItemObj> items) {
    state().changedItemsList.assign(items.begin(), items.end());
}

void QuestDataControl::setItemsObjList(std::span<const ItemObj> descriptions) {
    state().itemsObjList.assign(descriptions.begin(), descriptions.end());
}

// copyLogged builds a new list before the stored one is replaced, so unlike setItemList this also
// accepts a view of the stored steps.
void QuestDataControl::setPassedSteps(std::span<const std::int32_t> steps) {
    state().passedSteps = copyLogged(steps, "Error during setting passed steps");
}

void QuestDataControl::setPassedAnswers(std::span<const std::int32_t> answers) {
    state().passedAnswers = copyLogged(answers, "Error during setting passed answers");
}

// Bad text does not keep the old list: "4,x" leaves just 4 stored, and "x" leaves none.
void QuestDataControl::setPassedSteps(std::string_view stepsText) {
    state().passedSteps = parseLogged(stepsText, "Error during setting passed steps");
}

void QuestDataControl::setPassedAnswers(std::string_view answersText) {
    state().passedAnswers = parseLogged(answersText, "Error during setting passed answers");
}

// Gives a reference to the live bookmark, not a copy: a later setQuestBookmark, clearAll or new
// run changes what the caller sees, so copy it to keep it.
const std::optional<QuestForkPoint>& QuestDataControl::getQuestBookmark() {
    return state().bookmark;
}

void QuestDataControl::setQuestBookmark(std::optional<QuestForkPoint> bookmark) {
    state().bookmark = std::move(bookmark);
}

// Must leave the callback alone: endQuest clears first, and resumeMainScene still has to call it.
void QuestDataControl::clearAll() {
    HandOverState& s = state();
    s.parameters.clear();
    s.changedItemsList.clear();
    s.itemsObjList.clear();
    s.passedSteps.clear();
    s.passedAnswers.clear();
    s.bookmark.reset();
}

}  // namespace inkvale
