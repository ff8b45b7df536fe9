#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/ScoreCalculator.h"

namespace inkvale::test {
namespace {

// Every difficulty against every attempt count a quest can hold (0 to 11) and one past it:
// a tenth of the maximum is lost per attempt after the first, down to a tenth at the tenth.
TEST(ScoreCalculatorTest, PassScoreOverEveryDifficultyAndAttemptCount) {
    for (std::int32_t difficulty = 1; difficulty <= 5; ++difficulty) {
        EXPECT_EQ(ScoreCalculator::getMaxScore(difficulty), difficulty * 100);
        for (std::int32_t attempts = 0; attempts <= 12; ++attempts) {
            const std::int32_t counted = attempts < 10 ? attempts : 10;
            EXPECT_EQ(ScoreCalculator::getScore(attempts, difficulty),
                      difficulty * 10 * (11 - counted))
                << "difficulty " << difficulty << ", attempts " << attempts;
        }
    }
}

TEST(ScoreCalculatorTest, KnownScores) {
    struct Case {
        std::int32_t attempts;
        std::int32_t difficulty;
        std::int32_t score;
    };
    const Case cases[] = {
        {1, 5, 500}, {7, 2, 80}, {1, 3, 300}, {2, 3, 270}, {10, 3, 30}, {11, 3, 30}, {0, 3, 330},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreCalculator::getScore(c.attempts, c.difficulty), c.score)
            << "attempts " << c.attempts << ", difficulty " << c.difficulty;
    }
}

TEST(ScoreCalculatorTest, DifficultyOutsideOneToFiveFailsNamingTheValue) {
    EXPECT_EQ(gameErrorOf([] { (void)ScoreCalculator::getMaxScore(0); }),
              "Wrong diffuculty value 0, should be 1-5");
    EXPECT_EQ(gameErrorOf([] { (void)ScoreCalculator::getMaxScore(6); }),
              "Wrong diffuculty value 6, should be 1-5");
    // The pass score asks the same question.
    EXPECT_EQ(gameErrorOf([] { (void)ScoreCalculator::getScore(1, 6); }),
              "Wrong diffuculty value 6, should be 1-5");
}

}  // namespace
}  // namespace inkvale::test
