#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudCallQueue.h"
#include "platform/cloud/CloudSaveService.h"

namespace inkvale {

class GameLoop;

// The scripted fake of the cloud service, for tests and headless scripts: one account
// holding one saved game's bytes. Answers are queued ahead (or given to the call waiting for
// one) and delivered on the loop's next frame, never inside the call; what the game asked
// is recorded.
//
// Without a queued answer (and not holding calls, see holdUnansweredCalls):
//   - signIn succeeds: the player given to the constructor is signed in when the event
//     arrives;
//   - openSavedGame opens (a fresh handle each time), unless nobody is signed in, which is
//     an error text;
//   - readSavedGameData gives the stored bytes, "" when nothing was stored, which the
//     game takes as an empty account;
//   - writeSavedGameData stores the bytes and succeeds, unless failNextWrite said
//     otherwise;
//   - deleteSavedGame of an open handle empties the stored bytes.
// A read or write of a handle that is not open, or after signing out, is an error text.
// Cloud answers wait in one queue, in the order given, and only the front one is ever
// taken: OPEN_ERROR by the next open, SUCCESS / EMPTY / ERROR by the next read. An open
// passes over a read's answer at the front without taking it, and a read over an
// OPEN_ERROR, so [SUCCESS, OPEN_ERROR] is "the read succeeds, the open after it fails".
// Sign-in answers have their own queue.
class ScriptedCloudService final : public CloudSaveService {
public:
    enum class SignInAnswer { SUCCEEDED, FAILED };
    // What the next read of the saved game gives: the bytes stored (SUCCESS), nothing
    // (EMPTY) or an error (ERROR); an open that fails is OPEN_ERROR.
    enum class CloudAnswer { SUCCESS, EMPTY, ERROR, OPEN_ERROR };

    // The error texts the scripted failures give.
    static constexpr std::string_view READ_ERROR = "Scripted cloud read failure";
    static constexpr std::string_view OPEN_ERROR_TEXT = "Scripted cloud open failure";

    // `loop` is observed and must outlive the service. Nobody is signed in at first.
    explicit ScriptedCloudService(GameLoop& loop, Player player = {"Player", "g0001"});

    // Answers the oldest sign-in waiting for one (on the next frame), or else is queued
    // for the next signIn.
    void answerSignIn(SignInAnswer answer);
    // Answers the oldest read waiting for one (OPEN_ERROR is never given to a waiting read:
    // it is queued for the next open), or else is queued for the next call it is for.
    void answerCloud(CloudAnswer answer);
    // true: a signIn or read with no answer for it at the front waits for answerSignIn /
    // answerCloud instead of taking the default answer, so a test can look at the game in
    // between. false (at first): the defaults above; turning it off gives the calls waiting
    // their defaults.
    void holdUnansweredCalls(bool hold);
    [[nodiscard]] std::size_t waitingSignIns() const { return waitingSignIns_; }
    [[nodiscard]] std::size_t waitingReads() const { return waitingReads_.size(); }
    // The next write fails with this (non-empty) error text and stores nothing.
    void failNextWrite(std::string error);

    // The bytes a SUCCESS read gives (the account's copy); written by the game's writes.
    void setStoredBytes(std::string bytes);
    [[nodiscard]] const std::string& storedBytes() const;
    // Writes that stored their bytes, and deletes of an open handle.
    [[nodiscard]] std::size_t writeCount() const;
    [[nodiscard]] std::size_t deleteCount() const;
    [[nodiscard]] std::size_t signInCount() const { return signIns_; }
    // The names of the saved games the game opened, in order, failed opens included.
    [[nodiscard]] const std::vector<std::string>& openedNames() const { return opened_; }

    void signIn() override;
    [[nodiscard]] std::optional<Player> currentPlayer() const override;
    // At once; a sign-in answer still on its way signs the player in again when it lands.
    void signOut() override;
    void openSavedGame(std::string_view name, OpenCallback done) override;
    void readSavedGameData(const SavedGame& game, ReadCallback done) override;
    void writeSavedGameData(const SavedGame& game, std::string bytes, WriteCallback done) override;
    void deleteSavedGame(const SavedGame& game) override;

private:
    void deliverSignIn(SignInAnswer answer);
    void deliverRead(CloudAnswer answer, ReadCallback done);
    // Why the handle cannot be read or written; empty when it can.
    [[nodiscard]] std::string handleProblem(const SavedGame& game) const;
    [[nodiscard]] bool readAnswerAtFront() const;

    Player player_;
    bool signedIn_ = false;
    bool hold_ = false;
    std::deque<SignInAnswer> signInAnswers_;
    std::deque<CloudAnswer> cloudAnswers_;
    std::size_t waitingSignIns_ = 0;
    std::deque<ReadCallback> waitingReads_;
    std::string nextWriteError_;
    std::string stored_;
    std::vector<std::string> opened_;
    // Handles the service opened; a handle made up by the game is not among them.
    std::vector<std::uint64_t> openIds_;
    std::uint64_t nextId_ = 1;
    std::size_t writes_ = 0;
    std::size_t deletes_ = 0;
    std::size_t signIns_ = 0;
    // Last: destroyed first, so no answer runs against a half-destroyed service.
    CloudCallQueue calls_;
};

}  // namespace inkvale
