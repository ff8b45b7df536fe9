#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

// What the application knows about itself: its version, the folder it keeps the player's
// data in and the read-only content folder.
class AppInfo {
public:
    // Reads an environment variable; absent when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // The process's own environment.
    static Environment systemEnvironment();

    // The project version the build was made from ("4.00": MAJOR.MM, see README.md).
    static std::string_view versionText();
    // The version as a number: the text with its points removed, read as an integer
    // ("3.05" gives 305, "4.00" gives 400). Saves of older versions carry their own texts, so
    // any digits and points are read ("0.1.0" gives 10). GameError for other text.
    static int versionNumber(std::string_view text);
    static int versionNumber() { return versionNumber(versionText()); }

    // The user's data directory for the game: $XDG_DATA_HOME/inkvale when that is an
    // absolute path, else $HOME/.local/share/inkvale. GameError when neither is usable.
    static std::filesystem::path defaultDataFolder(const Environment& environment);
    // The local cloud every data folder of this user shares: "inkvale-cloud" beside the
    // default data folder ($XDG_DATA_HOME/inkvale-cloud or $HOME/.local/share/inkvale-cloud),
    // so it is never inside a data folder. GameError when neither is usable.
    static std::filesystem::path defaultCloudFolder(const Environment& environment);
    // The content folder the build was made with.
    static std::filesystem::path builtContentFolder();

    // Folders given by the command line, the rest chosen as above.
    AppInfo(std::optional<std::filesystem::path> dataFolder,
            std::optional<std::filesystem::path> contentFolder,
            const Environment& environment = systemEnvironment());

    // Reads "--data-dir DIR" and "--content DIR" (also "--data-dir=DIR") and leaves every
    // other argument alone. GameError when one of them has no folder after it.
    static AppInfo fromArguments(const std::vector<std::string>& arguments,
                                 const Environment& environment = systemEnvironment());

    // The persistent data folder, created (with its parents) the first time it is asked
    // for. GameError naming the folder when it cannot be created.
    const std::filesystem::path& dataFolder();
    // The folder without creating it.
    [[nodiscard]] const std::filesystem::path& dataFolderPath() const { return dataFolder_; }
    [[nodiscard]] const std::filesystem::path& contentFolder() const { return contentFolder_; }

    // The current Process's app info, set by app/ (or a test) with install(). GameError
    // when none was installed.
    static AppInfo& current();
    static void install(AppInfo info);

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path contentFolder_;
    bool dataFolderReady_ = false;
};

}  // namespace inkvale
