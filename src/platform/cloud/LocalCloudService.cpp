/*
 * Implements the cloud service on a folder of files. Opening, reading and writing do their file
 * work inside the call and post only the answer to calls_, which runs it in a later frame. Signing
 * in goes from signIn() through a remembered account or the sheet to finishSignIns(), whose queued
 * step sets player_ and fires the events. Opening a game adds an entry to open_; reads, writes and
 * deletes then go through find(), which accepts a handle only while its account is the one signed
 * in.
 */
#include "platform/cloud/LocalCloudService.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/AtomicFileWriter.h"
#include "platform/GameError.h"
#include "platform/KeyValueStore.h"
#include "platform/TextUtil.h"
#include "platform/cloud/CloudAccounts.h"
#include "platform/cloud/CloudFolderLock.h"
#include "platform/cloud/CloudSignInSheet.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

// Each account folder's lock, taken while one of its files is replaced or removed.
constexpr const char* ACCOUNT_LOCK_FILE = ".lock";

// The ranges are spelled out so that a locale cannot add letters, whose bytes would then enter a
// file name unescaped.
bool isPlainByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Why the cloud folder cannot be used, or empty when it can.
std::string folderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // Tested before the error code, which may be set for a missing path too; the other order would
    // report that path as unreadable.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "the cloud folder " + folder.string() + " does not exist";
    }
    if (error) {
        return "the cloud folder " + folder.string() + " cannot be read: " + error.message();
    }
    if (status.type() != std::filesystem::file_type::directory) {
        return "the cloud folder " + folder.string() + " is not a folder";
    }
    return {};
}

}  // namespace

LocalCloudService::LocalCloudService(GameLoop& loop, SceneManager& scenes,
                                     std::filesystem::path cloudFolder)
    : scenes_(scenes), folder_(std::move(cloudFolder)), calls_(loop) {}

LocalCloudService::~LocalCloudService() {
    // forget() comes before destroy(), because the sheet's onDestroy() would otherwise send a
    // cancel into a service that is going.
    if (CloudSignInSheet* sheet = openSheet(); sheet != nullptr) {
        sheet->forget();
        sheet->element().destroy();
    }
}

// Writes each byte that is not plain as '%' and two hex digits, high half first: a space, 0x20,
// gives "%20", so "a b" becomes "a%20b.save". Dots and slashes are escaped as well, so ".."
// becomes "%2E%2E.save" and stays inside the account folder. '%' itself is escaped, so two
// different names do not give the same result.
std::string LocalCloudService::fileNameOf(std::string_view savedGameName) {
    static constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string name;
    for (const char c : savedGameName) {
        // Unsigned, because a plain char may be negative from 0x80 up and would then shift to a
        // wrong index into HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (isPlainByte(byte)) {
            name.push_back(c);
        } else {
            name.push_back('%');
            name.push_back(HEX[byte >> 4U]);
            name.push_back(HEX[byte & 0xFU]);
        }
    }
    return name + std::string(SAVED_GAME_EXTENSION);
}

// --- Signing in ---------------------------------------------------------------------------

void LocalCloudService::signIn() {
    // Counted before the outcome is known, so that finishSignIns() can fire one event for each
    // call it settles.
    ++pendingSignIns_;
    if (sheet_.get() != nullptr) {
        // The sheet shown answers this call too.
        return;
    }
    if (device_ != nullptr && device_->hasKey(REMEMBERED_ACCOUNT_KEY)) {
        const std::string name = device_->getString(REMEMBERED_ACCOUNT_KEY, "");
        if (std::optional<Player> player = signInAs(name)) {
            finishSignIns(std::move(player));
            return;
        }
        // An account that cannot be had any more is asked for again.
        device_->deleteKey(REMEMBERED_ACCOUNT_KEY);
    }
    // Any standard exception from showSheet() ends as a failed sign-in, so the calls counted above
    // still get their event.
    try {
        showSheet();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The cloud sign-in sheet could not be shown, so nobody signs in",
                            failure);
        finishSignIns(std::nullopt);
    }
}

void LocalCloudService::showSheet() {
    Element* canvas = scenes_.topDrawnCanvas();
    if (canvas == nullptr) {
        throw GameError("no scene is drawn to show " + std::string(SHEET_TEMPLATE) + " over");
    }
    Element& created = scenes_.instantiate(SHEET_TEMPLATE, *canvas);
    CloudSignInSheet* sheet = created.get<CloudSignInSheet>();
    // sheet_ is set only once show() has succeeded, so a sheet that failed must be taken down
    // here; left in place, the next signIn() would put another one over it.
    try {
        if (sheet == nullptr) {
            throw GameError(std::string(SHEET_TEMPLATE) + " has no " +
                            std::string(CloudSignInSheet::TYPE) + " behaviour");
        }
        sheet->show([this](const std::optional<std::string>& typed) { answered(typed); });
    } catch (...) {
        if (sheet != nullptr) {
            sheet->forget();
        }
        created.destroy();
        throw;
    }
    sheet_.reset(&created);
}

CloudSignInSheet* LocalCloudService::openSheet() const {
    Element* element = sheet_.get();
    if (element == nullptr || element->isDestroyed()) {
        return nullptr;
    }
    CloudSignInSheet* sheet = element->get<CloudSignInSheet>();
    // An answered sheet counts as gone even while its element still exists, so callers do not act
    // on it again.
    return sheet != nullptr && !sheet->isAnswered() ? sheet : nullptr;
}

void LocalCloudService::answered(const std::optional<std::string>& typed) {
    // Cleared first, so that a signIn() made from here on opens a new sheet instead of waiting for
    // this one.
    sheet_.reset();
    if (!typed) {
        SimpleLogger::Log("Cloud sign-in cancelled");
        finishSignIns(std::nullopt);
        return;
    }
    const std::string name(TextUtil::trim(*typed));
    if (name.empty()) {
        SimpleLogger::Log("Cloud sign-in with a blank account name: nobody signs in");
        finishSignIns(std::nullopt);
        return;
    }
    // The limit counts bytes, not characters: forty UTF-8 characters of four bytes each make 160,
    // which still fits in 200.
    if (name.size() > MAX_ACCOUNT_NAME_BYTES) {
        SimpleLogger::Error("The cloud account name is longer than " +
                            std::to_string(MAX_ACCOUNT_NAME_BYTES) + " bytes: nobody signs in");
        finishSignIns(std::nullopt);
        return;
    }
    std::optional<Player> player = signInAs(name);
    // Remembered only after the account could be had, so a name that failed is not tried again at
    // the next signIn().
    if (player && device_ != nullptr) {
        try {
            device_->setString(REMEMBERED_ACCOUNT_KEY, name);
        } catch (const std::exception& failure) {
            // Signed in all the same; the next start asks for the name again.
            SimpleLogger::Error("The device could not remember the cloud account " + name, failure);
        }
    }
    finishSignIns(std::move(player));
}

std::optional<CloudSaveService::Player> LocalCloudService::signInAs(const std::string& name) {
    // Repeats the checks of answered(), because a remembered name comes from the device's store
    // and has not passed through the sheet this time.
    if (name.empty() || name.size() > MAX_ACCOUNT_NAME_BYTES) {
        SimpleLogger::Error("The remembered cloud account name is not one the sheet takes");
        return std::nullopt;
    }
    try {
        std::string playerId = CloudAccounts(folder_).playerIdFor(name);
        return Player{name, std::move(playerId)};
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The cloud account " + name + " could not sign in", failure);
        return std::nullopt;
    }
}

void LocalCloudService::finishSignIns(std::optional<Player> player) {
    // Takes the count and sets it to zero now, so a signIn() made before the queued step runs
    // starts a count of its own. With two calls waiting, calls is 2 and the event fires twice.
    const std::size_t calls = std::exchange(pendingSignIns_, 0);
    // The player is set in the queued step, not here, so currentPlayer() changes in the same frame
    // in which the event tells of it.
    calls_.post([this, player = std::move(player), calls] {
        // A new session: handles of the one before do not carry over.
        open_.clear();
        player_ = player;
        for (std::size_t i = 0; i < calls; ++i) {
            // Looked at again in each round, since a handler may sign out: with two calls waiting,
            // a signOut() during the first event makes the second one signInFailed.
            if (player_) {
                signedIn.invoke();
            } else {
                signInFailed.invoke();
            }
        }
    });
}

std::optional<CloudSaveService::Player> LocalCloudService::currentPlayer() const {
    return player_;
}

void LocalCloudService::signOut() {
    // Drops the session but not the queue: answers of reads and writes already posted carry their
    // own copies and still arrive.
    player_.reset();
    open_.clear();
    if (device_ != nullptr) {
        try {
            device_->deleteKey(REMEMBERED_ACCOUNT_KEY);
        } catch (const std::exception& failure) {
            SimpleLogger::Error("The device could not forget its cloud account", failure);
        }
    }
}

// --- Saved games --------------------------------------------------------------------------

void LocalCloudService::openSavedGame(std::string_view name, OpenCallback done) {
    // Starts as a closed handle; only the last branch below opens it. Ids are handed out from 1
    // up, so 0 stands for a game that was not opened.
    SavedGame game{std::string(name), false, 0};
    std::string error;
    if (!player_) {
        error = "Nobody is signed in to the cloud, so the saved game '" + game.name +
                "' cannot be opened";
    } else if (name.empty() || name.size() > MAX_SAVED_GAME_NAME_BYTES) {
        error = "A saved game's name must have 1 to " + std::to_string(MAX_SAVED_GAME_NAME_BYTES) +
                " bytes, not " + std::to_string(name.size());
    } else if (std::string problem = folderProblem(folder_); !problem.empty()) {
        error = "The saved game '" + game.name + "' cannot be opened: " + problem;
    } else {
        // Reached only with a player signed in and the cloud folder present. create_directory()
        // makes just the last level of a path, so a cloud folder that vanishes meanwhile gives an
        // error and is not made anew.
        const std::filesystem::path account = folder_ / player_->playerId;
        std::error_code made;
        std::filesystem::create_directory(account, made);
        // A folder that exists already is no error for create_directory(), so the second test
        // confirms that there is one. It reuses the error code, so the message gives the reason of
        // whichever call failed.
        if (made || !std::filesystem::is_directory(account, made)) {
            error = "The saved game '" + game.name + "' cannot be opened: the account folder " +
                    account.string() + " cannot be made" + (made ? ": " + made.message() : "");
        } else {
            game.isOpen = true;
            game.id = nextId_++;
            // No file is made here; the first write does that, and until then a read answers with
            // empty bytes.
            open_.emplace(game.id, OpenGame{player_->playerId, account / fileNameOf(name)});
        }
    }
    calls_.post([done = std::move(done), game = std::move(game), error = std::move(error)] {
        done(game, error);
    });
}

// Accepts a handle that is open, still listed and of the account signed in now. The pointer leads
// into open_, which signing out or a new session clears, so callers use it within their own call
// and do not keep it.
const LocalCloudService::OpenGame* LocalCloudService::find(const SavedGame& game,
                                                           std::string& problem) const {
    const auto it = game.isOpen ? open_.find(game.id) : open_.end();
    if (!player_ || it == open_.end() || it->second.playerId != player_->playerId) {
        problem = "The saved game '" + game.name + "' (handle " + std::to_string(game.id) +
                  ") is not open" + (player_ ? "" : ": nobody is signed in to the cloud");
        return nullptr;
    }
    return &it->second;
}

void LocalCloudService::readSavedGameData(const SavedGame& game, ReadCallback done) {
    std::string bytes;
    std::string error;
    if (const OpenGame* open = find(game, error); open != nullptr) {
        std::string problem;
        // No result and no problem text is taken as a file that does not exist: bytes and error
        // both stay empty, which tells the caller that nothing was written yet.
        std::optional<std::string> read =
            AtomicFileWriter::read(open->file, &problem, MAX_SAVED_GAME_BYTES);
        if (read) {
            bytes = std::move(*read);
        } else if (!problem.empty()) {
            error = "The saved game '" + game.name + "' cannot be read: " + problem;
        } else if (std::string missing = folderProblem(folder_); !missing.empty()) {
            // Gone since it was opened (a shared folder unmounted): not an empty account.
            error = "The saved game '" + game.name + "' cannot be read: " + missing;
        }
    }
    calls_.post([done = std::move(done), bytes = std::move(bytes), error = std::move(error)] {
        done(bytes, error);
    });
}

void LocalCloudService::writeSavedGameData(const SavedGame& game, std::string bytes,
                                           WriteCallback done) {
    std::string error;
    if (const OpenGame* open = find(game, error); open != nullptr) {
        // The same limit that reading is given: 16 * 1024 * 1024 = 16777216 bytes pass, and one
        // more is refused before any file is touched.
        if (bytes.size() > MAX_SAVED_GAME_BYTES) {
            error = "The saved game '" + game.name + "' takes at most " +
                    std::to_string(MAX_SAVED_GAME_BYTES) + " bytes, not " +
                    std::to_string(bytes.size());
        } else {
            try {
                // Waits while another install holds the lock, and keeps it until the write is
                // done. The lock lies in the account's folder, so writes to different accounts do
                // not hold each other up. Its name cannot clash with a saved game, whose file name
                // ends in ".save".
                const CloudFolderLock lock(open->file.parent_path() / ACCOUNT_LOCK_FILE);
                AtomicFileWriter::write(open->file, bytes);
            } catch (const std::exception& failure) {
                error = "The saved game '" + game.name + "' was not written: " + failure.what();
            }
        }
    }
    calls_.post([done = std::move(done), error = std::move(error)] { done(error); });
}

// The handle stays listed in open_, so a later write through it makes the file again.
void LocalCloudService::deleteSavedGame(const SavedGame& game) {
    std::string problem;
    const OpenGame* open = find(game, problem);
    if (open == nullptr) {
        SimpleLogger::Error("The cloud did not delete: " + problem);
        return;
    }
    try {
        // One lock covers both removals, so another install's write cannot fall between them.
        const CloudFolderLock lock(open->file.parent_path() / ACCOUNT_LOCK_FILE);
        for (const std::filesystem::path& file :
             {open->file, AtomicFileWriter::backupPath(open->file)}) {
            std::error_code error;
            // A file that is not there is no error for remove(), so a game without a backup, or
            // one not written yet, is deleted without a log line.
            std::filesystem::remove(file, error);
            if (error) {
                // Leaves the loop for the single log line below; when the saved game itself cannot
                // be removed, its backup is therefore kept too.
                throw GameError("Can't remove " + file.string() + ": " + error.message());
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The cloud could not delete the saved game '" + game.name + "'",
                            failure);
    }
}

}  // namespace inkvale
