/*
 * Checks that the record of owned purchases and used promo codes survives restarts, failed writes
 * and damaged files. A typical test puts a main file, a backup or both in a temporary folder,
 * calls load(), tries a change, and then reads the folder or opens a second ledger over it to see
 * what the next run would find. load() has to come before any change, because a ledger that has
 * not read its file refuses to write. The damaged files are a table of cases run twice, once with
 * a good backup beside them and once without. Where a write must fail on demand, FailingDataFolder
 * takes the place of the disk folder.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FailingDataFolder.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/DiskDataFolder.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/purchases/StoreLedger.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

// Both names are built from the ledger's and the data folder's own definitions, so the tests
// follow a change of file name or suffix.
const std::string BACKUP = DataFolder::backupPath(StoreLedger::FILE_NAME);
const std::string SET_ASIDE =
    std::string(StoreLedger::FILE_NAME) + std::string(StoreLedger::SET_ASIDE_SUFFIX);
// What the backup holds in the tests that have one: a purchase owed and a code used.
constexpr std::string_view GOOD_BACKUP = R"({"owned": ["money3"], "redeemed": ["code_award_1"]})";

// The ledger over a real folder on disk, so pipes, links and folders are the system's own;
// the log recorded.
class StoreLedgerTest : public ::testing::Test {
protected:
    [[nodiscard]] std::filesystem::path path(std::string_view name) const {
        return data.root() / std::string(name);
    }
    [[nodiscard]] std::filesystem::path file() const { return path(StoreLedger::FILE_NAME); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the ledger looks. Binary mode keeps them as given.
    void write(std::string_view name, std::string_view text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file; tests that
    // care about the difference check for existence or use snapshot().
    [[nodiscard]] std::string read(std::string_view name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What is under the name, without opening it: its kind, size and (when small) bytes.
    [[nodiscard]] std::string snapshot(std::string_view name) const {
        // symlink_status reports the link itself and does not follow it, so a link to /dev/zero
        // shows up as a link. A pipe is not opened either, which would block with no writer at the
        // other end.
        std::error_code error;
        const auto status = std::filesystem::symlink_status(path(name), error);
        std::ostringstream text;
        text << static_cast<int>(status.type());
        // Only a regular file gets a size and bytes: one holding "{}" gives its type number
        // followed by " 2 {}". For a pipe, a link or a folder the text is the type number alone.
        if (status.type() == std::filesystem::file_type::regular) {
            const auto size = std::filesystem::file_size(path(name));
            text << " " << size;
            // A file of 1 MiB or more is compared by size alone, which keeps the 50 MiB case from
            // being read into memory.
            if (size < 1024U * 1024U) {
                text << " " << read(name);
            }
        }
        return text.str();
    }
    // Joins the recorded error lines that contain the given text. An empty result means no error
    // mentioned it.
    [[nodiscard]] std::string errorsNaming(const std::string& shown) const {
        std::string found;
        for (const std::string& line : log.errorLines()) {
            if (line.find(shown) != std::string::npos) {
                found += line + "\n";
            }
        }
        return found;
    }

    // Members are built in this order and destroyed in reverse: the log exists before the binding
    // that points to it, and the temporary folder before the DiskDataFolder opened on its root.
    Process process;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TempContentFolder data;
    DiskDataFolder folder{data.root()};
};

// No main file and no backup is the normal first run, so the ledger opens empty with no logged
// error and no refusal. Tests further down show that a missing file with a backup is treated
// differently.
TEST_F(StoreLedgerTest, AMissingFileIsAnEmptyLedger) {
    StoreLedger ledger(folder);
    ledger.load();
    EXPECT_TRUE(ledger.owned().empty());
    EXPECT_FALSE(ledger.wasRedeemed("code_award_1"));
    EXPECT_TRUE(ledger.refusal().empty());
    EXPECT_TRUE(log.errorLines().empty());
}

// What one run owes the player is there for the next run, in purchase order; a product
// bought twice is owned twice and handed over one at a time. The file keeps its format.
TEST_F(StoreLedgerTest, OwnedPurchasesAndUsedCodesSurviveARestart) {
    {
        // The inner scope ends the first ledger before the file is read, as a restart would.
        // redeem() adds the code to both lists, and removeOwned() takes the earliest match:
        // money2, money4, money2, code_award_1 becomes money4, money2, code_award_1.
        StoreLedger ledger(folder);
        ledger.load();
        ledger.addOwned("money2");
        ledger.addOwned("money4");
        ledger.addOwned("money2");
        ledger.redeem("code_award_1");
        EXPECT_TRUE(ledger.removeOwned("money2"));
    }
    // The exact text is compared, including indentation and the final newline, so any change to
    // how the file is laid out shows up here.
    EXPECT_EQ(read(StoreLedger::FILE_NAME),
              "{\n  \"owned\": [\n    \"money4\",\n    \"money2\",\n    \"code_award_1\"\n  ],\n"
              "  \"redeemed\": [\n    \"code_award_1\"\n  ]\n}\n");
    StoreLedger later(folder);
    later.load();
    EXPECT_EQ(later.owned(), (std::vector<std::string>{"money4", "money2", "code_award_1"}));
    EXPECT_TRUE(later.wasRedeemed("code_award_1"));
    EXPECT_FALSE(later.wasRedeemed("code_award_2"));
    // One money2 is left after the restart, so the first removal succeeds and the second reports
    // false without throwing.
    EXPECT_TRUE(later.removeOwned("money2"));
    EXPECT_FALSE(later.removeOwned("money2"));
    EXPECT_FALSE(later.owns("money2"));
}

TEST_F(StoreLedgerTest, NothingIsWrittenBeforeTheFileWasRead) {
    // load() is left out on purpose. A write from this state would replace an unread file with a
    // list holding only money1.
    StoreLedger ledger(folder);
    EXPECT_THROW(ledger.addOwned("money1"), GameError);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(StoreLedgerTest, BothCopiesBrokenFailsNamingTheFilesAndTheProblems) {
    // Each copy is broken in its own way, so the message can be checked for both paths, each with
    // its own problem.
    write(StoreLedger::FILE_NAME, R"({"owned": "money1", "redeemed": []})");
    write(BACKUP, "[]");
    StoreLedger ledger(folder);
    try {
        ledger.load();
        FAIL() << "a broken ledger was read";
    } catch (const GameError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file().string() + ": 'owned' is not an array"), std::string::npos)
            << message;
        EXPECT_NE(message.find(path(BACKUP).string() + ": not a JSON object"), std::string::npos)
            << message;
    }
    EXPECT_TRUE(ledger.owned().empty());
}

// A change that cannot be written is undone, so what the ledger says is what the file holds;
// a purchase and its code's use go into one write, so neither is kept without the other.
TEST_F(StoreLedgerTest, AChangeThatCannotBeWrittenIsUndone) {
    FailingDataFolder failing;
    // The starting file is put in place before writes are made to fail, so load() succeeds and
    // only the changes meet the error.
    failing.folder().addFile(StoreLedger::FILE_NAME, R"({"owned": ["money1"], "redeemed": []})");
    StoreLedger ledger(failing);
    ledger.load();
    failing.failWrites(FailingDataFolder::noSpace());
    EXPECT_THROW(ledger.addOwned("money2"), GameError);
    EXPECT_THROW(ledger.removeOwned("money1"), GameError);
    EXPECT_THROW(ledger.redeem("code_award_2"), GameError);
    // Each kind of change has to roll back by itself: money2 is not added, money1 is not lost, and
    // code_award_2 appears neither among the owned products nor as used.
    EXPECT_EQ(ledger.owned(), std::vector<std::string>{"money1"});
    EXPECT_FALSE(ledger.wasRedeemed("code_award_2"));
    EXPECT_TRUE(failing.writes().empty());
}

// --- Damaged and hostile files ----------------------------------------------------------

// What a file in the ledger's place does. A file whose bytes were read but hold no ledger is
// copied aside before the ledger writes over it; one that could not be read stays as it is
// and nothing is written. Either way the last good copy (the backup) is what the store
// keeps, and without one the ledger does not open rather than start empty: an empty ledger
// would take used promo codes again.
struct LedgerFileCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    // Puts the damaged file in place.
    std::function<void(const std::filesystem::path& file)> make;
    // A part of the log line and of the error that name the file.
    const char* problem;
    // True when the bytes could be read but hold no ledger; false when the file is refused for its
    // size or kind. It chooses which half of the backup test runs.
    bool setAside;
};

// GoogleTest finds this function through the argument's namespace and prints the case's name where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const LedgerFileCase& c, std::ostream* out) {
    *out << c.name;
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The text is moved into the returned function, which owns it. The cases are built when the suite
// is registered and run much later, so a reference to the parameter would dangle.
std::function<void(const std::filesystem::path&)> withText(std::string text) {
    return [text = std::move(text)](const std::filesystem::path& file) { writeBytes(file, text); };
}

// A valid ledger, used only as the text to cut short. The cut positions in the table count
// characters of this string, so editing it moves them.
std::string good() {
    return R"({"owned": ["money2", "money4"], "redeemed": ["code_award_2"]})";
}

// Keeps the first 'at' characters, like a write that stopped midway. cutAt(1) is the opening brace
// alone, cutAt(15) ends inside the first product as {"owned": ["mon, and cutAt(30) ends just after
// the first list's closing bracket.
std::string cutAt(std::size_t at) {
    return good().substr(0, at);
}

// Every byte value twice, 512 bytes in all. The text begins with a zero byte, which std::string
// carries by length, so nothing is cut off when it is written.
std::string binary() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    return bytes + bytes;
}

// The text is 200027 bytes, below the 262144-byte limit the table expects for file size, so it is
// the nesting check that has to refuse it. A recursive reader without such a check could run out
// of stack here.
std::string nestedDeep() {
    return R"({"owned": )" + std::string(100000, '[') + std::string(100000, ']') +
           R"(, "redeemed": []})";
}

// Both required lists are present and valid, so only the number of keys is wrong. With 20000 extra
// keys the text is 208919 bytes, again below the size limit, and the key check is what must
// answer.
std::string manyKeys() {
    std::string text = R"({"owned": [], "redeemed": [])";
    for (int i = 0; i < 20000; ++i) {
        text += ",\"k" + std::to_string(i) + "\":0";
    }
    return text + "}";
}

// Valid JSON with a single member holding 2000 names. The error has to describe it briefly, as an
// object of 1 member, and not print it all.
std::string objectWithoutMembers() {
    std::string text = R"({"purchases": [)";
    for (int i = 0; i < 2000; ++i) {
        text += std::string(i == 0 ? "" : ",") + "\"money" + std::to_string(i) + "\"";
    }
    return text + "]}";
}

class StoreLedgerFileTest : public StoreLedgerTest,
                            public ::testing::WithParamInterface<LedgerFileCase> {};

TEST_P(StoreLedgerFileTest, TheBackupIsKeptAndTheDamagedFileNeverWrittenOver) {
    const LedgerFileCase& c = GetParam();
    write(BACKUP, GOOD_BACKUP);
    // The damage is made before the snapshot is taken and before the ledger exists, so 'before' is
    // the state that has to be preserved.
    c.make(file());
    const std::string before = snapshot(StoreLedger::FILE_NAME);

    StoreLedger ledger(folder);
    ledger.load();
    // The backup holds money3 and no damaged case mentions it, so finding it here shows that the
    // ledger came from the backup.
    EXPECT_EQ(ledger.owned(), std::vector<std::string>{"money3"});
    EXPECT_TRUE(ledger.wasRedeemed("code_award_1")) << "a used code stays used";
    const std::string logged = errorsNaming(file().string());
    EXPECT_NE(logged.find(c.problem), std::string::npos) << logged;
    EXPECT_NE(logged.find(path(BACKUP).string()), std::string::npos) << logged;
    EXPECT_LT(logged.size(), 1000U) << "the bad value is quoted short";

    if (c.setAside) {
        // The first change is what makes the ledger write, so the copy set aside is looked for
        // only after it.
        ledger.addOwned("money1");
        EXPECT_EQ(snapshot(SET_ASIDE), before) << "the damaged bytes are kept aside";
        // If the damaged main file were turned into the backup by this write, the only good copy
        // would be gone.
        EXPECT_EQ(read(BACKUP), GOOD_BACKUP) << "the last good copy stays the backup";
        StoreLedger later(folder);
        later.load();
        // The new main file joins what the backup held with the change just made: money3 first,
        // then money1.
        EXPECT_EQ(later.owned(), (std::vector<std::string>{"money3", "money1"}));
        EXPECT_TRUE(later.wasRedeemed("code_award_1"));
    } else {
        try {
            ledger.addOwned("money1");
            FAIL() << "wrote over a file it could not read";
        } catch (const GameError& error) {
            EXPECT_NE(std::string(error.what()).find("does not write over " + file().string()),
                      std::string::npos)
                << error.what();
        }
        // A refusal is kept for a file that could not be read. The ledger still answers from the
        // backup, but the failed purchase is not in its list.
        EXPECT_FALSE(ledger.refusal().empty());
        EXPECT_EQ(snapshot(StoreLedger::FILE_NAME), before);
        EXPECT_EQ(read(BACKUP), GOOD_BACKUP);
        EXPECT_FALSE(std::filesystem::exists(path(SET_ASIDE)));
        EXPECT_EQ(ledger.owned(), std::vector<std::string>{"money3"});
    }
}

TEST_P(StoreLedgerFileTest, WithoutABackupTheLedgerDoesNotOpenAndWritesNothing) {
    const LedgerFileCase& c = GetParam();
    // No backup is written this time, so load() has nothing to fall back on and must throw.
    c.make(file());
    const std::string before = snapshot(StoreLedger::FILE_NAME);

    StoreLedger ledger(folder);
    try {
        ledger.load();
        FAIL() << "a damaged ledger was taken as a store";
    } catch (const GameError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file().string() + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        EXPECT_LT(message.size(), 1000U) << message;
    }
    EXPECT_TRUE(ledger.owned().empty());
    // A failed load() leaves the ledger closed to changes, just as if it had not been called.
    // Accepting the code here would allow one that the damaged file may list as used.
    EXPECT_THROW(ledger.redeem("code_award_1"), GameError);
    EXPECT_EQ(snapshot(StoreLedger::FILE_NAME), before);
    // The listing holds the damaged file and nothing else: no backup, no copy set aside and no
    // leftover from a started write.
    EXPECT_EQ(folder.listFolder(""), std::vector<std::string>{std::string(StoreLedger::FILE_NAME)});
}

// The rows run from cut and unreadable text, through JSON of the wrong shape, to files that must
// be refused by size or kind before their content is read. 'problem' is matched as a part of the
// message, so it needs only the words that tell one fault from another.
INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, StoreLedgerFileTest,
    ::testing::Values(
        LedgerFileCase{"Empty", withText(""), "not JSON", true},
        LedgerFileCase{"CutInTheFirstBrace", withText(cutAt(1)), "not JSON", true},
        LedgerFileCase{"CutInAName", withText(cutAt(15)), "not JSON", true},
        LedgerFileCase{"CutAfterAList", withText(cutAt(30)), "not JSON", true},
        LedgerFileCase{"CutBeforeTheLastBrace", withText(cutAt(good().size() - 1)), "not JSON",
                       true},
        LedgerFileCase{"Binary", withText(binary()), "not JSON", true},
        LedgerFileCase{"Nested100000Deep", withText(nestedDeep()), "nested deeper than 8", true},
        LedgerFileCase{"ManyKeys", withText(manyKeys()), "more than 64 keys", true},
        LedgerFileCase{"OwnedNotAList", withText(R"({"owned": "money1", "redeemed": []})"),
                       "'owned' is not an array but \"money1\"", true},
        LedgerFileCase{"ANumberForAProduct", withText(R"({"owned": [1], "redeemed": []})"),
                       "'owned' holds 1, not a product id", true},
        LedgerFileCase{"AnEmptyName", withText(R"({"owned": [""], "redeemed": []})"),
                       "'owned' holds \"\", not a product id", true},
        LedgerFileCase{"AnObjectForACode",
                       withText(R"({"owned": [], "redeemed": [{"code": "code_award_2"}]})"),
                       "'redeemed' holds an object of 1 member, not a product id", true},
        LedgerFileCase{
            "ALongBadValue",
            withText(R"({"owned": [], "redeemed": ")" + std::string(100000, 'x') + "\"}"),
            "'redeemed' is not an array but \"xxxx", true},
        LedgerFileCase{"AnArray", withText("[]"), "not a JSON object but an array of 0 items",
                       true},
        LedgerFileCase{"AnEmptyObject", withText("{}"), "it has no 'owned' member", true},
        LedgerFileCase{"NoUsedCodes", withText(R"({"owned": []})"), "it has no 'redeemed' member",
                       true},
        LedgerFileCase{"ALargeObjectWithoutMembers", withText(objectWithoutMembers()),
                       "it has no 'owned' member (an object of 1 member)", true},
        LedgerFileCase{"FiftyMegabytes",
                       [](const std::filesystem::path& file) {
                           // One byte is written and the file is then stretched to 52428800 bytes,
                           // the rest reading as zeros. That is far above the limit without
                           // building a 50 MiB string.
                           writeBytes(file, "{");
                           std::filesystem::resize_file(file, std::uintmax_t{50} * 1024U * 1024U);
                       },
                       "is larger than 262144 bytes", false},
        LedgerFileCase{
            "AFifo",
            [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
            "is not a regular file", false},
        LedgerFileCase{"ALinkToDevZero",
                       [](const std::filesystem::path& file) {
                           // Reading /dev/zero never reaches an end, so a ledger that followed the
                           // link and read until end of file would hang or exhaust memory.
                           std::filesystem::create_symlink("/dev/zero", file);
                       },
                       "is not a regular file", false},
        LedgerFileCase{"AFolder",
                       [](const std::filesystem::path& file) {
                           // With a file inside, the folder is not empty, so it cannot be removed
                           // or replaced as an empty one could.
                           std::filesystem::create_directory(file);
                           writeBytes(file / "inside", "kept");
                       },
                       "is not a regular file", false}),
    [](const ::testing::TestParamInfo<LedgerFileCase>& param) { return param.param.name; });

// A second damage after the first was set aside does not take the first one's place.
TEST_F(StoreLedgerTest, EachDamagedFileIsSetAsideUnderAFreeName) {
    write(BACKUP, GOOD_BACKUP);
    // The usual set-aside name is already taken, and "second" is not JSON. The ledger must pick
    // the next name, ending in "-2", and leave the earlier bytes alone.
    write(SET_ASIDE, "first");
    write(StoreLedger::FILE_NAME, "second");
    StoreLedger ledger(folder);
    ledger.load();
    ledger.addOwned("money1");
    EXPECT_EQ(read(SET_ASIDE), "first");
    EXPECT_EQ(read(SET_ASIDE + "-2"), "second");
}

// A missing main file with its backup in place is read from the backup and says so.
TEST_F(StoreLedgerTest, AMissingFileWithABackupIsReadFromTheBackup) {
    write(BACKUP, GOOD_BACKUP);
    StoreLedger ledger(folder);
    ledger.load();
    EXPECT_EQ(ledger.owned(), std::vector<std::string>{"money3"});
    EXPECT_NE(errorsNaming(file().string()).find("is missing; read its backup"), std::string::npos)
        << errorsNaming(file().string());
    // This writes a new main file. The backup still lists money3, so the empty list in the next
    // run shows that a readable main file wins over the backup, and money3 is not handed out
    // again.
    ledger.removeOwned("money3");
    EXPECT_EQ(read(BACKUP), GOOD_BACKUP);
    StoreLedger later(folder);
    later.load();
    EXPECT_TRUE(later.owned().empty());
    EXPECT_TRUE(later.wasRedeemed("code_award_1"));
}

// Setting the damaged file aside is itself a write: when it fails, so does the change, and
// the damaged file is neither lost nor written over.
TEST_F(StoreLedgerTest, ADamagedFileThatCannotBeSetAsideIsNotWrittenOver) {
    FailingDataFolder failing;
    failing.folder().addFile(BACKUP, std::string(GOOD_BACKUP));
    // "{}" parses but has no 'owned' member, so it counts as damaged and load() takes the backup.
    failing.folder().addFile(StoreLedger::FILE_NAME, "{}");
    StoreLedger ledger(failing);
    ledger.load();
    failing.failWrites(FailingDataFolder::noSpace());
    EXPECT_THROW(ledger.addOwned("money1"), GameError);
    EXPECT_EQ(*failing.folder().file(StoreLedger::FILE_NAME), "{}");
    failing.failWrites("");
    // The failed attempt must not leave the ledger stuck or make it forget that the main file is
    // damaged: the same change now goes through, and "{}" is copied aside first.
    ledger.addOwned("money1");
    ASSERT_NE(failing.folder().file(SET_ASIDE), nullptr);
    EXPECT_EQ(*failing.folder().file(SET_ASIDE), "{}");
    EXPECT_EQ(*failing.folder().file(BACKUP), GOOD_BACKUP);
}

}  // namespace
}  // namespace inkvale::test
