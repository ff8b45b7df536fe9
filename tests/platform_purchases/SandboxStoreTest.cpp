#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FailingDataFolder.h"
#include "HeadlessGame.h"
#include "StoreContent.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/DiskDataFolder.h"
#include "platform/GameError.h"
#include "platform/RecordingLogSink.h"
#include "platform/log/SimpleLogger.h"
#include "platform/log/ToastPresenter.h"
#include "platform/purchases/PurchaseScriptCommands.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/StoreBehaviours.h"
#include "platform/purchases/StoreLedger.h"
#include "platform/scenes/SceneManager.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

// The toasts the store shows, in order.
class RecordingToasts final : public ToastPresenter {
public:
    void showToastMessage(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

// The sandbox store over the shipped catalogue and sheet, on a stand-in game screen, on
// virtual time, its data folder on disk unless a test picks the one in memory. Events are
// written "+name" (completed) and "-name" (failed).
class SandboxStoreTest : public ::testing::Test {
public:
    ~SandboxStoreTest() override { store.reset(); }

protected:
    SandboxStoreTest() : game(content.root()), files(content.root()) {
        registerStoreBehaviours(game.host().behaviours());
        game.load("StoreGame");
        startStore();
    }

    // A store over the same data folder: a later run of the game. Its initialisation
    // failing is logged and leaves it uninitialised, as the game's start does.
    void startStore(bool initialize = true) {
        store.reset();
        store = std::make_unique<SandboxStore>(files, *folder, game.host().loop(),
                                               game.host().scenes());
        if (initialize) {
            try {
                store->initialize();
            } catch (const GameError& failure) {
                log.error(failure.what());
            }
        }
    }
    void listen() {
        store->onPurchaseCompleted(
            [this](const StoreProduct& p) { events.push_back("+" + p.name); });
        store->onPurchaseFailed([this](const StoreProduct& p) { events.push_back("-" + p.name); });
    }
    [[nodiscard]] std::string titleOf(const std::string& product) const {
        return store->product(product)->localizedTitle;
    }
    [[nodiscard]] bool sheetShown() const { return game.host().find("ConfirmSheet") != nullptr; }
    [[nodiscard]] std::string ledgerFile() const {
        std::ifstream in(data.root() / std::string(StoreLedger::FILE_NAME));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    StoreContent content;
    TempContentFolder data;
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    RecordingToasts toasts;
    Binding<ToastPresenter> toastsBinding{toasts};
    DiskContentFiles files;
    DiskDataFolder disk{data.root()};
    FailingDataFolder memory;
    DataFolder* folder = &disk;
    std::vector<std::string> events;
    std::unique_ptr<SandboxStore> store;
};

TEST_F(SandboxStoreTest, ThePurchaseSheetShowsTheProductOverTheGame) {
    listen();
    store->purchase("money3");
    EXPECT_FALSE(sheetShown()) << "the sheet comes with the next frame";
    game.frames(1);
    ASSERT_TRUE(sheetShown());
    EXPECT_TRUE(game.shows("CanvasGame/ConfirmSheet/Sheet/Header/Title", "Тестовая покупка"))
        << game.dump();
    EXPECT_TRUE(game.shows("ProductTitle", titleOf("money3")));
    EXPECT_TRUE(game.shows("Description", store->product("money3")->localizedDescription));
    EXPECT_TRUE(game.shows("Price", "349,00 RUB"));
    EXPECT_TRUE(game.host().find("CanvasGame/ConfirmSheet") != nullptr);
    EXPECT_TRUE(events.empty());
}

// Each answer is the purchase's one event, however many frames follow; a confirmed
// purchase handed over leaves nothing owned.
TEST_F(SandboxStoreTest, ConfirmCompletesAndCancelFailsExactlyOnce) {
    listen();
    store->purchase("money3");
    game.frames(1);
    game.tapText("Купить");
    store->purchase("money1");
    game.frames(1);
    game.tapText("Отмена");
    store->purchase("money2");
    game.frames(1);
    EXPECT_TRUE(game.back());
    game.frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"+money3", "-money1", "-money2"}));
    EXPECT_FALSE(sheetShown());
    EXPECT_TRUE(store->ledger().owned().empty());
    EXPECT_NE(ledgerFile().find("\"owned\": []"), std::string::npos) << ledgerFile();
}

// Requests made while a sheet is open wait their turn and keep their order.
TEST_F(SandboxStoreTest, SheetsComeOneAtATimeInRequestOrder) {
    listen();
    store->purchase("money1");
    store->purchase("small_bundle");
    game.frames(1);
    EXPECT_TRUE(game.shows("ProductTitle", titleOf("money1")));
    store->confirmOpenPurchase();
    game.frames(1);
    EXPECT_TRUE(game.shows("ProductTitle", titleOf("small_bundle")));
    store->cancelOpenPurchase();
    game.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"+money1", "-small_bundle"}));
    EXPECT_THROW(store->confirmOpenPurchase(), GameError);
}

TEST_F(SandboxStoreTest, TheSheetGoesOverTheTopmostScene) {
    game.load("StoreOverlay");
    store->purchase("money1");
    game.frames(1);
    EXPECT_NE(game.host().find("CanvasOverlay/ConfirmSheet"), nullptr) << game.dump();
    EXPECT_EQ(game.host().find("CanvasGame/ConfirmSheet"), nullptr);
}

// What cannot be sold fails, on a later frame, never inside the request.
TEST_F(SandboxStoreTest, AnUnknownProductOrAStoreNotReadyFailsOnTheNextFrame) {
    listen();
    store->purchase("money7");
    EXPECT_TRUE(events.empty());
    game.frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"-money7"});
    EXPECT_FALSE(sheetShown());

    EXPECT_TRUE(toasts.shown.empty()) << "a product the game does not sell is no player's fault";

    startStore(false);
    events.clear();
    listen();
    EXPECT_TRUE(store->allProducts().empty());
    store->purchase("money1");
    game.frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"-money1"});
    EXPECT_EQ(toasts.shown,
              std::vector<std::string>{"Покупка не совершена: магазин сейчас недоступен."});
    EXPECT_THROW(store->redeemPromoCode("code_award_1"), GameError);
}

// A sheet that goes unanswered (its screen closed under it) is a cancelled purchase.
TEST_F(SandboxStoreTest, ClosingTheScreenUnderTheSheetFailsThePurchase) {
    game.load("StoreOverlay");
    listen();
    store->purchase("money5");
    game.frames(1);
    ASSERT_TRUE(sheetShown());
    game.host().scenes().unloadScene("StoreOverlay");
    game.frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"-money5"});
}

// Bought while nobody listened: kept in the data folder, handed over in a later run as
// soon as somebody listens, and only then.
TEST_F(SandboxStoreTest, APurchaseNobodyReceivedReachesALaterRunOnce) {
    store->purchase("money2");
    game.frames(1);
    game.tapText("Купить");
    game.frames(3);
    EXPECT_EQ(store->ledger().owned(), std::vector<std::string>{"money2"});

    startStore();
    game.frames(2);
    EXPECT_EQ(store->ledger().owned(), std::vector<std::string>{"money2"});
    listen();
    game.frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"+money2"});
    game.frames(5);
    startStore();
    listen();
    game.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"+money2"}));
}

// Asking about a purchase the store still holds hands it over: it is not also completed.
TEST_F(SandboxStoreTest, AnOwnedPurchaseIsReportedOnceAndNotCompletedAfter) {
    store->purchase("money4");
    game.frames(1);
    store->confirmOpenPurchase();
    game.frames(2);
    EXPECT_TRUE(store->isProductOwned("money4"));
    EXPECT_FALSE(store->isProductOwned("money4"));
    EXPECT_FALSE(store->isProductOwned("money2"));
    listen();
    game.frames(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(SandboxStoreTest, APromoCodeCompletesItsProductOncePerDataFolder) {
    listen();
    store->redeemPromoCode("code_award_2");
    EXPECT_TRUE(events.empty());
    game.frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"+code_award_2"});
    try {
        store->redeemPromoCode("code_award_2");
        FAIL() << "a used promo code was taken again";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("'code_award_2' was redeemed already"),
                  std::string::npos)
            << error.what();
    }
    startStore();
    EXPECT_THROW(store->redeemPromoCode("code_award_2"), GameError);
    try {
        store->redeemPromoCode("money1");
        FAIL() << "an essence pack was taken as a promo code";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "The sandbox store has no promo code 'money1'; it takes code_award_1, "
                     "code_award_2");
    }
}

// The script's `purchase completed|failed` answer the sheet shown, as a tap would.
TEST_F(SandboxStoreTest, TheScriptAnswersTheSheetShown) {
    const Binding<PurchaseService> binding(*store);
    listen();
    EXPECT_THROW(PurchaseScriptCommands::answerPurchase(true), GameError);
    store->purchase("money1");
    store->purchase("money2");
    game.frames(1);
    PurchaseScriptCommands::answerPurchase(true);
    game.frames(1);
    PurchaseScriptCommands::answerPurchase(false);
    PurchaseScriptCommands::redeem("code_award_1");
    game.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"+money1", "-money2", "+code_award_1"}));
}

// A charge the store cannot write down is no charge: the purchase fails and says why.
TEST_F(SandboxStoreTest, APurchaseTheLedgerCannotRecordFails) {
    listen();
    const std::filesystem::path ledger = data.root() / std::string(StoreLedger::FILE_NAME);
    std::filesystem::create_directories(AtomicFileWriter::temporaryPath(ledger));
    store->purchase("money6");
    game.frames(1);
    game.tapText("Купить");
    game.frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"-money6"});
    EXPECT_NE(store->lastFault().find(StoreLedger::FILE_NAME), std::string::npos)
        << store->lastFault();
    EXPECT_TRUE(store->ledger().owned().empty());
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"Покупка не совершена: не удалось записать "
                                                     "файл покупок."});
}

// --- Writes that fail ---------------------------------------------------------------

// Every write the store makes: the charge of a confirmed purchase, the hand-over of an owed
// one (by its completed event, or by the game asking whether it is owned), and the use of a
// promo code. Starting a purchase writes nothing: until confirmed nothing is owed.
enum class WriteSite { CHARGE, HAND_OVER_BY_EVENT, HAND_OVER_BY_ASKING, PROMO_CODE };
enum class WriteFault { NO_SPACE, READ_ONLY };

struct FailedWriteCase {
    const char* name;
    WriteSite site;
    WriteFault fault;
    const char* told;
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr const char* REFUSED_NO_SPACE =
    "Покупка не совершена: на устройстве не осталось свободного места.";
constexpr const char* REFUSED_READ_ONLY =
    "Покупка не совершена: папка с данными игры доступна только для чтения.";
constexpr const char* HELD_NO_SPACE =
    "Покупка пока не выдана: на устройстве не осталось свободного места. Она не пропадет: игра "
    "выдаст ее, как только сможет сохранить.";
constexpr const char* HELD_READ_ONLY =
    "Покупка пока не выдана: папка с данными игры доступна только для чтения. Она не пропадет: "
    "игра выдаст ее, как только сможет сохранить.";

class StoreFailedWriteTest : public SandboxStoreTest,
                             public ::testing::WithParamInterface<FailedWriteCase> {
protected:
    void breakWrites(WriteFault fault) {
        if (fault == WriteFault::NO_SPACE) {
            memory.failWrites(FailingDataFolder::noSpace());
        } else {
            memory.folder().setReadOnly(true);
        }
    }
    void mendWrites() {
        memory.failWrites("");
        memory.folder().setReadOnly(false);
    }
    void buy(const std::string& product) {
        store->purchase(product);
        game.frames(1);
        game.tapText("Купить");
        game.frames(3);
    }
    [[nodiscard]] int completions(const std::string& product) const {
        return static_cast<int>(std::count(events.begin(), events.end(), "+" + product));
    }
};

// The write fails in the first run; the frames go on; the second run can write again and a
// third one follows. The purchase reaches the game exactly once over the three, and the
// player is told once, in the first run, what did not happen and why.
TEST_P(StoreFailedWriteTest, APurchaseIsGivenExactlyOnceAcrossRestartsAndThePlayerIsTold) {
    const FailedWriteCase& c = GetParam();
    const std::string product = c.site == WriteSite::PROMO_CODE ? "code_award_2" : "money2";
    folder = &memory;
    if (c.site == WriteSite::HAND_OVER_BY_EVENT || c.site == WriteSite::HAND_OVER_BY_ASKING) {
        memory.folder().addFile(StoreLedger::FILE_NAME, R"({"owned": ["money2"], "redeemed": []})");
    }
    startStore();
    breakWrites(c.fault);
    int given = 0;

    switch (c.site) {
        case WriteSite::CHARGE:
            listen();
            buy(product);
            EXPECT_EQ(events, std::vector<std::string>{"-money2"}) << "the purchase fails";
            break;
        case WriteSite::HAND_OVER_BY_EVENT:
            listen();
            game.frames(5);
            EXPECT_TRUE(events.empty()) << "nothing is handed over that is not written down";
            EXPECT_TRUE(store->handOversHeld());
            break;
        case WriteSite::HAND_OVER_BY_ASKING:
            EXPECT_FALSE(store->isProductOwned(product));
            EXPECT_FALSE(store->isProductOwned(product));
            break;
        case WriteSite::PROMO_CODE:
            listen();
            // Refused to the caller (the command line, the script), who logs it.
            try {
                store->redeemPromoCode(product);
                ADD_FAILURE() << "a code whose use was not written down was taken";
            } catch (const GameError& failure) {
                log.error(SimpleLogger::describeFailure(failure));
            }
            game.frames(3);
            EXPECT_TRUE(events.empty());
            break;
    }
    EXPECT_EQ(toasts.shown, std::vector<std::string>{c.told});
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_NE(log.errorLines().back().find(StoreLedger::FILE_NAME), std::string::npos)
        << "the failed write is logged with the file: " << log.errorLines().back();

    // The next run, with a disk that takes writes again.
    mendWrites();
    events.clear();
    startStore();
    listen();
    if (c.site == WriteSite::CHARGE) {
        buy(product);
    } else if (c.site == WriteSite::PROMO_CODE) {
        store->redeemPromoCode(product);
    } else if (c.site == WriteSite::HAND_OVER_BY_ASKING) {
        given += store->isProductOwned(product) ? 1 : 0;
    }
    game.frames(3);

    // And the run after.
    startStore();
    listen();
    given += store->isProductOwned(product) ? 1 : 0;
    if (c.site == WriteSite::PROMO_CODE) {
        EXPECT_THROW(store->redeemPromoCode(product), GameError) << "the code is used up now";
    }
    game.frames(3);
    given += completions(product);
    EXPECT_EQ(given, 1) << testing::PrintToString(events);
    EXPECT_TRUE(store->ledger().owned().empty());
    EXPECT_EQ(toasts.shown.size(), 1U) << "told once, in the run that failed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWrite, StoreFailedWriteTest,
    ::testing::Values(
        FailedWriteCase{"ChargeOnAFullDisk", WriteSite::CHARGE, WriteFault::NO_SPACE,
                        REFUSED_NO_SPACE},
        FailedWriteCase{"ChargeInAReadOnlyFolder", WriteSite::CHARGE, WriteFault::READ_ONLY,
                        REFUSED_READ_ONLY},
        FailedWriteCase{"HandOverByEventOnAFullDisk", WriteSite::HAND_OVER_BY_EVENT,
                        WriteFault::NO_SPACE, HELD_NO_SPACE},
        FailedWriteCase{"HandOverByEventInAReadOnlyFolder", WriteSite::HAND_OVER_BY_EVENT,
                        WriteFault::READ_ONLY, HELD_READ_ONLY},
        FailedWriteCase{"HandOverByAskingOnAFullDisk", WriteSite::HAND_OVER_BY_ASKING,
                        WriteFault::NO_SPACE, HELD_NO_SPACE},
        FailedWriteCase{"HandOverByAskingInAReadOnlyFolder", WriteSite::HAND_OVER_BY_ASKING,
                        WriteFault::READ_ONLY, HELD_READ_ONLY},
        FailedWriteCase{"PromoCodeOnAFullDisk", WriteSite::PROMO_CODE, WriteFault::NO_SPACE,
                        "Промокод не активирован: на устройстве не осталось свободного места."},
        FailedWriteCase{"PromoCodeInAReadOnlyFolder", WriteSite::PROMO_CODE, WriteFault::READ_ONLY,
                        "Промокод не активирован: папка с данными игры доступна только для "
                        "чтения."}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& param) { return param.param.name; });

// Held back by a failed write, hand-overs are tried again after a while, not at every
// frame, and the player is told once; once the disk takes writes again the purchase goes
// through in the same run.
TEST_F(SandboxStoreTest, AHandOverHeldBackIsTriedAgainLaterInTheSameRun) {
    folder = &memory;
    memory.folder().addFile(StoreLedger::FILE_NAME, R"({"owned": ["money5"], "redeemed": []})");
    startStore();
    memory.failWrites(FailingDataFolder::noSpace());
    listen();
    game.frames(3);
    EXPECT_EQ(memory.attempts(), 1);
    game.frames(60);
    EXPECT_EQ(memory.attempts(), 1) << "no write is tried at every frame";
    game.wait(SandboxStore::HAND_OVER_RETRY_SECONDS + 1);
    EXPECT_EQ(memory.attempts(), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(toasts.shown.size(), 1U) << "told once, not at every try";
    EXPECT_EQ(log.errorLines().size(), 1U) << "reported once; the retries are logged as info";
    memory.failWrites("");
    game.wait(SandboxStore::HAND_OVER_RETRY_SECONDS + 1);
    EXPECT_EQ(events, std::vector<std::string>{"+money5"});
    EXPECT_FALSE(store->handOversHeld());
}

// A charge written down shows the disk takes writes again: held hand-overs go at once.
TEST_F(SandboxStoreTest, AHandOverHeldBackGoesWithTheNextPurchaseWrittenDown) {
    folder = &memory;
    memory.folder().addFile(StoreLedger::FILE_NAME, R"({"owned": ["money5"], "redeemed": []})");
    startStore();
    memory.folder().setReadOnly(true);
    listen();
    game.frames(3);
    EXPECT_TRUE(store->handOversHeld());
    memory.folder().setReadOnly(false);
    store->purchase("money1");
    game.frames(1);
    game.tapText("Купить");
    game.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"+money5", "+money1"}));
    EXPECT_FALSE(store->handOversHeld());
}

// The boot loop that was: a purchase owed, and the store's file replaced by a folder. The
// run reads the backup, writes nothing over the folder, gives nothing, says why, and goes
// on; once the folder is gone, the next run gives the purchase once, and the run after
// nothing.
TEST_F(SandboxStoreTest, AFolderInPlaceOfTheFileNeitherQuitsTheGameNorGivesAPurchaseTwice) {
    const std::filesystem::path file = data.root() / std::string(StoreLedger::FILE_NAME);
    std::ofstream(AtomicFileWriter::backupPath(file)) << R"({"owned": ["money2"], "redeemed": []})";
    std::filesystem::create_directory(file);
    startStore();
    listen();
    game.frames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(toasts.shown,
              std::vector<std::string>{"Покупка пока не выдана: файл покупок поврежден, и игра не "
                                       "стала его перезаписывать. Она не пропадет: игра выдаст "
                                       "ее, как только сможет сохранить."});
    EXPECT_TRUE(std::filesystem::is_directory(file));
    store->purchase("money1");
    game.frames(1);
    game.tapText("Купить");
    game.frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"-money1"}) << "no charge it cannot write down";

    std::filesystem::remove(file);
    events.clear();
    startStore();
    listen();
    game.frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"+money2"});
    startStore();
    listen();
    game.frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"+money2"});
    EXPECT_NE(log.errorLines().front().find(file.string() + ": " + file.string() +
                                            " is not a regular file"),
              std::string::npos)
        << log.errorLines().front();
}

}  // namespace
}  // namespace inkvale::test
