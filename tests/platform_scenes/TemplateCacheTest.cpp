/*
 * Loads small XML templates and scenes through LayoutLoader and watches the current
 * TemplateCache's read count and size, to pin down when a template is reused, read again or not
 * kept. The shared fixture nests Badge inside Row, so one fresh load of Row costs two reads. Tests
 * that edit a file after a load bind the files again with use(files) before loading more.
 */
#include <string>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/GameError.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/scenes/TemplateCache.h"

namespace inkvale::test {
namespace {

class TemplateCacheTest : public SceneTest {
protected:
    TemplateCacheTest() {
        files.addFile("prefabs/Row.xml", row("Первый"));
        files.addFile("prefabs/Parts/Badge.xml", badge("#FF0000"));
        files.addFile("scenes/List.xml", R"(<scene name="List">
  <element name="Rows"><instance template="Prefabs/Row" name="Top"/></element>
</scene>)");
    }

    // The nested instance makes a load of Row depend on Badge's content, and the Recorder
    // behaviour gives each built tree an object whose identity can be compared.
    static std::string row(const std::string& title) {
        return "<template><element name=\"Row\"><text>" + title +
               "</text><instance template=\"Prefabs/Parts/Badge\"/>"
               "<behaviour type=\"Recorder\"/></element></template>";
    }
    static std::string badge(const std::string& color) {
        return "<template><element name=\"Badge\"><image color=\"" + color +
               "\"/></element></template>";
    }

    // A running total, so the tests compare it with the sum of the reads so far, not with the
    // reads of the last call.
    static std::size_t reads() { return TemplateCache::current().readCount(); }
};

TEST_F(TemplateCacheTest, ATemplateIsReadOnceAndEachInstanceIsItsOwnTree) {
    scenes().loadScene("List");
    // The scene's instance read Row and, through it, Badge.
    EXPECT_EQ(reads(), 2U);
    auto first = LayoutLoader::instantiate("Prefabs/Row");
    auto second = LayoutLoader::instantiate("prefabs/ROW");  // another spelling, one file
    EXPECT_EQ(reads(), 2U);
    ASSERT_NE(first->findPath("Badge"), nullptr);
    // Both trees come from one cached template. Had they shared any node, these edits would show
    // up in second as the text "changed" or a red channel of 0.
    first->get<Text>()->text = "changed";
    first->findPath("Badge")->get<Image>()->color = Color{0.0F, 0.0F, 1.0F, 1.0F};
    EXPECT_EQ(second->get<Text>()->text, "Первый");
    EXPECT_FLOAT_EQ(second->findPath("Badge")->get<Image>()->color.r, 1.0F);
    EXPECT_NE(second->get<Recorder>(), first->get<Recorder>());
    // The inequality above would also hold if second had no Recorder at all, so its presence is
    // checked separately.
    EXPECT_NE(second->get<Recorder>(), nullptr);
}

TEST_F(TemplateCacheTest, OtherContentIsReadAgainDownToANestedTemplate) {
    (void)LayoutLoader::instantiate("Prefabs/Row");
    EXPECT_EQ(reads(), 2U);
    // Only the nested badge changes: the row that includes it must not be reused.
    files.addFile("prefabs/Parts/Badge.xml", badge("#00FF00"));
    use(files);
    auto row = LayoutLoader::instantiate("Prefabs/Row");
    EXPECT_FLOAT_EQ(row->findPath("Badge")->get<Image>()->color.g, 1.0F);
    // Two reads before the edit plus Row and Badge again. A total of 3 would mean that Row had
    // been reused.
    EXPECT_EQ(reads(), 4U);
    // The same text after a bind is reused.
    use(files);
    (void)LayoutLoader::instantiate("Prefabs/Row");
    EXPECT_EQ(reads(), 4U);
}

TEST_F(TemplateCacheTest, AFailingTemplateIsNotKept) {
    files.addFile("prefabs/Parts/Badge.xml", badge("red"));
    use(files);
    EXPECT_THROW((void)LayoutLoader::instantiate("Prefabs/Row"), GameError);
    // The second attempt has to fail as well: a Row kept from the first one would load without an
    // error.
    EXPECT_THROW((void)LayoutLoader::instantiate("Prefabs/Row"), GameError);
    EXPECT_EQ(TemplateCache::current().size(), 0U);
    files.addFile("prefabs/Parts/Badge.xml", badge("#0000FF"));
    use(files);
    EXPECT_FLOAT_EQ(
        LayoutLoader::instantiate("Prefabs/Row")->findPath("Badge")->get<Image>()->color.b, 1.0F);
}

TEST_F(TemplateCacheTest, CheckingWithoutTypesNotesThemAndKeepsNothing) {
    files.addFile("scenes/Game.xml", R"(<scene name="Game">
  <element name="Root"><behaviour type="GameOnly"><set name="x" value="1"/></behaviour>
    <instance template="Prefabs/Row"/>
  </element>
</scene>)");
    const std::string xml = files.readFile("scenes/Game.xml");
    const LayoutLoader::Check check = LayoutLoader::checkScene("scenes/Game.xml", xml, "Game",
                                                               LayoutLoader::TypeCheck::Unchecked);
    // GameOnly stands in the scene itself, while Recorder is found only by following the instance
    // into Row.
    EXPECT_EQ(check.uncheckedTypes, (std::vector<std::string>{"GameOnly", "Recorder"}));
    EXPECT_EQ(TemplateCache::current().size(), 0U);
    try {
        (void)LayoutLoader::checkScene("scenes/Game.xml", xml, "Game",
                                       LayoutLoader::TypeCheck::Registered);
        // Without this, a check that returned normally would skip the catch block and let the test
        // pass.
        FAIL() << "an unregistered type passed the check";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "scenes/Game.xml:2: attribute 'type' of <behaviour>: unknown "
                     "behaviour type 'GameOnly'");
    }
    // Checking builds nothing, so no behaviour was created or enabled.
    EXPECT_TRUE(lifecycleEvents().empty());
    EXPECT_TRUE(LayoutLoader::checkTemplate("Prefabs/Row", LayoutLoader::TypeCheck::Registered)
                    .uncheckedTypes.empty());
}

}  // namespace
}  // namespace inkvale::test
