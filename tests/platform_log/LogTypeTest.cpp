/*
 * Holds each category in a table against its number and its toString text, both written out as
 * literals, so that reordering or renaming an enumerator fails here. The loop sees only what the
 * table lists: a new category needs its own row.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogType.h"

namespace inkvale::test {
namespace {

// The numbers and names are read by tools outside the game, so both are fixed.
TEST(LogTypeTest, EveryCategoryHasItsStableNumberAndName) {
    struct Case {
        LogType type;
        int value;
        std::string name;
    };
    const std::vector<Case> cases{
        {LogType::EVENTS, 0, "EVENTS"},
        {LogType::SCORE, 1, "SCORE"},
        {LogType::QUESTS, 2, "QUESTS"},
        {LogType::ALL, 3, "ALL"},
        {LogType::SAVE_LOAD, 4, "SAVE_LOAD"},
        {LogType::UI_DEBUG, 5, "UI_DEBUG"},
        {LogType::TRACE_DEBUG, 6, "TRACE_DEBUG"},
        {LogType::ERRORS, 7, "ERRORS"},
        {LogType::WARNING, 8, "WARNING"},
        {LogType::DEBUG, 9, "DEBUG"},
        {LogType::INFO, 10, "INFO"},
        {LogType::ANALYTICS, 11, "ANALYTICS"},
    };
    for (const Case& c : cases) {
        // The rows share the two assertions below, so the trace tells which category failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(toString(c.type), c.name);
    }
}

}  // namespace
}  // namespace inkvale::test
