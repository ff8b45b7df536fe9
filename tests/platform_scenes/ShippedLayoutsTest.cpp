#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/DiskContentFiles.h"

namespace inkvale::test {
namespace {

class ShippedLayoutsTest : public SceneTest {};

// Every scene under content/scenes and every template under content/prefabs loads. The
// game's behaviours are registered by app/; until app/ offers that registration to tests,
// a shipped layout that names a behaviour fails here as an unknown type.
TEST_F(ShippedLayoutsTest, EveryShippedLayoutLoads) {
    const DiskContentFiles content(INKVALE_CONTENT_DIR);
    use(content);
    // The failure's message names the file, line and attribute.
    EXPECT_NO_THROW((void)loadEveryLayout(content));
}

}  // namespace
}  // namespace inkvale::test
