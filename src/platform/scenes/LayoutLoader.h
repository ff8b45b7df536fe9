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
// colour, boolean or keyword, a missing required attribute, an unknown behaviour type or
// setting, a setting's value of the wrong kind, a path (scrollRect content, element
// setting) that leads nowhere, a template that cannot be loaded or that includes itself.
//
// Templates named by `<instance template="Prefabs/..."/>` come from Resources::current()
// and are read once into blueprints kept by TemplateCache::current(); behaviour types and
// the settings they take come from BehaviourRegistry::current(). The loader only builds:
// behaviours are attached with their settings but no lifecycle callback runs (the scene
// manager runs them once the whole tree exists).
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
    // The template at a resource path ("Prefabs/Quest"), read from Resources::current(),
    // or built from its kept blueprint when the template was read before.
    [[nodiscard]] static std::unique_ptr<Element> instantiate(std::string_view resourcePath);

    // --- Checking without building ----------------------------------------------------
    // Whether behaviour types are looked up in the registry (with their settings), or only
    // noted: the game's layouts can be checked for everything else where the game's
    // behaviours are not registered.
    enum class TypeCheck { Registered, Unchecked };
    struct Check {
        // The behaviour types the layout names (through its templates too), sorted; filled
        // only when they were not checked.
        std::vector<std::string> uncheckedTypes;
    };
    // Every check of reading the layout, without building it or creating a behaviour. Fails
    // as reading does.
    static Check checkScene(std::string_view file, std::string_view xml,
                            std::string_view expectedName, TypeCheck types);
    static Check checkTemplate(std::string_view resourcePath, TypeCheck types);
};

}  // namespace inkvale
