#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/GameError.h"
#include "platform/scenes/LayoutElementReader.h"

namespace inkvale::test {
namespace {

// One faulty snippet, the line where the error must be reported and fragments its message must
// contain. Fragments are used instead of the whole message, so the wording between them may change
// without touching the table.
struct BrokenLayout {
    // Serves as the trace label that tells which case failed.
    const char* what;
    // Placed on line 3, inside an element "Root" with a child "Sibling".
    std::string line3;
    // Pieces the message must hold after "scenes/Broken.xml:LINE: ".
    int line;
    std::vector<std::string> pieces;
};

std::string sceneAround(const std::string& line3) {
    return "<scene name=\"Broken\">\n"
           "<element name=\"Root\"><element name=\"Sibling\"/>\n" +
           line3 +
           "\n"
           "</element>\n"
           "</scene>\n";
}

// Parses the text without adding a scene to the manager and returns the message of the GameError.
// An exception of another type is not caught and fails the test. The fixed note for success can be
// compared like a message.
std::string failureOf(const std::string& xml) {
    try {
        (void)LayoutLoader::readScene("scenes/Broken.xml", xml);
    } catch (const GameError& error) {
        return error.what();
    }
    return "(loaded without failing)";
}

class LayoutValidationTest : public SceneTest {};

TEST_F(LayoutValidationTest, EachFaultNamesFileLineAttributeAndValue) {
    const std::vector<BrokenLayout> cases = {
        {"unknown element", "<imag sprite=\"Images/A\"/>", 3, {"unknown element <imag>"}},
        {"unknown attribute",
         "<image colr=\"#FFFFFF\"/>",
         3,
         {"unknown attribute 'colr' on <image>"}},
        {"bad integer",
         "<text size=\"4x5\">a</text>",
         3,
         {"attribute 'size' of <text>", "'4x5'", "integer"}},
        {"bad number",
         "<element name=\"A\"><rect rotation=\"abc\"/></element>",
         3,
         {"attribute 'rotation' of <rect>", "'abc'", "number"}},
        {"half a pair",
         "<element name=\"A\"><rect pivot=\"0.5\"/></element>",
         3,
         {"attribute 'pivot' of <rect>", "'0.5'"}},
        {"short colour",
         "<image color=\"#12345\"/>",
         3,
         {"attribute 'color' of <image>", "'#12345'", "#RRGGBB"}},
        {"colour without hex digits",
         "<image color=\"#GG0000\"/>",
         3,
         {"attribute 'color' of <image>", "'#GG0000'"}},
        {"colour without #", "<image color=\"FF0000\"/>", 3, {"'FF0000'"}},
        {"bad boolean",
         "<element name=\"A\" active=\"yes\"/>",
         3,
         {"attribute 'active' of <element>", "'yes'", "true or false"}},
        {"bad boolean on a component",
         "<button interactable=\"1\"/>",
         3,
         {"attribute 'interactable' of <button>", "'1'"}},
        {"missing element name",
         "<element active=\"true\"/>",
         3,
         {"<element> needs the attribute 'name'"}},
        {"empty element name",
         "<element name=\" \"/>",
         3,
         {"attribute 'name' of <element> must not be empty"}},
        {"slash in a name", "<element name=\"a/b\"/>", 3, {"attribute 'name'", "'a/b'"}},
        {"missing transition",
         "<animator><param name=\"isShowing\"/></animator>",
         3,
         {"<param> needs the attribute 'transition'"}},
        {"parameter twice",
         "<animator><param name=\"p\" transition=\"fade\"/><param name=\"p\" "
         "transition=\"fade\"/></animator>",
         3,
         {"attribute 'name' of <param>", "'p'", "twice"}},
        {"missing template",
         "<instance name=\"Q\"/>",
         3,
         {"<instance> needs the attribute 'template'"}},
        {"missing behaviour type", "<behaviour/>", 3, {"<behaviour> needs the attribute 'type'"}},
        {"unknown behaviour type",
         "<behaviour type=\"Nope\"/>",
         3,
         {"attribute 'type' of <behaviour>", "unknown behaviour type 'Nope'"}},
        {"scroll content missing",
         "<scrollRect content=\"Content\"/>",
         3,
         {"attribute 'content' of <scrollRect>", "'Content'", "not a child"}},
        {"scroll content outside",
         "<element name=\"List\"><scrollRect content=\"Sibling\"/></element>",
         3,
         {"attribute 'content' of <scrollRect>", "'Sibling'", "below 'List'"}},
        {"scroll viewport outside",
         "<element name=\"L\"><scrollRect content=\"C\" viewport=\"Sibling\"/><element "
         "name=\"C\"/></element>",
         3,
         {"attribute 'viewport' of <scrollRect>", "'Sibling'"}},
        {"unknown keyword",
         "<text font=\"mono\">a</text>",
         3,
         {"attribute 'font' of <text>", "'mono'", "serif, sans"}},
        {"unknown alignment",
         "<text align=\"top\">a</text>",
         3,
         {"attribute 'align' of <text>", "'top'"}},
        {"unknown fit mode",
         "<contentSizeFitter vertical=\"fit\"/>",
         3,
         {"attribute 'vertical' of <contentSizeFitter>", "'fit'"}},
        {"zero columns",
         "<gridLayout columns=\"0\"/>",
         3,
         {"attribute 'columns' of <gridLayout>", "'0'"}},
        {"alpha out of range",
         "<canvasGroup alpha=\"1.5\"/>",
         3,
         {"attribute 'alpha' of <canvasGroup>", "'1.5'"}},
        {"stretch with a size",
         "<element name=\"A\"><rect stretch=\"true\" size=\"10,10\"/></element>",
         3,
         {"'stretch' of <rect> cannot be combined with 'size'"}},
        {"two rects", "<element name=\"A\"><rect/><rect/></element>", 3, {"second one"}},
        {"two images",
         "<element name=\"A\"><image/><image/></element>",
         3,
         {"<image> cannot be added"}},
        {"stray text", "<element name=\"A\">hello</element>", 3, {"unexpected text 'hello'"}},
        {"markup inside a text", "<text>a <b>b</b></text>", 3, {"unknown element <b> in <text>"}},
        {"malformed XML", "<element name=\"A\">", 5, {"malformed XML"}},
    };
    for (const BrokenLayout& broken : cases) {
        SCOPED_TRACE(broken.what);
        const std::string message = failureOf(sceneAround(broken.line3));
        const std::string where = "scenes/Broken.xml:" + std::to_string(broken.line) + ": ";
        // rfind() with position 0 can match at the start alone, so this is a prefix test: the
        // message must begin with the file and line, not merely contain them.
        EXPECT_EQ(message.rfind(where, 0), 0U) << message;
        for (const std::string& piece : broken.pieces) {
            // The message is printed on failure, because the missing piece alone would not show
            // what the loader said instead.
            EXPECT_NE(message.find(piece), std::string::npos) << message;
        }
    }
}

// A tag an <element> does not list is refused at its own line, whatever it resembles and
// whatever attributes it carries: it is never read as another tag.
TEST_F(LayoutValidationTest, UnlistedTagsAreRefusedWithFileAndLine) {
    // Pairs a snippet with the tag name the message must quote. The last two are the root tags of
    // the two kinds of layout file; they are refused as children all the same.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Bogus/>", "Bogus"},
        {"<Particles2 playOnAwake=\"false\"/>", "Particles2"},
        {"<particles2/>", "particles2"},
        // Tags are case-sensitive.
        {"<Particles/>", "Particles"},
        {"<Image sprite=\"Images/A\"/>", "Image"},
        {"<element2 name=\"A\"/>", "element2"},
        {"<scene name=\"Inner\"/>", "scene"},
        {"<template/>", "template"},
    };
    for (const auto& [line3, tag] : cases) {
        SCOPED_TRACE(line3);
        // The comparison is exact, so the message must blame the tag even where the snippet also
        // carries an attribute.
        EXPECT_EQ(failureOf(sceneAround(line3)),
                  "scenes/Broken.xml:3: unknown element <" + tag + "> in <element>");
    }
}

// The counterpart of failureOf() for template files. The path differs as well, so the expected
// messages begin with "prefabs/Broken.xml".
std::string templateFailureOf(const std::string& xml) {
    try {
        (void)LayoutLoader::readTemplate("prefabs/Broken.xml", xml);
    } catch (const GameError& error) {
        return error.what();
    }
    return "(loaded without failing)";
}

// Tags the format knows, placed where they do not belong: each holder refuses them with its
// own message, at the misplaced tag's line.
TEST_F(LayoutValidationTest, KnownTagsOutOfPlaceAreRefused) {
    // Unlike the cases above, this holds a complete file and the complete message, since the hint
    // after the tag name differs from holder to holder.
    struct Misplaced {
        const char* what;
        std::string xml;
        std::string failure;
    };
    const std::string scene = "<scene name=\"Broken\">\n";
    const std::string element = scene + "<element name=\"Root\">\n";
    const std::vector<Misplaced> cases = {
        {"a component in a scene", scene + "<image/>\n</scene>",
         "scenes/Broken.xml:2: unknown element <image> in <scene>; a scene holds <element> and "
         "<instance>"},
        {"a rect in a scene", scene + "<rect stretch=\"true\"/>\n</scene>",
         "scenes/Broken.xml:2: unknown element <rect> in <scene>; a scene holds <element> and "
         "<instance>"},
        {"a parameter outside an animator",
         element + "<param name=\"isShowing\" transition=\"fade\"/>\n</element></scene>",
         "scenes/Broken.xml:3: unknown element <param> in <element>"},
        {"a setting outside a behaviour",
         element + "<set name=\"title\" value=\"A\"/>\n</element></scene>",
         "scenes/Broken.xml:3: unknown element <set> in <element>"},
        {"an element in a component",
         element + "<image>\n<element name=\"A\"/>\n</image>\n</element></scene>",
         "scenes/Broken.xml:4: unknown element <element> in <image>"},
        {"a rect in a component", element + "<button>\n<rect/>\n</button>\n</element></scene>",
         "scenes/Broken.xml:4: unknown element <rect> in <button>"},
        {"a rect in a rect", element + "<rect>\n<rect/>\n</rect>\n</element></scene>",
         "scenes/Broken.xml:4: unknown element <rect> in <rect>"},
        {"a component in a scroll rect",
         element + "<scrollRect content=\"C\">\n<image/>\n</scrollRect>\n<element "
                   "name=\"C\"/>\n</element></scene>",
         "scenes/Broken.xml:4: unknown element <image> in <scrollRect>"},
        {"a component in a label", element + "<text>\n<image/>\n</text>\n</element></scene>",
         "scenes/Broken.xml:4: unknown element <image> in <text>; write rich-text tags as "
         "&lt;b&gt; or inside <![CDATA[...]]>"},
        {"a setting in an animator",
         element + "<animator>\n<set name=\"a\" value=\"b\"/>\n</animator>\n</element></scene>",
         "scenes/Broken.xml:4: unknown element <set> in <animator>; parameters are <param>"},
        {"a parameter in a behaviour",
         element +
             "<behaviour type=\"Recorder\">\n<param name=\"a\" transition=\"b\"/>\n</behaviour>\n"
             "</element></scene>",
         "scenes/Broken.xml:4: unknown element <param> in <behaviour>; settings are <set "
         "name=\"...\" value=\"...\"/>"},
        {"a parameter in a parameter",
         element + "<animator><param name=\"a\" transition=\"b\">\n<param/>\n</param></animator>\n"
                   "</element></scene>",
         "scenes/Broken.xml:4: unknown element <param> in <param>"},
    };
    for (const Misplaced& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.xml), c.failure);
    }

    // The template named by the instances below has to exist, so that the errors concern the
    // misplaced tag and not a template that cannot be found.
    files.addFile("prefabs/Part.xml", "<template><element name=\"Part\"/></template>");
    EXPECT_EQ(templateFailureOf("<template>\n<image/>\n</template>"),
              "prefabs/Broken.xml:2: unknown element <image> in <template>; a template holds one "
              "<element>");
    // An instance cannot be the root of a template, even though the template it names can be read.
    EXPECT_EQ(templateFailureOf("<template>\n<instance template=\"Prefabs/Part\"/>\n</template>"),
              "prefabs/Broken.xml:2: unknown element <instance> in <template>; a template holds "
              "one <element>");
    // Other content belongs into the template itself; at the place of use an instance accepts a
    // <rect> and refuses the <image> given here.
    EXPECT_EQ(failureOf(element + "<instance template=\"Prefabs/Part\">\n<image/>\n</instance>\n"
                                  "</element></scene>"),
              "scenes/Broken.xml:4: unknown element <image> in <instance>; only <rect> may place "
              "it");
}

// What each tag takes, as docs/layout-format.md lists it; written out here, apart from the
// loader's own table, so that dropping an attribute from a tag or giving a tag one it does not
// document fails this test.
const std::map<std::string, std::vector<std::string>>& documentedAttributes() {
    // Built on the first call and shared afterwards. The map keeps the tags sorted by name, which
    // the comparison with the loader's table relies on; the attributes keep the order in which
    // they are written and are searched one by one. Tags that may not stand directly in an
    // <element>, such as <param> and <set>, have no entry.
    static const std::map<std::string, std::vector<std::string>> tags = {
        {"rect",
         {"anchorMin", "anchorMax", "anchor", "pivot", "offsetMin", "offsetMax", "size", "position",
          "stretch", "scale", "rotation"}},
        {"element", {"name", "active", "layer"}},
        {"instance", {"template", "name", "active"}},
        {"image", {"sprite", "color", "sliced", "raycastTarget", "enabled"}},
        {"text",
         {"font", "size", "bestFit", "bestFitMax", "color", "align", "bold", "pageMode",
          "raycastTarget", "enabled"}},
        {"button", {"interactable", "enabled"}},
        {"animator", {"enabled"}},
        {"scrollRect", {"content", "viewport", "vertical", "position", "enabled"}},
        {"verticalLayout",
         {"padding", "spacing", "align", "controlWidth", "controlHeight", "expandWidth",
          "expandHeight", "enabled"}},
        {"horizontalLayout",
         {"padding", "spacing", "align", "controlWidth", "controlHeight", "expandWidth",
          "expandHeight", "enabled"}},
        {"gridLayout", {"columns", "cellSize", "spacing", "padding", "align", "enabled"}},
        {"layoutElement",
         {"minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
          "flexibleHeight", "ignoreLayout", "enabled"}},
        {"contentSizeFitter", {"horizontal", "vertical", "enabled"}},
        {"inputField", {"text", "placeholder", "characterLimit", "interactable", "enabled"}},
        {"slider", {"min", "max", "value", "enabled"}},
        {"toggle", {"isOn", "interactable", "enabled"}},
        {"canvasGroup",
         {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups", "enabled"}},
        {"canvas", {"referenceResolution", "enabled"}},
        {"camera", {"active", "layers"}},
        {"particles", {"playOnAwake", "enabled"}},
        {"behaviour", {"type", "enabled"}},
    };
    return tags;
}

// The loader's table lists each documented tag once, and no other.
TEST(LayoutTagTableTest, ListsEveryDocumentedTagOnce) {
    // A vector and not a set, so that a tag listed twice stays visible.
    std::vector<std::string> listed;
    for (const LayoutElementReader::ChildTag& tag : LayoutElementReader::childTags()) {
        listed.emplace_back(tag.name);
    }
    std::vector<std::string> documented;
    for (const auto& [tag, attributes] : documentedAttributes()) {
        documented.push_back(tag);
    }
    // The loader's order carries no meaning for this test, so its names are sorted; the documented
    // ones come out of a map and are sorted already.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, documented);
    // Sorting has put equal names side by side, so adjacent_find() reaches the end exactly when no
    // name occurs twice. The comparison above would fail on a repeated tag too, but without saying
    // why that matters.
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end())
        << "a tag listed twice is read by its first entry only";
}

// Every tag refuses each attribute that another tag takes (or that the loader's table gives
// any tag) but the tag itself does not, with the usual message at its line; and it takes its
// own documented attributes.
TEST_F(LayoutValidationTest, EachTagRefusesAttributesItDoesNotOwn) {
    // Starts with names that no tag documents: a made-up one, a known one with a capital letter
    // and a known one without its last letter. They catch a loader that ignores case or accepts a
    // beginning of a name.
    std::set<std::string> everyAttribute = {"bogus", "Name", "enable"};
    for (const auto& [tag, attributes] : documentedAttributes()) {
        everyAttribute.insert(attributes.begin(), attributes.end());
    }
    // The loader's own attributes join the set, so one that it accepts but the documentation omits
    // is tried as well and shows up as a missing refusal. Names shared by many tags, such as
    // "enabled", are kept once.
    for (const LayoutElementReader::ChildTag& tag : LayoutElementReader::childTags()) {
        everyAttribute.insert(tag.attributes.begin(), tag.attributes.end());
    }
    for (const auto& [tag, owned] : documentedAttributes()) {
        for (const std::string& attribute : everyAttribute) {
            SCOPED_TRACE("<" + tag + " " + attribute + ">");
            const std::string message =
                failureOf(sceneAround("<" + tag + " " + attribute + "=\"1\"/>"));
            // A foreign name must be reported before other faults: <behaviour bogus="1"/> also
            // lacks its required 'type', yet the expected message is the one about 'bogus'. With
            // an owned name, as in <scrollRect content="1"/>, the value may still be refused, but
            // not as an unknown attribute.
            if (std::find(owned.begin(), owned.end(), attribute) == owned.end()) {
                EXPECT_EQ(message, "scenes/Broken.xml:3: unknown attribute '" + attribute +
                                       "' on <" + tag + ">");
            } else {
                // The value or a missing attribute may still be a fault; the name is not.
                EXPECT_EQ(message.find("unknown attribute"), std::string::npos) << message;
            }
        }
    }
}

TEST_F(LayoutValidationTest, NestingIsLimitedToAHundredLevels) {
    const auto nested = [](int levels) {
        std::string open;
        std::string close;
        for (int i = 0; i < levels; ++i) {
            open += "<element name=\"L" + std::to_string(i) + "\">";
            close += "</element>";
        }
        return open + close;
    };
    // Root and 99 levels below it make 100.
    EXPECT_EQ(failureOf(sceneAround(nested(99))), "(loaded without failing)");
    // Root and 100 levels below it make 101, one more than the limit, and the error takes the
    // place of the deeper levels.
    EXPECT_EQ(failureOf(sceneAround(nested(100))),
              "scenes/Broken.xml:3: elements nest more than 100 deep here; no screen needs that "
              "many levels");
}

TEST_F(LayoutValidationTest, RootMustBeTheKindOfFileAsked) {
    // The path passed in says scene, and readScene() insists on it: a template that is well formed
    // in itself is refused at its root tag.
    EXPECT_EQ(failureOf("<template>\n<element name=\"A\"/>\n</template>"),
              "scenes/Broken.xml:1: the root element must be <scene>, not <template>");
    EXPECT_EQ(failureOf("\n<scene>\n</scene>"),
              "scenes/Broken.xml:2: <scene> needs the attribute 'name'");
    try {
        (void)LayoutLoader::readTemplate("prefabs/T.xml",
                                         "<template>\n\n<element name=\"A\"/>\n"
                                         "<element name=\"B\"/>\n</template>");
        FAIL() << "a template with two roots loaded";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "prefabs/T.xml:4: a template holds one <element>; this is a second one");
    }
}

TEST_F(LayoutValidationTest, SceneFileMustCarryItsOwnName) {
    // The scene is empty but otherwise valid, so the name is the one thing left to object to.
    files.addFile("scenes/Shop.xml", "<scene name=\"Rating\"/>");
    try {
        scenes().loadScene("Shop");
        FAIL() << "a scene with another name loaded";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "scenes/Shop.xml:1: attribute 'name' of <scene>: 'Rating' differs from the "
                     "scene's file name 'Shop'");
    }
    // A refused scene must be registered neither under the name asked for nor under the name in
    // its file.
    EXPECT_FALSE(scenes().isLoaded("Shop"));
    EXPECT_FALSE(scenes().isLoaded("Rating"));
}

TEST_F(LayoutValidationTest, TemplateFaultsNameTheTemplateFileOrTheIncludingLine) {
    // The template includes itself under a name in other letter case. The expected message quotes
    // that spelling, so the check for loops has to treat both spellings as the same template;
    // otherwise the inclusion would not be recognised here.
    files.addFile("prefabs/Loop.xml",
                  "<template>\n<element name=\"L\">\n<instance template=\"Prefabs/loop\"/>\n"
                  "</element>\n</template>");
    files.addFile(
        "prefabs/Bad.xml",
        "<template>\n<element name=\"B\">\n<image color=\"red\"/>\n</element>\n</template>");
    files.addFile("scenes/Uses.xml",
                  "<scene name=\"Uses\">\n<element name=\"R\">\n\n<instance "
                  "template=\"Prefabs/Missing\"/>\n</element>\n</scene>");
    // The inner try checks the message, and the outer EXPECT_THROW makes sure that there was an
    // exception at all. Without the outer check, a call that succeeds would skip the catch block
    // and the test would pass.
    EXPECT_THROW(
        {
            try {
                (void)LayoutLoader::instantiate("Prefabs/Loop");
            } catch (const GameError& error) {
                EXPECT_STREQ(error.what(),
                             "prefabs/Loop.xml:3: attribute 'template' of <instance>: "
                             "'Prefabs/loop' includes itself");
                // Passed on so that EXPECT_THROW sees the exception; swallowing it here would
                // count as nothing thrown.
                throw;
            }
        },
        GameError);
    EXPECT_THROW(
        {
            try {
                (void)LayoutLoader::instantiate("Prefabs/Bad");
            } catch (const GameError& error) {
                // Just the beginning is compared, up to the attribute's name; how the bad colour
                // is described is left to the table of faults above.
                EXPECT_EQ(
                    std::string(error.what()).rfind("prefabs/Bad.xml:3: attribute 'color'", 0), 0U)
                    << error.what();
                throw;
            }
        },
        GameError);
    EXPECT_THROW(
        {
            try {
                scenes().loadScene("Uses");
            } catch (const GameError& error) {
                const std::string message = error.what();
                // The template's file does not exist, so there is no line in it to name, and the
                // error points to the line that asks for it.
                EXPECT_EQ(message.rfind("scenes/Uses.xml:4: attribute 'template' of <instance>: "
                                        "'Prefabs/Missing' cannot be loaded",
                                        0),
                          0U)
                    << message;
                // The failure underneath travels along as the cause, so the reason why the
                // template could not be loaded is not lost.
                EXPECT_NE(error.cause(), nullptr);
                throw;
            }
        },
        GameError);
    // The failed load left no half-built scene behind under this name.
    EXPECT_FALSE(scenes().isLoaded("Uses"));
}

}  // namespace
}  // namespace inkvale::test
