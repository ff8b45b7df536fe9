#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HandlerList.h"

namespace inkvale {

// The platform's cloud saved-games and sign-in service: one account per signed-in player,
// saved games by name on that account. Every answer (the sign-in events and each
// operation's callback) arrives later on the game's main thread, never inside the call
// that asked for it.
class CloudSaveService {
public:
    // The account signed in: its name as shown and an id that stays the same for that
    // account on every device (part of the account save's file name).
    struct Player {
        std::string userName;
        std::string playerId;
    };

    // An opened saved game. `isOpen` false is a handle the service could not open; `id` is
    // the service's own reference to it.
    struct SavedGame {
        std::string name;
        bool isOpen = false;
        std::uint64_t id = 0;
    };

    using OpenCallback = std::function<void(const SavedGame& game, const std::string& error)>;
    // The bytes are empty when nothing was ever written.
    using ReadCallback = std::function<void(const std::string& bytes, const std::string& error)>;
    using WriteCallback = std::function<void(const std::string& error)>;

    CloudSaveService() = default;
    virtual ~CloudSaveService() = default;
    CloudSaveService(const CloudSaveService&) = delete;
    CloudSaveService& operator=(const CloudSaveService&) = delete;

    // Starts signing the player in; exactly one of signedIn or signInFailed follows.
    virtual void signIn() = 0;
    // The player signed in, or absent.
    [[nodiscard]] virtual std::optional<Player> currentPlayer() const = 0;
    virtual void signOut() = 0;

    // Opens the saved game of that name on the signed-in account, creating it empty when it
    // does not exist yet; conflicts between devices' copies are resolved by the service
    // (the newer write wins). An error text is never empty on failure.
    virtual void openSavedGame(std::string_view name, OpenCallback done) = 0;
    virtual void readSavedGameData(const SavedGame& game, ReadCallback done) = 0;
    virtual void writeSavedGameData(const SavedGame& game, std::string bytes,
                                    WriteCallback done) = 0;
    virtual void deleteSavedGame(const SavedGame& game) = 0;

    // Subscribed by whoever follows the account (the account panel of the settings).
    HandlerList<void()> signedIn;
    HandlerList<void()> signInFailed;
};

}  // namespace inkvale
