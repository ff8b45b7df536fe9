#pragma once

#include <string>

#include <gtest/gtest.h>

#include "catalogue/PathProvider.h"
#include "platform/GameError.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {

// A fresh process whose content folder is the small fixture catalogue: five scenarios,
// "Темнота" in both "ТЕМНЫЕ ВРЕМЕНА" and "ЧЕРНЫИ ПЕСОК", two TESTING scenarios, one
// chapter IN_PREPARATION.
class FixtureCatalogueTest : public GameProcessTest {
protected:
    FixtureCatalogueTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_CATALOGUE_FIXTURES) + "/content");
    }
};

// The message of the GameError that `action` throws; fails the test when it throws none.
template <class Action>
std::string gameErrorOf(Action&& action) {
    try {
        action();
    } catch (const GameError& failure) {
        return failure.what();
    }
    ADD_FAILURE() << "expected a GameError";
    return {};
}

}  // namespace inkvale::test
