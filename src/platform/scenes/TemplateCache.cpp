/*
 * Keeps parsed blueprints by file and hands one back only after comparing text, both the file's
 * own and that of each template recorded in the blueprint. A stale entry is left in place: find()
 * answers null, and the caller's later store() under the same key replaces it.
 */
#include "platform/scenes/TemplateCache.h"

#include <exception>
#include <utility>

#include "platform/Process.h"
#include "platform/resources/Resources.h"

namespace inkvale {

TemplateCache& TemplateCache::current() {
    return Process::current().state<TemplateCache>();
}

std::shared_ptr<const LayoutBlueprint> TemplateCache::find(std::string_view file,
                                                           std::string_view xml) const {
    const auto it = entries_.find(file);
    if (it == entries_.end() || it->second.xml != xml) {
        return nullptr;
    }
    const LayoutBlueprint& blueprint = *it->second.blueprint;
    for (const LayoutBlueprint::Source& source : blueprint.templates) {
        try {
            if (Resources::current().templateFile(source.resourcePath).xml != source.xml) {
                return nullptr;
            }
        } catch (const std::exception&) {
            // Gone from the content: read the file again, which reports it properly.
            return nullptr;
        }
    }
    return it->second.blueprint;
}

void TemplateCache::store(std::string file, std::string xml,
                          std::shared_ptr<const LayoutBlueprint> blueprint) {
    // Counts replacements too, and clear() leaves it alone, so readCount() can exceed size().
    ++readCount_;
    entries_.insert_or_assign(std::move(file), Entry{std::move(xml), std::move(blueprint)});
}

}  // namespace inkvale
