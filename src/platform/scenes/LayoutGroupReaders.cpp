/*
 * Reads the tags that arrange or size elements into steps that add the matching component when a
 * tree is built. Each reader refuses child nodes and parses its attributes at once into the
 * captures of a lambda, so a bad value fails while the file is read and the step itself only calls
 * setters. The vertical and horizontal groups share one template, and applyGroup() serves the grid
 * as well. Most attributes that are left out keep the new component's own setting, but
 * `ignoreLayout` and the fitter's two axes fall back to fixed values.
 */
#include "platform/scenes/LayoutGroupReaders.h"

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <utility>

#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/HorizontalLayoutGroup.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/VerticalLayoutGroup.h"
#include "platform/scenes/LayoutAttributes.h"
#include "platform/scenes/LayoutComponentReaders.h"
#include "platform/scenes/LayoutXmlReader.h"

namespace inkvale {
namespace {

using Step = LayoutGroupReaders::Step;
using Components = LayoutComponentReaders;

// In the order of ContentSizeFitter::FitMode, so an index is the mode.
constexpr std::string_view FIT_MODES[] = {"unconstrained", "min", "preferred"};

// A value that was not given calls no setter, so the group keeps its own padding or alignment.
void applyGroup(LayoutGroup& group, const std::optional<Padding>& padding,
                const std::optional<Alignment>& align) {
    if (padding) {
        group.setPadding(*padding);
    }
    if (align) {
        group.setChildAlignment(*align);
    }
}

// A vertical or horizontal group: T is VerticalLayoutGroup or HorizontalLayoutGroup.
template <class T>
Step linearLayout(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    // The captures are evaluated now, while the file is read, and hold values only; neither `a`
    // nor `node` is needed when the step runs later. T decides just which component is added: the
    // lambda takes the common base class, so one body sets up both kinds.
    return Components::add<T>(
        a, node,
        [padding = a.padding(node, "padding"), align = a.alignment(node, "align"),
         spacing = a.number(node, "spacing"), controlWidth = a.boolean(node, "controlWidth"),
         controlHeight = a.boolean(node, "controlHeight"),
         expandWidth = a.boolean(node, "expandWidth"),
         expandHeight = a.boolean(node, "expandHeight"),
         on = Components::enabled(a, node)](HorizontalOrVerticalLayoutGroup& group) {
            applyGroup(group, padding, align);
            group.setSpacing(spacing.value_or(group.spacing()));
            // The setter takes both axes together, so an axis the file leaves out is handed its
            // current value back. With only controlWidth="true", the height setting passes through
            // unchanged. The same goes for the expand flags below.
            group.setChildControlSize(controlWidth.value_or(group.childControlWidth()),
                                      controlHeight.value_or(group.childControlHeight()));
            group.setChildForceExpand(expandWidth.value_or(group.childForceExpandWidth()),
                                      expandHeight.value_or(group.childForceExpandHeight()));
            Components::applyEnabled(group, on);
        });
}

}  // namespace

Step LayoutGroupReaders::verticalLayout(const LayoutAttributes& a, const pugi::xml_node& node) {
    return linearLayout<VerticalLayoutGroup>(a, node);
}

Step LayoutGroupReaders::horizontalLayout(const LayoutAttributes& a, const pugi::xml_node& node) {
    return linearLayout<HorizontalLayoutGroup>(a, node);
}

Step LayoutGroupReaders::gridLayout(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    const auto columns = a.integer(node, "columns");
    // Checked here and not in the step, so the failure points at the tag in the file. Values such
    // as 0 or -2 are refused, 1 is accepted, and a missing `columns` passes.
    if (columns && *columns < 1) {
        a.badValue(node, "columns", "a column count of at least 1");
    }
    return Components::add<GridLayoutGroup>(
        a, node,
        [padding = a.padding(node, "padding"), align = a.alignment(node, "align"), columns,
         cellSize = a.pair(node, "cellSize"), spacing = a.pair(node, "spacing"),
         on = Components::enabled(a, node)](GridLayoutGroup& grid) {
            applyGroup(grid, padding, align);
            // Without `columns` the count is not touched and the grid keeps the one it was created
            // with.
            if (columns) {
                grid.setColumnCount(*columns);
            }
            grid.setCellSize(cellSize.value_or(grid.cellSize()));
            grid.setSpacing(spacing.value_or(grid.spacing()));
            Components::applyEnabled(grid, on);
        });
}

Step LayoutGroupReaders::layoutElement(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    return Components::add<LayoutElement>(
        a, node,
        [minWidth = a.number(node, "minWidth"), minHeight = a.number(node, "minHeight"),
         preferredWidth = a.number(node, "preferredWidth"),
         preferredHeight = a.number(node, "preferredHeight"),
         flexibleWidth = a.number(node, "flexibleWidth"),
         flexibleHeight = a.number(node, "flexibleHeight"),
         ignore = a.boolean(node, "ignoreLayout").value_or(false),
         on = Components::enabled(a, node)](LayoutElement& layout) {
            // The sizes are handed on as optionals, so "not given" stays distinct from zero:
            // minWidth="0" sets a minimum of 0, while leaving it out sets none. Unlike in the
            // groups above, the setters run in either case.
            layout.setMinWidth(minWidth);
            layout.setMinHeight(minHeight);
            layout.setPreferredWidth(preferredWidth);
            layout.setPreferredHeight(preferredHeight);
            layout.setFlexibleWidth(flexibleWidth);
            layout.setFlexibleHeight(flexibleHeight);
            layout.setIgnoreLayout(ignore);
            Components::applyEnabled(layout, on);
        });
}

Step LayoutGroupReaders::contentSizeFitter(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    using FitMode = ContentSizeFitter::FitMode;
    // keyword() gives the position of the word in FIT_MODES, and the cast turns it into the mode:
    // "preferred" is index 2 and so the mode with value 2. An axis that is left out becomes index
    // 0, "unconstrained". Changing the order of the list or of the enum alone would still compile
    // but select wrong modes.
    return Components::add<ContentSizeFitter>(
        a, node,
        [horizontal = static_cast<FitMode>(a.keyword(node, "horizontal", FIT_MODES).value_or(0)),
         vertical = static_cast<FitMode>(a.keyword(node, "vertical", FIT_MODES).value_or(0)),
         on = Components::enabled(a, node)](ContentSizeFitter& fitter) {
            fitter.setHorizontalFit(horizontal);
            fitter.setVerticalFit(vertical);
            Components::applyEnabled(fitter, on);
        });
}

}  // namespace inkvale
