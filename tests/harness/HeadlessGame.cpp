/*
 * Sets up the windowless game and its text assertion. Behaviour types are registered during
 * construction, before a scene can be loaded, because layouts attach them by type name.
 */
#include "HeadlessGame.h"

#include <exception>
#include <utility>

#include "catalogue/CatalogueBehaviours.h"
#include "extras/ExtrasBehaviours.h"
#include "shop/ShopBehaviours.h"

namespace inkvale::test {

// process_ is declared before host_, so it exists first and is destroyed last; keep that order.
HeadlessGame::HeadlessGame(std::filesystem::path contentFolder)
    : host_(std::move(contentFolder), EngineHost::Clock::Virtual) {
    registerCatalogueBehaviours(host_.behaviours());
    registerExtrasBehaviours(host_.behaviours());
    registerShopBehaviours(host_.behaviours());
}

std::filesystem::path HeadlessGame::shippedContent() {
    return INKVALE_HARNESS_CONTENT_DIR;
}

::testing::AssertionResult HeadlessGame::shows(std::string_view nameOrPath,
                                               std::string_view expected) const {
    try {
        const std::string seen = host_.text(nameOrPath);
        if (seen == expected) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "'" << nameOrPath << "' shows \"" << seen
                                             << "\", expected \"" << expected << "\"";
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "'" << nameOrPath << "' expected to show \""
                                             << expected << "\": " << error.what();
    }
}

double HeadlessGame::time() const {
    return host_.loop().time();
}

}  // namespace inkvale::test
