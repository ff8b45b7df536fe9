/*
 * Drives sign-in and log-out through the account button, its dialogs and direct calls, and checks
 * the panel, the stored sign-in flag and where the progress ends up. The tests about leaving start
 * from signInWithProgress(), which puts 77 essence on the account, and then answer two questions
 * in turn: whether to leave, and what becomes of the progress. On the second, YES leaves the
 * progress with the account and NO brings it to the device. The last test works without a scene
 * and builds the few services it needs itself.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountGame.h"
#include "catalogue/InterfaceControl.h"
#include "platform/Process.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"

// Sign-in, the account panel and leaving the account both ways, on the shipped main scene.

namespace inkvale::test {
namespace {

constexpr std::string_view PANEL = "PanelAccount";
constexpr std::string_view PANEL_TEXT = "PanelAccount/Text";

class AccountSignInTest : public AccountGame {
protected:
    // The account button sits in the settings panel: opened first when it is closed.
    void tapAccountButton() {
        if (!InterfaceControl::isSettingsOpened()) {
            game.tap(InterfaceControl::SETTINGS_BUTTON);
        }
        game.tap(PANEL);
    }
    // Reads the sprite name from the scene's image element, so the check sees what the player sees
    // and not the sign-in state behind it.
    [[nodiscard]] std::string panelIcon() const {
        return game.host().require("PanelAccount/Image").get<Image>()->sprite;
    }
    [[nodiscard]] std::string toast() const {
        return game.host().require("MessageText", true).get<Text>()->text;
    }
    // Signed in with the device's progress (77 essence) moved to the account and the cloud.
    void signInWithProgress() {
        putDefaultSave(save(77, 5));
        signIn();
        // A fatal assertion in a helper ends the helper, not the test that called it, so a failure
        // here is followed by the caller's own checks.
        ASSERT_TRUE(AuthenticationControl::isAuthenticated());
        ASSERT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), 77);
    }
    // The account button, then "Отвязать": the question what becomes of the progress.
    void askToLeave() {
        tapAccountButton();
        game.frames(1);
        ASSERT_TRUE(dialogShown());
        ASSERT_EQ(dialogTitle(), AuthenticationControl::LOGOUT_TITLE);
        // YES on the first question does not sign out yet; it opens the second one, which is left
        // open for the caller to answer.
        answer(YES);
        ASSERT_TRUE(dialogShown());
        ASSERT_EQ(dialogTitle(), AuthenticationControl::UNBIND_TITLE);
    }
};

TEST_F(AccountSignInTest, ThePanelShowsTheAccountAndItsButtonsMark) {
    EXPECT_TRUE(game.shows(PANEL_TEXT, AuthenticationControl::NOT_BOUND));
    EXPECT_EQ(panelIcon(), AuthenticationControl::SIGNED_OUT_ICON);
    // The height is taken from the laid-out scene, so a change of layout that shrinks the button
    // fails here.
    EXPECT_GE(game.host().require(PANEL).rect().height, 120.0F) << "a touch target";

    signIn();

    EXPECT_TRUE(game.shows(PANEL_TEXT, "Player"));
    EXPECT_EQ(panelIcon(), AuthenticationControl::SIGNED_IN_ICON);
    EXPECT_EQ(toast(), "Добро пожаловать Player");
    // The name shown and the id are separate values: the panel greets "Player", while the account
    // save's file name ends in the id g0001.
    EXPECT_EQ(AuthenticationControl::playerId(), "g0001");
    EXPECT_EQ(Saver::accountSaveFile(), ACCOUNT_SAVE);

    AuthenticationControl::logOut();
    game.frames(2);

    EXPECT_TRUE(game.shows(PANEL_TEXT, AuthenticationControl::NOT_BOUND));
    EXPECT_EQ(panelIcon(), AuthenticationControl::SIGNED_OUT_ICON);
    EXPECT_EQ(toast(), AuthenticationControl::LOGGED_OUT_TOAST);
    // Without a player there is no id and therefore no account file name, so both are absent
    // rather than empty strings.
    EXPECT_EQ(AuthenticationControl::playerId(), std::nullopt);
    EXPECT_EQ(Saver::accountSaveFile(), std::nullopt);
}

TEST_F(AccountSignInTest, TheAccountButtonOffersSignInWhileNobodyIsSignedIn) {
    tapAccountButton();
    game.frames(1);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "Авторизация");
    EXPECT_TRUE(game.shows(
        BODY,
        "Вы хотите подключить свой google аккаунт для сохранения прогресса игры и покупок на "
        "сервере? (Рекомендуется)\nПри игре без подключенного аккаунта существует риск потери "
        "прогресса и покупок в игре.\nВы можете сменить/выйти/войти в свой аккаунт в "
        "настройках игры в любой момент.\n"));
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Нет");

    answer(NO);
    EXPECT_FALSE(dialogShown());
    // Declining must not reach the cloud service at all, not even with an attempt that fails.
    EXPECT_EQ(cloud.signInCount(), 0U);

    tapAccountButton();
    game.frames(1);
    answer(YES);
    EXPECT_EQ(cloud.signInCount(), 1U);
    EXPECT_TRUE(AuthenticationControl::isAuthenticated());
    EXPECT_TRUE(loaded());

    // Signed in, the invitation has nothing to offer.
    AuthenticationControl::showSignInMessage();
    game.frames(1);
    EXPECT_FALSE(dialogShown());
}

TEST_F(AccountSignInTest, SigningInShowsTheLoadingScreenUntilTheGameIsLoaded) {
    putDefaultSave(save(12));
    // Called directly instead of through signIn(), whose six frames would finish the load before
    // the loading screen could be looked at.
    AuthenticationControl::initAuthentication();
    ASSERT_NE(LoadingScreen::instance(), nullptr);
    EXPECT_TRUE(game.shows("titleText", "Загрузка"));
    EXPECT_TRUE(
        game.shows("descrText", "(скорость загрузки может зависеть от скорости интернета)"));
    EXPECT_FALSE(loaded());

    game.frames(6);

    EXPECT_TRUE(loaded());
    EXPECT_EQ(money(), 12);
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
}

TEST_F(AccountSignInTest, AFailedSignInSaysSoAndLoadsTheDevicesSave) {
    // Starts with the flag set, stored as the text "True", because a flag that was false from the
    // outset could not show that the failure clears it.
    localStore.setString("USER_AUTHORIZED", "True");
    putDefaultSave(save(33));
    cloud.answerSignIn(SignInAnswer::FAILED);

    signIn();

    EXPECT_FALSE(AuthenticationControl::isAuthenticated());
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED))
        << "the next start does not try again on its own";
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), AuthenticationControl::FAILED_TITLE);
    EXPECT_TRUE(game.shows(BODY, AuthenticationControl::FAILED_TEXT));
    // The dialog is the same one that asks questions, so the second button has to be hidden for a
    // plain message.
    EXPECT_FALSE(game.isActive(NO)) << "a message box has one button";
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
    EXPECT_TRUE(loaded());
    EXPECT_EQ(money(), 33);
    // The device's save is loaded and stays under its default name, since a failed sign-in yields
    // no account to move it to.
    EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 33);
    EXPECT_EQ(folder.file(ACCOUNT_SAVE), nullptr);
}

TEST_F(AccountSignInTest, TheStartSignsInAgainOnlyWhenThePlayerWasSignedInLastTime) {
    for (const bool wasSignedIn : {false, true}) {
        SCOPED_TRACE(wasSignedIn ? "signed in last time" : "not signed in last time");
        startOver();
        // Both cases use the same cloud object, so the sign-ins are counted from here.
        const std::size_t signInsBefore = cloud.signInCount();
        // Set after startOver(), so that its log-out cannot disturb the flag this case depends on.
        PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, wasSignedIn);
        putDefaultSave(save(21));

        AuthenticationControl::authorizeIfNeededAndLoad();
        game.frames(6);

        EXPECT_EQ(cloud.signInCount() - signInsBefore, wasSignedIn ? 1U : 0U);
        EXPECT_EQ(AuthenticationControl::isAuthenticated(), wasSignedIn);
        EXPECT_TRUE(loaded());
        // Both ways load 21: directly from the default save, or by moving that save to the
        // account, whose cloud is empty.
        EXPECT_EQ(money(), 21);
    }
}

TEST_F(AccountSignInTest, SignedInASaveWritesOnlyTheAccountSaveAndTheCloud) {
    // The default save has the higher number, 9 against 2, so a save that counted on from the
    // wrong record would give 10 and not 3.
    putDefaultSave(save(5, 9));
    putCloudSave(save(300, 2));
    signIn();
    ASSERT_EQ(dialogTitle(), Loader::LOAD_TITLE);
    answer(YES);  // the cloud's progress; the device's stays as the default save
    ASSERT_EQ(money(), 300);
    // Copies the bytes, since the pointer refers to the folder's own content and a later write
    // could change what it shows.
    const std::string defaultBefore = *folder.file(Saver::FILE_NAME);
    const std::size_t writesBefore = cloud.writeCount();

    GameControl::loadMoney(350);
    SaveLoader::save(GameControl::getScenarios());
    // The file is written by the save itself, while the cloud copy needs frames for the service to
    // answer.
    game.frames(3);

    EXPECT_EQ(*folder.file(Saver::FILE_NAME), defaultBefore) << "the default save is not touched";
    const std::optional<GameDataFrom213> account = fileSave(ACCOUNT_SAVE);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->money, 350);
    // The cloud record was loaded with number 2, so the next save is 2 + 1 = 3.
    EXPECT_EQ(account->save_version, 3) << "one more than the save loaded";
    EXPECT_GT(cloud.writeCount(), writesBefore);
    EXPECT_EQ(cloud.storedBytes(), *folder.file(ACCOUNT_SAVE))
        << "the cloud copy is the save file's bytes";
    EXPECT_TRUE(logged("Data saved to remote successfull"));
}

TEST_F(AccountSignInTest, LeavingWithTheProgressOnTheAccountStartsAnewOnThisDevice) {
    signInWithProgress();
    int settingsClosed = 0;
    // The callback holds a reference to the counter, which is declared first and so outlives the
    // binding.
    const AuthenticationControl::SettingsPanelBinding settings{
        [&settingsClosed] { ++settingsClosed; }};
    tapAccountButton();
    game.frames(1);
    EXPECT_TRUE(game.shows(BODY, "Вы хотите отвязать аккаунт - Player?"));
    EXPECT_EQ(yesLabel(), "Отвязать");
    EXPECT_EQ(noLabel(), "Нет");
    answer(YES);
    EXPECT_TRUE(game.shows(BODY, AuthenticationControl::UNBIND_TEXT));
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Нет");

    // Second question, answered YES: the progress stays with the account and this device begins
    // again.
    answer(YES);

    EXPECT_EQ(settingsClosed, 1);
    EXPECT_FALSE(AuthenticationControl::isAuthenticated());
    EXPECT_FALSE(cloud.currentPlayer().has_value());
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
    EXPECT_TRUE(loaded());
    // The amount 0 alone could also mean that nothing was loaded; together with 10 ink and the
    // file written below it shows a real first start.
    EXPECT_EQ(money(), 0) << "a first start";
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 10);
    EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 0) << "the first start is written";
    EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), 77) << "the progress stays with the account";
    EXPECT_EQ(moneyOf(cloudSave()), 77);

    // Back on the account, both saves are on the device: the player is asked.
    signIn();
    // The first start left a default save of 0 essence beside the account's 77, which is the pair
    // of files that brings up the bind question.
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), Loader::BIND_TITLE);
    answer(YES);
    EXPECT_EQ(money(), 77);
}

TEST_F(AccountSignInTest, LeavingWithTheProgressOnTheDeviceMovesTheAccountSaveHere) {
    signInWithProgress();
    askToLeave();

    // Second question, answered NO: the account save is renamed to the default save and the cloud
    // copy is deleted, so the progress is left in one place.
    answer(NO);

    EXPECT_FALSE(AuthenticationControl::isAuthenticated());
    EXPECT_EQ(cloud.deleteCount(), 1U);
    EXPECT_EQ(cloudSave(), std::nullopt) << "the cloud copy is deleted";
    EXPECT_EQ(folder.file(ACCOUNT_SAVE), nullptr);
    EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 77);
    EXPECT_TRUE(loaded());
    EXPECT_EQ(money(), 77) << "the same progress, without the account";
    EXPECT_TRUE(logged("Local user save file renamed to default"));
    EXPECT_TRUE(logged("Save deleted"));
    EXPECT_TRUE(game.shows(PANEL_TEXT, AuthenticationControl::NOT_BOUND));
}

TEST_F(AccountSignInTest, LeavingForTheDeviceWithoutAnAccountSaveHereKeepsBothCopies) {
    signInWithProgress();
    // Signing in moved the default save away, so another one with 8 essence is put here; removing
    // the account save then leaves the cloud as the only holder of the 77.
    putDefaultSave(save(8));
    folder.removeFile(ACCOUNT_SAVE);
    askToLeave();

    answer(NO);

    EXPECT_FALSE(AuthenticationControl::isAuthenticated());
    // The deletion depends on a successful move. With no account save to move, deleting the cloud
    // copy would lose the 77 essence for good.
    EXPECT_EQ(cloud.deleteCount(), 0U) << "the cloud holds the account's only progress";
    EXPECT_EQ(moneyOf(cloudSave()), 77);
    EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 8) << "the device keeps its own save";
    EXPECT_TRUE(loggedError("there is no account save /data/IV_GAME_DATA.dat_g0001"));
    EXPECT_EQ(money(), 8);
}

TEST_F(AccountSignInTest, MovingTheSaveOffTheAccountNeedsAnAccount) {
    putDefaultSave(save(8));
    putAccountSave(save(9));

    // Called directly because the dialogs offer this way out only to a signed-in player. The call
    // must stop before it touches a file, although both saves are there.
    Saver::moveSaveFromAccountToLocalAndLogout();

    EXPECT_TRUE(loggedError("Attempt to move save from account without authorized user"));
    EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 8);
    EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), 9);
    // No saved game was opened by name, so the refusal came before any use of the cloud.
    EXPECT_EQ(cloud.openedNames(), std::vector<std::string>{});
}

// Without the panel on any scene the sign-in is still followed: the start must not hang on
// the loading screen for want of a settings panel.
TEST(AccountPanelMissingTest, TheSignInEventsAreFollowedWithoutThePanel) {
    // Only a process, a log, a local store, a loop and a cloud are set up here, with no scene
    // loaded. The locals are destroyed in reverse order, so a binding ends before the object it
    // refers to.
    Process process;
    RecordingLogSink log;
    const Binding<LogSink> logBinding{log};
    MemoryKeyValueStore localStore;
    const PrefsControl::LocalStoreBinding localBinding{localStore};
    VirtualTimeSource time;
    GameLoop loop{time};
    ScriptedCloudService cloud{loop};
    const Binding<CloudSaveService> cloudBinding{cloud};

    AuthenticationControl::setUpAccountPanel();
    // The second call must not add a second listener, or one sign-in would be handled twice.
    AuthenticationControl::setUpAccountPanel();
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_EQ(log.errorLines().front(), AuthenticationControl::PANEL_NOT_FOUND);

    // Goes straight to the service, so the flags checked below can only have been set by the
    // listener.
    cloud.signIn();
    loop.frame();

    EXPECT_TRUE(AuthenticationControl::isAuthenticated());
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
    EXPECT_EQ(cloud.signedIn.size(), 1U) << "set up twice, followed once";
}

}  // namespace
}  // namespace inkvale::test
