#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudCallQueue.h"
#include "platform/cloud/CloudSaveService.h"
#include "platform/input/ElementRef.h"

namespace inkvale {

class CloudSignInSheet;
class Element;
class GameLoop;
class KeyValueStore;
class SceneManager;

// The desktop's own cloud: sign-in asks for an account name in a small sheet; each
// account's saved games are files in a "cloud" folder that every data folder of this user
// shares, so two data folders behave as two devices of one player. The player id is made
// once per account name and kept in that folder. Writes are atomic; of two overlapping
// writes the newer one wins.
//
// Sign-in shows the sheet ("Prefabs/Cloud/SignInSheet", CloudSignInSheet) over the topmost
// drawn scene. "Войти" with a name signs that account in (the name trimmed of the spaces
// around it, as it is shown and compared); a blank name, "Отмена", the back key, no scene
// to show the sheet over, or accounts that cannot be read or written fail it (logged). A
// signIn while the sheet is up waits for the same answer: each call gets its one event. The
// player is the one signed in when the event arrives; after signInFailed nobody is.
//
// The folder holds CloudAccounts' "accounts.json" and one folder per player id with the
// account's saved games, one file each, named after the saved game with every byte outside
// [A-Za-z0-9_-] written as %XX, plus ".save": "IV_SAVE_DATA" is
// "<playerId>/IV_SAVE_DATA.save". So no account or saved-game name reaches outside the
// folder. A read gives the file as it is now, whichever install wrote it last; a write
// replaces it atomically under the account folder's lock; a missing file reads as "".
//
// Every operation's answer arrives on a later frame of the loop. A failure (the folder
// missing or unreadable, a file too large, a full disk) is the callback's error text,
// naming the file and the reason; nothing here throws out of the interface's calls.
class LocalCloudService final : public CloudSaveService {
public:
    static constexpr std::string_view SHEET_TEMPLATE = "Prefabs/Cloud/SignInSheet";
    static constexpr std::string_view SAVED_GAME_EXTENSION = ".save";
    // Bytes of a trimmed account name: the sheet takes 40 characters.
    static constexpr std::size_t MAX_ACCOUNT_NAME_BYTES = 200;
    static constexpr std::size_t MAX_SAVED_GAME_NAME_BYTES = 100;
    // What one saved game may hold; far above a save file, far below what a damaged or
    // hostile file could cost in memory.
    static constexpr std::size_t MAX_SAVED_GAME_BYTES = std::size_t{16} * 1024 * 1024;

    // `loop` and `scenes` are observed and must outlive the service. Nothing is read or
    // made in `cloudFolder` before a player signs in; the folder must exist by then.
    LocalCloudService(GameLoop& loop, SceneManager& scenes, std::filesystem::path cloudFolder);
    ~LocalCloudService() override;
    LocalCloudService(const LocalCloudService&) = delete;
    LocalCloudService& operator=(const LocalCloudService&) = delete;

    void signIn() override;
    [[nodiscard]] std::optional<Player> currentPlayer() const override;
    // At once; the handles opened before no longer read or write.
    void signOut() override;
    void openSavedGame(std::string_view name, OpenCallback done) override;
    void readSavedGameData(const SavedGame& game, ReadCallback done) override;
    void writeSavedGameData(const SavedGame& game, std::string bytes, WriteCallback done) override;
    // Removes the file and its backup; a failure is logged (there is nobody to tell).
    void deleteSavedGame(const SavedGame& game) override;

    // The device remembers the account it signed in with, as a phone's platform account
    // stays signed in: a later signIn signs that account in without the sheet, until
    // signOut forgets it. Observed; without one every signIn shows the sheet.
    static constexpr std::string_view REMEMBERED_ACCOUNT_KEY = "CLOUD_ACCOUNT";
    void rememberAccountIn(KeyValueStore& device) { device_ = &device; }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    // The sheet shown and not answered yet, for tests and the automation script.
    [[nodiscard]] CloudSignInSheet* openSheet() const;
    // "IV_SAVE_DATA.save": the file of a saved game inside its account folder.
    [[nodiscard]] static std::string fileNameOf(std::string_view savedGameName);

private:
    struct OpenGame {
        std::string playerId;
        std::filesystem::path file;
    };

    void showSheet();
    void answered(const std::optional<std::string>& typed);
    void finishSignIns(std::optional<Player> player);
    // The open game behind the handle, or null with `problem` saying why.
    [[nodiscard]] const OpenGame* find(const SavedGame& game, std::string& problem) const;

    // The account name's sign-in: the player, or absent (logged) when it cannot be had.
    [[nodiscard]] std::optional<Player> signInAs(const std::string& name);

    SceneManager& scenes_;
    KeyValueStore* device_ = nullptr;
    std::filesystem::path folder_;
    std::optional<Player> player_;
    // signIn calls waiting for the sheet's answer.
    std::size_t pendingSignIns_ = 0;
    ElementRef sheet_;
    std::map<std::uint64_t, OpenGame> open_;
    std::uint64_t nextId_ = 1;
    // Last: destroyed first, so no answer runs against a half-destroyed service.
    CloudCallQueue calls_;
};

}  // namespace inkvale
