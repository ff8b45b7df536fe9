/*
 * Passes each quest name straight to GameStaticData, so the object holds no state.
 */
#include "CatalogueScenarioLookup.h"

#include "catalogue/GameStaticData.h"

namespace inkvale {

std::string CatalogueScenarioLookup::getScenarioName(std::string_view questName) const {
    return GameStaticData::getScenarioName(questName);
}

}  // namespace inkvale
