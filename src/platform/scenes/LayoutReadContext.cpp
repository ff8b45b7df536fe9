/*
 * Turns the text of a layout file into a LayoutBlueprint. Both read methods parse the text with a
 * LayoutXmlReader, check the root here and leave what lies below it to a LayoutElementReader. That
 * reader is handed this context as well, which is how an instance met in one file leads back into
 * templateAt for the next. templateAt resolves the path, consults the cache, and calls
 * readTemplate when there is nothing to reuse. Along the way chain_ holds the path of templates
 * from the outermost to the one being read.
 */
#include "platform/scenes/LayoutReadContext.h"

#include <exception>
#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/LayoutAttributes.h"
#include "platform/scenes/LayoutElementReader.h"
#include "platform/scenes/LayoutXmlReader.h"
#include "platform/scenes/TemplateCache.h"

namespace inkvale {
namespace {

// A scene root may carry this attribute; a template root is checked against an empty list instead.
constexpr std::string_view SCENE_ATTRIBUTES[] = {"name"};

}  // namespace

// The set has already sorted the names and dropped repeats, so copying it in order is enough.
std::vector<std::string> LayoutReadContext::seenTypes() const {
    return {seenTypes_.begin(), seenTypes_.end()};
}

std::shared_ptr<const LayoutBlueprint> LayoutReadContext::readScene(std::string_view file,
                                                                    std::string_view xml,
                                                                    std::string_view expectedName) {
    const LayoutXmlReader reader(file, xml);
    const LayoutAttributes attributes(reader);
    const pugi::xml_node root = reader.root("scene");
    attributes.checkAllowed(root, SCENE_ATTRIBUTES);
    auto blueprint = std::make_shared<LayoutBlueprint>();
    blueprint->sceneName = attributes.required(root, "name");
    // An empty expected name turns this check off, for callers that have no file name to compare
    // with. The comparison is exact, so letter case counts.
    if (!expectedName.empty() && blueprint->sceneName != expectedName) {
        reader.fail(root, "attribute 'name' of <scene>: '" + blueprint->sceneName +
                              "' differs from the scene's file name '" + std::string(expectedName) +
                              "'");
    }
    // The element reader is given the blueprint's own template list, so the blueprint must exist
    // before it and outlive it.
    LayoutElementReader elements(attributes, *this, blueprint->templates);
    for (const pugi::xml_node& child : root.children()) {
        if (LayoutXmlReader::isText(child)) {
            reader.fail(child, "unexpected text in <scene>");
        }
        // Nodes that are neither elements nor real text, such as white space, are passed over
        // without an error.
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "element") {
            blueprint->roots.push_back(elements.readElement(child));
        } else if (kind == "instance") {
            blueprint->roots.push_back(elements.readInstance(child));
        } else {
            reader.fail(child, "unknown element <" + std::string(kind) +
                                   "> in <scene>; a scene holds <element> and <instance>");
        }
    }
    // Done after the loop, when the elements of the whole scene have been read, and before the
    // blueprint is handed out.
    elements.checkSettingPaths();
    return blueprint;
}

std::shared_ptr<LayoutBlueprint> LayoutReadContext::readTemplate(std::string_view file,
                                                                 std::string_view xml) {
    const LayoutXmlReader reader(file, xml);
    const LayoutAttributes attributes(reader);
    const pugi::xml_node root = reader.root("template");
    attributes.checkAllowed(root, {});
    // A default xml_node is null and tests false, so it doubles as the "none found yet" mark for
    // the two checks below.
    pugi::xml_node single;
    for (const pugi::xml_node& child : root.children()) {
        if (LayoutXmlReader::isText(child)) {
            reader.fail(child, "unexpected text in <template>");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) != "element") {
            reader.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <template>; a template holds one <element>");
        }
        // The children are scanned to the end before anything is built, so a second element is
        // reported at its own line and not silently dropped.
        if (single) {
            reader.fail(child, "a template holds one <element>; this is a second one");
        }
        single = child;
    }
    if (!single) {
        reader.fail(root, "a template holds one <element>; this one is empty");
    }
    // The blueprint ends up with exactly one root. It stays non-const because templateAt still has
    // to add the template's own entry to it.
    auto blueprint = std::make_shared<LayoutBlueprint>();
    LayoutElementReader elements(attributes, *this, blueprint->templates);
    blueprint->roots.push_back(elements.readElement(single));
    elements.checkSettingPaths();
    return blueprint;
}

// Works in a fixed order: refuse a cycle, load the file, try the cache, then read. The cycle check
// comes first because a nested instance re-enters this method while its outer templates are still
// in chain_.
std::shared_ptr<const LayoutBlueprint> LayoutReadContext::templateAt(
    std::string_view resourcePath, const LayoutXmlReader* includer,
    const pugi::xml_node* includeNode) {
    const std::string path(resourcePath);
    // Inside a layout file the error names the attribute; called from code, the template.
    const std::string subject = includer != nullptr
                                    ? "attribute 'template' of <instance>: '" + path + "'"
                                    : "Template '" + path + "'";
    // Both branches throw, so code after a call to fail is not reached. With an includer the error
    // gets the file and line of the instance; otherwise it is a plain GameError.
    const auto fail = [&](const std::string& message, std::exception_ptr cause) {
        if (includer != nullptr) {
            includer->fail(*includeNode, subject + message, std::move(cause));
        }
        throw GameError(subject + message, std::move(cause));
    };
    // Letter case is ignored, so another spelling of the same path is caught too. If Prefabs/A
    // includes Prefabs/B, and that includes prefabs/a, the chain holds the first two and the third
    // request matches the first entry.
    for (const std::string& outer : chain_) {
        if (TextUtil::equalsIgnoreCase(outer, path)) {
            fail(" includes itself", nullptr);
        }
    }
    // Declared outside the try block because it is used after it. It cannot be null there, since
    // the catch branch ends in a throw.
    const TemplateFile* file = nullptr;
    try {
        file = &Resources::current().templateFile(path);
    } catch (const std::exception& error) {
        // The caught exception travels along as the cause, so the original failure stays available
        // behind the message that names the template.
        fail(std::string(" cannot be loaded: ") + error.what(), std::current_exception());
    }
    TemplateCache& cache = TemplateCache::current();
    if (checksTypes()) {
        // The lookup takes the text as well as the file name, which is why the template file has
        // to be loaded before the cache can be asked.
        if (auto kept = cache.find(file->file, file->xml)) {
            return kept;
        }
    }
    // The path must be in the chain before readTemplate runs, as that call may come back here for
    // nested instances. It is taken out afterwards, so the same template can be used again side by
    // side without counting as a cycle.
    chain_.push_back(path);
    std::shared_ptr<LayoutBlueprint> read = readTemplate(file->file, file->xml);
    chain_.pop_back();
    // Added here because readTemplate knows the file name and text but not the resource path. It
    // has to happen before the store below, so that a blueprint taken from the cache carries the
    // entry too.
    read->templates.push_back({path, file->xml});
    if (checksTypes()) {
        cache.store(file->file, file->xml, read);
    }
    return read;
}

}  // namespace inkvale
