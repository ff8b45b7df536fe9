#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/GameError.h"
#include "platform/elements/Component.h"
#include "platform/elements/Rect.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/Vec2.h"

namespace inkvale {

class Canvas;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class ScrollRect;

// A node of the screen tree. The parent owns its children, in order; a child keeps a plain
// pointer to its parent. An element has a rect transform, an active flag and at most one
// component of each type.
//
// Destroying is deferred: destroy() marks the element, lookups and layout groups stop
// seeing it at once, and flushDestroyed() on an ancestor frees it at the end of the frame.
// So a click handler may destroy its own button, and pointers to a destroyed element stay
// valid until the flush.
//
// Everything that changes the layout (transform edits, activation, children, layout
// components) marks the element and its ancestors dirty; Layout::run does nothing for a
// tree that is not dirty.
class Element {
public:
    explicit Element(std::string name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The drawing layer a camera's mask selects ("UI" unless set).
    [[nodiscard]] const std::string& layer() const { return layer_; }
    void setLayer(std::string layer) { layer_ = std::move(layer); }

    // --- Tree -------------------------------------------------------------------------
    // Null for a root.
    [[nodiscard]] Element* parent() const { return parent_; }
    // Creates a child at the end; the reference lives as long as the child.
    Element& addChild(std::string name);
    // Takes ownership of a parentless element and appends it. Fails when it has a parent.
    Element& adoptChild(std::unique_ptr<Element> child);
    // Removes this element from its parent and hands it over; null for a root.
    std::unique_ptr<Element> detachFromParent();
    // Moves this element to the end of another parent's children, keeping its transform.
    // When that flips its active-in-hierarchy state, its components and those of its active
    // descendants hear of it, as with setActive. Fails when the new parent is this element
    // or one of its descendants, or this element is a root.
    void setParent(Element& newParent);
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    // The child at an index; fails when there is none.
    [[nodiscard]] Element& child(std::size_t index) const;
    [[nodiscard]] std::size_t siblingIndex() const;
    // Moves this element among its siblings; an index past the end means last.
    void setSiblingIndex(std::size_t index);
    // Calls f(Element&) for each child in order. While it runs, the children of this
    // element cannot be added, removed or reordered (that fails with a GameError);
    // destroy() is allowed, as it only marks.
    template <class F>
    void forEachChild(F&& f) const {
        const WalkGuard guard(*this);
        for (const auto& entry : children_) {
            f(*entry);
        }
    }

    // --- Activity ---------------------------------------------------------------------
    [[nodiscard]] bool activeSelf() const { return active_; }
    // When this flips the element's active-in-hierarchy state, its components and those of
    // its active descendants hear of it (Component::onActiveInHierarchyChanged).
    void setActive(bool active);
    // This element and every ancestor are active.
    [[nodiscard]] bool isActiveInHierarchy() const;

    // --- Rect -------------------------------------------------------------------------
    [[nodiscard]] const RectTransform& rectTransform() const { return transform_; }
    // The transform for editing; marks the tree for relayout. The reference stays valid
    // for the element's life, but edits made through a kept reference after the next
    // layout pass are not noticed: call this again for each edit.
    RectTransform& editRectTransform();
    // The element's rect in canvas space (reference pixels, y up), scales of the element
    // and its ancestors applied, as computed by the last layout pass.
    [[nodiscard]] const Rect& rect() const { return rect_; }
    // The rect in the element's own space, before any scale: width and height are the
    // size layout arithmetic reads; (x, y) is the lower-left corner relative to the pivot.
    [[nodiscard]] Rect localRect() const;

    // --- Components -------------------------------------------------------------------
    // Attaches a new component of type T built from args; fails when the element already
    // has a T, or a second layout group.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        if (get<T>() != nullptr) {
            throw GameError("Element '" + name_ + "' already has a component of type " +
                            typeid(T).name());
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        remember(&result);
        static_cast<Component&>(result).element_ = this;
        components_.push_back({&COMPONENT_KEY<T>, std::move(component)});
        if (isLayoutComponent(&result)) {
            markLayoutDirty();
        }
        return result;
    }

    // The component of exactly type T, or null.
    template <class T>
    [[nodiscard]] T* get() const {
        for (const auto& slot : components_) {
            if (slot.key == &COMPONENT_KEY<T>) {
                return static_cast<T*>(slot.component.get());
            }
        }
        return nullptr;
    }

    // Removes and frees the component of type T; false when there is none.
    template <class T>
    bool remove() {
        for (auto it = components_.begin(); it != components_.end(); ++it) {
            if (it->key == &COMPONENT_KEY<T>) {
                T* component = static_cast<T*>(it->component.get());
                forget(component);
                const bool layout = isLayoutComponent(component);
                components_.erase(it);
                if (layout) {
                    markLayoutDirty();
                }
                return true;
            }
        }
        return false;
    }

    // Calls f(Component&) for each component in the order they were added.
    template <class F>
    void forEachComponent(F&& f) const {
        for (const auto& slot : components_) {
            f(*slot.component);
        }
    }

    // --- Lookup (destroyed elements are never found) ----------------------------------
    // The first descendant with the name, depth first, among the elements active relative
    // to this one (each of them and everything between it and this element active; this
    // element's own state does not matter). Null when none.
    [[nodiscard]] Element* find(std::string_view name) const;
    // The same over all descendants, inactive ones included.
    [[nodiscard]] Element* findIncludingInactive(std::string_view name) const;
    // The first direct child with the name, active or not, or null.
    [[nodiscard]] Element* findChild(std::string_view name) const;
    // Walks "Panel/Panel/PanelTitle/Text" child by child (active or not, as engines'
    // path lookups do). Null when a step is missing or the path is empty or has an
    // empty step.
    [[nodiscard]] Element* findPath(std::string_view path) const;

    // --- Deferred destroy -------------------------------------------------------------
    // Marks this element (and so its subtree) for removal by the next flushDestroyed() of
    // an ancestor. A marked root is left for its owner to drop.
    void destroy();
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }
    // Frees every marked descendant. Cheap when nothing is marked. Fails while the
    // children of an element on the way are being walked.
    void flushDestroyed();

    // --- Layout -----------------------------------------------------------------------
    // Marks this element and its ancestors for relayout.
    void markLayoutDirty();
    [[nodiscard]] bool isLayoutDirty() const { return layoutDirty_; }

private:
    friend class Layout;

    template <class T>
    static constexpr char COMPONENT_KEY = 0;

    struct ComponentSlot {
        const void* key;
        std::unique_ptr<Component> component;
    };

    // The min, preferred and flexible sizes (per axis) the layout pass computes.
    struct LayoutSizes {
        std::array<float, 2> min{};
        std::array<float, 2> preferred{};
        std::array<float, 2> flexible{};
    };

    class WalkGuard {
    public:
        explicit WalkGuard(const Element& element) : element_(element) { ++element_.walkDepth_; }
        ~WalkGuard() { --element_.walkDepth_; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        const Element& element_;
    };

    template <class T>
    void remember(T* component) {
        if constexpr (std::is_base_of_v<LayoutGroup, T>) {
            if (layoutGroup_ != nullptr) {
                throw GameError("Element '" + name_ + "' already has a layout group");
            }
            layoutGroup_ = component;
        } else if constexpr (std::is_same_v<T, LayoutElement>) {
            layoutElement_ = component;
        } else if constexpr (std::is_same_v<T, ContentSizeFitter>) {
            fitter_ = component;
        } else if constexpr (std::is_same_v<T, ScrollRect>) {
            scrollRect_ = component;
        } else if constexpr (std::is_same_v<T, Canvas>) {
            canvas_ = component;
        }
    }
    template <class T>
    void forget(T* component) {
        if constexpr (std::is_base_of_v<LayoutGroup, T>) {
            layoutGroup_ = nullptr;
        } else if constexpr (std::is_same_v<T, LayoutElement>) {
            layoutElement_ = nullptr;
        } else if constexpr (std::is_same_v<T, ContentSizeFitter>) {
            fitter_ = nullptr;
        } else if constexpr (std::is_same_v<T, ScrollRect>) {
            scrollRect_ = nullptr;
        } else if constexpr (std::is_same_v<T, Canvas>) {
            canvas_ = nullptr;
        }
        (void)component;
    }
    template <class T>
    static constexpr bool isLayoutComponent(T*) {
        return std::is_base_of_v<LayoutGroup, T> || std::is_same_v<T, LayoutElement> ||
               std::is_same_v<T, ContentSizeFitter> || std::is_same_v<T, ScrollRect> ||
               std::is_same_v<T, Canvas>;
    }

    void requireNotWalked(std::string_view action) const;
    // Tells the components of this element and of its active descendants that their
    // active-in-hierarchy state is now `active`.
    void notifyActiveInHierarchy(bool active);
    [[nodiscard]] bool isAncestorOf(const Element& other) const;
    void markHasDestroyedBelow();
    [[nodiscard]] Element* findIn(std::string_view name, bool activeOnly) const;

    std::string name_;
    std::string layer_ = "UI";
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<ComponentSlot> components_;
    RectTransform transform_;

    // Components the layout pass reads, found without a search.
    LayoutGroup* layoutGroup_ = nullptr;
    LayoutElement* layoutElement_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    ScrollRect* scrollRect_ = nullptr;
    Canvas* canvas_ = nullptr;

    // Results of the last layout pass.
    Rect rect_;
    Vec2 size_;
    Vec2 canvasScale_{1.0F, 1.0F};
    LayoutSizes sizes_;
    LayoutSizes groupSizes_;

    mutable int walkDepth_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    bool hasDestroyedBelow_ = false;
    bool layoutDirty_ = true;
};

}  // namespace inkvale
