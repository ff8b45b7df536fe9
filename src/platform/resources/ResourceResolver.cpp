/*
 * Turns a resource path into a file on disk. belowPrefix checks the path and strips the kind's
 * prefix, walkFolders descends from the content root one matched entry at a time, and lookup then
 * tries the file name with each extension. A missing entry travels back as a miss text, which
 * resolve turns into an exception and find into null, while refused, ambiguous and unlistable
 * cases throw at once. Successful lookups are stored in resolved_, and the references and pointers
 * handed out point into it.
 */
#include "ResourceResolver.h"

#include <exception>
#include <set>

#include "ResourcePath.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The content root is the empty string, so joining it with "images" must give "images" and not
// "/images".
std::string join(const std::string& folder, std::string_view name) {
    return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

std::string folderLabel(const std::string& folder) {
    return folder.empty() ? std::string("the content folder") : "content folder " + quoted(folder);
}

// "Sprite "Images/Shop/Money"", the start of every message about a resource.
std::string resourceLabel(ResourceKind kind, std::string_view resourcePath) {
    return std::string(resourceKindRule(kind).title) + " " + quoted(resourcePath);
}

// Indexes resolved_, which has four maps, so a fifth kind needs a larger array.
std::size_t kindIndex(ResourceKind kind) {
    return static_cast<std::size_t>(kind);
}

// The name without ".ext" when it ends so, letter case aside; empty otherwise.
std::string_view stemWithExtension(std::string_view name, std::string_view extension) {
    // Room is needed for the dot and at least one character before it: with "png", ".png" is too
    // short and "a.png" is the shortest match. The test also keeps the subtraction below from
    // wrapping around.
    if (name.size() <= extension.size() + 1) {
        return {};
    }
    const std::size_t dot = name.size() - extension.size() - 1;
    if (name[dot] != '.' || !TextUtil::equalsIgnoreAsciiCase(name.substr(dot + 1), extension)) {
        return {};
    }
    return name.substr(0, dot);
}

}  // namespace

const ResolvedResource& ResourceResolver::resolve(ResourceKind kind,
                                                  std::string_view resourcePath) {
    Lookup result = lookup(kind, resourcePath);
    if (result.found == nullptr) {
        throw GameError(resourceLabel(kind, resourcePath) + " not found: " + result.miss +
                        " (letter case ignored)");
    }
    return *result.found;
}

const ResolvedResource* ResourceResolver::find(ResourceKind kind, std::string_view resourcePath) {
    return lookup(kind, resourcePath).found;
}

std::vector<std::string> ResourceResolver::namesIn(ResourceKind kind, std::string_view folderPath) {
    // The prefix alone is accepted here, so "Images" lists the sprites directly in images/.
    const std::vector<std::string_view> segments = belowPrefix(kind, folderPath, true);
    const FolderWalk walk = walkFolders(kind, folderPath, segments);
    if (!walk.miss.empty()) {
        throw GameError(std::string(resourceKindRule(kind).title) + " folder " +
                        quoted(folderPath) + " not found: " + walk.miss + " (letter case ignored)");
    }
    // The set merges money.svg and money.png into one "money". It compares exact bytes, so
    // Money.svg and money.png give two names.
    std::set<std::string, std::less<>> names;
    for (const std::string& entry : listing(kind, folderPath, walk.folder)) {
        for (const std::string_view extension : resourceKindRule(kind).extensions) {
            const std::string_view stem = stemWithExtension(entry, extension);
            // A folder may be called "old.png", so the ending alone does not make an entry a
            // resource.
            if (!stem.empty() && !index_.isFolder(join(walk.folder, entry))) {
                names.emplace(stem);
                break;
            }
        }
    }
    return {names.begin(), names.end()};
}

ResourceResolver::Lookup ResourceResolver::lookup(ResourceKind kind,
                                                  std::string_view resourcePath) {
    auto& resolved = resolved_[kindIndex(kind)];
    // The key is the path as the caller spelled it, so two spellings of one file take two entries.
    // Only paths that resolved before are stored, which is why a hit can skip the checks; a miss
    // is worked out again on each call.
    if (const auto it = resolved.find(resourcePath); it != resolved.end()) {
        return {&it->second, {}};
    }
    const std::vector<std::string_view> segments = belowPrefix(kind, resourcePath, false);
    const std::span<const std::string_view> all(segments);
    // At least one segment is left here, because empty paths and a prefix alone have been refused,
    // so size() - 1 cannot wrap around. The last segment is the file name and is kept out of the
    // walk.
    const FolderWalk walk = walkFolders(kind, resourcePath, all.first(all.size() - 1));
    if (!walk.miss.empty()) {
        return {nullptr, walk.miss};
    }
    const std::string_view name = segments.back();
    const ResourceKindRule& rule = resourceKindRule(kind);
    std::string tried;
    for (std::size_t i = 0; i < rule.extensions.size(); ++i) {
        const std::string wanted = std::string(name) + "." + std::string(rule.extensions[i]);
        // Extensions are tried in order of preference, and an ambiguity under one throws before
        // the next is tried: with Money.svg and MONEY.svg on disk, asking for "money" fails even
        // if money.png exists.
        const std::string entry = matchEntry(kind, resourcePath, walk.folder, wanted, false);
        if (!entry.empty()) {
            const auto placed = resolved.emplace(std::string(resourcePath),
                                                 ResolvedResource{join(walk.folder, entry), i});
            return {&placed.first->second, {}};
        }
        // Builds the end of the message, for example: "money.svg" or "money.png".
        tried += (i == 0 ? "" : " or ") + quoted(wanted);
    }
    return {nullptr, folderLabel(walk.folder) + " has no " + tried};
}

ResourceResolver::FolderWalk ResourceResolver::walkFolders(
    ResourceKind kind, std::string_view resourcePath, std::span<const std::string_view> segments) {
    std::string folder;
    std::string_view wanted = resourceKindRule(kind).contentFolder;
    // The kind's own folder is matched first, so the loop makes one match more than there are
    // segments. For "Images/Interface/Shop/Money" it matches images, Interface and Shop, and
    // returns "images/Interface/Shop".
    for (std::size_t i = 0;; ++i) {
        const std::string entry = matchEntry(kind, resourcePath, folder, wanted, true);
        if (entry.empty()) {
            return {{}, folderLabel(folder) + " has no folder " + quoted(wanted)};
        }
        folder = join(folder, entry);
        if (i == segments.size()) {
            return {folder, {}};
        }
        wanted = segments[i];
    }
}

std::string ResourceResolver::matchEntry(ResourceKind kind, std::string_view resourcePath,
                                         const std::string& folder, std::string_view wanted,
                                         bool wantFolder) {
    std::vector<std::string_view> matches;
    for (const std::string& entry : listing(kind, resourcePath, folder)) {
        // Filtering by wantFolder keeps a file and a folder of the same name from counting as
        // ambiguous.
        if (TextUtil::equalsIgnoreCase(entry, wanted) &&
            index_.isFolder(join(folder, entry)) == wantFolder) {
            // An exact spelling ends the search even after other spellings were collected. With
            // Money.png and money.png on disk, "money.png" returns here, while "MONEY.png" matches
            // both and throws below.
            if (entry == wanted) {
                return entry;
            }
            matches.push_back(entry);
        }
    }
    if (matches.size() > 1) {
        std::string names;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            names += (i == 0 ? "" : i + 1 == matches.size() ? " and " : ", ") + quoted(matches[i]);
        }
        throw GameError(resourceLabel(kind, resourcePath) +
                        " is ambiguous: " + folderLabel(folder) + " holds " + names + " for " +
                        quoted(wanted) + ", which differ only in letter case");
    }
    return matches.empty() ? std::string() : std::string(matches.front());
}

const std::vector<std::string>& ResourceResolver::listing(ResourceKind kind,
                                                          std::string_view resourcePath,
                                                          const std::string& folder) {
    try {
        return index_.entries(folder);
    } catch (const std::exception&) {
        // Names the resource that was asked for and passes the original exception along, so the
        // cause is not lost.
        throw GameError(resourceLabel(kind, resourcePath) +
                            " cannot be looked up: " + folderLabel(folder) + " cannot be listed",
                        std::current_exception());
    }
}

std::vector<std::string_view> ResourceResolver::belowPrefix(ResourceKind kind,
                                                            std::string_view resourcePath,
                                                            bool allowPrefixAlone) {
    std::vector<std::string_view> segments = ResourcePath::segments(resourcePath, kind);
    const ResourceKindRule& rule = resourceKindRule(kind);
    if (rule.pathPrefix.empty()) {
        return segments;
    }
    // The prefix is compared without regard to case too, so "images/Shop/Money" is accepted.
    if (!TextUtil::equalsIgnoreCase(segments.front(), rule.pathPrefix)) {
        throw GameError(std::string(rule.title) + " path " + quoted(resourcePath) +
                        " is refused: " + std::string(rule.name) + " paths begin with " +
                        quoted(std::string(rule.pathPrefix) + "/"));
    }
    // Without this check the erase below would leave no segments, and lookup relies on there being
    // a last one.
    if (segments.size() == 1 && !allowPrefixAlone) {
        throw GameError(std::string(rule.title) + " path " + quoted(resourcePath) +
                        " is refused: it names the folder " + quoted(rule.pathPrefix) +
                        " and no file in it");
    }
    segments.erase(segments.begin());
    return segments;
}

}  // namespace inkvale
