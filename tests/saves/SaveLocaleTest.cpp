// A save moves between devices whatever their locale: written under a culture with a decimal
// comma, read under en_US, and the other way round.
#include <chrono>
#include <clocale>
#include <locale>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/GameControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "persistence/PrefsControl.h"
#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/DeviceCulture.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

constexpr const char* RUSSIAN = "ru_RU.UTF-8";
constexpr const char* AMERICAN = "en_US.UTF-8";

// A device's locale for the scope: the C locale (what printf, strtod and localeconv follow),
// the C++ global locale (what streams follow) and the game's number culture. The three are
// put back as they were when the scope ends.
class DeviceLocale {
public:
    DeviceLocale(const char* name, std::string_view culture)
        : cppBefore_(std::locale()),
          cBefore_(std::setlocale(LC_ALL, nullptr)),
          cultureBefore_(DeviceCulture::current()) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            throw std::runtime_error(std::string("The locale ") + name +
                                     " is not installed; scripts/setup.sh generates it");
        }
        std::locale::global(std::locale(name));
        const std::optional<DeviceCulture> named = DeviceCulture::named(culture);
        if (!named) {
            throw std::runtime_error("No device culture " + std::string(culture));
        }
        DeviceCulture::setCurrent(*named);
    }
    ~DeviceLocale() {
        std::locale::global(cppBefore_);
        std::setlocale(LC_ALL, cBefore_.c_str());
        DeviceCulture::setCurrent(cultureBefore_);
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;

private:
    std::locale cppBefore_;
    std::string cBefore_;
    DeviceCulture cultureBefore_;
};

class SaveLocaleTest : public GameProcessTest {
protected:
    static constexpr std::int32_t RELOAD = 1800;

    SaveLocaleTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_SAVES_FIXTURES) + "/content");
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(false);
        Settings::running().inkBottleNum = 5;
        Settings::running().inkReloadTimeSeconds = RELOAD;
        time.setUtcOffset(std::chrono::hours{3});
        time.setUtc(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                    std::chrono::hours{7});  // 10:00 on the device's clock
    }

    [[nodiscard]] std::string savedBytes() const {
        const std::string* bytes = folder.file(Saver::FILE_NAME);
        if (bytes == nullptr) {
            throw GameError("no save was written");
        }
        return *bytes;
    }

    VirtualTimeSource time;
    GameLoop loop{time};
    MemoryDataFolder folder{"/data"};
    Binding<DataFolder> folderBinding{folder};
};

struct Move {
    const char* writtenUnder;
    std::string_view writerCulture;
    const char* readUnder;
    std::string_view readerCulture;
};

TEST_F(SaveLocaleTest, NumbersAndTheQuitTimeAreWrittenTheSameUnderEveryLocale) {
    const std::vector<Move> moves = {
        {RUSSIAN, "ru-RU", AMERICAN, "en-US"},
        {AMERICAN, "en-US", RUSSIAN, "ru-RU"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string(move.writtenUnder) + " to " + move.readUnder);
        {
            const DeviceLocale device(move.writtenUnder, move.writerCulture);
            if (move.writerCulture == "ru-RU") {
                // Otherwise the run would prove nothing about a decimal comma.
                ASSERT_STREQ(std::localeconv()->decimal_point, ",");
                ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
            }
            PrefsControl::savePlayerPref(PrefsEnum::MUSIC_VOLUME, 0.3F);
            PrefsControl::savePlayerPref(PrefsEnum::SOUNDS_VOLUME, 0.75F);
            SaveLoader::save(LiveScenarios{});
        }
        ASSERT_TRUE(log.errorLines().empty()) << log.errorLines().front();
        // Read under the classic locale: a volume written "0,3" would not be this number
        // (nor JSON at all).
        const nlohmann::json saved = nlohmann::json::parse(savedBytes());
        const nlohmann::json& volume = saved.at("user_prefs_data").at("MUSIC_VOLUME");
        ASSERT_TRUE(volume.is_number_float()) << volume.dump();
        EXPECT_FLOAT_EQ(volume.get<float>(), 0.3F);
        EXPECT_EQ(saved.at("quit_time"), "03/14/2026 10:00:00");

        const DeviceLocale device(move.readUnder, move.readerCulture);
        const std::optional<GameDataFrom213> read = Saver::readGameData(Saver::FILE_NAME);
        ASSERT_TRUE(read.has_value());
        ASSERT_TRUE(read->user_prefs_data.has_value());
        EXPECT_FLOAT_EQ(read->user_prefs_data->MUSIC_VOLUME, 0.3F);
        PrefsControl::clearPrefs();
        SaveLoader::loadPlayerPrefs(*read->user_prefs_data);
        EXPECT_FLOAT_EQ(PrefsControl::getPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME), 0.3F);
        EXPECT_FLOAT_EQ(PrefsControl::getPlayerPrefFloat(PrefsEnum::SOUNDS_VOLUME), 0.75F);
    }
}

TEST_F(SaveLocaleTest, AQuitTimeInTheRussianFormCreditsTheInkTimerOnAnAmericanDevice) {
    // As a device of the Russian culture wrote its local time by default, an hour before
    // this device's 10:00.
    for (const char* quitTime : {"14.03.2026 9:00:00", "14.03.2026 09:00:00"}) {
        SCOPED_TRACE(quitTime);
        GameDataFrom213 older;
        older.quit_time = quitTime;
        older.timer = 600;
        older.inc = 0;
        folder.addFile(std::string(Saver::FILE_NAME), SaveRecordJson::write(older));

        const DeviceLocale device(AMERICAN, "en-US");
        const std::optional<GameDataFrom213> read = Saver::readGameData(Saver::FILE_NAME);
        ASSERT_TRUE(read.has_value());
        GameControl::loadInk(read->inc);
        GameControl::loadTimer(*read->quit_time, read->timer);
        // 3600 s away with 600 s left: one ink after 600 s, one more after 1800 s.
        EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 2);
        EXPECT_EQ(Timer::getSecondsLeftInt(), 600);
    }
}

}  // namespace
}  // namespace inkvale::test
