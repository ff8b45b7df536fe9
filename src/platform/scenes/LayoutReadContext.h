#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/LayoutBlueprint.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace inkvale {

class LayoutXmlReader;

// One read of layout files: a scene or a template, and every template it reaches through
// `<instance>`. It reads the files' roots and hands their elements to LayoutElementReader,
// and it keeps what the files of one read share: the chain of templates being read (so a
// template that includes itself is refused instead of recursing until the stack runs
// out) and whether behaviour types are looked up or only noted.
//
// Templates come from Resources::current(); when types are looked up, their blueprints are
// kept in TemplateCache::current() and reused from there.
class LayoutReadContext {
public:
    enum class Types {
        // Looked up in BehaviourRegistry::current(), with their settings.
        Registered,
        // Only noted (seenTypes()); templates then bypass the cache, whose blueprints are
        // fully checked ones.
        Unchecked,
    };

    explicit LayoutReadContext(Types types) : types_(types) {}

    [[nodiscard]] bool checksTypes() const { return types_ == Types::Registered; }
    // Notes a behaviour type a file names when types are not looked up.
    void noteType(const std::string& type) { seenTypes_.insert(type); }
    // The types noted, sorted, each once.
    [[nodiscard]] std::vector<std::string> seenTypes() const;

    // A scene file's blueprint; with an expected name, the root's `name` must be it.
    // GameError "FILE:LINE: ..." for any fault, also one inside a template it includes.
    std::shared_ptr<const LayoutBlueprint> readScene(std::string_view file, std::string_view xml,
                                                     std::string_view expectedName);
    // A template file's blueprint, read from this text (not looked up in the cache).
    std::shared_ptr<LayoutBlueprint> readTemplate(std::string_view file, std::string_view xml);
    // The blueprint of the template at a resource path ("Prefabs/Quest"): kept, or read now
    // and kept. `includer` and `includeNode` are the file and the `<instance>` that name it,
    // so a failure to load it names that line; both null when code asks for the template.
    std::shared_ptr<const LayoutBlueprint> templateAt(std::string_view resourcePath,
                                                      const LayoutXmlReader* includer,
                                                      const pugi::xml_node* includeNode);

private:
    Types types_;
    // The templates being read, outermost first.
    std::vector<std::string> chain_;
    std::set<std::string> seenTypes_;
};

}  // namespace inkvale
