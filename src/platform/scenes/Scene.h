#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/elements/Element.h"

namespace inkvale {

// A loaded scene: its name, the file it came from and its top-level elements (each a root
// of the layout pass, so a canvas there covers its reference resolution). The scene
// manager owns it.
class Scene {
public:
    Scene(std::string name, std::string file, std::vector<std::unique_ptr<Element>> roots)
        : name_(std::move(name)), file_(std::move(file)), roots_(std::move(roots)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] std::size_t rootCount() const { return roots_.size(); }
    [[nodiscard]] Element& root(std::size_t index) const { return *roots_.at(index); }

    // The first element with the name among the active ones of this scene (a top-level
    // element itself, or an active descendant of an active one), roots in file order,
    // depth first below each; null when none. Destroyed elements are never found.
    [[nodiscard]] Element* find(std::string_view name) const;
    // The same, inactive elements included.
    [[nodiscard]] Element* findIncludingInactive(std::string_view name) const;
    // "CanvasMain/Panel/Title": the first step names a top-level element, the rest walk
    // child by child (active or not). Null when a step is missing.
    [[nodiscard]] Element* findPath(std::string_view path) const;

    // Whether the scene is drawn: it has no camera among its top-level elements, or one of
    // them is active. A scene whose cameras are all off is neither drawn nor touchable.
    [[nodiscard]] bool isDrawn() const;

private:
    friend class SceneManager;

    std::string name_;
    std::string file_;
    std::vector<std::unique_ptr<Element>> roots_;
};

}  // namespace inkvale
