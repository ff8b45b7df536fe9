#pragma once

#include <cstddef>
#include <exception>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

// One layout file parsed as XML, with the file's name and where its lines start, so that
// every fault found in it can be reported as "FILE:LINE: message". The readers of
// elements, components and attributes all fail through it.
//
// Only the layout readers of this folder include this header: it brings in pugixml, which
// the rest of the game does not see.
class LayoutXmlReader {
public:
    // Parses `xml`. GameError "FILE:LINE: malformed XML: ..." when it is not well formed.
    LayoutXmlReader(std::string_view file, std::string_view xml);

    [[nodiscard]] const std::string& file() const { return file_; }

    // "FILE:LINE: " of a node, the start of every failure message about it.
    [[nodiscard]] std::string where(const pugi::xml_node& node) const;

    // Throws GameError "FILE:LINE: message" for the node, with an optional cause.
    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message,
                           std::exception_ptr cause = nullptr) const;

    // The document's one root element; fails unless there is exactly one and it is
    // `<expected>`.
    [[nodiscard]] pugi::xml_node root(std::string_view expected) const;

    // Fails for a child element, or for text other than white space, inside `node`.
    void noChildren(const pugi::xml_node& node) const;

    // Whether a child node is text (plain or CDATA) with more in it than white space.
    [[nodiscard]] static bool isText(const pugi::xml_node& child);

private:
    [[nodiscard]] std::size_t lineAt(std::ptrdiff_t offset) const;

    std::string file_;
    std::vector<std::size_t> lineStarts_;
    pugi::xml_document document_;
};

}  // namespace inkvale
