/*
 * Gives each account name a lasting random player id, kept in a JSON file with a backup.
 * playerIdFor drives the rest: under the folder lock it reads the main copy, falls back to the
 * backup when it must, looks the name up, and only for an unknown name makes an id and writes the
 * whole list again. parse and format are the two directions of the file's text, while readCopy
 * turns a failed read into a reason, so that the other copy can still be tried.
 */
#include "platform/cloud/CloudAccounts.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/BoundedJson.h"
#include "platform/GameError.h"
#include "platform/cloud/CloudFolderLock.h"

namespace inkvale {

namespace {

using Account = CloudAccounts::Account;

constexpr JsonBounds ACCOUNTS_BOUNDS{CloudAccounts::MAX_FILE_BYTES, 6, 16};

}  // namespace

std::vector<Account> CloudAccounts::parse(std::string_view text,
                                          const std::filesystem::path& file) {
    const nlohmann::json document = BoundedJson::parse(text, ACCOUNTS_BOUNDS, file.string());
    // Builds the error without throwing it; each caller throws the result.
    const auto damaged = [&file](const std::string& what) {
        return GameError("The cloud's accounts file " + file.string() + " is damaged: " + what);
    };
    if (!document.is_object() || !document.contains("accounts") ||
        !document["accounts"].is_array()) {
        throw damaged("it has no \"accounts\" list");
    }
    std::vector<Account> accounts;
    for (const nlohmann::json& entry : document["accounts"]) {
        // contains has to come before the lookup, because operator[] on a const JSON object must
        // not be given a missing key.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("playerId") || !entry["playerId"].is_string()) {
            throw damaged("an account without a name and a player id: " +
                          BoundedJson::shortText(entry));
        }
        Account account{entry["name"].get<std::string>(), entry["playerId"].get<std::string>()};
        // One bad entry rejects the whole copy, which sends playerIdFor to the backup instead of
        // dropping an account silently.
        if (!CloudAccounts::isPlayerId(account.playerId)) {
            throw damaged("the player id " + BoundedJson::shortText(entry["playerId"]) +
                          " is not one the cloud makes");
        }
        accounts.push_back(std::move(account));
    }
    return accounts;
}

std::string CloudAccounts::format(const std::vector<Account>& accounts) {
    // Made an array explicitly, so that no accounts give [] and not null, which parse would
    // refuse.
    nlohmann::json list = nlohmann::json::array();
    for (const Account& account : accounts) {
        list.push_back({{"name", account.name}, {"playerId", account.playerId}});
    }
    const nlohmann::json document{{"accounts", std::move(list)}};
    // A name that is not UTF-8 throws here rather than being written down changed, which
    // would give it a new id at every sign-in.
    return document.dump(2);
}

namespace {

// One copy's accounts; absent (with the reason in `problem`) when it cannot be used, and an
// empty list with no problem when it does not exist.
std::optional<std::vector<Account>> readCopy(const std::filesystem::path& file, bool& exists,
                                             std::string& problem) {
    std::string unreadable;
    const std::optional<std::string> text =
        AtomicFileWriter::read(file, &unreadable, CloudAccounts::MAX_FILE_BYTES);
    // A file that is there but cannot be read counts as existing, so it is not mistaken for a
    // first start.
    exists = text.has_value() || !unreadable.empty();
    if (!text) {
        if (!unreadable.empty()) {
            problem = unreadable;
            return std::nullopt;
        }
        return std::vector<Account>{};
    }
    try {
        return CloudAccounts::parse(*text, file);
    } catch (const std::exception& failure) {
        problem = failure.what();
        return std::nullopt;
    }
}

// Each 32-bit draw gives eight digits, lowest four bits first, so an id of 32 digits takes four
// draws. Bits ending in 0x3A add 'a' and then '3'. An id already taken is thrown away and made
// afresh.
std::string newPlayerId(const std::vector<Account>& taken) {
    static constexpr std::array<char, 16> HEX{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::random_device source;
    for (;;) {
        std::string id;
        id.reserve(CloudAccounts::PLAYER_ID_LENGTH);
        while (id.size() < CloudAccounts::PLAYER_ID_LENGTH) {
            std::uint32_t bits = source();
            for (int nibble = 0; nibble < 8 && id.size() < CloudAccounts::PLAYER_ID_LENGTH;
                 ++nibble, bits >>= 4U) {
                id.push_back(HEX[bits & 0xFU]);
            }
        }
        const bool clash = std::any_of(taken.begin(), taken.end(),
                                       [&id](const Account& a) { return a.playerId == id; });
        if (!clash) {
            return id;
        }
    }
}

}  // namespace

CloudAccounts::CloudAccounts(std::filesystem::path cloudFolder) : folder_(std::move(cloudFolder)) {}

bool CloudAccounts::isPlayerId(std::string_view text) {
    // Capitals are refused, so an id has just one spelling.
    return text.size() == PLAYER_ID_LENGTH && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string CloudAccounts::playerIdFor(std::string_view accountName) const {
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) {
        throw GameError(
            "The cloud folder " + folder_.string() +
            (std::filesystem::exists(folder_, error) ? " is not a folder" : " does not exist"));
    }
    const std::filesystem::path file = folder_ / FILE_NAME;
    const std::filesystem::path backup = AtomicFileWriter::backupPath(file);
    // Taken before the first read and in scope until the return, so that looking up, making and
    // writing an id are one step for games sharing the folder.
    const CloudFolderLock lock(folder_ / LOCK_FILE_NAME);

    bool mainExists = false;
    std::string mainProblem;
    std::optional<std::vector<Account>> accounts = readCopy(file, mainExists, mainProblem);
    AtomicFileWriter::Backup keep = AtomicFileWriter::Backup::KEEP_CURRENT;
    // The backup counts when the main copy is damaged, or gone while its backup is not
    // (the writer never leaves that; a hand or another program may).
    if (!accounts || !mainExists) {
        bool backupExists = false;
        std::string backupProblem;
        std::optional<std::vector<Account>> fromBackup =
            readCopy(backup, backupExists, backupProblem);
        // With the main copy missing and no backup either, accounts is already an empty list: this
        // is the first start, and the error below is passed by.
        if (!backupExists && !accounts) {
            backupProblem = "there is none";
        }
        if (backupExists || !accounts) {
            // The existence test is needed as well, because readCopy gives an empty list for a
            // missing file. Accepting that beside a damaged main copy would hand out new ids over
            // the old ones.
            if (!fromBackup || !backupExists) {
                throw GameError("The cloud's accounts cannot be read: " +
                                (mainExists ? mainProblem : file.string() + " is missing") +
                                "; its backup: " + backupProblem);
            }
            accounts = std::move(fromBackup);
            // The main copy is bad or gone, so the coming write must leave the only good copy
            // alone.
            keep = AtomicFileWriter::Backup::KEEP_EXISTING;
        }
    }
    const auto found =
        std::find_if(accounts->begin(), accounts->end(),
                     [accountName](const Account& a) { return a.name == accountName; });
    // A known name returns without writing, even when it came from the backup; the main copy is
    // replaced only when a new account is added.
    if (found != accounts->end()) {
        return found->playerId;
    }
    Account made{std::string(accountName), newPlayerId(*accounts)};
    accounts->push_back(made);
    try {
        // Inside the try so that a name that is not UTF-8 also reaches the caller as a GameError,
        // with the JSON error as its cause.
        const std::string text = format(*accounts);
        if (text.size() > MAX_FILE_BYTES) {
            // Written, it could never be read again, and every account would be locked out.
            throw GameError("the accounts would take more than " + std::to_string(MAX_FILE_BYTES) +
                            " bytes");
        }
        AtomicFileWriter::write(file, text, keep);
    } catch (const std::exception& failure) {
        throw GameError("The cloud could not write down the new account " +
                            std::string(accountName) + " in " + file.string(),
                        std::current_exception());
    }
    // Reached only after the write succeeded, so an id that was not stored is not handed out.
    return made.playerId;
}

}  // namespace inkvale
