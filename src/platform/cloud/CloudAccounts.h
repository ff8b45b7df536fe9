#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

// The accounts of the local cloud: "accounts.json" in the cloud folder keeps, for each
// account name, the player id made for it the first time it signed in, so the id stays the
// same on every install sharing the folder:
//
//   {"accounts": [{"name": "Ольга", "playerId": "3f9c...e1"}]}
//
// A player id is 32 lowercase hexadecimal digits, and it names the account's folder of
// saved games: account names are free text and never become paths. The file is read
// through BoundedJson, written atomically with a backup, and changed under the folder's
// lock ("accounts.lock"), so two games signing in at once agree on one id.
//
// A damaged or unreadable file is read from its backup (and then replaced without touching
// that backup). When neither copy can be read nothing is written, so the ids already given
// out are never lost by making new ones over them.
class CloudAccounts {
public:
    struct Account {
        std::string name;
        std::string playerId;
    };

    static constexpr std::string_view FILE_NAME = "accounts.json";
    static constexpr std::string_view LOCK_FILE_NAME = "accounts.lock";
    static constexpr std::size_t PLAYER_ID_LENGTH = 32;
    // Far above any real list of accounts on one computer.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1024} * 1024;

    explicit CloudAccounts(std::filesystem::path cloudFolder);

    // The player id of the account with this name (compared exactly), made and written down
    // the first time the name is seen. GameError naming the folder or file and the fault:
    // the cloud folder missing or not a folder, neither the file nor its backup readable, a
    // failed write.
    [[nodiscard]] std::string playerIdFor(std::string_view accountName) const;

    // Whether the text can be a player id; the accounts file's ids are checked with it, as
    // they become folder names.
    [[nodiscard]] static bool isPlayerId(std::string_view text);

    // The accounts of one copy of the file, in its order. GameError naming `file` and what is
    // wrong: over the bounds, not JSON, no "accounts" list, an entry without a string name
    // and player id, an id that is not one the cloud makes.
    [[nodiscard]] static std::vector<Account> parse(std::string_view text,
                                                    const std::filesystem::path& file);
    // The file's text for the accounts; parse reads it back as they are. Fails (not with a
    // GameError) on a name that is not UTF-8.
    [[nodiscard]] static std::string format(const std::vector<Account>& accounts);

private:
    std::filesystem::path folder_;
};

}  // namespace inkvale
