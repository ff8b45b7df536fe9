/*
 * Keeps a tree in which each parent owns its children through unique_ptr and each child points
 * back through parent_. Adding, removing and reordering children is refused while the list
 * concerned is being walked. Removal by destroy has two steps: it only marks the element, and a
 * later flushDestroyed on an ancestor frees it. The flags layoutDirty_ and hasDestroyedBelow_ are
 * carried up towards the root, and their walks stop at the first element already marked.
 */
#include "platform/elements/Element.h"

#include <algorithm>

namespace inkvale {

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() = default;

void Element::requireNotWalked(std::string_view action) const {
    if (walkDepth_ > 0) {
        throw GameError("Element '" + name_ + "' cannot " + std::string(action) +
                        " while its children are being walked");
    }
}

Element& Element::addChild(std::string name) {
    return adoptChild(std::make_unique<Element>(std::move(name)));
}

Element& Element::adoptChild(std::unique_ptr<Element> child) {
    if (!child) {
        throw GameError("Element '" + name_ + "' was given no element to adopt");
    }
    if (child->parent_ != nullptr) {
        throw GameError("Element '" + name_ + "' cannot adopt '" + child->name_ +
                        "': it already has the parent '" + child->parent_->name_ + "'");
    }
    requireNotWalked("add the child '" + child->name_ + "'");
    Element& result = *child;
    result.parent_ = this;
    children_.push_back(std::move(child));
    // A subtree may arrive with destroyed elements still in it. Without the mark on its new
    // ancestors, flushDestroyed would return early above it and never free them.
    if (result.hasDestroyedBelow_ || result.destroyed_) {
        markHasDestroyedBelow();
    }
    // Marked from the parent, not the child: a child that arrives already dirty would stop the
    // upward walk at once.
    markLayoutDirty();
    return result;
}

std::unique_ptr<Element> Element::detachFromParent() {
    if (parent_ == nullptr) {
        return nullptr;
    }
    Element& parent = *parent_;
    parent.requireNotWalked("remove the child '" + name_ + "'");
    const auto it =
        std::find_if(parent.children_.begin(), parent.children_.end(),
                     [this](const std::unique_ptr<Element>& entry) { return entry.get() == this; });
    // The search cannot miss, since parent_ is set only when the child is put in that list.
    // Ownership is taken out before the erase, which would otherwise free this element. The caller
    // then owns it, and dropping the result destroys it.
    std::unique_ptr<Element> self = std::move(*it);
    parent.children_.erase(it);
    parent_ = nullptr;
    parent.markLayoutDirty();
    return self;
}

bool Element::isAncestorOf(const Element& other) const {
    for (const Element* e = other.parent_; e != nullptr; e = e->parent_) {
        if (e == this) {
            return true;
        }
    }
    return false;
}

void Element::setParent(Element& newParent) {
    if (&newParent == this || isAncestorOf(newParent)) {
        throw GameError("Element '" + name_ + "' cannot be moved under '" + newParent.name_ +
                        "', which is itself or one of its descendants");
    }
    // Tested before detaching: if adoptChild refused afterwards, the detached element would be
    // freed with the temporary pointer that holds it.
    newParent.requireNotWalked("add the child '" + name_ + "'");
    if (parent_ == nullptr) {
        throw GameError("Element '" + name_ +
                        "' is a root: its owner must hand it over with adoptChild");
    }
    const bool wasActive = isActiveInHierarchy();
    // The child goes to the end of the new list, also when the new parent is the present one.
    newParent.adoptChild(detachFromParent());
    // Moving under an inactive parent (or out from under one) switches the subtree as
    // setActive would.
    if (const bool active = isActiveInHierarchy(); active != wasActive && !destroyed_) {
        notifyActiveInHierarchy(active);
    }
}

Element& Element::child(std::size_t index) const {
    if (index >= children_.size()) {
        throw GameError("Element '" + name_ + "' has " + std::to_string(children_.size()) +
                        " children; there is no child at index " + std::to_string(index));
    }
    return *children_[index];
}

std::size_t Element::siblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Element::setSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    Element& parent = *parent_;
    parent.requireNotWalked("reorder the child '" + name_ + "'");
    auto& siblings = parent.children_;
    const std::size_t from = siblingIndex();
    // Too large an index means the last place: with 4 children, 99 becomes 3.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<Element> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The target counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
    parent.markLayoutDirty();
}

void Element::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    const bool parentActive = parent_ == nullptr || parent_->isActiveInHierarchy();
    // Stored even under an inactive parent, where nobody is told; it takes effect once the
    // ancestors are active. It must be set before notifying, because the notification stops when
    // the hierarchy state differs from the one announced.
    active_ = active;
    markLayoutDirty();
    if (parentActive && !destroyed_) {
        notifyActiveInHierarchy(active);
    }
}

void Element::notifyActiveInHierarchy(bool active) {
    // Indexes rather than iterators: a behaviour's onEnable may add components or children.
    // It may also flip the state back, and then the rest is no longer told the old news.
    for (std::size_t i = 0; i < components_.size() && isActiveInHierarchy() == active; ++i) {
        components_[i].component->onActiveInHierarchyChanged(active);
    }
    // NOLINTNEXTLINE(modernize-loop-convert): children may be added while we walk.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Element& c = *children_[i];
        // A child that is switched off itself was inactive before and stays so, hence its whole
        // subtree is skipped.
        if (c.active_ && !c.destroyed_ && isActiveInHierarchy() == active) {
            c.notifyActiveInHierarchy(active);
        }
    }
}

bool Element::isActiveInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent_) {
        if (!e->active_) {
            return false;
        }
    }
    return true;
}

RectTransform& Element::editRectTransform() {
    // Marks at the time of the call, so a reference kept for later edits does not ask for another
    // relayout.
    markLayoutDirty();
    return transform_;
}

Rect Element::localRect() const {
    const Vec2 pivot = transform_.pivot();
    // The origin is the pivot: size 200 x 100 with pivot (0.5, 0.5) gives x -100, y -50, width
    // 200, height 100.
    return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

Element* Element::findIn(std::string_view name, bool activeOnly) const {
    for (const auto& entry : children_) {
        const Element& c = *entry;
        // Skipping the child skips everything below it. The element searched from is not tested,
        // so an inactive one can still find its active children.
        if (c.destroyed_ || (activeOnly && !c.active_)) {
            continue;
        }
        if (c.name_ == name) {
            return entry.get();
        }
        // Depth first: a match inside an earlier child wins over a direct child that comes later.
        if (Element* found = c.findIn(name, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

Element* Element::find(std::string_view name) const {
    return findIn(name, true);
}

Element* Element::findIncludingInactive(std::string_view name) const {
    return findIn(name, false);
}

Element* Element::findChild(std::string_view name) const {
    for (const auto& entry : children_) {
        if (!entry->destroyed_ && entry->name_ == name) {
            return entry.get();
        }
    }
    return nullptr;
}

Element* Element::findPath(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Element* from = this;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view step = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading, trailing or doubled slash makes an empty step and finds nothing. For
        // "Panel/Title" the slash is at 5, so the steps are "Panel" and then, from 6, "Title".
        if (step.empty()) {
            return nullptr;
        }
        Element* found = from->findChild(step);
        if (found == nullptr || slash == std::string_view::npos) {
            return found;
        }
        from = found;
        start = slash + 1;
    }
}

void Element::markHasDestroyedBelow() {
    for (Element* e = this; e != nullptr && !e->hasDestroyedBelow_; e = e->parent_) {
        e->hasDestroyedBelow_ = true;
    }
}

void Element::destroy() {
    if (destroyed_) {
        return;
    }
    // Pointers to the element stay valid until the flush, though the searches from above already
    // skip it. Descendants are not marked themselves. A root is only marked, as flushing frees
    // children and never the element it is called on.
    destroyed_ = true;
    if (parent_ != nullptr) {
        parent_->markHasDestroyedBelow();
    }
    markLayoutDirty();
}

void Element::flushDestroyed() {
    if (!hasDestroyedBelow_) {
        return;
    }
    requireNotWalked("free its destroyed children");
    std::vector<std::unique_ptr<Element>> removed;
    std::vector<std::unique_ptr<Element>> kept;
    kept.reserve(children_.size());
    for (auto& entry : children_) {
        (entry->destroyed_ ? removed : kept).push_back(std::move(entry));
    }
    // Both lists keep their order: A, B, C with B destroyed leaves A, C. Until this line children_
    // holds emptied pointers, so nothing may walk it.
    children_ = std::move(kept);
    hasDestroyedBelow_ = false;
    for (const auto& entry : children_) {
        entry->flushDestroyed();
    }
    for (const auto& entry : removed) {
        // Cuts the way up, so a walk started by a destructor in the removed subtree ends at its
        // top.
        entry->parent_ = nullptr;
    }
    if (!removed.empty()) {
        markLayoutDirty();
    }
    // The removed subtrees are freed here, after this element's children are consistent
    // again, so their components' destructors may touch the tree.
    removed.clear();
}

void Element::markLayoutDirty() {
    for (Element* e = this; e != nullptr && !e->layoutDirty_; e = e->parent_) {
        e->layoutDirty_ = true;
    }
}

}  // namespace inkvale
