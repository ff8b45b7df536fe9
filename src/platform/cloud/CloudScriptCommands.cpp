/*
 * Turns one word of an automation script into an answer of the scripted cloud service. The word is
 * matched against two vocabularies, cloud answers and sign-in answers, and then the actual type of
 * the bound service decides whether it can be given. A word that does not reach the scripted
 * service ends in a GameError.
 */
#include "platform/cloud/CloudScriptCommands.h"

#include <optional>
#include <string>

#include "platform/GameError.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/cloud/ScriptedCloudService.h"

namespace inkvale {

namespace {

using CloudAnswer = ScriptedCloudService::CloudAnswer;
using SignInAnswer = ScriptedCloudService::SignInAnswer;

// Matches the whole word, case included: "open-error" gives OPEN_ERROR, while "Error" gives
// nothing.
std::optional<CloudAnswer> cloudAnswerOf(std::string_view word) {
    if (word == "success") {
        return CloudAnswer::SUCCESS;
    }
    if (word == "empty") {
        return CloudAnswer::EMPTY;
    }
    if (word == "error") {
        return CloudAnswer::ERROR;
    }
    if (word == "open-error") {
        return CloudAnswer::OPEN_ERROR;
    }
    return std::nullopt;
}

std::optional<SignInAnswer> signInAnswerOf(std::string_view word) {
    if (word == "signed-in") {
        return SignInAnswer::SUCCEEDED;
    }
    if (word == "sign-in-failed") {
        return SignInAnswer::FAILED;
    }
    return std::nullopt;
}

}  // namespace

void CloudScriptCommands::answer(std::string_view word) {
    const std::optional<CloudAnswer> cloudAnswer = cloudAnswerOf(word);
    const std::optional<SignInAnswer> signInAnswer = signInAnswerOf(word);
    // The two vocabularies share no word, so past this check exactly one of the optionals is set;
    // dereferencing signInAnswer below relies on it.
    if (!cloudAnswer && !signInAnswer) {
        throw GameError("'" + std::string(word) +
                        "' is no cloud answer: success, empty, error, open-error, signed-in or "
                        "sign-in-failed");
    }
    // Asked before current(), whose own error would name the port but not the command that failed.
    if (!CloudServices::has()) {
        throw GameError("No cloud saved-games service is bound to answer 'cloud " +
                        std::string(word) + "'");
    }
    CloudSaveService& service = CloudServices::current();
    if (auto* fake = dynamic_cast<ScriptedCloudService*>(&service)) {
        if (cloudAnswer) {
            fake->answerCloud(*cloudAnswer);
        } else {
            fake->answerSignIn(*signInAnswer);
        }
        return;
    }
    // Told apart from other services just to say how its sheet is driven instead.
    if (dynamic_cast<LocalCloudService*>(&service) != nullptr) {
        throw GameError(
            "The local cloud (--cloud-dir) takes no scripted answers: sign in "
            "through its sheet with `type NAME` and `tap-text Войти`, and it reads "
            "and writes its folder");
    }
    throw GameError("The bound cloud saved-games service cannot be answered from a script");
}

}  // namespace inkvale
