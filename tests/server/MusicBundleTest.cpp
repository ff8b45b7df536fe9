/*
 * Builds small tar archives in memory and passes them to the music bundle parser. A good archive
 * turns into clips looked up by file name without the ending, and a bad one is refused as a whole
 * with a GameError whose text names the fault. The table of bad archives compares part of that
 * text, so each row shows that the intended check refused it.
 */
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "server/MusicBundle.h"
#include "server/TestTar.h"

namespace inkvale::test {
namespace {

// Gives the refusal as text. An archive that is wrongly accepted yields "(accepted)", which
// matches none of the expected texts and so shows up in the failure message.
std::string failureOf(const std::string& archive) {
    try {
        (void)MusicBundle::parse(archive);
    } catch (const GameError& failure) {
        return failure.what();
    }
    return "(accepted)";
}

TEST(MusicBundleTest, ClipsAreNamedByTheirMusicName) {
    // 700 bytes do not fit one 512-byte tar block, so the second clip is found only if the first
    // one's blocks and padding are stepped over correctly.
    const std::string forest = TestTar::ogg(std::string(700, 'f'));
    const std::string rain = TestTar::wav("rain");
    // The upper-case ending shows that case does not matter there, and the Cyrillic name that
    // non-ASCII bytes are allowed.
    const MusicBundle bundle =
        MusicBundle::parse(TestTar().add("forest.ogg", forest).add("Дождь.WAV", rain).finish());
    ASSERT_EQ(bundle.clips().size(), 2U);
    ASSERT_NE(bundle.clip("forest"), nullptr);
    EXPECT_EQ(*bundle.clip("forest"), forest);
    ASSERT_NE(bundle.clip("Дождь"), nullptr);
    EXPECT_EQ(*bundle.clip("Дождь"), rain);
    EXPECT_EQ(bundle.clip("sea"), nullptr);
}

TEST(MusicBundleTest, ArchivesThatFailTheChecksAreRefusedNamingTheFault) {
    const std::string ogg = TestTar::ogg("x");
    struct Case {
        const char* what;
        std::string archive;
        const char* expected;
    };
    // The clip bytes are valid wherever the name, type or size is the fault, so the right check is
    // reached. Type '5' is a directory in tar and '2' a symbolic link. The size argument is what
    // the header claims: 4096 with a few real bytes reads as cut short, and the clip over the
    // bound needs no 16 MiB of data, as the claim alone is refused.
    const Case cases[] = {
        {"path", TestTar().add("music/forest.ogg", ogg).finish(), "not a plain name"},
        {"parent", TestTar().add("..forest.ogg", ogg).finish(), "not a plain name"},
        {"backslash", TestTar().add("a\\b.ogg", ogg).finish(), "not a plain name"},
        {"control", TestTar().add("fo\x01rest.ogg", ogg).finish(), "control byte"},
        {"no ending", TestTar().add("forest", ogg).finish(), "does not end in .ogg or .wav"},
        {"other ending", TestTar().add("forest.mp3", ogg).finish(), "does not end in"},
        {"not audio", TestTar().add("forest.ogg", "#!/bin/sh").finish(), "is not OGG audio"},
        {"wav ending, ogg bytes", TestTar().add("forest.wav", ogg).finish(), "is not WAV audio"},
        {"empty clip", TestTar().add("forest.ogg", "").finish(), "is not OGG audio"},
        {"directory", TestTar().add("forest.ogg", "", '5').finish(), "is not a plain file"},
        {"symlink", TestTar().add("forest.ogg", "", '2').finish(), "is not a plain file"},
        {"checksum", TestTar().add("forest.ogg", ogg, '0', -1, true).finish(), "checksum"},
        {"repeat", TestTar().add("a.ogg", ogg).add("a.ogg", ogg).finish(), "repeats"},
        {"no end blocks", TestTar().add("a.ogg", ogg).unfinished(), "cut short"},
        {"cut data", TestTar().add("a.ogg", ogg, '0', 4096).unfinished(), "cut short"},
        {"clip over bound",
         TestTar()
             .add("a.ogg", ogg, '0', static_cast<long>(MusicBundle::MAX_CLIP_BYTES + 1))
             .finish(),
         "over the bound of 16777216"},
        {"no clip", TestTar().finish(), "holds no clip"},
        {"not an archive", std::string(2048, 'z'), "checksum"},
    };
    for (const Case& c : cases) {
        const std::string why = failureOf(c.archive);
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
    }
}

TEST(MusicBundleTest, TooManyClipsAreRefused) {
    TestTar tar;
    // The <= is deliberate: it adds clips 0 to 256, which is 257, one more than the bound. The
    // numbered names keep the check for repeats from firing first.
    for (std::size_t i = 0; i <= MusicBundle::MAX_CLIPS; ++i) {
        tar.add("clip" + std::to_string(i) + ".ogg", TestTar::ogg(""));
    }
    EXPECT_NE(failureOf(tar.finish()).find("bound of 256"), std::string::npos);
}

}  // namespace
}  // namespace inkvale::test
