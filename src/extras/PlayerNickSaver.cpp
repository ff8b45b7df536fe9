/*
 * Finds the nick's text holder when the button starts and, on a click, reads its text, cleans it
 * through storedNick and saves it as a preference. The holder is looked up once and kept in
 * gameObj_, so later clicks read that same element.
 */
#include "extras/PlayerNickSaver.h"

#include <algorithm>

#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"
#include "platform/elements/Text.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

// The field sits beside the button in the same panel; the topmost element of this tree is
// searched first, then the open scenes.
Element* findHolder(const Element& from) {
    const Element* top = &from;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    // This search also finds inactive elements, so a holder that is hidden when the button starts
    // still counts.
    if (Element* found = top->findIncludingInactive(PlayerNickSaver::PLAYER_NICK_HOLDER);
        found != nullptr) {
        return found;
    }
    return SceneManager::current().find(PlayerNickSaver::PLAYER_NICK_HOLDER);
}

std::optional<std::string> textOf(const Element* holder) {
    if (holder == nullptr || holder->isDestroyed()) {
        return std::nullopt;
    }
    // An input field wins over a plain label when the holder has both; with neither, the result is
    // empty and the default nick is stored.
    if (const InputField* field = holder->get<InputField>(); field != nullptr) {
        return field->text;
    }
    if (const Text* label = holder->get<Text>(); label != nullptr) {
        return label->text;
    }
    return std::nullopt;
}

}  // namespace

void PlayerNickSaver::start() {
    gameObj_ = findHolder(element());
    if (Button* button = element().get<Button>(); button != nullptr) {
        button->addClickHandler([this] { saveNickName(); });
    }
}

std::string PlayerNickSaver::storedNick(const std::optional<std::string>& typed) {
    // Blank means only spaces, tabs and line breaks; a text with anything else in it keeps its
    // outer spaces.
    if (!typed || typed->find_first_not_of(" \t\r\n") == std::string::npos) {
        return std::string(DEFAUL_PLAYER_NICK);
    }
    std::string nick = *typed;
    // Only the three characters go, not what stands between them: "<b>Ann</b>" is stored as
    // "bAnn/b".
    std::erase_if(nick, [](char c) { return c == '"' || c == '<' || c == '>'; });
    return nick;
}

void PlayerNickSaver::saveNickName() {
    std::optional<std::string> typed = textOf(gameObj_);
    if (gameObj_ == nullptr || gameObj_->isDestroyed()) {
        SimpleLogger::Log(LogType::ERRORS, "Not found object with for obtaining player nick: " +
                                               std::string(PLAYER_NICK_HOLDER));
        typed.reset();
    }
    PrefsControl::savePlayerPref(PrefsEnum::NICK, storedNick(typed));
}

}  // namespace inkvale
