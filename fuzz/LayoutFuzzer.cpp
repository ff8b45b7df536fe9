// libFuzzer target: any bytes as a layout file, read as a scene, as a template given by
// code and as a template instantiated through the template cache, then laid out and read
// back as a behaviour would. Everything must succeed or fail with the game's own GameError.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameError.h"
#include "platform/MemoryContentFiles.h"
#include "platform/Process.h"
#include "platform/elements/Layout.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/Behaviour.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/LayoutLoader.h"

namespace {

using namespace inkvale;

// Reads every setting it may have, as a behaviour does at start.
class Probe final : public Behaviour {
public:
    void read() const {
        const BehaviourSettings& s = settings();
        (void)s.text("title");
        (void)s.integer("count", 0);
        (void)s.number("seconds", 0.0F);
        (void)s.boolean("flag", false);
        (void)s.element("target");
    }
};

void readAll(Element& root) {
    if (const Probe* probe = root.get<Probe>()) {
        probe->read();
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        readAll(root.child(i));
    }
}

void exercise(Element& root) {
    Layout::run(root);
    readAll(root);
}

template <class F>
void expectOnlyGameErrors(F f) {
    try {
        f();
    } catch (const GameError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    Process process;
    BehaviourRegistry::current()
        .add<Probe>("Probe")
        .takes("title", SettingKind::Text)
        .takes("count", SettingKind::Integer)
        .takes("seconds", SettingKind::Number)
        .takes("flag", SettingKind::Boolean)
        .takes("target", SettingKind::Element);
    MemoryContentFiles files;
    files.addFile("prefabs/Badge.xml",
                  "<template><element name=\"Badge\"><image/><element name=\"Count\">"
                  "<text>1</text></element></element></template>");
    files.addFile("prefabs/Loop.xml",
                  "<template><element name=\"L\"><instance template=\"Prefabs/Loop\"/>"
                  "</element></template>");
    // The input itself as a template, so it may include itself or the others.
    files.addFile("prefabs/Fuzz.xml", xml);
    Resources::current().bind(files);

    expectOnlyGameErrors([&] {
        LayoutLoader::SceneLayout scene = LayoutLoader::readScene("scenes/Fuzz.xml", xml);
        for (const auto& root : scene.roots) {
            exercise(*root);
        }
    });
    expectOnlyGameErrors([&] { exercise(*LayoutLoader::readTemplate("prefabs/Fuzz.xml", xml)); });
    // Twice: the second is built from the cached blueprint.
    for (int i = 0; i < 2; ++i) {
        expectOnlyGameErrors([&] { exercise(*LayoutLoader::instantiate("Prefabs/Fuzz")); });
    }
    expectOnlyGameErrors([&] {
        (void)LayoutLoader::checkScene("scenes/Fuzz.xml", xml, {},
                                       LayoutLoader::TypeCheck::Unchecked);
    });
    return 0;
}
