#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/BackKeyHold.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;

// The local cloud's sign-in sheet ("Prefabs/Cloud/SignInSheet", layout type
// "CloudSignInSheet"), shown over the game: "Вход в аккаунт", a field for the account
// name, "Войти" and "Отмена". The first answer wins and the sheet goes. The back key
// cancels, and so does the sheet going without an answer (its scene unloaded under it), so
// the service always learns one answer per sheet.
//
// Settings (element paths below the template's root): nameField, signIn, cancel.
class CloudSignInSheet final : public Behaviour {
public:
    static constexpr std::string_view TYPE = "CloudSignInSheet";
    static constexpr std::string_view NAME_FIELD = "nameField";
    static constexpr std::string_view SIGN_IN = "signIn";
    static constexpr std::string_view CANCEL = "cancel";

    // The name as typed (not trimmed) for "Войти", absent for a cancel.
    using Answer = std::function<void(const std::optional<std::string>& name)>;

    // Empties the field, focuses it and wires the buttons. GameError naming the setting
    // when the template lacks one of its parts or a part is not what it must be.
    void show(Answer answer);
    // Answer as the buttons do: "Войти" with the field's text, or cancel.
    void confirm();
    void cancel() { finish(std::nullopt); }
    // The service is going: no answer is given any more.
    void forget() { answer_ = nullptr; }
    [[nodiscard]] bool isAnswered() const { return answered_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void finish(const std::optional<std::string>& name);
    [[nodiscard]] Element& part(std::string_view setting) const;

    Answer answer_;
    BackKeyHold backKey_;
    bool answered_ = false;
};

}  // namespace inkvale
