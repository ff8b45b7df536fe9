#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/ConsoleLogSink.h"
#include "platform/Process.h"
#include "questlint/QuestLint.h"
#include "ui/SimpleLogger.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view USAGE =
    "usage: inkvale [--content DIR]\n"
    "Until the game window exists, checks every shipped quest file with questlint.\n";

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

    fs::path content = INKVALE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content") {
            if (i + 1 >= argc) {
                std::cerr << "inkvale: --content needs a folder\n" << USAGE;
                return 2;
            }
            content = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else {
            std::cerr << "inkvale: unknown argument " << arg << '\n' << USAGE;
            return 2;
        }
    }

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
