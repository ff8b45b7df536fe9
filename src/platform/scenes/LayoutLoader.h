#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/elements/Element.h"

namespace inkvale {

// Reads layout files into element trees: scenes (content/scenes/<Name>.xml, root
// `<scene name="...">`) and templates (content/prefabs/<path>.xml, root `<template>`). The
// format is described in docs/layout-format.md.
//
// Every check fails with a GameError "FILE:LINE: message" naming the element, the
// attribute and the value: malformed XML, an unknown element or attribute, a bad number,
// colour, boolean or keyword, a missing required attribute, an unknown behaviour type, a
// scrollRect content that is not below it, a template that cannot be loaded or that
// includes itself.
//
// Templates named by `<instance template="Prefabs/..."/>` come from Resources::current();
// behaviour types from BehaviourRegistry::current(). The loader only builds: behaviours
// are attached but no lifecycle callback runs (the scene manager runs them once the whole
// tree exists).
class LayoutLoader {
public:
    struct SceneLayout {
        std::string name;
        // The top-level elements, in file order.
        std::vector<std::unique_ptr<Element>> roots;
    };

    // `file` names the file in error messages ("scenes/QuestScene.xml"). With an expected
    // name, the root's `name` must be it.
    [[nodiscard]] static SceneLayout readScene(std::string_view file, std::string_view xml,
                                               std::string_view expectedName = {});
    // The template's one root element.
    [[nodiscard]] static std::unique_ptr<Element> readTemplate(std::string_view file,
                                                               std::string_view xml);
    // The template at a resource path ("Prefabs/Quest"), read from Resources::current().
    [[nodiscard]] static std::unique_ptr<Element> instantiate(std::string_view resourcePath);
};

}  // namespace inkvale
