/*
 * Binds the shipped content folder, wrapped in a read counter, to Resources and checks that one
 * text resource is found, matches the file on disk and is read once for two lookups.
 */
#include <gtest/gtest.h>

#include "CountingContentFiles.h"
#include "platform/DiskContentFiles.h"
#include "platform/Process.h"
#include "platform/resources/Resources.h"

namespace inkvale::test {
namespace {

// The prequel is the text resource "Quests/StartQuest" in the shipped content folder.
TEST(ShippedResources, StartQuestLoadsFromTheContentFolder) {
    Process process;
    const DiskContentFiles disk(INKVALE_CONTENT_DIR);
    const CountingContentFiles counting(disk);
    Resources::current().bind(counting);

    ASSERT_TRUE(Resources::current().exists(ResourceKind::Text, "Quests/StartQuest"));
    const std::string& text = Resources::current().text("Quests/StartQuest");
    EXPECT_EQ(text, disk.readFile("text/Quests/StartQuest.xml"));
    EXPECT_NE(text.find("<quests"), std::string::npos);
    // Comparing addresses proves that a name in other letter case reaches the same stored string,
    // so the count below stays at 1.
    EXPECT_EQ(&text, &Resources::current().text("quests/startQuest"));
    EXPECT_EQ(counting.reads("text/Quests/StartQuest.xml"), 1);
    EXPECT_EQ(counting.totalReads(), 1);
}

}  // namespace
}  // namespace inkvale::test
