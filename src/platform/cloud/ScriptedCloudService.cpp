/*
 * Plays the cloud from a script: callers line up answers, and each request takes one, waits for
 * one or falls back to a default. Every outcome goes through calls_, so callbacks and events run
 * later, while stored bytes, counters and handles mostly change inside the request itself. The
 * signed-in flag is the exception: it turns on only when a posted sign-in answer runs. Opening a
 * game yields a handle id kept in openIds_, and reads, writes and deletes check that list first.
 */
#include "platform/cloud/ScriptedCloudService.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

ScriptedCloudService::ScriptedCloudService(GameLoop& loop, Player player)
    : player_(std::move(player)), calls_(loop) {}

void ScriptedCloudService::answerSignIn(SignInAnswer answer) {
    // A waiting sign-in is just a count, because its result is reported through events and not
    // through a callback of its own.
    if (waitingSignIns_ > 0) {
        --waitingSignIns_;
        deliverSignIn(answer);
        return;
    }
    signInAnswers_.push_back(answer);
}

void ScriptedCloudService::answerCloud(CloudAnswer answer) {
    if (answer != CloudAnswer::OPEN_ERROR && !waitingReads_.empty()) {
        ReadCallback done = std::move(waitingReads_.front());
        waitingReads_.pop_front();
        deliverRead(answer, std::move(done));
        return;
    }
    cloudAnswers_.push_back(answer);
}

void ScriptedCloudService::holdUnansweredCalls(bool hold) {
    hold_ = hold;
    if (hold_) {
        return;
    }
    // Waiting sign-ins are posted before waiting reads, whatever order they were made in. Delivery
    // only posts, so no game code runs inside these loops.
    for (; waitingSignIns_ > 0; --waitingSignIns_) {
        deliverSignIn(SignInAnswer::SUCCEEDED);
    }
    while (!waitingReads_.empty()) {
        ReadCallback done = std::move(waitingReads_.front());
        waitingReads_.pop_front();
        deliverRead(CloudAnswer::SUCCESS, std::move(done));
    }
}

void ScriptedCloudService::failNextWrite(std::string error) {
    // An empty nextWriteError_ means that no failure is scripted, so an empty text could not be
    // told from that.
    if (error.empty()) {
        throw GameError("A scripted cloud write failure needs an error text");
    }
    nextWriteError_ = std::move(error);
}

void ScriptedCloudService::setStoredBytes(std::string bytes) {
    stored_ = std::move(bytes);
}

const std::string& ScriptedCloudService::storedBytes() const {
    return stored_;
}

std::size_t ScriptedCloudService::writeCount() const {
    return writes_;
}

std::size_t ScriptedCloudService::deleteCount() const {
    return deletes_;
}

void ScriptedCloudService::signIn() {
    ++signIns_;
    // A queued answer is used even while calls are held; holding matters only once the queue is
    // empty.
    if (!signInAnswers_.empty()) {
        const SignInAnswer answer = signInAnswers_.front();
        signInAnswers_.pop_front();
        deliverSignIn(answer);
    } else if (hold_) {
        ++waitingSignIns_;
    } else {
        deliverSignIn(SignInAnswer::SUCCEEDED);
    }
}

void ScriptedCloudService::deliverSignIn(SignInAnswer answer) {
    calls_.post([this, answer] {
        // The flag changes when the answer lands, just before the event, so handlers already see
        // the new state in currentPlayer. A failed answer also ends an earlier session and drops
        // its handles.
        signedIn_ = answer == SignInAnswer::SUCCEEDED;
        if (signedIn_) {
            signedIn.invoke();
        } else {
            openIds_.clear();
            signInFailed.invoke();
        }
    });
}

std::optional<CloudSaveService::Player> ScriptedCloudService::currentPlayer() const {
    if (!signedIn_) {
        return std::nullopt;
    }
    return player_;
}

void ScriptedCloudService::signOut() {
    signedIn_ = false;
    // Handles belong to the session: after signing out none reads or writes.
    openIds_.clear();
}

void ScriptedCloudService::openSavedGame(std::string_view name, OpenCallback done) {
    opened_.emplace_back(name);
    SavedGame game{std::string(name), false, 0};
    std::string error;
    // This check comes first, so an open made while signed out leaves a queued OPEN_ERROR for a
    // later open. A failed open keeps id 0, which no real handle has, as nextId_ starts at 1.
    if (!signedIn_) {
        error = "Nobody is signed in to the cloud, so the saved game '" + game.name +
                "' cannot be opened";
    } else if (!cloudAnswers_.empty() && cloudAnswers_.front() == CloudAnswer::OPEN_ERROR) {
        cloudAnswers_.pop_front();
        error = std::string(OPEN_ERROR_TEXT) + " of the saved game '" + game.name + "'";
    } else {
        game.isOpen = true;
        game.id = nextId_++;
        openIds_.push_back(game.id);
    }
    calls_.post([done = std::move(done), game = std::move(game), error = std::move(error)] {
        done(game, error);
    });
}

bool ScriptedCloudService::readAnswerAtFront() const {
    return !cloudAnswers_.empty() && cloudAnswers_.front() != CloudAnswer::OPEN_ERROR;
}

std::string ScriptedCloudService::handleProblem(const SavedGame& game) const {
    if (!signedIn_) {
        return "Nobody is signed in to the cloud, so the saved game '" + game.name +
               "' cannot be used";
    }
    // Ids are not reused, so a handle from an earlier session stays dead: after opening 1, signing
    // out, signing in and opening 2, handle 1 is still refused.
    if (!game.isOpen || std::find(openIds_.begin(), openIds_.end(), game.id) == openIds_.end()) {
        return "The saved game '" + game.name + "' (handle " + std::to_string(game.id) +
               ") is not open";
    }
    return {};
}

void ScriptedCloudService::readSavedGameData(const SavedGame& game, ReadCallback done) {
    // A refused read neither takes a scripted answer nor waits, even while calls are held.
    if (std::string problem = handleProblem(game); !problem.empty()) {
        calls_.post([done = std::move(done), problem = std::move(problem)] { done("", problem); });
        return;
    }
    // With [OPEN_ERROR, ERROR] queued, a read made now skips both and waits or gets the default;
    // once an open has taken OPEN_ERROR, the next read gets ERROR.
    if (readAnswerAtFront()) {
        const CloudAnswer answer = cloudAnswers_.front();
        cloudAnswers_.pop_front();
        deliverRead(answer, std::move(done));
    } else if (hold_) {
        waitingReads_.push_back(std::move(done));
    } else {
        deliverRead(CloudAnswer::SUCCESS, std::move(done));
    }
}

void ScriptedCloudService::deliverRead(CloudAnswer answer, ReadCallback done) {
    // The bytes as they are when the answer is given: a write after it is not seen.
    std::string bytes = answer == CloudAnswer::SUCCESS ? stored_ : std::string();
    std::string error = answer == CloudAnswer::SUCCESS || answer == CloudAnswer::EMPTY
                            ? std::string()
                            : std::string(READ_ERROR);
    calls_.post([done = std::move(done), bytes = std::move(bytes), error = std::move(error)] {
        done(bytes, error);
    });
}

void ScriptedCloudService::writeSavedGameData(const SavedGame& game, std::string bytes,
                                              WriteCallback done) {
    std::string error = handleProblem(game);
    // A write refused for its handle leaves the scripted failure in place. The exchange empties
    // the text, so it fails one write only.
    if (error.empty() && !nextWriteError_.empty()) {
        error = std::exchange(nextWriteError_, std::string());
    }
    if (error.empty()) {
        // The bytes change at once and only the callback is delayed, so a read answered after this
        // line gets them even before done has run.
        stored_ = std::move(bytes);
        ++writes_;
    }
    calls_.post([done = std::move(done), error = std::move(error)] { done(error); });
}

void ScriptedCloudService::deleteSavedGame(const SavedGame& game) {
    if (!handleProblem(game).empty()) {
        return;
    }
    stored_.clear();
    ++deletes_;
    // Only this handle closes; others opened in the session stay usable and now read empty bytes.
    std::erase(openIds_, game.id);
}

}  // namespace inkvale
