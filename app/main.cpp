#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "GameBehaviours.h"
#include "GameServices.h"
#include "NewPlayerStart.h"
#include "SoundScriptCommands.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Quest.h"
#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/ConsoleLogSink.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/UrlOpener.h"
#include "platform/ads/AdScript.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/cloud/CloudScriptCommands.h"
#include "platform/engine/EngineHost.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/purchases/PromoCodes.h"
#include "platform/purchases/PurchaseScriptCommands.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/sdl/WindowAppLifecycle.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestParametersEnum.h"
#include "quest_handover/QuestDataControl.h"
#include "questlint/QuestLint.h"
#include "saves/AuthenticationControl.h"
#include "ui/MessageControl.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view USAGE =
    "usage: inkvale [--scene NAME] [--size WxH] [--software] [--data-dir DIR] [--content DIR]\n"
    "               [--server URL] [--asset-server URL] [--ping-target HOST:PORT]\n"
    "               [--cloud-dir DIR] [--redeem CODE]... [--quest NAME | --scenario NAME]\n"
    "       inkvale --headless --script FILE|- [--data-dir DIR] [--content DIR] [--scene NAME]\n"
    "               [--cloud-dir DIR] [--capture-size WxH] [--quest NAME | --scenario NAME]\n"
    "       inkvale --lint [--content DIR]\n"
    "Without options, starts the game in its window: sign-in when the player was signed in\n"
    "last time, the player's save (a new player's on the first start), and the main screen\n"
    "on the scenario of the last played quest. --scene opens one scene instead, without the\n"
    "save (--scene Showcase: every component the engine draws), --size sets the window in\n"
    "points (540x960), --software draws without the graphics card.\n"
    "--headless runs the game on virtual time and plays the automation script\n"
    "(- reads it from standard input); --scene names the one scene to load instead;\n"
    "`screenshot FILE` writes the frame at --capture-size (1080x1920) as PNG.\n"
    "--lint checks every shipped quest file with questlint.\n"
    "--server and --asset-server give the backend's addresses (default http://127.0.0.1:8730/),\n"
    "--ping-target the address the connectivity probe connects to; they override the data\n"
    "folder's server_settings.json.\n"
    "--cloud-dir is the folder of the local cloud's accounts and saved games, shared by\n"
    "every data folder (default: inkvale-cloud beside the default data folder); headless\n"
    "runs without it answer sign-in and cloud reads from the script (`cloud ...`).\n"
    "--redeem redeems a promo code at the sandbox store when the game starts.\n"
    "--quest starts that quest for a new player over the main scene, as its row would, and\n"
    "saves nothing; when the run ends it prints result:, items:, steps: and answers: lines\n"
    "and closes the window (a script goes on).\n"
    "--scenario loads the player's save and opens the main scene on that scenario's quest list.\n"
    "Every other run but --scene loads the player's save from the data folder and writes it\n"
    "when the game saves.\n";

struct Size {
    int width = 0;
    int height = 0;
};

struct Options {
    std::optional<fs::path> content;
    std::optional<fs::path> dataDir;
    // The local cloud's folder (--cloud-dir).
    std::optional<fs::path> cloudDir;
    std::optional<std::string> script;
    std::optional<std::string> scene;
    // The quest the reader opens on (--quest); the main scene is loaded under it.
    std::optional<std::string> quest;
    // The scenario whose quest list the main scene opens on (--scenario).
    std::optional<std::string> scenario;
    Size windowSize{540, 960};
    Size captureSize{1080, 1920};
    bool headless = false;
    bool lint = false;
    bool software = false;
    // "--server", "--asset-server" and "--ping-target" with their values, for the
    // backend's settings.
    std::vector<std::string> serverArguments;
    // Promo codes to redeem at the store once the game runs (--redeem, repeatable).
    std::vector<std::string> redeem;
};

// A headless run's system: an address the game asks to open is logged, never opened.
class LoggingUrlOpener final : public inkvale::UrlOpener {
public:
    void openUrl(const std::string& url) override {
        inkvale::SimpleLogger::Log("Would open the address " + url + " in the system");
    }
};

// Redeems the --redeem codes; a code the store refuses is logged and the game goes on.
void redeemCodes(const Options& options) {
    for (const std::string& code : options.redeem) {
        try {
            inkvale::PromoCodes::redeem(code);
        } catch (const std::exception& failure) {
            inkvale::SimpleLogger::Error("The promo code " + code + " was not redeemed", failure);
        }
    }
}

// "540x960": two whole numbers from 16 to 8192.
std::optional<Size> parseSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> width = inkvale::TextUtil::parseInt32(text.substr(0, cross));
    const std::optional<std::int32_t> height =
        inkvale::TextUtil::parseInt32(text.substr(cross + 1));
    if (!width || !height || *width < 16 || *height < 16 || *width > 8192 || *height > 8192) {
        return std::nullopt;
    }
    return Size{*width, *height};
}

// An author's run of one quest plays a made-up player and must leave the player's save alone;
// every other run loads and writes it.
inkvale::GameServices::PlayerSave playerSave(const Options& options) {
    return options.quest ? inkvale::GameServices::PlayerSave::NOT_WRITTEN
                         : inkvale::GameServices::PlayerSave::LOADED_AND_WRITTEN;
}

// "Меч:1, Монеты:3": the items a run handed back.
std::string itemsLine(const std::vector<inkvale::ChangedItemObj>& items) {
    std::string line;
    for (const inkvale::ChangedItemObj& item : items) {
        line += (line.empty() ? "" : ", ") + item.name + ":" + std::to_string(item.number);
    }
    return line;
}

// The author's door to one quest: a new player with one ink (NewPlayerStart), the main
// scene, and the quest started through its own start path as a row tap would after the
// offers: the lock, price, pass, age and ink checks of the tap are skipped, the start and
// the end of the run are a player's, except that nothing is saved (the services are made
// with PlayerSave::NOT_WRITTEN), so the player's own save stays as it was. When the run ended
// (and its result was processed) the four lines go to standard output and `ended` runs; the
// returned binding keeps that listener for as long as the caller holds it. A quest the
// catalogue does not know fails here, before anything opens.
std::unique_ptr<inkvale::Quest::RunEndedBinding> openQuest(inkvale::EngineHost& host,
                                                           const std::string& questName,
                                                           std::function<void()> ended) {
    inkvale::NewPlayerStart::begin(questName);
    (void)inkvale::MiniQuestCatalog::instance().getQuest(questName);
    inkvale::Quest* quest = inkvale::GameControl::getQuestByName(questName);
    if (quest == nullptr) {
        throw inkvale::GameError("The catalogue has no chapter " + questName +
                                 " to play (it may still be in preparation)");
    }
    host.loadScene("ScenarioScene");
    inkvale::MessageControl::startMainScene();
    auto listener = std::make_unique<inkvale::Quest::RunEndedBinding>(
        [ended = std::move(ended)](const inkvale::Quest&,
                                   const inkvale::QuestDataControl::Parameters& parameters,
                                   const std::vector<inkvale::ChangedItemObj>& items,
                                   const std::vector<std::int32_t>& steps) {
            const auto result = parameters.find(
                std::string(inkvale::toString(inkvale::QuestParametersEnum::questResult)));
            std::cout << "result: " << (result != parameters.end() ? result->second : "") << '\n'
                      << "items: " << itemsLine(items) << '\n'
                      << "steps: " << inkvale::QuestDataControl::parseToString(steps) << '\n'
                      << "answers: " << inkvale::QuestDataControl::getPassedAnswersAsString()
                      << std::endl;
            if (ended) {
                ended();
            }
        });
    quest->startQuest();
    return listener;
}

// The load of the player's game that the main screen starts: the account panel follows the
// sign-in service first, so a sign-in started now is heard; then sign-in when the player was
// signed in last time, and the save (or a first start's).
void loadPlayersGame() {
    inkvale::AuthenticationControl::setUpAccountPanel();
    inkvale::AuthenticationControl::authorizeIfNeededAndLoad();
}

// The runs that play the player's save bind its load for the main screen's start; the looks
// at one scene and the author's run of one quest do not, so their main scene loads nothing.
void bindPlayersGame(const Options& options,
                     std::optional<inkvale::InterfaceControl::GameLoadingBinding>& binding) {
    if (!options.quest && !options.scene) {
        binding.emplace(&loadPlayersGame);
    }
}

// The game's start: the main scene with its toast and dialog box. The main screen starts
// itself on the first frame (its behaviour InterfaceControl: the app-open event, the screen's
// set-up, then the load bound above, which ends on the main screen with the scenario of the
// last played quest).
void startGame(inkvale::EngineHost& host) {
    host.loadScene("ScenarioScene");
    inkvale::MessageControl::startMainScene();
}

// The scenario the door opens, with its quest list opened as a tap on its picture opens it
// (the age warning first where the catalogue asks for one). Fails naming a scenario that is
// not released.
void showScenarioList(const std::string& scenarioName) {
    inkvale::GameControl::showScenario(std::string_view(scenarioName));
    if (inkvale::GameControl::getCurrentScenario() == nullptr ||
        inkvale::GameControl::getCurrentScenario()->getName() != scenarioName) {
        throw inkvale::GameError("The scenario " + scenarioName + " is not released");
    }
    inkvale::GameControl::showQuestsOfCurrentScenario();
}

// Waits on the loop for a load that goes on over frames (a sign-in, the cloud copy, a dialog
// the player answers) and then opens the scenario.
inkvale::Routine showScenarioListWhenLoaded(std::string scenarioName) {
    co_await inkvale::until([] { return !inkvale::GameControl::isLoading(); });
    try {
        showScenarioList(scenarioName);
    } catch (const std::exception& failure) {
        inkvale::SimpleLogger::Error("The scenario " + scenarioName + " could not be opened",
                                     failure);
    }
}

// The author's door to one scenario: the game started as at every start, then that scenario
// shown with its quest list open. A name the catalogue does not know fails here, before
// anything loads; `routines` runs the wait when the load takes frames.
void openScenario(inkvale::EngineHost& host, inkvale::RoutineRunner& routines,
                  const std::string& scenarioName) {
    (void)inkvale::GameStaticData::getScenario(scenarioName);
    startGame(host);
    if (inkvale::GameControl::isLoading()) {
        routines.start(showScenarioListWhenLoaded(scenarioName));
        return;
    }
    showScenarioList(scenarioName);
}

// The behaviours of the scenes the game ships.
void registerBehaviours(inkvale::EngineHost& host) {
    inkvale::registerGameBehaviours(host.behaviours());
}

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
        inkvale::PathProvider::setStreamingAssetsPath(app.contentFolder());
        inkvale::EngineHost host(app.contentFolder());
        registerBehaviours(host);
        // Without --cloud-dir the script answers the cloud.
        const inkvale::GameServices services(host, app.dataFolder(), options.serverArguments,
                                             playerSave(options), options.cloudDir);
        // A script hears nothing: the recorder takes the sounds the game plays.
        inkvale::RecordingAudioPlayer audio;
        const inkvale::Binding<inkvale::AudioPlayer> audioBinding(audio);
        // Nor does it open pages in the system: the addresses asked for are only logged.
        LoggingUrlOpener urls;
        const inkvale::Binding<inkvale::UrlOpener> urlsBinding(urls);
        // The real faces measure the labels, so pages and screenshots are a player's. A
        // damaged font file ends the run here, named, rather than blanking every label.
        inkvale::TtfFontMetrics metrics;
        metrics.checkFontFiles();
        host.useFontMetrics(metrics);
        inkvale::SdlImageDecoder decoder;
        inkvale::SoftwareFrameCapture capture(
            host.scenes(), metrics, decoder, options.captureSize.width, options.captureSize.height);
        capture.attach(host.loop());
        host.setFrameCapture(&capture);
        std::unique_ptr<inkvale::Quest::RunEndedBinding> questDoor;
        inkvale::RoutineRunner routines(host.loop());
        std::optional<inkvale::InterfaceControl::GameLoadingBinding> playersGame;
        bindPlayersGame(options, playersGame);
        if (options.quest) {
            // The script goes on after the run; the lines print when it ends.
            questDoor = openQuest(host, *options.quest, {});
        } else if (options.scenario) {
            openScenario(host, routines, *options.scenario);
        } else if (options.scene) {
            // A look at one layout: no save is loaded, so none is written.
            host.loadScene(*options.scene);
        } else {
            startGame(host);
        }
        redeemCodes(options);
        inkvale::ScriptRunner runner(host, std::cout, std::cerr);
        runner.scriptFake("ad",
                          [](std::string_view answer) { inkvale::AdScript::pushNext(answer); });
        runner.scriptFake("purchase", [](std::string_view answer) {
            inkvale::PurchaseScriptCommands::answerPurchase(answer == "completed");
        });
        runner.scriptFake(
            "redeem", [](std::string_view code) { inkvale::PurchaseScriptCommands::redeem(code); });
        runner.scriptFake(
            "cloud", [](std::string_view answer) { inkvale::CloudScriptCommands::answer(answer); });
        runner.scriptFake("music", [&audio](std::string_view clip) {
            inkvale::SoundScriptCommands::expectMusic(audio, clip);
        });
        runner.scriptFake("sound", [&audio](std::string_view clip) {
            inkvale::SoundScriptCommands::expectSound(audio, clip);
        });
        runner.scriptFake("notifications", [](std::string_view) {
            inkvale::SoundScriptCommands::deliverNotifications();
        });
        const int code = runner.run(*script, scriptName);
        services.finishBeforeQuit(host.loop());
        host.setFrameCapture(nullptr);
        capture.detach();
        return code;
    } catch (const std::exception& error) {
        std::cerr << "inkvale: " << error.what() << '\n';
        return 1;
    }
}

// The game in its window on real time, until the window is closed: 0, or 1 when it could
// not open or the game failed.
int runWindow(const Options& options, inkvale::LogSink& log) {
    try {
        inkvale::AppInfo::install(inkvale::AppInfo(options.dataDir, options.content));
        inkvale::AppInfo& app = inkvale::AppInfo::current();
        app.dataFolder();
        inkvale::PathProvider::setStreamingAssetsPath(app.contentFolder());
        inkvale::EngineHost host(app.contentFolder(), inkvale::EngineHost::Clock::Real);
        registerBehaviours(host);
        // Every data folder of this user shares one cloud unless told otherwise.
        const inkvale::GameServices services(
            host, app.dataFolder(), options.serverArguments, playerSave(options),
            options.cloudDir.value_or(
                inkvale::AppInfo::defaultCloudFolder(inkvale::AppInfo::systemEnvironment())));
        inkvale::SdlAudioPlayer audio(log);
        const inkvale::Binding<inkvale::AudioPlayer> audioBinding(audio);
        // The store page opens in the desktop's browser.
        inkvale::SdlUrlOpener urls;
        const inkvale::Binding<inkvale::UrlOpener> urlsBinding(urls);
        // A damaged font file fails the start, named, before any window shows blank labels.
        inkvale::TtfFontMetrics metrics;
        metrics.checkFontFiles();
        host.useFontMetrics(metrics);
        inkvale::SdlFrontEnd::Options window;
        window.width = options.windowSize.width;
        window.height = options.windowSize.height;
        window.software = options.software;
        window.rasterCache = app.dataFolder() / "raster-cache";
        // A scene that cannot load fails before any window flashes up.
        std::unique_ptr<inkvale::Quest::RunEndedBinding> questDoor;
        inkvale::RoutineRunner routines(host.loop());
        std::optional<inkvale::InterfaceControl::GameLoadingBinding> playersGame;
        bindPlayersGame(options, playersGame);
        if (options.quest) {
            inkvale::GameLoop& loop = host.loop();
            questDoor = openQuest(host, *options.quest, [&loop] { loop.quit(); });
        } else if (options.scenario) {
            openScenario(host, routines, *options.scenario);
        } else if (options.scene) {
            // A look at one layout: no save is loaded, so none is written.
            host.loadScene(*options.scene);
        } else {
            startGame(host);
        }
        redeemCodes(options);
        inkvale::SdlFrontEnd frontEnd(host, metrics, log, window);
        // While the window is open, moving the task to the background (the critical-error
        // box's Ok, HelpingUtil's collapse and quit) minimises it; headless runs keep the
        // recorder.
        inkvale::WindowAppLifecycle lifecycle(frontEnd.minimizableWindow());
        const inkvale::Binding<inkvale::AppLifecycle> lifecycleBinding(lifecycle);
        frontEnd.run();
        services.finishBeforeQuit(host.loop());
        return 0;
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
    const inkvale::Binding<inkvale::LogSink> consoleBinding(console);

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
        if (arg == "--content" || arg == "--data-dir" || arg == "--cloud-dir") {
            const std::optional<std::string> folder = value("a folder");
            if (!folder) {
                return 2;
            }
            (arg == "--content"    ? options.content
             : arg == "--data-dir" ? options.dataDir
                                   : options.cloudDir) = fs::path(*folder);
        } else if (arg == "--script" || arg == "--scene" || arg == "--quest" ||
                   arg == "--scenario") {
            std::optional<std::string> given = value(arg == "--script" ? "a file or -" : "a name");
            if (!given) {
                return 2;
            }
            if (arg == "--script") {
                options.script = std::move(given);
            } else if (arg == "--scene") {
                options.scene = std::move(given);
            } else if (arg == "--quest") {
                options.quest = std::move(given);
            } else {
                options.scenario = std::move(given);
            }
        } else if (arg == "--size" || arg == "--capture-size") {
            const std::optional<std::string> given = value("a size such as 540x960");
            if (!given) {
                return 2;
            }
            const std::optional<Size> size = parseSize(*given);
            if (!size) {
                std::cerr << "inkvale: " << arg << " needs a size such as 540x960 (16 to 8192 a "
                          << "side), got " << *given << '\n';
                return 2;
            }
            (arg == "--size" ? options.windowSize : options.captureSize) = *size;
        } else if (arg == "--server" || arg == "--asset-server" || arg == "--ping-target") {
            const std::optional<std::string> given =
                value(arg == "--ping-target" ? "HOST:PORT" : "an address");
            if (!given) {
                return 2;
            }
            options.serverArguments.emplace_back(arg);
            options.serverArguments.push_back(*given);
        } else if (arg == "--redeem") {
            std::optional<std::string> code = value("a promo code");
            if (!code) {
                return 2;
            }
            options.redeem.push_back(std::move(*code));
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--lint") {
            options.lint = true;
        } else if (arg == "--software") {
            options.software = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else {
            std::cerr << "inkvale: unknown argument " << arg << '\n' << USAGE;
            return 2;
        }
    }

    if ((options.quest || options.scenario) && options.scene) {
        std::cerr << "inkvale: --quest and --scenario open the main scene themselves; they take "
                     "no --scene\n"
                  << USAGE;
        return 2;
    }
    if (options.quest && options.scenario) {
        std::cerr << "inkvale: --quest and --scenario are two doors; give one\n" << USAGE;
        return 2;
    }
    if (options.lint && (options.headless || options.scene || options.script || options.quest ||
                         options.scenario)) {
        std::cerr << "inkvale: --lint checks quest files only; it takes no --headless, --scene "
                     "or --script\n"
                  << USAGE;
        return 2;
    }
    if (!options.headless && !options.lint) {
        if (options.script) {
            std::cerr << "inkvale: --script needs --headless\n" << USAGE;
            return 2;
        }
        if (!inkvale::SdlFrontEnd::hasDisplay()) {
            std::cerr << "inkvale: there is no display to open the window on; run a script with "
                         "--headless (its screenshot command draws the scene), or check the "
                         "stories with --lint\n";
            return 2;
        }
    }
    if (!options.headless && !options.lint) {
        return runWindow(options, console);
    }
    if (options.headless) {
        if (!options.script) {
            std::cerr << "inkvale: --headless needs --script FILE (or - for standard input)\n"
                      << USAGE;
            return 2;
        }
        // The script's output is what it prints; the game's log goes to standard error.
        inkvale::ConsoleLogSink headlessLog(true);
        const inkvale::Binding<inkvale::LogSink> headlessLogBinding(headlessLog);
        return runHeadless(options);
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
    return inkvale::QuestLint::run(files, std::cout, std::cerr);
}
