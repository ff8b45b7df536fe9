#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "StoreContent.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/purchases/PurchaseScriptCommands.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/StoreBehaviours.h"
#include "platform/purchases/StoreLedger.h"
#include "platform/scenes/SceneManager.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

// The sandbox store over the shipped catalogue and sheet, on a stand-in game screen, on
// virtual time. Events are written "+name" (completed) and "-name" (failed).
class SandboxStoreTest : public ::testing::Test {
public:
    ~SandboxStoreTest() override { store.reset(); }

protected:
    SandboxStoreTest() : game(content.root()), files(content.root()) {
        registerStoreBehaviours(game.host().behaviours());
        game.load("StoreGame");
        startStore();
    }

    // A store over the same data folder: a later run of the game.
    void startStore(bool initialize = true) {
        store.reset();
        store = std::make_unique<SandboxStore>(files, data.root(), game.host().loop(),
                                               game.host().scenes());
        if (initialize) {
            store->initialize();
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
    DiskContentFiles files;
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

    startStore(false);
    events.clear();
    listen();
    EXPECT_TRUE(store->allProducts().empty());
    store->purchase("money1");
    game.frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"-money1"});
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
}

}  // namespace
}  // namespace inkvale::test
