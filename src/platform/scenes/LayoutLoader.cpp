#include "platform/scenes/LayoutLoader.h"

#include "platform/scenes/LayoutBlueprint.h"
#include "platform/scenes/LayoutReadContext.h"

// The reading itself is split by concern: LayoutXmlReader parses a file and places faults
// at their lines, LayoutAttributes reads typed values, LayoutReadContext reads the files'
// roots and follows templates, LayoutElementReader reads elements through its table of
// child tags, and the component and behaviour readers read one tag each.

namespace inkvale {
namespace {

LayoutReadContext::Types contextTypes(LayoutLoader::TypeCheck types) {
    return types == LayoutLoader::TypeCheck::Registered ? LayoutReadContext::Types::Registered
                                                        : LayoutReadContext::Types::Unchecked;
}

}  // namespace

LayoutLoader::SceneLayout LayoutLoader::readScene(std::string_view file, std::string_view xml,
                                                  std::string_view expectedName) {
    LayoutReadContext context(LayoutReadContext::Types::Registered);
    const auto blueprint = context.readScene(file, xml, expectedName);
    SceneLayout result;
    result.name = blueprint->sceneName;
    for (const auto& root : blueprint->roots) {
        result.roots.push_back(LayoutBlueprint::build(*root));
    }
    return result;
}

std::unique_ptr<Element> LayoutLoader::readTemplate(std::string_view file, std::string_view xml) {
    LayoutReadContext context(LayoutReadContext::Types::Registered);
    return LayoutBlueprint::build(*context.readTemplate(file, xml)->roots.front());
}

std::unique_ptr<Element> LayoutLoader::instantiate(std::string_view resourcePath) {
    LayoutReadContext context(LayoutReadContext::Types::Registered);
    return LayoutBlueprint::build(
        *context.templateAt(resourcePath, nullptr, nullptr)->roots.front());
}

LayoutLoader::Check LayoutLoader::checkScene(std::string_view file, std::string_view xml,
                                             std::string_view expectedName, TypeCheck types) {
    LayoutReadContext context(contextTypes(types));
    (void)context.readScene(file, xml, expectedName);
    return {context.seenTypes()};
}

LayoutLoader::Check LayoutLoader::checkTemplate(std::string_view resourcePath, TypeCheck types) {
    LayoutReadContext context(contextTypes(types));
    (void)context.templateAt(resourcePath, nullptr, nullptr);
    return {context.seenTypes()};
}

}  // namespace inkvale
