#pragma once

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "support/FakeQuestServices.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {

// A fresh process with the quest engine's services faked.
class QuestEngineTest : public GameProcessTest {
protected:
    static MiniQuestCatalog& catalog() { return MiniQuestCatalog::instance(); }

    static void enableQuestLogs() { SimpleLogger::activeLogs().push_back(LogType::QUESTS); }

    // Registers a scenario file that owns the given quests.
    void addScenario(const std::string& scenario, const std::string& xml,
                     const std::vector<std::string>& ownedQuests) {
        services.files.texts[scenario] = xml;
        for (const std::string& quest : ownedQuests) {
            services.lookup.owners[quest] = scenario;
        }
    }

    [[nodiscard]] std::size_t infoCount(std::string_view line) const {
        return static_cast<std::size_t>(
            std::count(log.infoLines().begin(), log.infoLines().end(), line));
    }
    [[nodiscard]] std::size_t infoCountStartingWith(std::string_view prefix) const {
        return static_cast<std::size_t>(
            std::count_if(log.infoLines().begin(), log.infoLines().end(),
                          [&](const std::string& line) { return line.starts_with(prefix); }));
    }

    FakeQuestServices services;
};

// Names each case of a table test after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// Runs `action`, which should fail with E, and gives a copy of the failure (absent, with a
// test failure recorded, when it did not fail).
template <class E, class F>
std::optional<E> failureOf(F&& action) {
    try {
        action();
    } catch (const E& failure) {
        return failure;
    }
    ADD_FAILURE() << "the action did not fail";
    return std::nullopt;
}

// The failure at the bottom of a chain of GameError causes; the failure itself when it has
// no cause.
inline std::exception_ptr innermostOf(std::exception_ptr failure) {
    while (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const GameError& game) {
            if (!game.cause()) {
                return failure;
            }
            failure = game.cause();
        } catch (...) {
            return failure;
        }
    }
    return failure;
}

// The failure as E, absent when there is none or it is of another type.
template <class E>
std::optional<E> as(const std::exception_ptr& failure) {
    if (!failure) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const E& typed) {
        return typed;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace inkvale::test
