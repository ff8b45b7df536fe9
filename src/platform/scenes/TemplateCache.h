#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scenes/LayoutBlueprint.h"

namespace inkvale {

// The blueprints of the templates read so far, one per Process (TemplateCache::current()),
// so "Prefabs/Quest" is parsed and checked once and every later instance is built from its
// blueprint. An entry is reused only while the template's text, and that of every template
// it includes, is still what Resources::current() gives: binding other content makes the
// next use read the file again. Templates that fail to load are not kept.
class TemplateCache {
public:
    static TemplateCache& current();

    // The blueprint kept for the template file, when its text and that of the templates it
    // includes are unchanged; else null.
    [[nodiscard]] std::shared_ptr<const LayoutBlueprint> find(std::string_view file,
                                                              std::string_view xml) const;
    void store(std::string file, std::string xml, std::shared_ptr<const LayoutBlueprint> blueprint);
    void clear() { entries_.clear(); }

    // How many templates were read into blueprints, since the process began.
    [[nodiscard]] std::size_t readCount() const { return readCount_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string xml;
        std::shared_ptr<const LayoutBlueprint> blueprint;
    };

    // Keyed by the file as spelled on disk, so every spelling of a path shares one entry.
    std::map<std::string, Entry, std::less<>> entries_;
    std::size_t readCount_ = 0;
};

}  // namespace inkvale
