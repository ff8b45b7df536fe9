/*
 * Works out where the game's data and content live, and turns version text into a number. A folder
 * from the command line wins; otherwise data goes by the environment and content by a build-time
 * define. The environment comes in as a function, so a caller can supply variables of its own. An
 * AppInfo is built first, then put into the current Process by install, and only then can current
 * return it. The disk is left alone until dataFolder is called.
 */
#include "platform/loop/AppInfo.h"

#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/GameError.h"
#include "platform/Process.h"

#ifndef INKVALE_VERSION
#error "INKVALE_VERSION must be defined by the build"
#endif
#ifndef INKVALE_CONTENT_DIR
#error "INKVALE_CONTENT_DIR must be defined by the build"
#endif

namespace inkvale {

namespace {

// The Process slot for the app info. It stays empty until install fills it, which is how current
// can tell that none was given.
struct InstalledAppInfo {
    std::optional<AppInfo> info;
};

// Treats a variable set to empty text like an unset one, so an empty XDG_DATA_HOME lets HOME
// decide.
std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
    if (value && !value->empty()) {
        return value;
    }
    return std::nullopt;
}

// The user's data home: $XDG_DATA_HOME when that is an absolute path, else
// $HOME/.local/share; absent when neither is usable.
std::optional<std::filesystem::path> dataHome(const AppInfo::Environment& environment) {
    if (const auto xdg = nonEmpty(environment("XDG_DATA_HOME"))) {
        std::filesystem::path base(*xdg);
        // Relative values are to be ignored, as the desktop's base directory rules say.
        if (base.is_absolute()) {
            return base;
        }
    }
    if (const auto home = nonEmpty(environment("HOME"))) {
        return std::filesystem::path(*home) / ".local" / "share";
    }
    return std::nullopt;
}

}  // namespace

AppInfo::Environment AppInfo::systemEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied, because a later change to the environment may invalidate the text getenv points
        // to.
        return std::string(value);
    };
}

std::string_view AppInfo::versionText() {
    return INKVALE_VERSION;
}

int AppInfo::versionNumber(std::string_view text) {
    long long number = 0;
    bool anyDigit = false;
    // "3.05" goes through 3, 30 and 305. Points are dropped without any padding, so "3.5" gives
    // 35, which is less than 305.
    for (const char c : text) {
        if (c == '.') {
            continue;
        }
        if (c < '0' || c > '9') {
            throw GameError("Version \"" + std::string(text) +
                            "\" is not a version number: only digits and points are allowed");
        }
        anyDigit = true;
        number = number * 10 + (c - '0');
        // Checked after every digit, so the number is never above the int maximum when it is
        // multiplied by ten, and the long long cannot overflow however long the text is.
        if (number > std::numeric_limits<int>::max()) {
            throw GameError("Version \"" + std::string(text) + "\" is too large to be a number");
        }
    }
    // Empty text and text made only of points end up here.
    if (!anyDigit) {
        throw GameError("Version \"" + std::string(text) + "\" has no digits");
    }
    return static_cast<int>(number);
}

std::filesystem::path AppInfo::defaultDataFolder(const Environment& environment) {
    if (std::optional<std::filesystem::path> home = dataHome(environment)) {
        return *home / "inkvale";
    }
    throw GameError(
        "Cannot choose the data folder: neither XDG_DATA_HOME (absolute) nor HOME is set; "
        "give one with --data-dir");
}

std::filesystem::path AppInfo::defaultCloudFolder(const Environment& environment) {
    if (std::optional<std::filesystem::path> home = dataHome(environment)) {
        // Its own name, not "cloud": the data home is shared with every other program.
        return *home / "inkvale-cloud";
    }
    throw GameError(
        "Cannot choose the cloud folder: neither XDG_DATA_HOME (absolute) nor HOME is set; "
        "give one with --cloud-dir");
}

std::filesystem::path AppInfo::builtContentFolder() {
    return std::filesystem::path(INKVALE_CONTENT_DIR);
}

// A given folder is used as it stands. Defaults are worked out only for what is absent, so with a
// data folder given the environment is not read and cannot cause a GameError.
AppInfo::AppInfo(std::optional<std::filesystem::path> dataFolder,
                 std::optional<std::filesystem::path> contentFolder, const Environment& environment)
    : dataFolder_(dataFolder ? std::move(*dataFolder) : defaultDataFolder(environment)),
      contentFolder_(contentFolder ? std::move(*contentFolder) : builtContentFolder()) {}

AppInfo AppInfo::fromArguments(const std::vector<std::string>& arguments,
                               const Environment& environment) {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> content;
    // Handles the argument at `i` if it is this option, in either form, and returns whether it
    // was. The index is taken by reference so that the two-word form can step over its folder.
    const auto take = [&](std::size_t& i, std::string_view option,
                          std::optional<std::filesystem::path>& into) {
        const std::string& argument = arguments[i];
        if (argument == option) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                throw GameError("Option " + std::string(option) + " needs a folder after it");
            }
            // The increment also moves the loop below past the folder, so it is not examined as an
            // argument itself.
            into = arguments[++i];
            return true;
        }
        const std::string prefix = std::string(option) + "=";
        // Searching from position 0 backwards tests the start only: "--data-dir=/tmp/a" matches,
        // "--data-dirs" does not.
        if (argument.rfind(prefix, 0) == 0) {
            if (argument.size() == prefix.size()) {
                throw GameError("Option " + std::string(option) + " needs a folder after it");
            }
            into = argument.substr(prefix.size());
            return true;
        }
        return false;
    };
    // An option given twice keeps its last folder, since each match overwrites the one before.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!take(i, "--data-dir", data)) {
            take(i, "--content", content);
        }
    }
    return AppInfo(std::move(data), std::move(content), environment);
}

const std::filesystem::path& AppInfo::dataFolder() {
    if (!dataFolderReady_) {
        std::error_code error;
        // With an error_code, a failure here does not throw a filesystem_error and can be raised
        // as a GameError naming the folder. A folder that already exists is no error.
        std::filesystem::create_directories(dataFolder_, error);
        if (error || !std::filesystem::is_directory(dataFolder_)) {
            throw GameError("Cannot create the data folder " + dataFolder_.string() + ": " +
                            (error ? error.message() : std::string("it is not a folder")));
        }
        // Set only after success, so a failed attempt is tried again at the next call.
        dataFolderReady_ = true;
    }
    return dataFolder_;
}

AppInfo& AppInfo::current() {
    std::optional<AppInfo>& info = Process::current().state<InstalledAppInfo>().info;
    if (!info) {
        throw GameError("No app info is installed in the current process: call AppInfo::install");
    }
    return *info;
}

void AppInfo::install(AppInfo info) {
    // A second install assigns over the info already in the slot, so references obtained from
    // current() then see the new values.
    Process::current().state<InstalledAppInfo>().info = std::move(info);
}

}  // namespace inkvale
