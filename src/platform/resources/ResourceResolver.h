#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ContentFolderIndex.h"
#include "ResourceKind.h"
#include "platform/ContentFiles.h"

namespace inkvale {

// The file a resource path names.
struct ResolvedResource {
    // Relative to the content folder, spelled as on disk ("images/Shop/money.png").
    std::string file;
    // Which of the kind's extensions the file has.
    std::size_t extensionIndex = 0;
};

// Finds the file behind a resource path the way engines' resource folders do: folder and
// file names are compared without regard to letter case (ASCII, Latin-1 and Cyrillic),
// segment by segment, through the listings of the folders on the way. When two entries of
// a folder differ only in case, the one spelled exactly as asked wins; without one, the
// path is ambiguous and fails naming both. Resolutions are kept per kind and path.
class ResourceResolver {
public:
    explicit ResourceResolver(const ContentFiles& files) : index_(files) {}

    // The file; fails with a GameError for a refused path, an ambiguous one, or a missing
    // resource (naming the path, the kind, the folder looked in and the names tried).
    [[nodiscard]] const ResolvedResource& resolve(ResourceKind kind, std::string_view resourcePath);

    // The file, or null when there is none; refused and ambiguous paths still fail.
    [[nodiscard]] const ResolvedResource* find(ResourceKind kind, std::string_view resourcePath);

    // The names of the resources of a kind directly inside a resource folder
    // ("Images/Interface/MainScreen/LearningSmileSprites"), without extensions, spelled as
    // on disk, each once, sorted by bytes. A missing folder fails like a missing resource.
    [[nodiscard]] std::vector<std::string> namesIn(ResourceKind kind, std::string_view folderPath);

    [[nodiscard]] const ContentFiles& files() const noexcept { return index_.files(); }

private:
    struct Lookup {
        const ResolvedResource* found = nullptr;
        // What was looked for and not found, when nothing was.
        std::string miss;
    };
    struct FolderWalk {
        std::string folder;
        std::string miss;
    };

    Lookup lookup(ResourceKind kind, std::string_view resourcePath);
    // Follows the content folder of the kind and then `segments` down the folders.
    FolderWalk walkFolders(ResourceKind kind, std::string_view resourcePath,
                           std::span<const std::string_view> segments);
    // The one entry of `folder` equal to `wanted` without regard to case that is (or is
    // not) a folder; empty when there is none.
    std::string matchEntry(ResourceKind kind, std::string_view resourcePath,
                           const std::string& folder, std::string_view wanted, bool wantFolder);
    const std::vector<std::string>& listing(ResourceKind kind, std::string_view resourcePath,
                                            const std::string& folder);
    // The segments of a checked path below the kind's prefix.
    static std::vector<std::string_view> belowPrefix(ResourceKind kind,
                                                     std::string_view resourcePath,
                                                     bool allowPrefixAlone);

    ContentFolderIndex index_;
    std::array<std::map<std::string, ResolvedResource, std::less<>>, 4> resolved_;
};

}  // namespace inkvale
