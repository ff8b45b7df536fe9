#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudSaveService.h"

namespace inkvale {

class GameLoop;

// The scripted fake of the cloud service, for tests and headless scripts. Answers are
// queued ahead (or given to the call waiting for one) and delivered on the loop's next
// frame; what the game asked is recorded.
class ScriptedCloudService final : public CloudSaveService {
public:
    enum class SignInAnswer { SUCCEEDED, FAILED };
    // What the next read of the saved game gives: the bytes stored (SUCCESS), nothing
    // (EMPTY) or an error (ERROR); an open that fails is OPEN_ERROR.
    enum class CloudAnswer { SUCCESS, EMPTY, ERROR, OPEN_ERROR };

    explicit ScriptedCloudService(GameLoop& loop, Player player = {"Player", "g0001"});

    void answerSignIn(SignInAnswer answer);
    void answerCloud(CloudAnswer answer);
    // The bytes a SUCCESS read gives (the account's copy); written by the game's writes.
    void setStoredBytes(std::string bytes);
    [[nodiscard]] const std::string& storedBytes() const;
    [[nodiscard]] std::size_t writeCount() const;
    [[nodiscard]] std::size_t deleteCount() const;

    void signIn() override;
    [[nodiscard]] std::optional<Player> currentPlayer() const override;
    void signOut() override;
    void openSavedGame(std::string_view name, OpenCallback done) override;
    void readSavedGameData(const SavedGame& game, ReadCallback done) override;
    void writeSavedGameData(const SavedGame& game, std::string bytes, WriteCallback done) override;
    void deleteSavedGame(const SavedGame& game) override;

private:
    GameLoop& loop_;
    Player player_;
    bool signedIn_ = false;
    std::deque<SignInAnswer> signInAnswers_;
    std::deque<CloudAnswer> cloudAnswers_;
    std::string stored_;
    std::size_t writes_ = 0;
    std::size_t deletes_ = 0;
};

}  // namespace inkvale
