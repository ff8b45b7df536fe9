#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/QuestEndState.h"
#include "quest_engine/QuestForkPoint.h"
#include "quest_engine/QuestParametersEnum.h"

namespace inkvale {

// The hand-over of one quest run between the catalogue and the reader, which live in
// different scenes and hold no references to each other. The catalogue puts the quest
// name, the start items, the saved progress or bookmark and a completion callback in and
// opens the reader scene; the reader takes them when it starts and puts the result back
// when the run ends; then the main scene returns and the callback runs.
//
// State belongs to the current Process. Every list given in is copied and every getter
// returns a copy, so neither side ever shares a list with the other.
class QuestDataControl {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;
    // (parameters, items handed back, item descriptions, passed steps).
    using Callback =
        std::function<void(const Parameters&, const std::vector<ChangedItemObj>&,
                           const std::vector<ItemObj>&, const std::vector<std::int32_t>&)>;

    QuestDataControl() = delete;

    // Begins a new run: remembers the quest as LAST_PLAYED_QUEST, clears the state, stores
    // the callback, a copy of the start items (none: an empty list), the quest name and
    // the bookmark, then opens the reader scene.
    static void startQuest(std::string_view questName,
                           const std::optional<std::vector<ChangedItemObj>>& startItems,
                           Callback callback, std::optional<QuestForkPoint> bookmark);

    // Resumes a run from saved progress or a bookmark: as startQuest, with the passed steps
    // and answers read from their list form. Steps that are not a list of integers fail
    // with a GameError (the reader scene is not opened); absent or empty answers are none.
    static void loadQuest(std::string_view questName, const std::optional<std::string>& passedSteps,
                          const std::optional<std::string>& passedAnswers,
                          const std::optional<std::vector<ChangedItemObj>>& startItems,
                          std::optional<QuestForkPoint> bookmark, Callback callback);

    // Ends the run (the reader calls it): clears the state, records the result's name and
    // copies of the steps, answers and bookmark. A passed run also keeps the handed-back
    // items and the item descriptions, a paused one the items only; a failed run and an
    // error keep neither. Then returns to the main scene.
    static void endQuest(QuestEndState result, std::span<const ItemObj> itemDescriptions,
                         std::span<const ChangedItemObj> items,
                         std::span<const std::int32_t> passedSteps,
                         std::span<const std::int32_t> passedAnswers,
                         std::optional<QuestForkPoint> bookmark);

    // Closes the open scene, then calls the stored callback (it stays stored) with copies of
    // the parameters and lists. A failure to return is logged as an error with report and
    // the callback still runs, so the run's result is not lost.
    static void resumeMainScene();

    // The game saves while the reader is open: stores copies of the running lists, then the
    // catalogue record of the quest named by "questName" rebuilds its saved progress from
    // them and takes the bookmark. The records are the catalogue's, bound by app/ with a
    // Binding<QuestProgressRecords>. Fails with a GameError when no quest is named, no
    // records are bound or no record of that name exists.
    static void forceQuestProgressSave(std::span<const ChangedItemObj> items,
                                       std::span<const std::int32_t> passedSteps,
                                       std::span<const std::int32_t> passedAnswers,
                                       const std::optional<QuestForkPoint>& bookmark);

    // The value under the key's name, or absent.
    [[nodiscard]] static std::optional<std::string> getStringParam(QuestParametersEnum key);
    // Sets the value under the key's name; an absent value is ignored.
    static void setStringParam(QuestParametersEnum key, const std::optional<std::string>& value);

    // Copies of the current lists. A copy that fails part-way is logged as an error with
    // report and what was copied is returned.
    [[nodiscard]] static std::vector<ChangedItemObj> getItemListCopy();
    [[nodiscard]] static std::vector<std::int32_t> getPassedStepsCopy();
    [[nodiscard]] static std::vector<std::int32_t> getPassedAnswersCopy();

    // The list form of the current lists ("0,3,7").
    [[nodiscard]] static std::string getPassedStepsAsString();
    [[nodiscard]] static std::string getPassedAnswersAsString();
    // Decimal ids joined by "," with nothing between; an empty list is the empty text.
    [[nodiscard]] static std::string parseToString(std::span<const std::int32_t> ids);

    // Each replaces a list with a copy of the given one.
    static void setItemList(std::span<const ChangedItemObj> items);
    static void setItemsObjList(std::span<const ItemObj> descriptions);
    static void setPassedSteps(std::span<const std::int32_t> steps);
    static void setPassedAnswers(std::span<const std::int32_t> answers);
    // The list form: split on ",", each piece a decimal integer; the empty text is the
    // empty list. A piece that is not one is logged as an error with report ("Error during
    // setting passed steps" / "... answers") and the ids before it are kept.
    static void setPassedSteps(std::string_view stepsText);
    static void setPassedAnswers(std::string_view answersText);

    [[nodiscard]] static const std::optional<QuestForkPoint>& getQuestBookmark();
    static void setQuestBookmark(std::optional<QuestForkPoint> bookmark);

    // Empties the parameters and the four lists and clears the bookmark; the callback stays.
    static void clearAll();

private:
    static void beginRun(std::string_view questName,
                         const std::optional<std::vector<ChangedItemObj>>& startItems,
                         Callback callback);
};

}  // namespace inkvale
