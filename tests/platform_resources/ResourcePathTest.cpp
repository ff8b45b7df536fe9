/*
 * Feeds malformed resource paths to the lookup and expects each to be refused with a GameError
 * that shows the path and the reason. A parameter holds the kind, the path and a part of the
 * message; the test body tries it through the existence check and through the loader of that kind.
 * The fixture's counting wrapper then proves that neither way asked the content folder anything.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

struct Refusal {
    ResourceKind kind;
    // A std::string, because one of the paths holds a zero byte, at which a plain C string would
    // end.
    std::string resourcePath;
    const char* reason;
    // How the message shows the path, when not as it is.
    const char* shown = nullptr;
};

// ResourceFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedPathTest : public ResourceFixture, public ::testing::WithParamInterface<Refusal> {};

// Paths come from data: a bad one is refused before the content is asked anything.
TEST_P(RefusedPathTest, IsRefusedNamingThePathWithoutTouchingTheContent) {
    const Refusal& c = GetParam();
    // For the sprite path "/Images/Shop/Money" this gives: Sprite path "/Images/Shop/Money" is
    // refused. Paths with control characters use the escaped form from shown.
    const std::string label = std::string(resourceKindRule(c.kind).title) + " path \"" +
                              (c.shown != nullptr ? std::string(c.shown) : c.resourcePath) +
                              "\" is refused";
    // The try block sits inside the loop, so the loader is still tested after the existence check
    // has thrown.
    for (const bool probe : {false, true}) {
        try {
            if (probe) {
                (void)resources().exists(c.kind, c.resourcePath);
            } else {
                // The existence check takes the kind as an argument, but loading has one method
                // per kind, so the kind must be mapped to its method here.
                switch (c.kind) {
                    case ResourceKind::Sprite:
                        (void)resources().sprite(c.resourcePath);
                        break;
                    case ResourceKind::Template:
                        (void)resources().templateFile(c.resourcePath);
                        break;
                    case ResourceKind::Audio:
                        (void)resources().audio(c.resourcePath);
                        break;
                    case ResourceKind::Text:
                        (void)resources().text(c.resourcePath);
                        break;
                }
            }
            ADD_FAILURE() << "accepted \"" << c.resourcePath << "\"";
        } catch (const GameError& error) {
            EXPECT_THAT(error.what(), HasSubstr(label));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
    // The counter runs from the fixture's constructor and is not reset, so zero also means that
    // binding by itself lists and reads nothing.
    EXPECT_EQ(counting.calls(), 0);
}

// The path with the zero byte needs its length spelled out: "Quests/" is 7 characters, and a, the
// zero byte and b make 10. Sprite, audio and template paths must start with their own folder,
// while text paths such as "Quests/StartQuest" carry no such prefix, so text rows fail on other
// rules.
INSTANTIATE_TEST_SUITE_P(
    BadPaths, RefusedPathTest,
    ::testing::Values(
        Refusal{ResourceKind::Text, "", "it is empty"},
        Refusal{ResourceKind::Text, "../secret", "\"..\" segment"},
        Refusal{ResourceKind::Text, "Quests/../../etc/passwd", "\"..\" segment"},
        Refusal{ResourceKind::Sprite, "Images/Interface/..", "\"..\" segment"},
        Refusal{ResourceKind::Sprite, "Images/./Shop/Money", "\".\" segment"},
        Refusal{ResourceKind::Sprite, "/Images/Shop/Money", "it is absolute"},
        Refusal{ResourceKind::Audio, "/etc/passwd", "it is absolute"},
        Refusal{ResourceKind::Sprite, "Images//Shop/Money", "empty segment"},
        // A trailing "/" is a prefix whose name was never appended.
        Refusal{ResourceKind::Sprite, "Images/Interface/RatingScene/PlayerIcons/", "empty segment"},
        Refusal{ResourceKind::Template, "Prefabs\\Quest", "backslash"},
        Refusal{ResourceKind::Template, "C:Prefabs/Quest", "would name a drive"},
        Refusal{ResourceKind::Text, std::string("Quests/a\0b", 10), "control character",
                "Quests/a\\x00b"},
        Refusal{ResourceKind::Sprite, "Images/Shop/Mo\nney", "control character",
                "Images/Shop/Mo\\x0aney"},
        // Each kind lives below its own first segment.
        Refusal{ResourceKind::Sprite, "Prefabs/Quest", "sprite paths begin with \"Images/\""},
        Refusal{ResourceKind::Audio, "Images/Shop/Money", "audio clip paths begin with \"Sound/\""},
        Refusal{ResourceKind::Template, "Prefabs", "names the folder \"Prefabs\" and no file"}));

}  // namespace
}  // namespace inkvale::test
