// A player's save survives the game being killed at any moment of saving: a child process
// saves in a loop through Saver, the test kills it with SIGKILL at random points and reads
// the save back each time, as the next start of the game would.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/SaveRecordJson.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/DiskDataFolder.h"
#include "saves/Saver.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int KILLS = 200;
// Scenarios and quests in each save: about 35 KB of JSON, nine pages or so, so writing one
// takes a while and a real sync, and a kill finds it half written often enough.
constexpr int SCENARIOS = 6;
constexpr int QUESTS = 10;

// Every member follows from the save's number, so what is read back can be compared whole
// with what the writer wrote under that number.
GameDataFrom213 numberedSave(std::int64_t number) {
    const std::string tag = std::to_string(number);
    GameDataFrom213 data;
    data.quit_time = "03/14/2024 09:26:53";
    data.timer = static_cast<std::int32_t>(number % 1800);
    data.inc = static_cast<std::int32_t>(number % 97);
    data.money = static_cast<std::int32_t>(number);
    data.bookmarks = 3;
    data.eyes = 5;
    data.user_id = "writer-" + tag;
    data.save_version = number;
    UserPrefsData prefs;
    prefs.NICK = "Перо " + tag;
    prefs.MUSIC_VOLUME = 0.3F;
    data.user_prefs_data = prefs;
    data.bought_quests = std::vector<std::string>{"Стена " + tag};
    std::vector<ScenarioObjFrom213> scenarios;
    for (int s = 0; s < SCENARIOS; ++s) {
        ScenarioObjFrom213 scenario;
        scenario.name = "Сценарий " + std::to_string(s) + " сохранения " + tag;
        scenario.score = s;
        std::vector<QuestObjFrom213> quests;
        for (int q = 0; q < QUESTS; ++q) {
            QuestObjFrom213 quest;
            quest.name = "Глава " + std::to_string(q);
            quest.id = q + 1;
            quest.attempts = 1 + static_cast<std::int32_t>((number + q) % 9);
            quest.is_passed = (number + q) % 2 == 0 ? "True" : "False";
            quest.item_text = "Предметы, полученные в истории сохранения " + tag + ": \nНож\nФляга";
            quest.items = std::vector<ChangedItemObj>{{"Нож", 1}, {"Фляга", q}};
            quest.quest_progress = QuestForkPoint("0,4,7,9," + tag, std::nullopt,
                                                  std::vector<ChangedItemObj>{{"Нож", 1}}, "1,2");
            quest.foundSuccessfulEnds = std::vector<std::int32_t>{q, q + 10};
            quests.push_back(std::move(quest));
        }
        scenario.quests = std::move(quests);
        scenarios.push_back(std::move(scenario));
    }
    data.scenarios = std::move(scenarios);
    return data;
}

// The writer's report of one save over the pipe: "S n" before it, "D n" after it.
void report(int fd, char what, std::int64_t number) {
    const std::string line = std::string(1, what) + " " + std::to_string(number) + "\n";
    // One short write on a pipe is atomic: a kill never leaves half a line.
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ::_exit(3);
    }
}

// The child: saves numbered records from `first` on until it is killed. It never returns to
// the test framework.
[[noreturn]] void writeForever(int fd, std::int64_t first) {
    try {
        for (std::int64_t number = first;; ++number) {
            const GameDataFrom213 data = numberedSave(number);
            report(fd, 'S', number);
            Saver::saveGameDataToLocalFile(data, Saver::FILE_NAME);
            report(fd, 'D', number);
        }
    } catch (const std::exception& failure) {
        const std::string line = std::string("E ") + failure.what() + "\n";
        (void)::write(fd, line.data(), line.size());
    }
    ::_exit(2);
}

// What the writer said before it died.
struct Reports {
    std::optional<std::int64_t> lastStarted;
    std::optional<std::int64_t> lastDone;
    std::string failure;
};

Reports readReports(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    Reports reports;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 3) {
            continue;
        }
        if (line[0] == 'E') {
            reports.failure = line.substr(2);
            continue;
        }
        const std::int64_t number = std::stoll(line.substr(2));
        (line[0] == 'S' ? reports.lastStarted : reports.lastDone) = number;
    }
    return reports;
}

struct Child {
    pid_t pid;
    int reports;
};

Child startWriter(std::int64_t first) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("Can't make the writer's pipe");
    }
    // Nothing the parent buffered for its own output is written twice by the child.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("Can't fork the writer");
    }
    if (pid == 0) {
        ::close(fds[0]);
        writeForever(fds[1], first);
    }
    ::close(fds[1]);
    return Child{pid, fds[0]};
}

// Waits for the writer's first report, so the kill lands while it is saving.
void waitUntilStarted(const Child& child) {
    pollfd ready{child.reports, POLLIN, 0};
    (void)::poll(&ready, 1, 5000);
}

std::uint64_t chosenSeed() {
    if (const char* given = std::getenv("INKVALE_CRASH_SEED")) {
        return std::stoull(given);
    }
    return std::random_device{}();
}

class SaveCrashTest : public GameProcessTest {
protected:
    SaveCrashTest() {
        folderPath = std::filesystem::temp_directory_path() /
                     ("inkvale-save-crash-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folderPath);
        std::filesystem::create_directories(folderPath);
        folder.emplace(folderPath);
        folderBinding.emplace(*folder);
    }
    ~SaveCrashTest() override {
        folderBinding.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folderPath, ignored);
    }
    SaveCrashTest(const SaveCrashTest&) = delete;
    SaveCrashTest& operator=(const SaveCrashTest&) = delete;

    // How long one save takes here (debug, sanitizers, a slow disk), from a few saves of an
    // unkilled writer; the kills are spread over two of those.
    Clock::duration timeOfOneSave() {
        const Clock::time_point start = Clock::now();
        constexpr int SAVES = 4;
        for (int i = 1; i <= SAVES; ++i) {
            Saver::saveGameDataToLocalFile(numberedSave(i), Saver::FILE_NAME);
        }
        return (Clock::now() - start) / SAVES;
    }

    std::filesystem::path folderPath;
    std::optional<DiskDataFolder> folder;
    std::optional<Binding<DataFolder>> folderBinding;
};

TEST_F(SaveCrashTest, AKillAtAnyPointOfASaveLeavesTheLastSaveOrTheOneInProgress) {
    const std::uint64_t seed = chosenSeed();
    std::cout << "crash-injection seed " << seed << " (INKVALE_CRASH_SEED=" << seed
              << " repeats the run)\n";
    SCOPED_TRACE("INKVALE_CRASH_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);

    const auto save = std::chrono::duration_cast<std::chrono::microseconds>(timeOfOneSave());
    std::uniform_int_distribution<std::int64_t> delay(0, 2 * save.count());
    // The unkilled saves above leave save 4 on disk before the first kill. Each writer
    // numbers its saves on from the last number any writer used, so no number is written
    // twice and a stale copy cannot pass for a new one.
    std::int64_t onDisk = 4;
    std::int64_t nextNumber = 5;
    int midWrite = 0;
    int afterStart = 0;

    for (int kill = 1; kill <= KILLS; ++kill) {
        const Child child = startWriter(nextNumber);
        waitUntilStarted(child);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        const Reports reports = readReports(child.reports);
        ::close(child.reports);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the writer ended on its own: " << reports.failure;

        const std::int64_t completed = reports.lastDone.value_or(onDisk);
        const std::int64_t inProgress = reports.lastStarted.value_or(completed);
        if (std::filesystem::exists(
                AtomicFileWriter::temporaryPath(folderPath / Saver::FILE_NAME))) {
            ++midWrite;
        }
        if (inProgress > completed) {
            ++afterStart;
        }

        std::optional<GameDataFrom213> read;
        try {
            read = Saver::readGameData(Saver::FILE_NAME);
        } catch (const std::exception& failure) {
            FAIL() << "kill " << kill << ": the save cannot be read: " << failure.what();
        }
        ASSERT_TRUE(read.has_value()) << "kill " << kill << ": the save is gone";
        ASSERT_TRUE(log.errorLines().empty())
            << "kill " << kill << ": the save fell back: " << log.errorLines().front();
        const std::int64_t number = read->save_version;
        ASSERT_TRUE(number == completed || number == inProgress)
            << "kill " << kill << ": read save " << number << ", the last written was " << completed
            << " and the one in progress " << inProgress;
        ASSERT_EQ(*read, numberedSave(number))
            << "kill " << kill << ": save " << number << " does not hold what was written under it";
        onDisk = number;
        nextNumber = std::max(number, inProgress) + 1;
    }
    // Not a condition of the test, which holds wherever the kills land: where they landed.
    std::cout << KILLS << " kills, " << afterStart << " during a save, " << midWrite
              << " with the new file half written; one save of "
              << std::filesystem::file_size(folderPath / Saver::FILE_NAME) << " bytes takes "
              << save.count() << " us\n";
}

}  // namespace
}  // namespace inkvale::test
