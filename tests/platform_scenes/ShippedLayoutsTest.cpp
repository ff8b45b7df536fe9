#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"

// app/'s registration of every behaviour type the game ships (inkvale_game_behaviours).
#include "GameBehaviours.h"

namespace inkvale::test {
namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

// Checks layouts without building them: the game's behaviours would otherwise run their
// onEnable against services a test does not have. A fresh process without the test
// behaviours, so only the game's own registrations count.
class ShippedLayoutsTest : public GameProcessTest {
protected:
    ShippedLayoutsTest() { Resources::current().bind(content); }
    const DiskContentFiles content{INKVALE_CONTENT_DIR};
};

// Everything but the behaviour types: elements, attributes, values, paths, templates.
TEST_F(ShippedLayoutsTest, EveryShippedLayoutIsWellFormed) {
    const LayoutSurvey survey = checkEveryLayout(content, LayoutLoader::TypeCheck::Unchecked);
    // The game ships scenes; finding none means the survey looked in the wrong place.
    EXPECT_NE(std::find(survey.layouts.begin(), survey.layouts.end(), "scenes/QuestScene"),
              survey.layouts.end())
        << joined(survey.layouts);
}

// Every behaviour type and setting the shipped layouts name, against the game's registry.
TEST_F(ShippedLayoutsTest, EveryBehaviourTheLayoutsNameIsRegisteredByTheGame) {
    registerGameBehaviours(BehaviourRegistry::current());
    const LayoutSurvey survey = checkEveryLayout(content, LayoutLoader::TypeCheck::Registered);
    EXPECT_FALSE(survey.layouts.empty());
}

// The survey itself: a broken file deep in a folder fails it, naming file and line.
TEST(LayoutSurveyTest, ABrokenFileFailsTheSurvey) {
    const Process process;
    const DiskContentFiles broken(std::string(INKVALE_SCENES_FIXTURES) + "/broken");
    Resources::current().bind(broken);
    try {
        (void)checkEveryLayout(broken, LayoutLoader::TypeCheck::Unchecked);
        FAIL() << "the survey passed a broken template";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "prefabs/Deep/Broken.xml:4: unknown attribute 'colr' on <image>");
    }
}

TEST(LayoutSurveyTest, AnUnregisteredTypeFailsTheRegisteredSurveyOnly) {
    const Process process;
    MemoryContentFiles files;
    files.addFile("prefabs/Panel.xml",
                  "<template>\n<element name=\"P\">\n<behaviour type=\"NotRegistered\"/>\n"
                  "</element>\n</template>");
    files.addFile("scenes/Main.xml",
                  "<scene name=\"Main\"><instance template=\"Prefabs/Panel\"/></scene>");
    Resources::current().bind(files);
    const LayoutSurvey survey = checkEveryLayout(files, LayoutLoader::TypeCheck::Unchecked);
    EXPECT_EQ(survey.layouts, (std::vector<std::string>{"scenes/Main", "Prefabs/Panel"}));
    EXPECT_EQ(survey.uncheckedTypes, std::vector<std::string>{"NotRegistered"});
    EXPECT_THROW((void)checkEveryLayout(files, LayoutLoader::TypeCheck::Registered), GameError);
    BehaviourRegistry::current().add<Recorder>("NotRegistered");
    EXPECT_NO_THROW((void)checkEveryLayout(files, LayoutLoader::TypeCheck::Registered));
}

}  // namespace
}  // namespace inkvale::test
