// Hostile and damaged preferences files: whatever stands under the file's name, opening the
// store neither crashes nor hangs, says in one report what it found, keeps what can be kept,
// and sets the damaged file aside instead of writing over it.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/DiskDataFolder.h"
#include "platform/FileKeyValueStore.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"

namespace inkvale::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
namespace fs = std::filesystem;

// The store derives its other names from this one by adding ".bak" for the backup and ".damaged"
// for a file set aside.
constexpr const char* FILE_NAME = "local_prefs.json";

// What opening keeps of a damaged main file.
enum class Kept {
    // The backup's values: the file as a whole was no store file.
    BACKUP,
    // The file's own good keys ("NAME" and "COUNT" of wrongTypes below).
    GOOD_KEYS,
};

// What stands under the file's name instead of a store file. `make` puts it in place, given
// the file's path and the good text that was there.
struct DamageCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    std::string name;
    std::function<void(const fs::path& file, const std::string& goodText)> make;
    // What the report says of it, besides naming the file.
    std::string reported;
    // Cases that leave this out expect the backup's values.
    Kept kept = Kept::BACKUP;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name; otherwise a
// failure would dump the raw bytes of the struct.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

// Builds a `make` that ignores the good text and writes `text` in its place. The closure owns its
// copy, because it runs long after the table was built.
std::function<void(const fs::path&, const std::string&)> bytes(std::string text) {
    return [text = std::move(text)](const fs::path& file, const std::string&) {
        TempFolder::write(file, text);
    };
}

// The good text cut after `share` of it (at least one byte, at most all but its last three:
// a torn write that lost the closing braces).
std::function<void(const fs::path&, const std::string&)> cutAt(double share) {
    return [share](const fs::path& file, const std::string& goodText) {
        // For a good text of 103 bytes, a share of 0.5 keeps 50 bytes, 1.0 keeps 100 and 0.0 is
        // raised to 1. The text must be at least three bytes long, as the subtraction is unsigned.
        const auto length =
            static_cast<std::size_t>(static_cast<double>(goodText.size() - 3) * share);
        TempFolder::write(file, goodText.substr(0, std::max<std::size_t>(length, 1)));
    };
}

// 16384 bytes that hold every byte value, zero included. As 37 is odd, c * 37 modulo 256 meets
// each value once per round, and `round` shifts the sequence by one: round 0 starts 0, 37, 74 and
// round 1 starts 1, 38, 75.
std::string binary() {
    std::string text;
    for (int round = 0; round < 64; ++round) {
        for (int c = 0; c < 256; ++c) {
            text.push_back(static_cast<char>((c * 37 + round) % 256));
        }
    }
    return text;
}

// The brackets are balanced, so the text is well-formed JSON and depth is the one thing wrong with
// it as JSON.
std::string nested(std::size_t depth) {
    return R"({"format": 1, "values": {"N": )" + std::string(depth, '[') + std::string(depth, ']') +
           "}}";
}

// `count` keys of one short integer each.
std::string manyKeys(std::size_t count) {
    // With a count of 2 the values are {"K0":{"int":"1"},"K1":{"int":"1"}}. An entry takes about
    // 21 bytes, so 20,000 keys come to some 420 kB, under the size bound but over the key bound,
    // while 200,000 keys pass both.
    std::string text = R"({"format": 1, "values": {)";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i > 0 ? "," : "") + ("\"K" + std::to_string(i) + "\":{\"int\":\"1\"}");
    }
    return text + "}}";
}

// Well-formed JSON with a valid text value of 52,428,800 characters, so the size bound has to be
// what refuses it.
std::string fiftyMegabytes() {
    return R"({"format": 1, "values": {"N": {"text": ")" + std::string(50U << 20U, 'x') + "\"}}}";
}

// 99999999999 is beyond the 32-bit maximum of 2147483647, so "N" is dropped. "kept" and 7 differ
// from the values in the backup, which lets the test tell which file was read.
const std::string WRONG_TYPES =
    R"({"format": 1, "values": {"NAME": {"text": "kept"}, "N": {"int": "99999999999"},)"
    R"( "COUNT": {"int": "7"}}})";

// Some cases break several rules, and the expected report shows which is met first: 200,000 keys
// are refused for their size before their number, and the unclosed braces for their depth before
// their syntax.
std::vector<DamageCase> damageCases() {
    return {
        {"Empty", bytes(""), "not JSON"},
        {"CutAfterOneByte", cutAt(0.0), "not JSON"},
        {"CutAtAThird", cutAt(1.0 / 3), "not JSON"},
        {"CutInTheMiddle", cutAt(0.5), "not JSON"},
        {"CutBeforeTheEnd", cutAt(1.0), "not JSON"},
        {"Binary", bytes(binary()), "not JSON"},
        {"Nested100kDeep", bytes(nested(100'000)), "nested deeper than 16"},
        {"Nested100kDeepAtTheTop", bytes(std::string(100'000, '{')), "nested deeper than 16"},
        {"FiftyMegabytes", bytes(fiftyMegabytes()), "is larger than 1048576 bytes"},
        {"TwoHundredThousandKeys", bytes(manyKeys(200'000)), "is larger than 1048576 bytes"},
        {"TwentyThousandKeysUnderTheSizeBound", bytes(manyKeys(20'000)),
         "an object with more than 10000 keys"},
        {"NoStoreFile", bytes("[1, 2, 3]"), "not a preferences file of format 1"},
        {"WrongTypesAmongGoodKeys", bytes(WRONG_TYPES),
         R"(1 key with a bad value, dropped (2 keys kept): key "N" holds the integer)"
         R"( "99999999999", which is not a decimal 32-bit integer)",
         Kept::GOOD_KEYS},
        {"Fifo",
         [](const fs::path& file, const std::string&) {
             // mkfifo fails if the name exists, so the good file goes first. Opening a fifo for
             // reading normally blocks until a writer comes, so a store that simply opened it
             // would hang here.
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "is not a regular file"},
        {"LinkToDevZero",
         [](const fs::path& file, const std::string&) {
             // Reading /dev/zero never reaches an end, so the type has to be checked before the
             // content is read.
             fs::remove(file);
             fs::create_symlink("/dev/zero", file);
         },
         "is not a regular file"},
        {"FolderInItsPlace",
         [](const fs::path& file, const std::string&) {
             // The file inside shows later that the folder was moved with its content and not
             // replaced by an empty one.
             fs::remove(file);
             fs::create_directory(file);
             TempFolder::write(file / "inside", "kept too");
         },
         "is not a regular file"},
    };
}

class PreferencesFileDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    // The body runs after the members below are initialised, so open() can use the folder and the
    // paths.
    PreferencesFileDamageTest() {
        // An earlier run: the backup holds NAME "second" and COUNT 1, the main file COUNT 2.
        const auto store = open();
        // Each set writes the file at once and leaves the state before it as the backup. The
        // backup therefore trails by exactly the last call, and the order of these four decides
        // what it holds.
        store->setString("NAME", "first");
        store->setInt("COUNT", 1);
        store->setString("NAME", "second");
        store->setInt("COUNT", 2);
        goodText = TempFolder::read(file);
        goodBackup = TempFolder::read(backup);
    }

    // Opens a new store on the same file, as a restart would. Reports add up in `problems` across
    // stores, so a test clears it before it expects a quiet start. The callback holds `this`, so a
    // store must not outlive the fixture.
    std::unique_ptr<FileKeyValueStore> open() {
        return std::make_unique<FileKeyValueStore>(
            data, FILE_NAME, [this](const std::string& problem) { problems.push_back(problem); });
    }

    // Declaration order matters: the data folder and the paths below are initialised from
    // `folder`.
    TempFolder folder;
    DiskDataFolder data{folder.path()};
    fs::path file = folder / FILE_NAME;
    fs::path backup = folder / (std::string(FILE_NAME) + ".bak");
    fs::path damaged = folder / (std::string(FILE_NAME) + ".damaged");
    std::string goodText;
    std::string goodBackup;
    std::vector<std::string> problems;
};

TEST_P(PreferencesFileDamageTest, KeepsWhatItCanReportsAndSetsTheFileAside) {
    const DamageCase& damage = GetParam();
    damage.make(file, goodText);
    // symlink_status looks at the link itself, so the link to /dev/zero counts as a link and not
    // as a device. The bytes are read for regular files alone, because reading the fifo could
    // block and reading the device would not end.
    const fs::file_type damageType = fs::symlink_status(file).type();
    const std::string damageBytes =
        damageType == fs::file_type::regular ? TempFolder::read(file) : std::string();

    const auto store = open();
    ASSERT_EQ(problems.size(), 1U) << "one report for the file";
    EXPECT_THAT(problems[0],
                AllOf(HasSubstr("Preferences file " + file.string()), HasSubstr(damage.reported),
                      HasSubstr("aside as " + damaged.string())));
    // Holds for the largest inputs too, so the report cannot carry the file's content along.
    EXPECT_LT(problems[0].size(), 2000U) << "the report quotes no more than a short piece";
    if (damage.kept == Kept::BACKUP) {
        EXPECT_THAT(problems[0], HasSubstr("read the backup " + backup.string()));
        EXPECT_EQ(store->getString("NAME", ""), "second");
        EXPECT_EQ(store->getInt("COUNT", 0), 1);
    } else {
        EXPECT_EQ(store->getString("NAME", ""), "kept");
        EXPECT_EQ(store->getInt("COUNT", 0), 7);
        EXPECT_FALSE(store->hasKey("N"));
    }

    // What stood under the name is kept as it was, beside the file.
    EXPECT_EQ(fs::symlink_status(damaged).type(), damageType);
    // The fifo and the link have no content to compare; for them the type checked above is enough.
    if (damageType == fs::file_type::regular) {
        EXPECT_EQ(TempFolder::read(damaged), damageBytes);
    } else if (damageType == fs::file_type::directory) {
        EXPECT_EQ(TempFolder::read(damaged / "inside"), "kept too");
    }
    // An ordinary set would replace the backup, but the write that repairs the main file has to
    // leave it byte for byte.
    EXPECT_EQ(TempFolder::read(backup), goodBackup) << "the good backup is not replaced";

    // The main file was written again from what was kept: the next start reads it quietly.
    problems.clear();
    const auto reopened = open();
    EXPECT_THAT(problems, IsEmpty());
    // The two defaults differ on purpose: if a key were missing from both stores, "" would meet
    // "?" and the check would fail. The integers below use 0 and -1 in the same way.
    EXPECT_EQ(reopened->getString("NAME", ""), store->getString("NAME", "?"));
    EXPECT_EQ(reopened->getInt("COUNT", 0), store->getInt("COUNT", -1));
}

// The last argument names each test after its case in place of a running index.
INSTANTIATE_TEST_SUITE_P(Hostile, PreferencesFileDamageTest, ::testing::ValuesIn(damageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& param) {
                             return param.param.name;
                         });

// --- Bad values of single keys --------------------------------------------------------------

struct BadValueCase {
    // Used as the test's name, so letters and digits only.
    std::string name;
    // The entry of key "N" as the file holds it.
    std::string entry;
    // A piece of the report, not the whole of it.
    std::string described;
};

void PrintTo(const BadValueCase& bad, std::ostream* out) {
    *out << bad.name;
}

// Keeps its files in memory, so what the store wrote can be read through data.file(), which gives
// null for a file that isn't there.
class BadValueTest : public ::testing::TestWithParam<BadValueCase> {
protected:
    MemoryDataFolder data;
    std::vector<std::string> problems;
};

// Every other key stays; the report names the bad key and quotes at most a short piece of
// its value, never walking a nested one.
TEST_P(BadValueTest, DropsOnlyTheBadKeyAndDescribesItShortly) {
    // The entry is spliced in unquoted, so a case must supply a complete JSON value with its
    // brackets balanced.
    data.addFile(FILE_NAME, R"({"format": 1, "values": {"GOOD": {"text": "stays"}, "N": )" +
                                GetParam().entry + "}}");
    const FileKeyValueStore store(
        data, FILE_NAME, [this](const std::string& problem) { problems.push_back(problem); });
    EXPECT_EQ(store.getString("GOOD", ""), "stays");
    EXPECT_FALSE(store.hasKey("N"));
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], HasSubstr(GetParam().described));
    // The two long cases hold 100,000 characters, so this fails if the report quotes such a value
    // in full.
    EXPECT_LT(problems[0].size(), 600U) << problems[0];
    ASSERT_NE(data.file("local_prefs.json.damaged"), nullptr);
    // The file set aside is the whole original, good key included, while the main file written
    // again holds what was kept and no trace of "N".
    EXPECT_THAT(*data.file("local_prefs.json.damaged"), HasSubstr("\"GOOD\""));
    ASSERT_NE(data.file(FILE_NAME), nullptr);
    EXPECT_THAT(*data.file(FILE_NAME), AllOf(HasSubstr("stays"), Not(HasSubstr("\"N\""))));
}

// An entry must be an object with one member whose name is a known kind, which is why two valid
// kinds together are refused. The twelve arrays sit inside two objects, 14 levels in all and under
// the bound of 16, so the file is read and the fault stays with the one key. It is described by
// its outermost array, which has 1 item.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValueCase{"IntTooLarge", R"({"int": "99999999999"})",
                     R"(key "N" holds the integer "99999999999", which is not a decimal 32-bit)"},
        BadValueCase{"IntWithLetters", R"({"int": "12abc"})", R"(the integer "12abc")"},
        BadValueCase{"FloatInTheRuForm", R"({"float": "0,3"})", R"(the float "0,3", which is)"},
        BadValueCase{"UnknownKind", R"({"blob": "x"})", R"(the unknown kind "blob")"},
        BadValueCase{"BareNumber", "5", R"(key "N" holds 5, not one of)"},
        BadValueCase{"TwoKinds", R"({"text": "a", "int": "1"})",
                     R"(key "N" holds an object of 2 members, not one of)"},
        BadValueCase{"NestedWithinTheBound", std::string(12, '[') + std::string(12, ']'),
                     R"(key "N" holds an array of 1 item)"},
        BadValueCase{"LongInteger", R"({"int": ")" + std::string(100'000, '9') + "\"}",
                     R"(key "N" holds the integer "999999999)"},
        BadValueCase{"LongKind", "{\"" + std::string(100'000, 'k') + R"(": "1"})",
                     R"(the unknown kind "kkkkk)"}),
    [](const ::testing::TestParamInfo<BadValueCase>& param) { return param.param.name; });

// Fifty bad keys must not make fifty reports or one endless report: three are named, and the other
// 47 are counted.
TEST(BadKeysTest, ManyBadKeysMakeOneReportThatNamesTheFirstFew) {
    MemoryDataFolder data;
    std::string text = R"({"format": 1, "values": {"GOOD": {"int": "1"})";
    for (int i = 0; i < 50; ++i) {
        // The comma leads each entry because "GOOD" already stands before the first one.
        text += ",\"BAD" + std::to_string(i) + "\": 5";
    }
    data.addFile(FILE_NAME, text + "}}");
    std::vector<std::string> problems;
    const FileKeyValueStore store(
        data, FILE_NAME, [&problems](const std::string& problem) { problems.push_back(problem); });
    EXPECT_EQ(store.getInt("GOOD", 0), 1);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], AllOf(HasSubstr("50 keys with a bad value, dropped (1 key kept)"),
                                   HasSubstr(R"(key "BAD0")"), HasSubstr("and 47 more")));
}

// --- Setting aside ---------------------------------------------------------------------------

class SetAsideTest : public ::testing::Test {
protected:
    // Opens a store on the files now in `data`; its reports are added to those of earlier stores
    // in the same test.
    std::unique_ptr<FileKeyValueStore> open() {
        return std::make_unique<FileKeyValueStore>(
            data, FILE_NAME, [this](const std::string& problem) { problems.push_back(problem); });
    }

    // The path given here is what the reports put before the file names.
    MemoryDataFolder data{"/data"};
    std::vector<std::string> problems;
};

TEST_F(SetAsideTest, AnEarlierDamagedCopyIsNeverReplaced) {
    data.addFile(FILE_NAME, "first damage");
    (void)open();
    // Puts new damage under the main name while the first copy still holds ".damaged", so the
    // second copy has to take the next free name, ".damaged.2".
    data.addFile(FILE_NAME, "second damage");
    (void)open();
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_THAT(problems[1], HasSubstr("aside as /data/local_prefs.json.damaged.2"));
    EXPECT_EQ(*data.file("local_prefs.json.damaged"), "first damage");
    EXPECT_EQ(*data.file("local_prefs.json.damaged.2"), "second damage");
}

// A full or locked disk: the damaged file cannot be moved, so it is not written over either;
// the values live in memory until the folder takes writes again.
TEST_F(SetAsideTest, ADamagedFileThatCannotBeMovedBlocksWritesUntilItCan) {
    data.addFile("local_prefs.json.bak", R"({"format": 1, "values": {"A": {"int": "1"}}})");
    data.addFile(FILE_NAME, "damaged");
    // Set before opening, so that the attempt to move the damaged file aside fails while its
    // backup can still be read.
    data.setReadOnly(true);
    const auto store = open();
    EXPECT_EQ(store->getInt("A", 0), 1);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0],
                AllOf(HasSubstr("could not set /data/local_prefs.json aside"),
                      HasSubstr("read-only"), HasSubstr("nothing is written until it can be")));

    // The set stores the value in memory before it tries to write, so the exception reports a
    // failed write and not a lost value.
    try {
        store->setInt("B", 2);
        FAIL() << "a write went ahead over the damaged file";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(),
                    AllOf(HasSubstr("Can't write /data/local_prefs.json"),
                          HasSubstr("could not be set aside and is not written over")));
    }
    EXPECT_EQ(*data.file(FILE_NAME), "damaged");
    EXPECT_EQ(store->getInt("B", 0), 2) << "the value stays in memory";

    data.setReadOnly(false);
    problems.clear();
    // A set first tries again to move the damaged file aside and then writes all values held in
    // memory. That is how "B", whose own write failed, and "A", read from the backup, reach the
    // file along with "C".
    store->setInt("C", 3);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], HasSubstr("set the damaged /data/local_prefs.json aside as "
                                       "/data/local_prefs.json.damaged"));
    EXPECT_EQ(*data.file("local_prefs.json.damaged"), "damaged");
    problems.clear();
    const auto reopened = open();
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_EQ(reopened->getInt("A", 0), 1);
    EXPECT_EQ(reopened->getInt("B", 0), 2);
    EXPECT_EQ(reopened->getInt("C", 0), 3);
}

// One report covers the whole repair: the main file is missing, the backup was read, "B" was
// dropped, the backup was set aside under its own name, and the good values were written as the
// main file.
TEST_F(SetAsideTest, ABackupWithABadKeyIsReadSetAsideAndWrittenAsTheMainFile) {
    data.addFile("local_prefs.json.bak",
                 R"({"format": 1, "values": {"A": {"int": "1"}, "B": {"int": "x"}}})");
    const auto store = open();
    EXPECT_EQ(store->getInt("A", 0), 1);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], AllOf(HasSubstr("/data/local_prefs.json is missing; read the backup"),
                                   HasSubstr(R"(key "B" holds the integer "x")"),
                                   HasSubstr("aside as /data/local_prefs.json.bak.damaged"),
                                   HasSubstr("wrote /data/local_prefs.json again")));
    problems.clear();
    // The temporary store must find "A" in the main file, and the quiet start shows that nothing
    // was left to repair.
    EXPECT_EQ(open()->getInt("A", 0), 1);
    EXPECT_THAT(problems, IsEmpty());
}

}  // namespace
}  // namespace inkvale::test
