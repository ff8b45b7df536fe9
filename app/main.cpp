#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/ConsoleLogSink.h"
#include "platform/Process.h"
#include "platform/automation/EngineHost.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/loop/AppInfo.h"
#include "questlint/QuestLint.h"
#include "ui/SimpleLogger.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view USAGE =
    "usage: inkvale [--content DIR]\n"
    "       inkvale --headless --script FILE|- [--data-dir DIR] [--content DIR] [--scene NAME]\n"
    "Without --headless or --scene, checks every shipped quest file with questlint.\n"
    "--headless runs the engine on virtual time and plays the automation script\n"
    "(- reads it from standard input); --scene names the first scene to load.\n";

struct Options {
    std::optional<fs::path> content;
    std::optional<fs::path> dataDir;
    std::optional<std::string> script;
    std::optional<std::string> scene;
    bool headless = false;
};

// Runs the automation script on the engine without a window: 0 when every command
// succeeded, 1 when one failed, 2 when the run could not start.
int runHeadless(const Options& options) {
    std::optional<std::ifstream> file;
    std::istream* script = &std::cin;
    std::string scriptName = "<stdin>";
    if (*options.script != "-") {
        file.emplace(*options.script);
        if (!*file) {
            std::cerr << "inkvale: cannot read the script " << *options.script << '\n';
            return 2;
        }
        script = &*file;
        scriptName = *options.script;
    }
    try {
        inkvale::AppInfo::install(inkvale::AppInfo(options.dataDir, options.content));
        inkvale::AppInfo& app = inkvale::AppInfo::current();
        app.dataFolder();
        inkvale::EngineHost host(app.contentFolder());
        // The game's behaviour types are registered here as the screens that use them
        // arrive; the layouts shipped so far use none.
        if (options.scene) {
            host.loadScene(*options.scene);
        }
        inkvale::ScriptRunner runner(host, std::cout, std::cerr);
        return runner.run(*script, scriptName);
    } catch (const std::exception& error) {
        std::cerr << "inkvale: " << error.what() << '\n';
        return 1;
    }
}

// Every quest file the game ships: the scenarios' files under AssetBundles/quests, in
// name order so the report reads the same on every machine, then the start quest.
std::vector<std::string> questFiles(const fs::path& content) {
    std::vector<std::string> files;
    std::error_code error;
    const fs::path quests = content / "AssetBundles" / "quests";
    if (fs::is_directory(quests, error)) {
        for (fs::recursive_directory_iterator it(quests, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error) && it->path().extension() == ".xml") {
                files.push_back(it->path().string());
            }
        }
        std::sort(files.begin(), files.end());
    }
    const fs::path startQuest = content / "text" / "Quests" / "StartQuest.xml";
    if (fs::is_regular_file(startQuest, error)) {
        files.push_back(startQuest.string());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    inkvale::Process process;
    inkvale::ConsoleLogSink console;
    inkvale::SimpleLogger::bindLogSink(&console);

    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "inkvale: " << arg << " needs " << what << '\n' << USAGE;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--content" || arg == "--data-dir") {
            const std::optional<std::string> folder = value("a folder");
            if (!folder) {
                return 2;
            }
            (arg == "--content" ? options.content : options.dataDir) = fs::path(*folder);
        } else if (arg == "--script" || arg == "--scene") {
            std::optional<std::string> given = value(arg == "--script" ? "a file or -" : "a name");
            if (!given) {
                return 2;
            }
            (arg == "--script" ? options.script : options.scene) = std::move(given);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else {
            std::cerr << "inkvale: unknown argument " << arg << '\n' << USAGE;
            return 2;
        }
    }

    if (options.headless || options.scene) {
        if (!options.headless) {
            std::cerr << "inkvale: showing a scene needs the SDL front end; add --headless and "
                         "a --script to drive it without a window\n";
            return 2;
        }
        if (!options.script) {
            std::cerr << "inkvale: --headless needs --script FILE (or - for standard input)\n"
                      << USAGE;
            return 2;
        }
        const int code = runHeadless(options);
        inkvale::SimpleLogger::bindLogSink(nullptr);
        return code;
    }

    const fs::path content = options.content.value_or(fs::path(INKVALE_CONTENT_DIR));
    const std::vector<std::string> files = questFiles(content);
    if (files.empty()) {
        std::error_code error;
        std::cout << "inkvale: no quest files found under " << content.string()
                  << (fs::is_directory(content, error)
                          ? " (looked in AssetBundles/quests and text/Quests/StartQuest.xml)\n"
                          : " (the folder does not exist)\n");
        return 0;
    }
    const int code = inkvale::QuestLint::run(files, std::cout, std::cerr);
    inkvale::SimpleLogger::bindLogSink(nullptr);
    return code;
}
