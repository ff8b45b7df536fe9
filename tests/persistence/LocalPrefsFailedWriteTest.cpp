// A write of the local preferences file that fails (a full or locked disk) never ends the
// game: each write of a sequence fails in turn, and every time the value stays in memory, the
// log says which preference, which file and why, and the next write that succeeds saves all.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/PrefsControl.h"
#include "platform/DiskDataFolder.h"
#include "platform/FileKeyValueStore.h"
#include "platform/MemoryDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/TempFolder.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

constexpr const char* FILE_NAME = "local_prefs.json";

struct Step {
    // The preference the step writes, as the log names it.
    const char* key;
    std::function<void()> write;
};

// What the game writes in a session, one PrefsControl call per step.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"LAST_PARTNER_PROMO_NAME",
         [] { PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_PARTNER_PROMO_NAME, "зима"); }},
        {"LAST_DAY_PROMO_SHOWN",
         [] { PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, 17); }},
        {"MUSIC_VOLUME", [] { PrefsControl::saveLocalPlayerPref(PrefsEnum::MUSIC_VOLUME, 0.3F); }},
        {"MainMenu", [] { PrefsControl::saveLocalPlayerPrefBool("MainMenu", true); }},
        {"USER_AUTHORIZED",
         [] { PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, true); }},
        {"MainMenu", [] { PrefsControl::deleteLocalPlayerPref("MainMenu"); }},
        // Never failed: the write that comes after the last failure.
        {"PUSH_DATA_SET",
         [] { PrefsControl::saveLocalPlayerPref(PrefsEnum::PUSH_DATA_SET, false); }},
    };
    return all;
}

// The data folder on disk or in memory, and the step whose write fails.
using Param = std::tuple<std::string, std::size_t>;

class LocalPrefsFailedWriteTest : public GameProcessTest,
                                  public ::testing::WithParamInterface<Param> {
protected:
    LocalPrefsFailedWriteTest() {
        if (kind() == "disk") {
            disk_ = std::make_unique<DiskDataFolder>(temp_.path());
        } else {
            memory_ = std::make_unique<MemoryDataFolder>("/data");
        }
        store_ = std::make_unique<FileKeyValueStore>(
            folder(), FILE_NAME, [](const std::string& problem) { SimpleLogger::Error(problem); });
        binding_.emplace(*store_);
    }

    [[nodiscard]] const std::string& kind() const { return std::get<0>(GetParam()); }
    [[nodiscard]] std::size_t failing() const { return std::get<1>(GetParam()); }
    DataFolder& folder() { return disk_ ? static_cast<DataFolder&>(*disk_) : *memory_; }

    // The memory folder is made read-only; on disk a folder takes the temporary file's name,
    // so the write fails where a full disk would, before the rename.
    void setFailing(bool failing) {
        if (memory_) {
            memory_->setReadOnly(failing);
        } else if (failing) {
            fs::create_directories(temp_ / (std::string(FILE_NAME) + ".tmp") / "blocker");
        } else {
            fs::remove_all(temp_ / (std::string(FILE_NAME) + ".tmp"));
        }
    }
    [[nodiscard]] std::string reason() const {
        return memory_ ? "the data folder is read-only" : "Is a directory";
    }

    // The values the file holds now (none before the first write).
    MemoryKeyValueStore::Entries saved() {
        const DataFolder::Read read = folder().readFile(FILE_NAME, 1 << 20);
        if (read.outcome == DataFolder::Read::Outcome::MISSING) {
            return {};
        }
        EXPECT_EQ(read.outcome, DataFolder::Read::Outcome::READ) << read.problem;
        return FileKeyValueStore::fromText(read.bytes, FILE_NAME).entries;
    }

    // The store in memory holds what the mirror holds, key by key.
    void expectInMemory(const MemoryKeyValueStore& mirror) const {
        for (const Step& step : steps()) {
            EXPECT_EQ(store_->hasKey(step.key), mirror.hasKey(step.key)) << step.key;
            EXPECT_EQ(store_->getString(step.key, "-"), mirror.getString(step.key, "-"))
                << step.key;
            EXPECT_EQ(store_->getInt(step.key, -1), mirror.getInt(step.key, -1)) << step.key;
            EXPECT_EQ(store_->getFloat(step.key, -1), mirror.getFloat(step.key, -1)) << step.key;
        }
    }

private:
    TempFolder temp_;
    std::unique_ptr<DiskDataFolder> disk_;
    std::unique_ptr<MemoryDataFolder> memory_;
    std::unique_ptr<FileKeyValueStore> store_;
    std::optional<PrefsControl::LocalStoreBinding> binding_;
};

TEST_P(LocalPrefsFailedWriteTest, TheGameGoesOnAndTheNextWriteSavesAll) {
    // The same calls go to a memory store first: what the file store must hold afterwards.
    MemoryKeyValueStore mirror;
    MemoryKeyValueStore::Entries savedBefore;
    for (std::size_t i = 0; i < steps().size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + ", " + steps()[i].key);
        {
            const PrefsControl::LocalStoreBinding mirrorBinding(mirror);
            steps()[i].write();
        }
        setFailing(i == failing());
        ASSERT_NO_THROW(steps()[i].write()) << "a failed write ends the game";
        setFailing(false);
        expectInMemory(mirror);

        if (i == failing()) {
            ASSERT_EQ(log.errorLines().size(), 1U);
            EXPECT_THAT(
                log.errorLines()[0],
                AllOf(HasSubstr("Can't save the local preference " + std::string(steps()[i].key)),
                      HasSubstr(folder().shownPath(FILE_NAME)), HasSubstr(reason())));
            EXPECT_EQ(saved(), savedBefore) << "the file keeps the last good state";
        } else {
            EXPECT_EQ(log.errorLines().size(), i < failing() ? 0U : 1U);
            EXPECT_EQ(saved(), mirror.entries()) << "everything, the failed value too, is saved";
        }
        savedBefore = saved();
    }
    EXPECT_THAT(boxes().boxes(), IsEmpty()) << "a failed write is no critical error";
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, LocalPrefsFailedWriteTest,
                         ::testing::Combine(::testing::Values("memory", "disk"),
                                            ::testing::Range(std::size_t{0}, steps().size() - 1)),
                         [](const ::testing::TestParamInfo<Param>& param) {
                             return std::get<0>(param.param) + "FailingStep" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace inkvale::test
