/*
 * Checks how a resource path is turned into a content file and what is remembered afterwards. The
 * fixture supplies an in-memory folder behind a counting wrapper, already bound to the current
 * process. Path cases run as a parameterized test, and the others look at loaded bytes, exact
 * error texts and the number of content calls. Later tests cover what a new bind forgets, sprites
 * provided from outside the content folder, and the separate resources of each process.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// Runs the action and returns the text of the GameError it throws. An exception of another type
// passes through and fails the test. If nothing is thrown, the failure is recorded and an empty
// text returned, so the caller's comparison with a real message fails too.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GameError& error) {
        // The text is copied into the returned string, so it outlives the exception object.
        return error.what();
    }
    ADD_FAILURE() << "no GameError was thrown";
    return {};
}

// One case: the path as the data writes it, and the content file it must reach in the folder's own
// spelling.
struct Resolution {
    ResourceKind kind;
    const char* resourcePath;
    const char* file;
};

class ResolutionTest : public ResourceFixture, public ::testing::WithParamInterface<Resolution> {};

// The file a sprite, template or audio path lands on.
std::string resolvedFile(Resources& resources, ResourceKind kind, std::string_view path) {
    switch (kind) {
        case ResourceKind::Sprite:
            return resources.sprite(path).file;
        case ResourceKind::Template:
            return resources.templateFile(path).file;
        case ResourceKind::Audio:
            return resources.audio(path).file;
        // Leaves the switch for the failure below, because text() returns the text itself and not
        // a record with a file name.
        case ResourceKind::Text:
            break;
    }
    ADD_FAILURE() << "a text resource hands out no file name";
    return {};
}

TEST_P(ResolutionTest, PathLandsOnFile) {
    const Resolution& c = GetParam();
    // Comes before the read on purpose: the count of one checked below for text shows that asking
    // for existence does not load the file.
    EXPECT_TRUE(resources().exists(c.kind, c.resourcePath));
    if (c.kind == ResourceKind::Text) {
        // A text resource hands out only its text: the read shows which file it came from.
        (void)resources().text(c.resourcePath);
        EXPECT_EQ(counting.reads(c.file), 1);
        // Together with the count above, this rules out that another candidate, such as the txt
        // beside an xml, was read as well.
        EXPECT_EQ(counting.totalReads(), 1);
    } else {
        EXPECT_EQ(resolvedFile(resources(), c.kind, c.resourcePath), c.file);
    }
}

// Where several extensions fit, the order decides: bookmark exists as svg and png and resolves to
// the svg. Letter case is ignored in folders, names and extensions, also for Cyrillic, so
// "ёлка/ЁЖ" finds "Ёлка/ёж.PNG". An exact spelling wins over that: "Images/Dup/STAR" takes
// STAR.png although Star.png lies beside it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResolutionTest,
    ::testing::Values(
        // Sprites: "Inc" and "inc" are both written in the game's data.
        Resolution{ResourceKind::Sprite, "Images/Interface/MainScreen/StatsPanel/Inc",
                   "images/Interface/MainScreen/StatsPanel/inc.png"},
        Resolution{ResourceKind::Sprite, "Images/Interface/MainScreen/StatsPanel/inc",
                   "images/Interface/MainScreen/StatsPanel/inc.png"},
        Resolution{ResourceKind::Sprite, "images/INTERFACE/mainscreen/statspanel/INC",
                   "images/Interface/MainScreen/StatsPanel/inc.png"},
        Resolution{ResourceKind::Sprite, "Images/Interface/MainScreen/StatsPanel/bookmark",
                   "images/Interface/MainScreen/StatsPanel/bookmark.svg"},
        Resolution{ResourceKind::Sprite, "Images/Interface/Shop/Money",
                   "images/Interface/shop/Money.png"},
        Resolution{ResourceKind::Sprite, "Images/Interface/ИКОНКИ/кнопка",
                   "images/Interface/Иконки/Кнопка.svg"},
        Resolution{ResourceKind::Sprite, "Images/Interface/ёлка/ЁЖ",
                   "images/Interface/Ёлка/ёж.PNG"},
        Resolution{ResourceKind::Sprite, "Images/Dup/Star", "images/Dup/Star.png"},
        Resolution{ResourceKind::Sprite, "Images/Dup/STAR", "images/Dup/STAR.png"},
        Resolution{ResourceKind::Sprite, "Images/TWIN/a", "images/TWIN/a.png"},
        // Templates: the content folder itself is spelled "Prefabs" here.
        Resolution{ResourceKind::Template, "Prefabs/Quest", "Prefabs/Quest.xml"},
        Resolution{ResourceKind::Template, "prefabs/goldItems/goldink",
                   "Prefabs/GoldItems/GoldInk.xml"},
        // Audio: ogg first, wav when there is no ogg.
        Resolution{ResourceKind::Audio, "Sound/Menu/menu_bckgr_loop",
                   "sound/Menu/menu_bckgr_loop.ogg"},
        Resolution{ResourceKind::Audio, "Sound/Menu/buttons/hard_button_click",
                   "sound/Menu/buttons/hard_button_click.wav"},
        Resolution{ResourceKind::Audio, "Sound/Quests/page_slip", "sound/Quests/page_slip.ogg"},
        // Text resources: xml first, txt when there is no xml.
        Resolution{ResourceKind::Text, "Quests/StartQuest", "text/Quests/StartQuest.xml"},
        Resolution{ResourceKind::Text, "quests/startquest", "text/Quests/StartQuest.xml"},
        Resolution{ResourceKind::Text, "Notes/README", "text/Notes/readme.txt"},
        Resolution{ResourceKind::Text, "Notes/both", "text/Notes/both.xml"}));

TEST_F(ResourceFixture, LoadsBytesAndFormatsOfEachKind) {
    // This picture exists only as svg and the next one only as png, so each format has a single
    // possible source.
    const SpriteResource& svg = resources().sprite("Images/Interface/Иконки/Кнопка");
    EXPECT_EQ(svg.format, SpriteFormat::Svg);
    EXPECT_EQ(svg.bytes, "<svg>кнопка</svg>");
    const SpriteResource& png = resources().sprite("Images/Interface/Shop/Money");
    EXPECT_EQ(png.format, SpriteFormat::Png);
    EXPECT_EQ(png.bytes, "png:money");

    // Both an ogg and a wav of this name exist; the bytes, and not just the format, show that the
    // ogg was loaded.
    const AudioClipHandle& ogg = resources().audio("Sound/Quests/page_slip");
    EXPECT_EQ(ogg.format, AudioFormat::Ogg);
    EXPECT_EQ(ogg.bytes, "OggS:slip");
    const AudioClipHandle& wav = resources().audio("Sound/Menu/buttons/hard_button_click");
    EXPECT_EQ(wav.format, AudioFormat::Wav);
    EXPECT_EQ(wav.bytes, "RIFF:click");

    EXPECT_EQ(resources().templateFile("Prefabs/Quest").xml, "<Quest/>");
    EXPECT_EQ(resources().text("Notes/both"), "xml");
}

TEST_F(ResourceFixture, TextsLoseTheirByteOrderMark) {
    // The stored file starts with the three bytes EF BB BF. Left in place, they would stand in
    // front of the first letter and break this comparison.
    EXPECT_EQ(resources().text("Notes/readme"), "Привет");
    EXPECT_EQ(resources().templateFile("Prefabs/GoldItems/GoldInk").xml, "<GoldInk/>");
}

TEST_F(ResourceFixture, NamesThatDifferOnlyInCaseAreAmbiguousWithoutAnExactOne) {
    // The path spells the name "star", which matches neither file exactly, so neither STAR.png nor
    // Star.png may be picked silently. The message lists both in byte order, capitals first.
    EXPECT_EQ(messageOf([&] { (void)resources().sprite("Images/Dup/star"); }),
              "Sprite \"Images/Dup/star\" is ambiguous: content folder \"images/Dup\" holds "
              "\"STAR.png\" and \"Star.png\" for \"star.png\", which differ only in letter "
              "case");
    // Here the folders collide. The lookup stops at that step and names them, although both hold
    // an a.png that would match.
    const std::string folders = messageOf([&] { (void)resources().sprite("Images/twin/a"); });
    EXPECT_THAT(folders, HasSubstr("\"Images/twin/a\" is ambiguous"));
    EXPECT_THAT(folders, HasSubstr("content folder \"images\" holds \"TWIN\" and \"Twin\""));
    // Asking whether it exists is no way around the fault in the data.
    EXPECT_THROW((void)resources().exists(ResourceKind::Sprite, "Images/Dup/star"), GameError);
}

TEST_F(ResourceFixture, MissingResourceNamesPathKindFolderAndCandidates) {
    // The message quotes the path as it was asked for but the folder as it is really spelled,
    // "shop" and not "Shop", and lists the candidates in the order they are tried.
    EXPECT_EQ(messageOf([&] { (void)resources().sprite("Images/Interface/Shop/Coin"); }),
              "Sprite \"Images/Interface/Shop/Coin\" not found: content folder "
              "\"images/Interface/shop\" has no \"Coin.svg\" or \"Coin.png\" (letter case "
              "ignored)");
    // The walk ends at the first folder that is missing: "Nope" is named and "click" is not
    // mentioned.
    EXPECT_EQ(messageOf([&] { (void)resources().audio("Sound/Menu/Nope/click"); }),
              "Audio clip \"Sound/Menu/Nope/click\" not found: content folder \"sound/Menu\" "
              "has no folder \"Nope\" (letter case ignored)");
    EXPECT_EQ(messageOf([&] { (void)resources().text("Quests/Missing"); }),
              "Text resource \"Quests/Missing\" not found: content folder \"text/Quests\" has "
              "no \"Missing.xml\" or \"Missing.txt\" (letter case ignored)");
    EXPECT_EQ(messageOf([&] { (void)resources().templateFile("Prefabs/Award"); }),
              "Template \"Prefabs/Award\" not found: content folder \"Prefabs\" has no "
              "\"Award.xml\" (letter case ignored)");
    // A missing file is an ordinary "no" for the existence check, unlike an ambiguous name, which
    // throws there too.
    EXPECT_FALSE(resources().exists(ResourceKind::Template, "Prefabs/Award"));
}

TEST_F(ResourceFixture, FoldersAndFilesAreNotTakenForEachOther) {
    // "decoy.png" is a folder, so there is no sprite "decoy".
    EXPECT_THAT(messageOf([&] { (void)resources().sprite("Images/Interface/decoy"); }),
                HasSubstr("has no \"decoy.svg\" or \"decoy.png\""));
    // "Quest.xml" is a file, so there is no folder "Quest.xml".
    EXPECT_THAT(messageOf([&] { (void)resources().templateFile("Prefabs/Quest.xml/x"); }),
                HasSubstr("content folder \"Prefabs\" has no folder \"Quest.xml\""));
}

// Sets up its own process and content instead of using the fixture, whose folder has a "sound"
// directory. The missing folder is directly below the root, so the message says "the content
// folder" without a name.
TEST(ResourcesContentRoot, MissingKindFolderIsNamed) {
    Process process;
    MemoryContentFiles memory;
    memory.addFile("images/a.png", "png");
    Resources::current().bind(memory);
    EXPECT_EQ(messageOf([&] { (void)Resources::current().audio("Sound/Menu/loop"); }),
              "Audio clip \"Sound/Menu/loop\" not found: the content folder has no folder "
              "\"sound\" (letter case ignored)");
}

TEST_F(ResourceFixture, EachFileIsReadOnceAndEachFolderListedOnce) {
    const SpriteResource& first = resources().sprite("Images/Interface/MainScreen/StatsPanel/Inc");
    const SpriteResource& again = resources().sprite("Images/Interface/MainScreen/StatsPanel/Inc");
    const SpriteResource& otherSpelling =
        resources().sprite("Images/Interface/MainScreen/StatsPanel/inc");
    (void)resources().sprite("Images/Interface/MainScreen/StatsPanel/bookmark");
    (void)resources().sprite("Images/Interface/MainScreen/StatsPanel/bookmark");
    // Addresses are compared, not contents: repeated lookups must hand out the same stored object.
    EXPECT_EQ(&first, &again);
    // The paths ending in "Inc" and "inc" lead to the same file, so they must share one object and
    // not hold two copies.
    EXPECT_EQ(&first, &otherSpelling);
    EXPECT_EQ(counting.reads("images/Interface/MainScreen/StatsPanel/inc.png"), 1);
    EXPECT_EQ(counting.reads("images/Interface/MainScreen/StatsPanel/bookmark.svg"), 1);
    // One read for inc.png and one for bookmark.svg, after five lookups. The bookmark.png beside
    // the svg is not read.
    EXPECT_EQ(counting.totalReads(), 2);
    EXPECT_EQ(counting.listings(""), 1);
    EXPECT_EQ(counting.listings("images/Interface/MainScreen/StatsPanel"), 1);

    // The two paths differ in the case of nearly all their letters and still give the same string
    // object.
    const std::string& text = resources().text("Quests/StartQuest");
    EXPECT_EQ(&text, &resources().text("QUESTS/STARTQUEST"));
    EXPECT_EQ(counting.reads("text/Quests/StartQuest.xml"), 1);
    // Still one after a text lookup that followed the sprites: the listing of the root is shared
    // between the kinds.
    EXPECT_EQ(counting.listings(""), 1);
}

TEST_F(ResourceFixture, ARepeatedLookupAsksTheContentNothing) {
    (void)resources().audio("Sound/Quests/page_slip");
    // The first lookup has to list folders and read the file, so the later count is compared with
    // this one and not with zero.
    const int callsAfterFirst = counting.calls();
    (void)resources().audio("Sound/Quests/page_slip");
    // The existence check is also answered from what the loading left in memory.
    EXPECT_TRUE(resources().exists(ResourceKind::Audio, "Sound/Quests/page_slip"));
    EXPECT_EQ(counting.calls(), callsAfterFirst);
}

TEST_F(ResourceFixture, BindingAgainForgetsWhatWasLoaded) {
    EXPECT_EQ(resources().text("Notes/both"), "xml");
    // Changes the content behind the resources' back; the text already loaded must stay until the
    // next bind.
    memory.addFile("text/Notes/both.xml", "changed");
    EXPECT_EQ(resources().text("Notes/both"), "xml");
    // The same content object is bound again, so it is the call itself that drops the loaded
    // resources, not a change of source.
    resources().bind(counting);
    EXPECT_EQ(resources().text("Notes/both"), "changed");
    // One read before the second bind and one after it; the lookup in between was answered from
    // memory.
    EXPECT_EQ(counting.reads("text/Notes/both.xml"), 2);
}

TEST_F(ResourceFixture, AFileThatCannotBeReadNamesResourceAndFileWithTheCause) {
    // Makes the resources settle on both.xml before it disappears. With the folder first listed
    // after the removal, the path would resolve to both.txt, and the failing read would not be
    // tested.
    ASSERT_TRUE(resources().exists(ResourceKind::Text, "Notes/both"));
    memory.removeFile("text/Notes/both.xml");
    try {
        (void)resources().text("Notes/both");
        FAIL() << "no GameError was thrown";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Text resource \"Notes/both\" cannot be loaded from content file "
                     "\"text/Notes/both.xml\"");
        // The outer message names the resource and the file; the original read error is kept
        // nested inside it and must name the file as well.
        EXPECT_THAT(innermostCauseText(error), HasSubstr("text/Notes/both.xml"));
    }
}

TEST_F(ResourceFixture, NamesInAFolderAreTheKindsFilesOnce) {
    // The folder holds happy as svg and png, which gives one name, and Sad.PNG, whose extension
    // counts despite its capitals. notes.txt and the folder old.png are left out. "Sad" comes
    // first because capitals sort before small letters in byte order.
    EXPECT_EQ(resources().namesIn(ResourceKind::Sprite, "Images/learningSmileSprites"),
              (std::vector<std::string>{"Sad", "happy"}));
    EXPECT_EQ(resources().namesIn(ResourceKind::Text, "Notes"),
              (std::vector<std::string>{"both", "readme"}));
    EXPECT_THAT(messageOf([&] { (void)resources().namesIn(ResourceKind::Sprite, "Images/None"); }),
                HasSubstr("Sprite folder \"Images/None\" not found: content folder \"images\" "
                          "has no folder \"None\""));
    // Every name listed loads.
    for (const std::string& name :
         resources().namesIn(ResourceKind::Sprite, "Images/LearningSmileSprites")) {
        // Builds a full path from the folder and the bare name, the way a caller would use the
        // list.
        EXPECT_NO_THROW((void)resources().sprite("Images/LearningSmileSprites/" + name)) << name;
    }
}

// A bundle's picture, read by its loader, is drawn under its own path until the next bind.
TEST_F(ResourceFixture, AProvidedSpriteIsServedUnderItsPathUntilTheNextBind) {
    // Begins outside "Images/" and keeps its extension, so the ordinary rules for sprite paths do
    // not admit it.
    const std::string path = "AssetBundles/scenariobackgroundimages/maluta.svg";
    // A path outside "Images/" is refused with an error, where a well-formed path without a file
    // would just give false.
    EXPECT_THROW((void)resources().exists(ResourceKind::Sprite, path), GameError)
        << "not provided, it is no sprite path at all";
    EXPECT_FALSE(resources().hasProvidedSprite(path));
    // From here on the path is known as a whole, so the rule about the first segment no longer
    // stands in the way.
    resources().provideSprite(path, SpriteResource{path, SpriteFormat::Svg, "<svg>maluta</svg>"});

    EXPECT_TRUE(resources().hasProvidedSprite(path));
    EXPECT_TRUE(resources().exists(ResourceKind::Sprite, path));
    EXPECT_EQ(resources().sprite(path).bytes, "<svg>maluta</svg>");
    EXPECT_EQ(resources().sprite(path).format, SpriteFormat::Svg);
    // Checked before the first ordinary sprite is loaded below, since that lookup does list
    // folders and read a file.
    EXPECT_EQ(counting.calls(), 0) << "the content folder is not asked";
    // Providing under the same path again replaces the earlier picture and is no error.
    resources().provideSprite(path, SpriteResource{path, SpriteFormat::Svg, "<svg>new</svg>"});
    EXPECT_EQ(resources().sprite(path).bytes, "<svg>new</svg>");
    EXPECT_EQ(resources().sprite("Images/Interface/Shop/Money").bytes, "png:money")
        << "the files of images/ are still served";

    // A bind drops the provided sprites together with the loaded files, so a loader has to provide
    // its pictures again afterwards.
    resources().bind(counting);
    EXPECT_FALSE(resources().hasProvidedSprite(path));
    // The path is back under the ordinary rules, so asking for it throws as it did at the start.
    EXPECT_THROW((void)resources().sprite(path), GameError);
}

TEST_F(ResourceFixture, AProvidedSpriteCannotHideAFileOfImagesOrUseABadPath) {
    const SpriteResource sprite{"x.svg", SpriteFormat::Svg, "<svg/>"};
    // The path is written with a small "images/" and is still caught, so the check on the first
    // segment ignores letter case.
    EXPECT_EQ(messageOf([&] { resources().provideSprite("images/Interface/Shop/Money", sprite); }),
              "Sprite path \"images/Interface/Shop/Money\" cannot be provided: it lies in "
              "\"Images/\", where the sprites are the files of images/");
    // Provided paths do not need the "Images/" prefix, but the rule against ".." segments holds
    // for them as well.
    EXPECT_THAT(messageOf([&] { resources().provideSprite("AssetBundles/../secret", sprite); }),
                HasSubstr("is refused"));
    // The rejected call left nothing behind: the file's own bytes are served, not those of the
    // sprite offered.
    EXPECT_EQ(resources().sprite("Images/Interface/Shop/Money").bytes, "png:money");
}

TEST(ResourcesBinding, UnboundResourcesFailNamingThePath) {
    // A new process starts with resources of its own that are not bound yet, which is the state
    // this test needs.
    Process process;
    EXPECT_FALSE(Resources::current().isBound());
    // Without a binding, a well-formed path fails with an error that names both the path and the
    // cause, instead of being reported as not found.
    EXPECT_EQ(messageOf([] { (void)Resources::current().text("Quests/StartQuest"); }),
              "Text resource \"Quests/StartQuest\" cannot be looked up: the resources are bound "
              "to no content folder");
}

TEST(ResourcesBinding, EachProcessHasItsOwn) {
    Process outer;
    MemoryContentFiles memory;
    memory.addFile("text/a.txt", "a");
    Resources::current().bind(memory);
    {
        // While this object lives, current() refers to its resources, which know nothing of the
        // outer binding.
        Process inner;
        EXPECT_FALSE(Resources::current().isBound());
    }
    // After the inner process has ended, the outer one is current again with its binding intact.
    // There is no a.xml, so the path resolves to a.txt.
    EXPECT_EQ(Resources::current().text("a"), "a");
}

}  // namespace
}  // namespace inkvale::test
