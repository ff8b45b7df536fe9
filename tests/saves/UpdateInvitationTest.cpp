#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountGame.h"
#include "persistence/PrefsEnum.h"

// The sign-in invitation that loading a save last played with 2.56 or older brings, on the
// shipped main scene with its dialogs.

namespace inkvale::test {
namespace {

class UpdateInvitationTest : public AccountGame {
protected:
    // A player who knows the main screen, last played with that version.
    static GameDataFrom213 lastPlayedWith(const std::string& version) {
        GameDataFrom213 data = save(20);
        data.user_prefs_data->LAST_PLAYED_APP_VERSION = version;
        data.user_prefs_data->LEARNING_PASSED = version != "2.56";
        return data;
    }
    void loadWithoutAccount() {
        SaveLoader::initGameLoading();
        game.frames(6);
    }
};

TEST_F(UpdateInvitationTest, A256SaveInvitesThePlayerToSignInOnceItIsLoaded) {
    putDefaultSave(lastPlayedWith("2.56"));
    loadWithoutAccount();

    ASSERT_TRUE(loaded());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), AuthenticationControl::SIGN_IN_TITLE);
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED));
    EXPECT_FALSE(loggedError("sign-in invitation")) << "the invitation was shown";

    answer(YES);
    EXPECT_EQ(cloud.signInCount(), 1U);
    EXPECT_TRUE(AuthenticationControl::isAuthenticated());
}

TEST_F(UpdateInvitationTest, NoInvitationForA257SaveOrForAPlayerSignedIn) {
    putDefaultSave(lastPlayedWith("2.57"));
    loadWithoutAccount();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(dialogShown()) << dialogTitle();

    startOver();
    // Signed in with an empty cloud: the device's 2.56 save becomes the account's and loads.
    putDefaultSave(lastPlayedWith("2.56"));
    signIn();
    ASSERT_TRUE(AuthenticationControl::isAuthenticated());
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(dialogShown()) << dialogTitle();
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED));
}

}  // namespace
}  // namespace inkvale::test
