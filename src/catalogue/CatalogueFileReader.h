#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/AuthorData.h"
#include "catalogue/ScenarioData.h"
#include "catalogue/ScenarioTableRow.h"
#include "platform/ContentFiles.h"

namespace inkvale {

// Reads and checks the catalogue's data files. Every failure is a GameError naming the file,
// the entry (scenario number and name, quest number) and the field, so a broken content file
// is found at once.
//
//   scenarios.json           {"scenarios": [ {fileName, name, stage, author, genre, cost,
//                            forAdults, available, image, music, questCount, paidQuests}, ...]}
//   stories/<fileName>.json  {"scenario", "description", "quests": [{name, description,
//                            difficulty[, stage]}, ...]}
//   authors.json             {"authors": [ {interAuthorName, name, ..., ThirdButText}, ...]}
class CatalogueFileReader {
public:
    // Paths below the content folder.
    static constexpr std::string_view SCENARIOS_FILE = "catalogue/scenarios.json";
    static constexpr std::string_view AUTHORS_FILE = "catalogue/authors.json";
    static constexpr std::string_view STORIES_FOLDER = "catalogue/stories";

    static std::vector<ScenarioTableRow> readScenarioTable(const ContentFiles& files,
                                                           std::string_view path = SCENARIOS_FILE);

    // The scenario of `row` with the texts and quests of its story file; `scenarioNumber`
    // counts from 1 and only names the entry in failures.
    static ScenarioData readStory(const ContentFiles& files, std::string_view path,
                                  const ScenarioTableRow& row, std::size_t scenarioNumber);

    static std::vector<AuthorData> readAuthors(const ContentFiles& files,
                                               std::string_view path = AUTHORS_FILE);

    // "catalogue/stories/<fileName>.json".
    static std::string storyFilePath(const ScenarioTableRow& row);

    // The whole catalogue: the table and every scenario's story, in table order.
    static ScenarioList readCatalogue(const ContentFiles& files);
};

}  // namespace inkvale
