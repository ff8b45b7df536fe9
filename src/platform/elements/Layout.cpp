/*
 * Computes the size and canvas position of each element in a dirty tree, in two walks. The first
 * goes from the leaves up and gathers min, preferred and flexible sizes; the second goes from the
 * root down, where a parent with a layout group writes its children's transforms before they are
 * resolved. The order matters: a group can share out room only when its children's wishes and its
 * own final size are both known. Results are kept in the elements, while scroll rects whose
 * content is still to be placed wait in a stack held by the pass.
 */
#include "platform/elements/Layout.h"

#include <algorithm>
#include <vector>

#include "platform/elements/Canvas.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/HorizontalOrVerticalLayoutGroup.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"

namespace inkvale {

namespace {

// One child's sizes on one axis as its group counts them, which may differ from the child's own
// computed sizes.
struct ChildSizes {
    float min;
    float preferred;
    float flexible;
};

float axisPadding(const Padding& padding, int axis) {
    return axis == 0 ? padding.horizontal() : padding.vertical();
}

// Groups measure axis 1 downwards from the top edge, so the top padding comes first there,
// although canvas y points up.
float startPadding(const Padding& padding, int axis) {
    return axis == 0 ? padding.left : padding.top;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// The work of one run. It is a nested class of Layout, which Element befriends, so it can write
// the private layout results directly.
class Layout::Pass {
public:
    // Fills sizes_ for the whole subtree, children first, because a group sums up its children's
    // sizes. Inactive children are computed too; the groups leave them out later.
    void calculate(Element& element) {
        for (const auto& child : element.children_) {
            calculate(*child);
        }
        Element::LayoutSizes& own = element.sizes_;
        own = {};
        const LayoutGroup* group = element.layoutGroup_;
        if (group != nullptr && group->enabled()) {
            if (group->kind() == LayoutGroup::Kind::Grid) {
                calculateGrid(element, static_cast<const GridLayoutGroup&>(*group));
            } else {
                calculateLine(element, static_cast<const HorizontalOrVerticalLayoutGroup&>(*group));
            }
            // Copied rather than shared: a LayoutElement may override sizes_ below, while setLine
            // still needs the unchanged totals of the children in groupSizes_.
            own = element.groupSizes_;
        }
        const LayoutElement* layoutElement = element.layoutElement_;
        if (layoutElement != nullptr && layoutElement->enabled()) {
            for (int axis = 0; axis < 2; ++axis) {
                const auto i = static_cast<std::size_t>(axis);
                // A value set on the LayoutElement replaces the group's, even when smaller; an
                // unset one leaves it alone.
                own.min[i] = layoutElement->min(axis).value_or(own.min[i]);
                own.preferred[i] = layoutElement->preferred(axis).value_or(own.preferred[i]);
                own.flexible[i] = layoutElement->flexible(axis).value_or(own.flexible[i]);
            }
        }
        for (std::size_t i = 0; i < 2; ++i) {
            // Keeps min <= preferred, which the interpolation in setLine relies on. A minimum
            // overridden to 120 over a group's preferred 80 gives preferred 120.
            own.preferred[i] = std::max(own.min[i], own.preferred[i]);
        }
    }

    // Resolves one element against its parent's results, then its subtree. The parent's origin is
    // its lower-left corner in canvas space and its scale is the product of all scales down to it;
    // the parent's size is unscaled, since transforms are resolved before scaling.
    void place(Element& element, Vec2 parentOrigin, Vec2 parentScale, Vec2 parentSize,
               bool isRoot) {
        // Edited directly, as editRectTransform() would mark the tree dirty again during the pass.
        RectTransform& transform = element.transform_;
        Vec2 size;
        Vec2 origin;
        Vec2 scale;
        // A canvas sets the size only at the top of the tree; on a nested element, or on a subtree
        // laid out by itself, the rect transform counts.
        if (isRoot && element.parent_ == nullptr && element.canvas_ != nullptr &&
            element.canvas_->enabled()) {
            size = element.canvas_->referenceResolution();
            origin = {0.0F, 0.0F};
            scale = {1.0F, 1.0F};
        } else {
            const ContentSizeFitter* fitter = element.fitter_;
            // The fitter has to change the transform before rectIn reads it below.
            if (fitter != nullptr && fitter->enabled()) {
                for (int axis = 0; axis < 2; ++axis) {
                    const auto mode = fitter->fit(axis);
                    if (mode == ContentSizeFitter::FitMode::Unconstrained) {
                        continue;
                    }
                    transform.setSizeWithCurrentAnchors(axis, fittedSize(element, axis),
                                                        parentSize);
                }
            }
            const Rect local = transform.rectIn(parentSize);
            size = {local.width, local.height};
            const Vec2 pivot = transform.pivot();
            const Vec2 own = transform.scale();
            // The pivot stays put while the element scales around it.
            const Vec2 pivotInParent{local.x + pivot.x * size.x, local.y + pivot.y * size.y};
            // With local x 100, width 200, pivot 0.5 and scale 2 in an unscaled parent at 0, the
            // pivot is at 200 and the origin becomes 200 - 2 * 0.5 * 200 = 0. The scaled rect
            // spans 0 to 400, still centred on 200.
            origin = {
                parentOrigin.x + parentScale.x * (pivotInParent.x - own.x * pivot.x * size.x),
                parentOrigin.y + parentScale.y * (pivotInParent.y - own.y * pivot.y * size.y)};
            scale = {parentScale.x * own.x, parentScale.y * own.y};
        }
        // Has to come before the rect is stored and the children are placed, so that both follow
        // the scrolled origin.
        scrollIfContent(element, origin, scale.y * size.y);

        element.size_ = size;
        element.canvasScale_ = scale;
        element.rect_ = {origin.x, origin.y, scale.x * size.x, scale.y * size.y};
        element.layoutDirty_ = false;
        noteViewport(element);

        // Scroll entries form a stack: this element's entry is pushed for its subtree and dropped
        // by the resize at the end, so content is scrolled only when it lies below its scroll
        // rect.
        const std::size_t pending = scrolls_.size();
        ScrollRect* scroll = element.scrollRect_;
        if (scroll != nullptr && scroll->enabled() && scroll->vertical() &&
            scroll->content() != nullptr) {
            const Element* viewport = scroll->viewport() != nullptr ? scroll->viewport() : &element;
            // Starts with the scroll element's own rect. A separate viewport replaces it through
            // noteViewport when it is placed, so it has to be placed before the content.
            scrolls_.push_back({scroll, scroll->content(), viewport, element.rect_});
        }

        // Runs after size_ is stored, which the groups read, and before the children are placed,
        // as it writes the transforms they are resolved from.
        const LayoutGroup* group = element.layoutGroup_;
        if (group != nullptr && group->enabled()) {
            if (group->kind() == LayoutGroup::Kind::Grid) {
                setGrid(element, static_cast<const GridLayoutGroup&>(*group));
            } else {
                setLine(element, static_cast<const HorizontalOrVerticalLayoutGroup&>(*group));
            }
        }
        for (const auto& child : element.children_) {
            place(*child, origin, scale, size, false);
        }
        scrolls_.resize(pending);
    }

private:
    struct PendingScroll {
        ScrollRect* scroll;
        const Element* content;
        const Element* viewport;
        Rect viewportRect;
    };

    // Whether a group arranges this child. One that is left out takes no cell and no spacing, but
    // is still placed by its own transform. Measuring and placing both ask here, so their counts
    // agree.
    static bool takesPart(const Element& child) {
        if (!child.active_ || child.destroyed_) {
            return false;
        }
        const LayoutElement* layoutElement = child.layoutElement_;
        return layoutElement == nullptr || !layoutElement->enabled() ||
               !layoutElement->ignoreLayout();
    }

    // The size a fitter on the element asks for on an axis.
    static float fittedSize(const Element& element, int axis) {
        const auto i = static_cast<std::size_t>(axis);
        return element.fitter_->fit(axis) == ContentSizeFitter::FitMode::MinSize
                   ? element.sizes_.min[i]
                   : element.sizes_.preferred[i];
    }

    // A child's size on an axis where its group does not set sizes: the size its own
    // fitter gives it, else its size delta (its anchors are a point once a group has
    // placed it).
    static float ownSize(const Element& child, int axis) {
        const ContentSizeFitter* fitter = child.fitter_;
        // The child's fitter has not run yet when its group asks, so its size delta may still be
        // that of an earlier pass.
        if (fitter != nullptr && fitter->enabled() &&
            fitter->fit(axis) != ContentSizeFitter::FitMode::Unconstrained) {
            return fittedSize(child, axis);
        }
        return child.transform_.sizeDelta().get(axis);
    }

    static ChildSizes childSizes(const Element& child, int axis, bool controlSize,
                                 bool forceExpand) {
        ChildSizes result{};
        if (controlSize) {
            const auto i = static_cast<std::size_t>(axis);
            result = {child.sizes_.min[i], child.sizes_.preferred[i], child.sizes_.flexible[i]};
        } else {
            const float size = ownSize(child, axis);
            // With min equal to preferred, the group can neither shrink nor grow the child towards
            // another size.
            result = {size, size, 0.0F};
        }
        if (forceExpand) {
            // Applies to uncontrolled children too: their cell grows, and the child is aligned
            // inside it.
            result.flexible = std::max(result.flexible, 1.0F);
        }
        return result;
    }

    // Drives a child's anchors to the parent's upper-left corner and places it `position`
    // pixels from the left (axis 0) or the top (axis 1), with the given size when the
    // group sets sizes.
    static void setChildAlongAxis(Element& child, int axis, float position, float size,
                                  bool setSize) {
        RectTransform& transform = child.transform_;
        // With both anchors on one point, the size delta is the full size and does not depend on
        // the parent's.
        transform.setAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
        if (setSize) {
            transform.setSizeDeltaOnAxis(axis, size);
        } else {
            size = transform.sizeDelta().get(axis);
        }
        const float pivot = transform.pivot().get(axis);
        // Turns a distance to the child's near edge into one to its pivot. At position 10 with
        // size 100 and pivot 0.5, x becomes 60 and y becomes -60, negative because y points up
        // from the top anchor.
        transform.setAnchoredPositionOnAxis(
            axis, axis == 0 ? position + size * pivot : -position - size * (1.0F - pivot));
    }

    // Where a block of the given size starts, measured from the left or the top. In a size of 300
    // with padding 10 on both sides, a block of 200 leaves 80; alignment 0.5 gives 10 + 40 = 50. A
    // block that is too large makes the surplus negative, so the overflow is divided by the same
    // alignment.
    static float startOffset(const Element& element, const LayoutGroup& group, int axis,
                             float requiredWithoutPadding) {
        const float required = requiredWithoutPadding + axisPadding(group.padding(), axis);
        const float surplus = element.size_.get(axis) - required;
        return startPadding(group.padding(), axis) +
               surplus * alignmentOnAxis(group.childAlignment(), axis);
    }

    static void calculateLine(Element& element, const HorizontalOrVerticalLayoutGroup& group) {
        Element::LayoutSizes& totals = element.groupSizes_;
        for (int axis = 0; axis < 2; ++axis) {
            const auto i = static_cast<std::size_t>(axis);
            const float padding = axisPadding(group.padding(), axis);
            const bool control = group.childControlSize(axis);
            const bool expand = group.childForceExpand(axis);
            // True on the axis at right angles to the line: axis 1 for a row, axis 0 for a column.
            const bool across = group.isVertical() != (axis == 1);
            float totalMin = padding;
            float totalPreferred = padding;
            float totalFlexible = 0.0F;
            int count = 0;
            for (const auto& entry : element.children_) {
                if (!takesPart(*entry)) {
                    continue;
                }
                ++count;
                const ChildSizes child = childSizes(*entry, axis, control, expand);
                // Across the line children lie side by side, so the largest one decides; along it
                // their sizes add up.
                if (across) {
                    totalMin = std::max(totalMin, child.min + padding);
                    totalPreferred = std::max(totalPreferred, child.preferred + padding);
                    totalFlexible = std::max(totalFlexible, child.flexible);
                } else {
                    totalMin += child.min + group.spacing();
                    totalPreferred += child.preferred + group.spacing();
                    totalFlexible += child.flexible;
                }
            }
            // Each child added one spacing, but gaps exist only between children: three of 50 with
            // spacing 10 give 180 - 10 = 170. An empty group keeps just its padding.
            if (!across && count > 0) {
                totalMin -= group.spacing();
                totalPreferred -= group.spacing();
            }
            totals.min[i] = totalMin;
            totals.preferred[i] = std::max(totalMin, totalPreferred);
            totals.flexible[i] = totalFlexible;
        }
    }

    static void setLine(Element& element, const HorizontalOrVerticalLayoutGroup& group) {
        const Element::LayoutSizes& totals = element.groupSizes_;
        for (int axis = 0; axis < 2; ++axis) {
            const auto i = static_cast<std::size_t>(axis);
            const float size = element.size_.get(axis);
            const bool control = group.childControlSize(axis);
            const bool expand = group.childForceExpand(axis);
            const float alignment = alignmentOnAxis(group.childAlignment(), axis);
            const float padding = axisPadding(group.padding(), axis);
            if (group.isVertical() != (axis == 1)) {
                const float inner = size - padding;
                for (const auto& entry : element.children_) {
                    if (!takesPart(*entry)) {
                        continue;
                    }
                    const ChildSizes child = childSizes(*entry, axis, control, expand);
                    // The child fills the inner size when flexible and otherwise stops at its
                    // preferred size, but never goes below its min. With inner 80, min 20 and
                    // preferred 50 it gets 50, or 80 if flexible. The inner max keeps the upper
                    // bound from falling below the lower one, which std::clamp requires.
                    const float required = std::clamp(
                        inner, child.min,
                        std::max(child.min, child.flexible > 0.0F ? size : child.preferred));
                    const float start = startOffset(element, group, axis, required);
                    if (control) {
                        setChildAlongAxis(*entry, axis, start, required, true);
                    } else {
                        // The group cannot resize this child, so it is aligned within the space it
                        // would have been given.
                        const float inCell = (required - ownSize(*entry, axis)) * alignment;
                        setChildAlongAxis(*entry, axis, start + inCell, 0.0F, false);
                    }
                }
                continue;
            }
            float position = startPadding(group.padding(), axis);
            float flexibleShare = 0.0F;
            const float surplus = size - totals.preferred[i];
            if (surplus > 0.0F) {
                // With no flexible child, the line keeps its preferred size and is aligned as one
                // block; startOffset adds the padding itself, so it is taken off here. Otherwise
                // the surplus is divided per unit of flexibility: 100 spare over a total of 2
                // gives 50 each.
                if (totals.flexible[i] == 0.0F) {
                    position = startOffset(element, group, axis, totals.preferred[i] - padding);
                } else {
                    flexibleShare = surplus / totals.flexible[i];
                }
            }
            float minToPreferred = 0.0F;
            // How far the children can grow from min to preferred: size 150 between 100 and 200
            // gives 0.5. Below the min it stays 0, so the line overflows instead of shrinking
            // further. The test avoids a division by zero.
            if (totals.min[i] != totals.preferred[i]) {
                minToPreferred = std::clamp(
                    (size - totals.min[i]) / (totals.preferred[i] - totals.min[i]), 0.0F, 1.0F);
            }
            for (const auto& entry : element.children_) {
                if (!takesPart(*entry)) {
                    continue;
                }
                const ChildSizes child = childSizes(*entry, axis, control, expand);
                const float childSize = lerp(child.min, child.preferred, minToPreferred) +
                                        child.flexible * flexibleShare;
                if (control) {
                    setChildAlongAxis(*entry, axis, position, childSize, true);
                } else {
                    const float inCell = (childSize - ownSize(*entry, axis)) * alignment;
                    setChildAlongAxis(*entry, axis, position + inCell, 0.0F, false);
                }
                // Advances by the cell, not by the child's own size, so an uncontrolled child does
                // not shift those after it.
                position += childSize + group.spacing();
            }
        }
    }

    static int partCount(const Element& element) {
        int count = 0;
        for (const auto& entry : element.children_) {
            count += takesPart(*entry) ? 1 : 0;
        }
        return count;
    }

    static void calculateGrid(Element& element, const GridLayoutGroup& group) {
        const int columns = group.columnCount();
        const int count = partCount(element);
        // Rounds up: 5 children in 2 columns need 3 rows, and none need 0, which is why the row
        // gaps below are held at 0 or more.
        const int rows = (count + columns - 1) / columns;
        const Vec2 cell = group.cellSize();
        const Vec2 spacing = group.spacing();
        // Asks for room for all columns, even when there are fewer children than columns.
        const float width = group.padding().horizontal() + static_cast<float>(columns) * cell.x +
                            static_cast<float>(columns - 1) * spacing.x;
        const float height = group.padding().vertical() + static_cast<float>(rows) * cell.y +
                             static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
        element.groupSizes_ = {{width, height}, {width, height}, {0.0F, 0.0F}};
    }

    static void setGrid(Element& element, const GridLayoutGroup& group) {
        const int count = partCount(element);
        if (count == 0) {
            return;
        }
        const int columns = group.columnCount();
        // Only columns in use count for alignment, so a short single row is aligned as a block.
        // Two cells of 100 with spacing 10 in a grid of 4 columns take 210 here, though the grid
        // asked for 430.
        const int usedColumns = std::min(columns, count);
        const int rows = (count + columns - 1) / columns;
        const Vec2 cell = group.cellSize();
        const Vec2 spacing = group.spacing();
        const float requiredX = static_cast<float>(usedColumns) * cell.x +
                                static_cast<float>(usedColumns - 1) * spacing.x;
        const float requiredY =
            static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
        const float startX = startOffset(element, group, 0, requiredX);
        const float startY = startOffset(element, group, 1, requiredY);
        int index = 0;
        for (const auto& entry : element.children_) {
            if (!takesPart(*entry)) {
                continue;
            }
            // Whole cells: the row is the integer quotient.
            const int rowIndex = index / columns;
            const auto column = static_cast<float>(index % columns);
            const auto row = static_cast<float>(rowIndex);
            // With 3 columns, index 4 lands in row 1, column 1. Later rows have a larger offset
            // from the top and so lie lower.
            setChildAlongAxis(*entry, 0, startX + (cell.x + spacing.x) * column, cell.x, true);
            setChildAlongAxis(*entry, 1, startY + (cell.y + spacing.y) * row, cell.y, true);
            ++index;
        }
    }

    // Moves a scroll content so its top is where the scroll position puts it.
    void scrollIfContent(const Element& element, Vec2& origin, float height) {
        for (PendingScroll& pending : scrolls_) {
            if (pending.content != &element) {
                continue;
            }
            const Rect& view = pending.viewportRect;
            const float hidden = std::max(0.0F, height - view.height);
            const float top = view.yMax() + (1.0F - pending.scroll->position_) * hidden;
            origin.y = top - height;
            pending.scroll->hiddenHeight_ = hidden;
            return;
        }
    }

    void noteViewport(const Element& element) {
        for (PendingScroll& pending : scrolls_) {
            if (pending.viewport == &element) {
                pending.viewportRect = element.rect_;
            }
        }
    }

    std::vector<PendingScroll> scrolls_;
};

// Lays out the subtree and returns whether there was anything to do. Sizes have to be calculated
// before placing. Ancestors are neither placed nor cleared of their dirty mark.
bool Layout::run(Element& root) {
    if (!root.layoutDirty_) {
        return false;
    }
    Pass pass;
    pass.calculate(root);
    Vec2 origin{0.0F, 0.0F};
    Vec2 scale{1.0F, 1.0F};
    // Stands in for a parent's size when a parentless element has no enabled canvas.
    Vec2 size = Canvas::REFERENCE_RESOLUTION;
    // A subtree builds on its parent's results from an earlier pass, so the parent should have
    // been laid out already.
    if (const Element* parent = root.parent_) {
        origin = {parent->rect_.x, parent->rect_.y};
        scale = parent->canvasScale_;
        size = parent->size_;
    }
    pass.place(root, origin, scale, size, true);
    return true;
}

}  // namespace inkvale
