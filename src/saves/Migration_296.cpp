#include "saves/Migration_296.h"

#include <exception>
#include <string>

#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "saves/Saver.h"

namespace inkvale {

namespace {

// The last version that kept the progress in the cloud only.
constexpr int LAST_CLOUD_ONLY_VERSION = 295;

// The version that last played the cloud record, or absent when it does not say.
std::optional<int> lastPlayedVersionOf(const std::optional<GameDataFrom213>& remote) {
    if (!remote || !remote->user_prefs_data || !remote->user_prefs_data->LAST_PLAYED_APP_VERSION) {
        return std::nullopt;
    }
    try {
        return AppInfo::versionNumber(*remote->user_prefs_data->LAST_PLAYED_APP_VERSION);
    } catch (const std::exception&) {
        // A text that is no version says nothing about the save's age.
        return std::nullopt;
    }
}

}  // namespace

void Migration_296::migrateTo296Version(const std::optional<GameDataFrom213>& remote,
                                        RemoteLoadStatus status) {
    try {
        const std::optional<int> version = lastPlayedVersionOf(remote);
        if (!version || status != RemoteLoadStatus::SUCCESS) {
            return;
        }
        const std::optional<std::string> account = Saver::accountSaveFile();
        if (*version > LAST_CLOUD_ONLY_VERSION || !account || Saver::exists(*account)) {
            return;
        }
        SimpleLogger::Log(LogType::SAVE_LOAD, "The cloud save of version " +
                                                  std::to_string(*version) +
                                                  " becomes the account save of this device");
        Saver::saveGameDataToLocalFile(*remote, *account);
        Saver::deleteSave(Saver::FILE_NAME);
    } catch (const std::exception& failure) {
        // The choice of save that follows still works on what is there.
        SimpleLogger::Error("Migration of the cloud save to 2.96 failed", failure);
    }
}

}  // namespace inkvale
