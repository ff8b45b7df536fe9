#pragma once

#include <string>

namespace inkvale {

// A template's layout file ("Prefabs/Quest" is prefabs/Quest.xml): the layout loader
// parses the text and names the file in its errors.
struct TemplateFile {
    // The file relative to the content folder, spelled as on disk.
    std::string file;
    std::string xml;
};

}  // namespace inkvale
