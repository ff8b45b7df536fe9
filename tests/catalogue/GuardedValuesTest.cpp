/*
 * Checks an integer holder that keeps its value out of its own bytes and notices edits, the names
 * and numbers of two enums, and the writing and reading of local date text. The holder tests read
 * the log they inherit from the process fixture; the enum and date tests run without one. The date
 * tests share one helper that builds the expected time point.
 */
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/AnalyticItemType.h"
#include "catalogue/HackSecureObject.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/ValueTypeEnum.h"

namespace inkvale::test {
namespace {

class GuardedValueTest : public GameProcessTest {};

TEST_F(GuardedValueTest, ValuesComeBackAsTheyWereSet) {
    // The two limits would expose an encoding that loses the sign or the top bit.
    for (const std::int32_t value : {0, 1, -1, 250, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        HackSecureObject guarded(value);
        EXPECT_EQ(guarded.get(), value);
        EXPECT_TRUE(guarded.isIntact());
    }
    HackSecureObject guarded;
    guarded.set(42);
    EXPECT_EQ(guarded.get(), 42);
}

TEST_F(GuardedValueTest, ThePlainNumberIsNotInTheHolder) {
    const HackSecureObject guarded(123456);
    std::array<unsigned char, sizeof(HackSecureObject)> bytes{};
    std::memcpy(bytes.data(), &guarded, sizeof guarded);
    const std::int32_t plain = 123456;
    std::array<unsigned char, sizeof plain> plainBytes{};
    std::memcpy(plainBytes.data(), &plain, sizeof plain);
    // The search tries every offset, so an unaligned copy counts too. 123456 is 0x1E240, three
    // bytes of which are not zero, so zeroed padding cannot match by chance.
    const auto found =
        std::search(bytes.begin(), bytes.end(), plainBytes.begin(), plainBytes.end());
    EXPECT_EQ(found, bytes.end());
}

TEST_F(GuardedValueTest, AnEditedHolderIsLoggedOnce) {
    HackSecureObject guarded(50);
    // What a memory editor does: change the stored bytes behind the holder's back.
    std::array<unsigned char, sizeof(HackSecureObject)> bytes{};
    std::memcpy(bytes.data(), &guarded, sizeof guarded);
    // XOR flips one bit and so alters the byte whatever it held; assigning a constant might leave
    // it as it was.
    bytes[0] ^= 0x40U;
    std::memcpy(static_cast<void*>(&guarded), bytes.data(), sizeof guarded);

    // This check and the two reads below it may log one line between them.
    EXPECT_FALSE(guarded.isIntact());
    (void)guarded.get();
    (void)guarded.get();
    EXPECT_EQ(std::count_if(log.infoLines().begin(), log.infoLines().end(),
                            [](const std::string& line) {
                                return line.find("does not match its checksum") !=
                                       std::string::npos;
                            }),
              1);
    guarded.set(7);  // an honest write heals it
    EXPECT_TRUE(guarded.isIntact());
    EXPECT_EQ(guarded.get(), 7);
}

TEST(BalanceEnumsTest, MembersAreNamedAsTheyAreReported) {
    EXPECT_EQ(toString(ValueTypeEnum::BOOKMARKS), "BOOKMARKS");
    EXPECT_EQ(valueTypeEnumFromString("EYES"), ValueTypeEnum::EYES);
    // Names match by exact case, and an unknown one gives an empty optional.
    EXPECT_EQ(valueTypeEnumFromString("eyes"), std::nullopt);
    EXPECT_EQ(toString(AnalyticItemType::Currency), "Currency");
    EXPECT_EQ(analyticItemTypeFromString("Item"), AnalyticItemType::Item);
    // The numbers are pinned beside the names, so a reordering of the members fails here.
    EXPECT_EQ(static_cast<int>(ValueTypeEnum::EYES), 4);
    EXPECT_EQ(static_cast<int>(AnalyticItemType::Item), 2);
}

// Adds the time of day to the day's midnight, with no zone conversion. The date must exist: chrono
// would carry 30 February over into March instead of failing.
LocalDateTimeText::WallClock at(int year, unsigned month, unsigned day, int h, int m, int s) {
    return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} /
                                 std::chrono::day{day}} +
           std::chrono::hours{h} + std::chrono::minutes{m} + std::chrono::seconds{s};
}

TEST(LocalDateTimeTextTest, DatesAreWrittenInTheInvariantForm) {
    EXPECT_EQ(LocalDateTimeText::format(at(2026, 3, 4, 9, 5, 7)), "03/04/2026 09:05:07");
    EXPECT_EQ(LocalDateTimeText::format(at(2025, 12, 31, 23, 59, 59)), "12/31/2025 23:59:59");
}

TEST(LocalDateTimeTextTest, BothFormsAreRead) {
    const auto expected = at(2026, 3, 4, 9, 5, 7);
    // Slashes put the month first and dots the day, so all five mean 4 March.
    for (const char* text : {"03/04/2026 09:05:07", "3/4/2026 9:05:07", "04.03.2026 9:05:07",
                             "04.03.2026 09:05:07", "  03/04/2026 09:05:07 "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LocalDateTimeText::parse(text), expected);
    }
    const auto written = at(2024, 2, 29, 0, 0, 0);
    EXPECT_EQ(LocalDateTimeText::parse(LocalDateTimeText::format(written)), written);
}

TEST(LocalDateTimeTextTest, AnythingElseFailsNamingTheText) {
    // The later texts each break one rule: no 30 February, no hour 24, no one-digit minute, no
    // missing time.
    for (const char* text : {"", "false", "2026-03-04 09:05:07", "02/30/2026 10:00:00",
                             "04.03.2026 24:00:00", "04.03.2026 9:5:07", "03/04/2026"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(gameErrorOf([&] { (void)LocalDateTimeText::parse(text); }),
                  std::string("Not a local date and time: '") + text +
                      "' (expected MM/dd/yyyy HH:mm:ss or dd.MM.yyyy H:mm:ss)");
    }
}

}  // namespace
}  // namespace inkvale::test
