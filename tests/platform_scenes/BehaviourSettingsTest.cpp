/*
 * Checks how the settings written as <set> tags in a layout reach a behaviour, and how faults in
 * them are reported. The fixture registers Toast with one setting of each kind and Pinned with a
 * required one. Toast reads its settings in onEnable and leaves a line in the process state, which
 * readings() returns for comparison. Faulty bodies go through failureOf(), which parses a scene
 * text directly and turns the error into a string. The last test looks at the declarations
 * themselves, made when a type is registered.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/GameError.h"
#include "platform/elements/Text.h"

namespace inkvale::test {
namespace {

// What a Toast read from its settings when it was enabled.
struct ToastReading {
    std::vector<std::string> lines;
};

// A behaviour with one setting of each kind; it notes what it reads on enable.
class Toast : public Behaviour {
public:
    void onEnable() override {
        auto& lines = Process::current().state<ToastReading>().lines;
        // The fallbacks passed below differ from the values the Popup template sets, so a reading
        // shows which of the two was used.
        const BehaviourSettings& s = settings();
        const Element* label = s.element("label");
        lines.push_back(element().name() + ": " + s.text("title", "(none)") + " " +
                        std::to_string(s.integer("repeats", -1)) + " " +
                        std::to_string(s.number("holdSeconds", 1.5F)) + " " +
                        (s.boolean("sticky", false) ? "sticky" : "fleeting") + " " +
                        (label != nullptr ? label->name() : "(no label)"));
    }
};

class BehaviourSettingsTest : public SceneTest {
protected:
    BehaviourSettingsTest() {
        // The order of these declarations shows in the tests: the message for an unknown setting
        // lists the names in this order.
        BehaviourRegistry::current()
            .add<Toast>("Toast")
            .takes("title", SettingKind::Text)
            .takes("repeats", SettingKind::Integer)
            .takes("holdSeconds", SettingKind::Number)
            .takes("sticky", SettingKind::Boolean)
            .takes("label", SettingKind::Element);
        // The same class as Recorder under a second type name, but a layout that leaves out
        // 'target' fails to load.
        BehaviourRegistry::current().add<Recorder>("Pinned").needs("target", SettingKind::Element);
    }

    static std::vector<std::string>& readings() {
        return Process::current().state<ToastReading>().lines;
    }

    // The failure of reading a scene whose root element holds `body`, or a note that it read.
    static std::string failureOf(const std::string& body) {
        try {
            (void)LayoutLoader::readScene("scenes/S.xml",
                                          "<scene name=\"S\">\n<element name=\"Root\">\n" + body +
                                              "\n<element name=\"Label\"/>\n</element>\n</scene>");
        } catch (const GameError& error) {
            return error.what();
        }
        // A fixed text for success lets the callers compare both outcomes with one EXPECT_EQ.
        return "(read without failing)";
    }
};

TEST_F(BehaviourSettingsTest, SettingsReachTheBehaviourTypedWithFallbacksForTheRest) {
    files.addFile("prefabs/Popup.xml", R"(<template>
  <element name="Popup">
    <element name="Frame">
      <behaviour type="Toast">
        <set name="title" value="Недостаточно чернил"/>
        <set name="repeats" value="-3"/>
        <set name="holdSeconds" value="+2.25"/>
        <set name="sticky" value="true"/>
        <set name="label" value="Frame/Body/Label"/>
      </behaviour>
      <element name="Body"><element name="Label"/></element>
    </element>
  </element>
</template>)");
    files.addFile("scenes/Shop.xml", R"(<scene name="Shop">
  <element name="Canvas">
    <behaviour type="Toast"/>
    <instance template="Prefabs/Popup" name="Toast1"/>
  </element>
</scene>)");
    Scene& scene = scenes().loadScene("Shop");
    // The label path starts at the template's root, wherever the template is placed.
    EXPECT_EQ(readings(), (std::vector<std::string>{
                              "Canvas: (none) -1 1.500000 fleeting (no label)",
                              "Frame: Недостаточно чернил -3 2.250000 sticky Label",
                          }));
    // The setting sits on Frame, yet its path begins with "Frame", so it is not relative to the
    // behaviour's own element. The instance name Toast1 plays no part in it either.
    EXPECT_EQ(scene.findPath("Canvas/Toast1/Frame")->get<Toast>()->settings().element("label"),
              scene.findPath("Canvas/Toast1/Frame/Body/Label"));

    // A gone element is an error naming the setting, not a dangling pointer.
    const Toast& frame = *scene.findPath("Canvas/Toast1/Frame")->get<Toast>();
    // Label goes together with its parent Body. Frame stands above both, so the reference to its
    // Toast stays valid.
    scene.findPath("Canvas/Toast1/Frame/Body")->destroy();
    // destroy() alone does not free the element yet; lateFrame() is called directly because no
    // loop runs in this test.
    scenes().lateFrame();
    try {
        (void)frame.settings().element("label");
        FAIL() << "a freed element was returned";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Behaviour 'Toast': the element 'Frame/Body/Label' of its "
                     "setting 'label' is no longer there");
    }
}

TEST_F(BehaviourSettingsTest, ReadingASettingTheTypeDoesNotDeclareIsAnError) {
    files.addFile("scenes/One.xml", R"(<scene name="One">
  <element name="A"><behaviour type="Toast"><set name="repeats" value="2"/></behaviour></element>
</scene>)");
    const BehaviourSettings& s = scenes().loadScene("One").root(0).get<Toast>()->settings();
    EXPECT_EQ(s.integer("repeats", 0), 2);
    EXPECT_TRUE(s.has("repeats"));
    EXPECT_FALSE(s.has("title"));
    // Kinds must match exactly: even the whole number 2 is not converted when it is read as a
    // number.
    try {
        (void)s.number("repeats", 0.0F);
        FAIL() << "an integer was read as a number";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Behaviour 'Toast' reads the setting 'repeats' as number, "
                     "but declares it as integer");
    }
    // An undeclared name throws, whereas 'title' above, declared but not set, merely answers false
    // to has().
    EXPECT_THROW((void)s.text("colour"), GameError);
    // A behaviour made by code has no settings and no declarations: fallbacks only.
    Element loose("Loose");
    const Toast& byCode = loose.add<Toast>();
    EXPECT_EQ(byCode.settings().integer("anything", 7), 7);
    EXPECT_EQ(byCode.settings().element("label"), nullptr);
}

TEST_F(BehaviourSettingsTest, FaultsNameTheLineTheSettingAndTheValue) {
    // One faulty body, the line its fault is on and the message after the file and line. The line
    // is 3 unless the body holds a line break before the fault: in "set twice" the second <set>
    // stands after one, hence 4.
    struct Case {
        const char* what;
        std::string body;
        int line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown setting",
         "<behaviour type=\"Toast\"><set name=\"holdSecs\" value=\"2\"/></behaviour>", 3,
         "behaviour 'Toast' has no setting 'holdSecs'; it takes title, repeats, holdSeconds, "
         "sticky, label"},
        {"type without settings",
         "<behaviour type=\"Recorder\">\n<set name=\"x\" value=\"1\"/>"
         "</behaviour>",
         4, "behaviour 'Recorder' has no setting 'x'; it takes none"},
        {"bad integer",
         "<behaviour type=\"Toast\"><set name=\"repeats\" value=\"2.5\"/></behaviour>", 3,
         "setting 'repeats' of behaviour 'Toast': '2.5' is not an integer"},
        {"bad number",
         "<behaviour type=\"Toast\"><set name=\"holdSeconds\" value=\"2s\"/></behaviour>", 3,
         "setting 'holdSeconds' of behaviour 'Toast': '2s' is not a number"},
        {"bad boolean", "<behaviour type=\"Toast\"><set name=\"sticky\" value=\"1\"/></behaviour>",
         3, "setting 'sticky' of behaviour 'Toast': '1' is not true or false"},
        {"empty path step",
         "<behaviour type=\"Toast\"><set name=\"label\" value=\"Label//x\"/></behaviour>", 3,
         "setting 'label' of behaviour 'Toast': 'Label//x' is not a path of element names "
         "\"Panel/Button\""},
        {"missing element",
         "<behaviour type=\"Toast\"><set name=\"label\" value=\"Missing\"/></behaviour>", 3,
         "setting 'label' of behaviour 'Toast': 'Missing' is not a path below the file's "
         "element 'Root'"},
        {"set twice",
         "<behaviour type=\"Toast\"><set name=\"title\" value=\"a\"/>\n<set name=\"title\" "
         "value=\"b\"/></behaviour>",
         4, "setting 'title' of behaviour 'Toast' is set twice"},
        {"required missing", "<behaviour type=\"Pinned\"/>", 3,
         "behaviour 'Pinned' needs the setting 'target' (element)"},
        {"no value", "<behaviour type=\"Toast\"><set name=\"title\"/></behaviour>", 3,
         "<set> needs the attribute 'value'"},
        {"other child", "<behaviour type=\"Toast\"><param name=\"title\"/></behaviour>", 3,
         "unknown element <param> in <behaviour>; settings are <set name=\"...\" "
         "value=\"...\"/>"},
        {"same type twice", "<behaviour type=\"Toast\"/><behaviour type=\"Toast\"/>", 3,
         "attribute 'type' of <behaviour>: element 'Root' has a 'Toast' already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole message is compared, so a change of wording in the loader has to be repeated
        // in the table above.
        EXPECT_EQ(failureOf(c.body), "scenes/S.xml:" + std::to_string(c.line) + ": " + c.message);
    }
    // A path to an element further down the file, and a required setting given, read fine.
    EXPECT_EQ(failureOf("<behaviour type=\"Pinned\"><set name=\"target\" value=\"Label\"/>"
                        "</behaviour>"),
              "(read without failing)");
}

TEST_F(BehaviourSettingsTest, DeclarationsAreCheckedWhenTheTypeIsRegistered) {
    BehaviourType& type = BehaviourRegistry::current().add<Recorder>("Twice");
    type.takes("a", SettingKind::Text);
    // A name can be declared once per type, even when the second declaration asks for another
    // kind.
    EXPECT_THROW(type.takes("a", SettingKind::Number), GameError);
    // An empty setting name is refused too.
    EXPECT_THROW(type.needs("", SettingKind::Number), GameError);
    // Registering a type name again throws and leaves the first registration in place, as the
    // lookup below shows.
    EXPECT_THROW(BehaviourRegistry::current().add<Recorder>("Twice"), GameError);
    ASSERT_NE(BehaviourRegistry::current().type("Twice"), nullptr);
    // One setting remains: the two refused declarations left nothing behind.
    EXPECT_EQ(BehaviourRegistry::current().type("Twice")->settings().size(), 1U);
}

}  // namespace
}  // namespace inkvale::test
