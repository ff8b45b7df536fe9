// A scenario's description tells the player how many quests, items and endings the story
// has. Wherever the scenario's quest file ships, those numbers must be the file's own, as
// questlint counts them, and every quest the catalogue lists must be in the file.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "platform/TextUtil.h"
#include "questlint/QuestLint.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

namespace fs = std::filesystem;

struct HeaderCounts {
    int quests = 0;
    int items = 0;
    int successfulEndings = 0;
    int failingEndings = 0;
};

// The number after a header line's label, such as "Количество Квестов - 5".
int headerValue(const std::string& description, std::string_view label) {
    for (const std::string_view line : TextUtil::split(description, '\n')) {
        if (line.starts_with(label)) {
            const auto value = TextUtil::parseInt32(line.substr(label.size()));
            if (value) {
                return *value;
            }
            ADD_FAILURE() << "not a number in the header line: " << line;
            return -1;
        }
    }
    ADD_FAILURE() << "no header line " << label;
    return -1;
}

HeaderCounts countsOfDescription(const std::string& description) {
    return {headerValue(description, "Количество Квестов - "),
            headerValue(description, "Количество Предметов - "),
            headerValue(description, "Успешных Концовок - "),
            headerValue(description, "Проигрышных Концовок - ")};
}

// What questlint's JSON report counts for a file: the distinct items a player can see
// across the scenario's quests (an item carried from chapter to chapter is one item),
// endings that the game lists as successful, and endings that fail the quest.
HeaderCounts countsOfQuestFile(const fs::path& file, std::vector<std::string>& questNames) {
    const std::vector<std::string> args{"--json", file.string()};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(QuestLint::run(args, out, err), 0) << err.str();
    const nlohmann::json report = nlohmann::json::parse(out.str());
    HeaderCounts counts;
    std::set<std::string> itemNames;
    for (const nlohmann::json& quest : report.at(0).at("quests")) {
        questNames.push_back(quest.at("name").get<std::string>());
        ++counts.quests;
        for (const nlohmann::json& name : quest.at("visibleItemNames")) {
            itemNames.insert(name.get<std::string>());
        }
        counts.successfulEndings += static_cast<int>(quest.at("successfulEndings").size());
        counts.failingEndings += static_cast<int>(quest.at("failingEndings").size());
    }
    counts.items = static_cast<int>(itemNames.size());
    return counts;
}

class DescriptionCountsTest : public GameProcessTest {
protected:
    DescriptionCountsTest() { PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR); }
};

TEST_F(DescriptionCountsTest, ShippedQuestFilesMatchTheirScenarioDescriptions) {
    int checked = 0;
    for (const auto& scenario : GameStaticData::data()) {
        const fs::path file =
            PathProvider::ASSET_BUNDLE_PATH() / "quests" / fs::u8path(scenario->fileName + ".xml");
        if (!fs::exists(file)) {
            continue;
        }
        SCOPED_TRACE(scenario->name + " (" + file.string() + ")");
        ++checked;
        std::vector<std::string> questsInFile;
        const HeaderCounts actual = countsOfQuestFile(file, questsInFile);
        const HeaderCounts told = countsOfDescription(scenario->description);
        EXPECT_EQ(told.quests, actual.quests);
        EXPECT_EQ(told.items, actual.items);
        EXPECT_EQ(told.successfulEndings, actual.successfulEndings);
        EXPECT_EQ(told.failingEndings, actual.failingEndings);
        EXPECT_EQ(static_cast<int>(scenario->quests.size()), actual.quests);
        for (const QuestData& quest : scenario->quests) {
            EXPECT_NE(std::find(questsInFile.begin(), questsInFile.end(), quest.name),
                      questsInFile.end())
                << "the catalogue's quest " << quest.name << " is not in the file";
        }
    }
    // TEST_QUESTS ships from the start; finding no file means the paths are wrong.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace inkvale::test
