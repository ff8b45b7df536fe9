#include "ResourcePath.h"

#include <string>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// The path as a message can carry it: a control byte would cut or garble the text.
std::string printable(std::string_view path) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string shown;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20U || byte == 0x7FU) {
            shown += "\\x";
            shown += HEX[byte >> 4U];
            shown += HEX[byte & 0x0FU];
        } else {
            shown += c;
        }
    }
    return shown;
}

[[noreturn]] void refuse(std::string_view resourcePath, ResourceKind kind, std::string_view why) {
    throw GameError(std::string(resourceKindRule(kind).title) + " path \"" +
                    printable(resourcePath) + "\" is refused: " + std::string(why));
}

}  // namespace

std::vector<std::string_view> ResourcePath::segments(std::string_view resourcePath,
                                                     ResourceKind kind) {
    if (resourcePath.empty()) {
        refuse(resourcePath, kind, "it is empty");
    }
    // A name with a NUL, a line break or another control byte is a fault in the data, and
    // no message about it could be read.
    for (const char c : resourcePath) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20U || byte == 0x7FU) {
            refuse(resourcePath, kind, "it holds a control character");
        }
    }
    if (resourcePath.find('\\') != std::string_view::npos) {
        refuse(resourcePath, kind, "it holds a backslash; resource paths are written with \"/\"");
    }
    if (resourcePath.front() == '/') {
        refuse(resourcePath, kind, "it is absolute; resource paths are relative");
    }
    // "C:x" would name a drive on Windows.
    if (resourcePath.find(':') != std::string_view::npos) {
        refuse(resourcePath, kind, "it holds \":\", which would name a drive");
    }
    std::vector<std::string_view> parts = TextUtil::split(resourcePath, '/');
    for (const std::string_view part : parts) {
        if (part.empty()) {
            refuse(resourcePath, kind, "it has an empty segment");
        }
        if (part == "..") {
            refuse(resourcePath, kind,
                   "it has a \"..\" segment; resource paths stay inside the content folder");
        }
        if (part == ".") {
            refuse(resourcePath, kind, "it has a \".\" segment");
        }
    }
    return parts;
}

}  // namespace inkvale
