/*
 * Exercises LocalCloudService from sign-in to deletion, with several services standing for several
 * devices over one temporary cloud folder. Each Device records its sign-in events, and the
 * fixture's helpers turn the callback calls into plain return values by running the frame that
 * answers them. All devices share one game, so a frame advances each of them and they show their
 * sheets over the same scene. Saved games need a signed-in account first, then an opened handle,
 * then reads and writes through it. Where the outcome lies on disk, the tests look at the folder
 * itself.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloudContent.h"
#include "HeadlessGame.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Binding.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/cloud/CloudAccounts.h"
#include "platform/cloud/CloudBehaviours.h"
#include "platform/cloud/CloudSignInSheet.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

using SavedGame = CloudSaveService::SavedGame;

constexpr const char* SAVE_NAME = "IV_SAVE_DATA";
constexpr const char* SHEET = "CanvasGame/SignInSheet";

// One install of the game: a local cloud service over the shared folder with what its
// callbacks gave, in order.
struct Device {
    // The callbacks keep this Device's address, so it must not be moved or copied; the fixture
    // hands it out in a unique_ptr.
    Device(HeadlessGame& game, const std::filesystem::path& folder)
        : cloud(game.host().loop(), game.host().scenes(), folder) {
        cloud.signedIn.add([this] { events.emplace_back("signedIn"); });
        cloud.signInFailed.add([this] { events.emplace_back("signInFailed"); });
    }

    LocalCloudService cloud;
    std::vector<std::string> events;
};

// The local cloud on the headless engine with the shipped sheet and the real fonts, over a
// stand-in game screen; its folder is a temporary one that devices share.
class LocalCloudServiceTest : public ::testing::Test {
protected:
    // Content is declared before the game because the game is constructed from its folder.
    LocalCloudServiceTest() : game(content.root()) {
        registerCloudBehaviours(game.host().behaviours());
        game.host().useFontMetrics(metrics);
        game.load("CloudGame");
    }

    // Every call makes a fresh service, so two calls with one folder give two installs that share
    // only what is on disk.
    std::unique_ptr<Device> device(const std::filesystem::path& folder) {
        return std::make_unique<Device>(game, folder);
    }
    std::unique_ptr<Device> device() { return device(cloudFolder.root()); }

    // Signs in through the sheet as a player would: the name typed, "Войти" tapped.
    void signIn(Device& d, const std::string& name) {
        d.cloud.signIn();
        game.frames(1);
        game.type(name);
        game.tapText("Войти");
        game.frames(1);
        // A failed ASSERT leaves just this helper, not the calling test, which goes on to its next
        // line.
        ASSERT_TRUE(d.cloud.currentPlayer().has_value()) << "no sign-in as " << name;
        // Drops the sign-in's own event, so that a test sees only what happens afterwards.
        d.events.clear();
    }

    // Opens the saved game and runs the frame that answers; the error text goes to `error`.
    SavedGame open(Device& d, std::string_view name, std::string* error = nullptr) {
        SavedGame opened;
        bool answered = false;
        // The callback writes to this function's locals by reference, so its answer has to arrive
        // in the single frame run below.
        d.cloud.openSavedGame(name, [&](const SavedGame& game, const std::string& text) {
            opened = game;
            answered = true;
            if (error != nullptr) {
                *error = text;
            }
        });
        // Pins the rule that an answer never comes before the call has returned; callers may rely
        // on that order.
        EXPECT_FALSE(answered) << "answered inside the call";
        game.frames(1);
        EXPECT_TRUE(answered);
        return opened;
    }
    SavedGame open(Device& d) { return open(d, SAVE_NAME); }

    // "bytes" or "error: text".
    std::string read(Device& d, const SavedGame& saved) {
        // The optional keeps an answer of no bytes apart from no answer at all, which comes out as
        // "<no answer>".
        std::optional<std::string> seen;
        d.cloud.readSavedGameData(saved, [&](const std::string& bytes, const std::string& error) {
            seen = error.empty() ? bytes : "error: " + error;
        });
        EXPECT_FALSE(seen.has_value()) << "answered inside the call";
        game.frames(1);
        return seen.value_or("<no answer>");
    }
    std::string write(Device& d, const SavedGame& saved, std::string bytes) {
        // The result is the error text as the callback gave it, so a write that worked returns an
        // empty string.
        std::optional<std::string> seen;
        d.cloud.writeSavedGameData(saved, std::move(bytes),
                                   [&](const std::string& error) { seen = error; });
        EXPECT_FALSE(seen.has_value()) << "answered inside the call";
        game.frames(1);
        return seen.value_or("<no answer>");
    }

    // Looks the sheet up by its path in the loaded scenes, so it also reports a sheet that some
    // other device raised.
    [[nodiscard]] bool sheetShown() const { return game.host().find(SHEET) != nullptr; }

    CloudContent content;
    TempContentFolder cloudFolder;
    HeadlessGame game;
    TtfFontMetrics metrics;
    RecordingLogSink log;
    // Declared after the sink it binds, so the binding ends before the sink is destroyed. The
    // tests read logged errors from that sink.
    Binding<LogSink> logBinding{log};
};

TEST_F(LocalCloudServiceTest, SigningInAsksForTheNameInTheSheetAndKeepsTheAccount) {
    auto phone = device();
    phone->cloud.signIn();
    // No frame has run yet: the sheet is up as soon as signIn() returns.
    ASSERT_TRUE(sheetShown()) << game.dump();
    game.frames(1);
    EXPECT_TRUE(game.shows("SignInSheet/Sheet/Header/Title", "Вход в аккаунт"));
    EXPECT_TRUE(game.shows("SignInSheet/Sheet/NameLabel", "Имя аккаунта"));
    EXPECT_TRUE(game.shows("ButtonSignIn/Text", "Войти"));
    EXPECT_TRUE(game.shows("ButtonCancel/Text", "Отмена"));
    game.type("  Ольга ");
    EXPECT_TRUE(game.shows("SignInSheet/Sheet/NameField", "  Ольга "));
    game.tapText("Войти");
    EXPECT_FALSE(sheetShown());
    // The tap is followed by no explicit frame, although the event needs one, so tapText must
    // advance the loop itself.
    EXPECT_EQ(phone->events, std::vector<std::string>{"signedIn"});
    ASSERT_TRUE(phone->cloud.currentPlayer().has_value());
    EXPECT_EQ(phone->cloud.currentPlayer()->userName, "Ольга") << "shown without the spaces";
    EXPECT_TRUE(CloudAccounts::isPlayerId(phone->cloud.currentPlayer()->playerId));
    // A separate CloudAccounts over the same folder finds the same id, so the account lives on
    // disk and not just in the service.
    EXPECT_EQ(CloudAccounts(cloudFolder.root()).playerIdFor("Ольга"),
              phone->cloud.currentPlayer()->playerId);
    game.frames(5);
    EXPECT_EQ(phone->events.size(), 1U) << "exactly one event";
    phone->cloud.signOut();
    EXPECT_FALSE(phone->cloud.currentPlayer().has_value());
}

// A device remembers its account like a phone stays signed in: the next start (a new service
// over the same device store) signs that account in without the sheet; signing out forgets
// it, and an account the store names but the sheet would refuse is asked for again.
TEST_F(LocalCloudServiceTest, TheDeviceRemembersItsAccountUntilItSignsOut) {
    // Outlives both services below, as a device's store outlives a run of the game.
    MemoryKeyValueStore store;
    std::string playerId;
    {
        // This service is destroyed at the end of the block without signing out, which is why its
        // account stays remembered.
        auto first = device();
        first->cloud.rememberAccountIn(store);
        signIn(*first, "Ольга");
        playerId = first->cloud.currentPlayer()->playerId;
    }
    EXPECT_EQ(store.getString(LocalCloudService::REMEMBERED_ACCOUNT_KEY, ""), "Ольга");

    auto next = device();
    // The store has to be handed over before signIn(), which looks there before it shows the
    // sheet.
    next->cloud.rememberAccountIn(store);
    next->cloud.signIn();
    EXPECT_FALSE(sheetShown());
    // Skipping the sheet does not make the answer immediate; it still waits for the next frame.
    EXPECT_TRUE(next->events.empty()) << "answered inside the call";
    game.frames(1);
    EXPECT_EQ(next->events, std::vector<std::string>{"signedIn"});
    ASSERT_TRUE(next->cloud.currentPlayer().has_value());
    EXPECT_EQ(next->cloud.currentPlayer()->playerId, playerId);

    next->cloud.signOut();
    EXPECT_FALSE(store.hasKey(LocalCloudService::REMEMBERED_ACCOUNT_KEY));
    next->cloud.signIn();
    EXPECT_TRUE(sheetShown()) << "asked again after signing out";
    game.frames(1);
    // Closes the sheet, so the next signIn() starts afresh instead of joining a request that is
    // still open.
    game.tapText("Отмена");
    game.frames(1);

    store.setString(LocalCloudService::REMEMBERED_ACCOUNT_KEY, "");
    next->cloud.signIn();
    EXPECT_TRUE(sheetShown()) << "a name the sheet refuses is asked for again";
    // The refused name is dropped when signIn() is called, before the player has answered the
    // sheet.
    EXPECT_FALSE(store.hasKey(LocalCloudService::REMEMBERED_ACCOUNT_KEY));
}

// One way for a sign-in to fail: what is typed, then how the sheet is left. The name becomes part
// of the test's name, so it must hold only letters, digits or underscores.
struct RefusalCase {
    const char* name;
    const char* typed;  // null: nothing typed
    enum class Answer { TAP_SIGN_IN, TAP_CANCEL, BACK_KEY, SCENE_UNLOADED } answer;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class LocalCloudRefusalTest : public LocalCloudServiceTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LocalCloudRefusalTest, NobodySignsInAndNoAccountIsMade) {
    const RefusalCase& c = GetParam();
    auto phone = device();
    // Signed in before: a sign-in that fails leaves nobody signed in.
    signIn(*phone, "Пётр");
    // Asks again while an account is signed in: the sheet comes up once more, and its failure must
    // also end the earlier session.
    phone->cloud.signIn();
    game.frames(1);
    if (c.typed != nullptr) {
        game.type(c.typed);
    }
    switch (c.answer) {
        case RefusalCase::Answer::TAP_SIGN_IN:
            game.tapText("Войти");
            break;
        case RefusalCase::Answer::TAP_CANCEL:
            game.tapText("Отмена");
            break;
        case RefusalCase::Answer::BACK_KEY:
            EXPECT_TRUE(game.back());
            break;
        case RefusalCase::Answer::SCENE_UNLOADED:
            // Nobody answers the sheet here. It disappears with the scene, and the waiting sign-in
            // must still be told that it failed.
            game.host().scenes().unloadScene("CloudGame");
            break;
    }
    // More frames than the answer needs, so a second event for the same request would show up in
    // the comparison below.
    game.frames(3);
    EXPECT_EQ(phone->events, std::vector<std::string>{"signInFailed"});
    EXPECT_FALSE(phone->cloud.currentPlayer().has_value());
    EXPECT_FALSE(sheetShown());
    // An unreadable file becomes empty text, which the next check for the first account's name
    // then catches. Finding that name also shows that names are stored legibly, so the absence of
    // the other one means something.
    const std::string accounts =
        AtomicFileWriter::read(cloudFolder.root() / "accounts.json").value_or("");
    EXPECT_NE(accounts.find("Пётр"), std::string::npos) << accounts;
    EXPECT_EQ(accounts.find("Ольга"), std::string::npos) << accounts;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LocalCloudRefusalTest,
    ::testing::Values(RefusalCase{"NothingTyped", nullptr, RefusalCase::Answer::TAP_SIGN_IN},
                      RefusalCase{"OnlySpaces", "   \t ", RefusalCase::Answer::TAP_SIGN_IN},
                      RefusalCase{"Cancelled", "Ольга", RefusalCase::Answer::TAP_CANCEL},
                      RefusalCase{"BackKey", "Ольга", RefusalCase::Answer::BACK_KEY},
                      RefusalCase{"SceneGoneUnderTheSheet", "Ольга",
                                  RefusalCase::Answer::SCENE_UNLOADED}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(LocalCloudServiceTest, ASecondSignInWhileTheSheetIsUpGetsTheSameAnswer) {
    auto phone = device();
    phone->cloud.signIn();
    game.frames(1);
    // The second call joins the first instead of stacking another sheet; one confirmation then
    // gives one event per call, two in all.
    phone->cloud.signIn();
    game.frames(1);
    game.type("Ольга");
    ASSERT_NE(phone->cloud.openSheet(), nullptr);
    // Confirms directly rather than by a tap, because a tap would run the loop and hide the moment
    // before the events arrive.
    phone->cloud.openSheet()->confirm();
    EXPECT_TRUE(phone->events.empty()) << "the events come on the next frame, not in the answer";
    game.frames(1);
    EXPECT_EQ(phone->events, (std::vector<std::string>{"signedIn", "signedIn"}));
    EXPECT_FALSE(sheetShown());
}

TEST_F(LocalCloudServiceTest, WithoutASceneToShowTheSheetOverSignInFails) {
    game.host().scenes().unloadScene("CloudGame");
    // The service is made without any scene loaded; only signIn() needs one, and it reports the
    // lack on the next frame and in the log.
    auto phone = device();
    phone->cloud.signIn();
    EXPECT_TRUE(phone->events.empty());
    game.frames(1);
    EXPECT_EQ(phone->events, std::vector<std::string>{"signInFailed"});
    EXPECT_FALSE(log.errorLines().empty());
}

// A cloud folder that is not there (a shared drive not mounted, a mistyped --cloud-dir)
// fails the sign-in and every use, with the folder named, and is not made.
TEST_F(LocalCloudServiceTest, AMissingCloudFolderIsAnErrorNeverACrash) {
    // Only the path is formed; the folder itself is not created.
    const std::filesystem::path missing = cloudFolder.root() / "unmounted";
    auto phone = device(missing);
    phone->cloud.signIn();
    game.frames(1);
    // The sheet comes up even though the folder is missing. The failure appears once the name is
    // confirmed and the account has to be looked up.
    game.type("Ольга");
    game.tapText("Войти");
    game.frames(1);
    EXPECT_EQ(phone->events, std::vector<std::string>{"signInFailed"});
    // Must stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_NE(log.errorLines().back().find(missing.string()), std::string::npos)
        << log.errorLines().back();
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Signed in, then the folder goes: opening and reading say so instead of an empty
    // account, which the game would take as "no progress on the account".
    auto laptop = device();
    signIn(*laptop, "Ольга");
    const SavedGame saved = open(*laptop);
    ASSERT_TRUE(saved.isOpen);
    // The handle stays open in the service while its files vanish, so the checks below show that
    // the folder is looked at on each use.
    std::filesystem::remove_all(cloudFolder.root());
    // rfind with position 0 can match only at the very start, so this tests for the "error: "
    // prefix.
    EXPECT_EQ(read(*laptop, saved).rfind("error: ", 0), 0U);
    std::string error;
    EXPECT_FALSE(open(*laptop, SAVE_NAME, &error).isOpen);
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_NE(write(*laptop, saved, "x"), "");
}

// Two data folders of one user are two devices of one player.
TEST_F(LocalCloudServiceTest, TwoInstallsOverOneFolderAreTwoDevicesOfOnePlayer) {
    auto phone = device();
    auto laptop = device();
    signIn(*phone, "Ольга");
    signIn(*laptop, "Ольга");
    EXPECT_EQ(phone->cloud.currentPlayer()->playerId, laptop->cloud.currentPlayer()->playerId);

    const SavedGame onPhone = open(*phone);
    const SavedGame onLaptop = open(*laptop);
    EXPECT_EQ(read(*laptop, onLaptop), "") << "nothing was ever written";
    EXPECT_EQ(write(*phone, onPhone, "{\"save_version\":1}"), "");
    // The laptop's handle was opened before the phone wrote, yet it reads the phone's bytes: a
    // handle refers to the saved game and holds no copy.
    EXPECT_EQ(read(*laptop, onLaptop), "{\"save_version\":1}");
    EXPECT_EQ(write(*laptop, onLaptop, "{\"save_version\":2}"), "");
    EXPECT_EQ(read(*phone, onPhone), "{\"save_version\":2}") << "an open handle reads the latest";

    auto tablet = device();
    signIn(*tablet, "Пётр");
    EXPECT_NE(tablet->cloud.currentPlayer()->playerId, phone->cloud.currentPlayer()->playerId);
    EXPECT_EQ(read(*tablet, open(*tablet)), "") << "another account has its own saved games";
}

TEST_F(LocalCloudServiceTest, OfTwoHandlesWrittenInTurnTheLaterWriteWins) {
    auto phone = device();
    auto laptop = device();
    signIn(*phone, "Ольга");
    signIn(*laptop, "Ольга");
    const SavedGame first = open(*phone);
    const SavedGame second = open(*laptop);
    // The phone opens the same saved game twice and gets two handles with different ids, both
    // usable.
    const SavedGame third = open(*phone);
    EXPECT_NE(first.id, third.id);
    EXPECT_EQ(write(*phone, first, "old"), "");
    EXPECT_EQ(write(*laptop, second, "new"), "");
    EXPECT_EQ(read(*phone, third), "new");
    // This handle is older than the laptop's write, but it is not refused as stale; the order of
    // the writes alone decides.
    EXPECT_EQ(write(*phone, first, "newest"), "");
    EXPECT_EQ(read(*laptop, second), "newest");
}

// The bytes are kept exactly: the save is JSON, but a payload is the game's business.
TEST_F(LocalCloudServiceTest, PayloadsComeBackByteForByte) {
    auto phone = device();
    signIn(*phone, "Ольга");
    const SavedGame saved = open(*phone);
    std::string bytes = "{\"nick\":\"Ёжик\"}\r\n";
    // Pushed separately because appending a literal would stop at the zero byte. The 0xFF that
    // follows can never occur in valid UTF-8, so treating the payload as text would damage it.
    bytes.push_back('\0');
    bytes += "\xFF tail";
    EXPECT_EQ(write(*phone, saved, bytes), "");
    EXPECT_EQ(read(*phone, saved), bytes);
    EXPECT_EQ(write(*phone, saved, ""), "");
    EXPECT_EQ(read(*phone, saved), "") << "an empty write empties the account";
}

// Account names are free text and saved-game names come from the game: neither becomes a
// path outside the cloud folder.
TEST_F(LocalCloudServiceTest, NoNameReachesOutsideTheCloudFolder) {
    // The cloud sits one level below the temporary folder, leaving room to catch an escape: from
    // the account's folder, "../../outside" would land right beside "cloud".
    const std::filesystem::path cloud = cloudFolder.root() / "cloud";
    std::filesystem::create_directories(cloud);
    auto phone = device(cloud);
    signIn(*phone, "../../escaped");
    const std::string id = phone->cloud.currentPlayer()->playerId;
    for (const char* name : {"../../outside", "..", "/tmp/abs", "a/b", "c:\\d", "Сохранение"}) {
        std::string error;
        const SavedGame saved = open(*phone, name, &error);
        ASSERT_TRUE(saved.isOpen) << name << ": " << error;
        EXPECT_EQ(write(*phone, saved, name), "") << name;
        EXPECT_EQ(read(*phone, saved), name);
    }
    std::vector<std::string> outside;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cloudFolder.root())) {
        // Seen from the cloud folder, its own entries start with the account id or a file name,
        // while a stray neighbour gives "../outside" and is caught by its first part.
        const std::filesystem::path relative = entry.path().lexically_relative(cloud);
        if (relative.empty() || *relative.begin() == "..") {
            outside.push_back(entry.path().string());
        }
    }
    // The message is evaluated only on failure, when the list has an element for front() to
    // return.
    EXPECT_TRUE(outside.empty()) << outside.front();
    std::vector<std::string> inAccount;
    for (const auto& entry : std::filesystem::directory_iterator(cloud / id)) {
        inAccount.push_back(entry.path().filename().string());
    }
    // Six files for six names also shows that no two names share a file. Each was written once, so
    // there are no backups to count.
    EXPECT_EQ(inAccount.size(), 6U + 1U) << "six saved games and the account's lock";
}

struct FileNameCase {
    const char* savedGame;
    const char* file;
};

// The escape works on UTF-8 bytes, so "Ё" gives two groups, %D0%81. Dots are escaped, which leaves
// ".." harmless as a path, and so is the percent sign, which keeps a name like "%2E" from
// colliding with an escaped dot.
TEST(LocalCloudFileNames, EveryByteOutsideTheSafeOnesIsWrittenAsHex) {
    for (const FileNameCase& c : std::vector<FileNameCase>{
             {"IV_SAVE_DATA", "IV_SAVE_DATA.save"},
             {"a-b_9", "a-b_9.save"},
             {"..", "%2E%2E.save"},
             {"a/b\\c", "a%2Fb%5Cc.save"},
             {"Ё", "%D0%81.save"},
             {"100%", "100%25.save"},
         }) {
        EXPECT_EQ(LocalCloudService::fileNameOf(c.savedGame), c.file) << c.savedGame;
    }
}

TEST_F(LocalCloudServiceTest, HandlesWorkOnlyInTheSessionThatOpenedThem) {
    auto phone = device();
    std::string error;
    EXPECT_FALSE(open(*phone, SAVE_NAME, &error).isOpen);
    EXPECT_NE(error.find("Nobody is signed in"), std::string::npos) << error;

    signIn(*phone, "Ольга");
    const SavedGame saved = open(*phone);
    EXPECT_EQ(write(*phone, saved, "progress"), "");
    // An id the service did not hand out is refused even with the right name and the open flag
    // set; the next line shows that a genuine id is refused when the flag is off.
    EXPECT_NE(write(*phone, SavedGame{SAVE_NAME, true, 4242}, "forged"), "");
    EXPECT_NE(write(*phone, SavedGame{SAVE_NAME, false, saved.id}, "closed"), "");
    phone->cloud.signOut();
    EXPECT_EQ(read(*phone, saved).rfind("error: ", 0), 0U);
    signIn(*phone, "Пётр");
    EXPECT_EQ(read(*phone, saved).rfind("error: ", 0), 0U)
        << "another account's session cannot use the handle";
    signIn(*phone, "Ольга");
    // The same account needs a newly opened handle after signing in again, but its bytes are still
    // there from the first session.
    EXPECT_EQ(read(*phone, open(*phone)), "progress");

    EXPECT_FALSE(open(*phone, "", &error).isOpen);
    EXPECT_FALSE(open(*phone, std::string(101, 'x'), &error).isOpen);
    // The message gives the length of the refused name, here 101 characters.
    EXPECT_NE(error.find("101"), std::string::npos) << error;
}

TEST_F(LocalCloudServiceTest, DeletingRemovesTheSavedGameAndItsBackup) {
    auto phone = device();
    auto laptop = device();
    signIn(*phone, "Ольга");
    signIn(*laptop, "Ольга");
    const SavedGame saved = open(*phone);
    EXPECT_EQ(write(*phone, saved, "one"), "");
    // The second write is what leaves a backup of the first; without it there would be no backup
    // for the deletion to remove.
    EXPECT_EQ(write(*phone, saved, "two"), "");
    const std::filesystem::path file = cloudFolder.root() / phone->cloud.currentPlayer()->playerId /
                                       LocalCloudService::fileNameOf(SAVE_NAME);
    ASSERT_TRUE(std::filesystem::exists(AtomicFileWriter::backupPath(file)));
    // There is no callback and no frame to wait for: both files are gone when the call returns.
    phone->cloud.deleteSavedGame(saved);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::backupPath(file)));
    EXPECT_EQ(read(*laptop, open(*laptop)), "") << "the other device sees the account empty";
    EXPECT_TRUE(log.errorLines().empty());
}

// Failures of the files come back as error texts naming the file, never as a crash or as
// an empty account.
TEST_F(LocalCloudServiceTest, FilesThatCannotBeReadOrWrittenGiveErrorTexts) {
    auto phone = device();
    signIn(*phone, "Ольга");
    const SavedGame saved = open(*phone);
    const std::filesystem::path file = cloudFolder.root() / phone->cloud.currentPlayer()->playerId /
                                       LocalCloudService::fileNameOf(SAVE_NAME);
    // A folder where the file belongs makes the read fail, which must not be taken for a saved
    // game that was never written.
    std::filesystem::create_directories(file);
    const std::string readError = read(*phone, saved);
    EXPECT_NE(readError.find(file.string()), std::string::npos) << readError;
    // Clears the folder away, so the failed write below is due to the blocked temporary name
    // alone.
    std::filesystem::remove(file);

    // The writer's temporary name taken by a folder: the write cannot be made.
    std::filesystem::create_directories(AtomicFileWriter::temporaryPath(file));
    const std::string writeError = write(*phone, saved, "progress");
    EXPECT_NE(writeError.find(".tmp"), std::string::npos) << writeError;
    EXPECT_EQ(read(*phone, saved), "") << "a failed write leaves nothing behind";
    std::filesystem::remove(AtomicFileWriter::temporaryPath(file));

    // One byte past the limit is enough for the write to be refused.
    const std::string tooLarge(LocalCloudService::MAX_SAVED_GAME_BYTES + 1, 'x');
    EXPECT_NE(write(*phone, saved, tooLarge), "");
}

// The service going while its sheet is up takes the sheet along and tells nobody.
TEST_F(LocalCloudServiceTest, AServiceGoingTakesItsSheetAlong) {
    auto phone = device();
    phone->cloud.signIn();
    game.frames(1);
    ASSERT_NE(phone->cloud.openSheet(), nullptr);
    phone.reset();
    // Frames run after the service is destroyed, so a callback still queued for it would fire
    // here.
    game.frames(2);
    EXPECT_FALSE(sheetShown());
}

}  // namespace
}  // namespace inkvale::test
