#include "platform/scenes/LayoutXmlReader.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

LayoutXmlReader::LayoutXmlReader(std::string_view file, std::string_view xml) : file_(file) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '\n') {
            lineStarts_.push_back(i + 1);
        }
    }
    // load_buffer works on its own copy, so the caller's text need not outlive the constructor.
    // Naming UTF-8 outright stops pugixml from guessing the encoding, and keeps its offsets in the
    // same bytes that were counted above.
    const pugi::xml_parse_result parsed =
        document_.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw GameError(file_ + ":" + std::to_string(lineAt(parsed.offset)) +
                        ": malformed XML: " + parsed.description());
    }
}

std::string LayoutXmlReader::where(const pugi::xml_node& node) const {
    return file_ + ":" + std::to_string(lineAt(node.offset_debug())) + ": ";
}

void LayoutXmlReader::fail(const pugi::xml_node& node, const std::string& message,
                           std::exception_ptr cause) const {
    throw GameError(where(node) + message, std::move(cause));
}

pugi::xml_node LayoutXmlReader::root(std::string_view expected) const {
    pugi::xml_node found;
    for (const pugi::xml_node& node : document_.children()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        // The loop goes on after the first element so that a second root is noticed. Other
        // top-level nodes do not count.
        if (found) {
            fail(node, "a layout file has one root element; found a second <" +
                           std::string(node.name()) + ">");
        }
        found = node;
    }
    if (!found) {
        throw GameError(file_ + ":1: the file has no <" + std::string(expected) + "> root");
    }
    if (expected != found.name()) {
        fail(found, "the root element must be <" + std::string(expected) + ">, not <" +
                        found.name() + ">");
    }
    return found;
}

void LayoutXmlReader::noChildren(const pugi::xml_node& node) const {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            fail(child,
                 "unknown element <" + std::string(child.name()) + "> in <" + node.name() + ">");
        }
        if (isText(child)) {
            fail(child, "unexpected text in <" + std::string(node.name()) + ">");
        }
    }
}

// CDATA is judged like plain text, so a CDATA section holding nothing but white space passes as
// empty.
bool LayoutXmlReader::isText(const pugi::xml_node& child) {
    return (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
           !TextUtil::trim(child.value()).empty();
}

std::size_t LayoutXmlReader::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) {
        return 1;
    }
    const auto position = static_cast<std::size_t>(offset);
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<std::size_t>(next - lineStarts_.begin());
}

}  // namespace inkvale
