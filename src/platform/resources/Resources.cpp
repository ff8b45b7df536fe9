/*
 * Loads texts, sprites, audio clips and templates by resource path and keeps them until the next
 * bind or unbind. Each getter has the resolver find the file, looks in its own cache under that
 * file's name and reads the content only on a miss, so paths that differ in letter case share one
 * entry. Sprites handed in through provideSprite are kept apart by path and need no content
 * folder; everything else fails until bind has been called.
 */
#include "Resources.h"

#include <exception>
#include <utility>

#include "ResourcePath.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

std::string withoutByteOrderMark(std::string text) {
    // These three bytes are the UTF-8 byte order mark, which would otherwise stand as a stray
    // character before the first one of the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

}  // namespace

Resources::Resources() = default;
Resources::~Resources() = default;

Resources& Resources::current() {
    return Process::current().state<Resources>();
}

// Provided sprites are dropped here too, so they have to be provided after binding. The resolver
// keeps only a pointer to the files, which must therefore outlive the binding.
void Resources::bind(const ContentFiles& files) {
    unbind();
    resolver_ = std::make_unique<ResourceResolver>(files);
}

// The getters return references into these caches, so none of them may be used after this call.
void Resources::unbind() {
    resolver_.reset();
    texts_.clear();
    sprites_.clear();
    audioClips_.clear();
    templates_.clear();
    providedSprites_.clear();
}

const std::string& Resources::text(std::string_view resourcePath) {
    const ResolvedResource& found =
        resolver(ResourceKind::Text, resourcePath).resolve(ResourceKind::Text, resourcePath);
    if (const auto it = texts_.find(found.file); it != texts_.end()) {
        return it->second;
    }
    std::string bytes = read(ResourceKind::Text, resourcePath, found.file);
    return texts_.emplace(found.file, withoutByteOrderMark(std::move(bytes))).first->second;
}

const SpriteResource& Resources::sprite(std::string_view resourcePath) {
    // Provided sprites are looked up first because their paths lie outside the sprite prefix, and
    // the resolver would refuse them.
    if (const auto provided = providedSprites_.find(resourcePath);
        provided != providedSprites_.end()) {
        return provided->second;
    }
    const ResolvedResource& found =
        resolver(ResourceKind::Sprite, resourcePath).resolve(ResourceKind::Sprite, resourcePath);
    if (const auto it = sprites_.find(found.file); it != sprites_.end()) {
        return it->second;
    }
    // Index 0 is "svg" in the sprite rule's extension list, so the format follows from the order
    // there.
    SpriteResource loaded{found.file,
                          found.extensionIndex == 0 ? SpriteFormat::Svg : SpriteFormat::Png,
                          read(ResourceKind::Sprite, resourcePath, found.file)};
    return sprites_.emplace(found.file, std::move(loaded)).first->second;
}

void Resources::provideSprite(std::string resourcePath, SpriteResource sprite) {
    const std::vector<std::string_view> segments =
        ResourcePath::segments(resourcePath, ResourceKind::Sprite);
    const std::string_view prefix = resourceKindRule(ResourceKind::Sprite).pathPrefix;
    // Since sprite() asks the provided sprites first, one under this prefix could hide a file.
    // "images/Shop/Money" is refused as well, as case is ignored.
    if (TextUtil::equalsIgnoreCase(segments.front(), prefix)) {
        throw GameError("Sprite path \"" + resourcePath + "\" cannot be provided: it lies in \"" +
                        std::string(prefix) + "/\", where the sprites are the files of " +
                        std::string(resourceKindRule(ResourceKind::Sprite).contentFolder) + "/");
    }
    // Providing a path again replaces its sprite. The move comes last because the segments and the
    // message above still use the string.
    providedSprites_.insert_or_assign(std::move(resourcePath), std::move(sprite));
}

const AudioClipHandle& Resources::audio(std::string_view resourcePath) {
    const ResolvedResource& found =
        resolver(ResourceKind::Audio, resourcePath).resolve(ResourceKind::Audio, resourcePath);
    if (const auto it = audioClips_.find(found.file); it != audioClips_.end()) {
        return it->second;
    }
    // The bytes are kept as read; no byte order mark is removed, unlike for texts and templates.
    AudioClipHandle loaded{found.file,
                           found.extensionIndex == 0 ? AudioFormat::Ogg : AudioFormat::Wav,
                           read(ResourceKind::Audio, resourcePath, found.file)};
    return audioClips_.emplace(found.file, std::move(loaded)).first->second;
}

const TemplateFile& Resources::templateFile(std::string_view resourcePath) {
    const ResolvedResource& found = resolver(ResourceKind::Template, resourcePath)
                                        .resolve(ResourceKind::Template, resourcePath);
    if (const auto it = templates_.find(found.file); it != templates_.end()) {
        return it->second;
    }
    TemplateFile loaded{
        found.file, withoutByteOrderMark(read(ResourceKind::Template, resourcePath, found.file))};
    return templates_.emplace(found.file, std::move(loaded)).first->second;
}

// False means only that no file was found: a refused or ambiguous path throws, as does a lookup
// while unbound.
bool Resources::exists(ResourceKind kind, std::string_view resourcePath) {
    if (kind == ResourceKind::Sprite && providedSprites_.contains(resourcePath)) {
        return true;
    }
    return resolver(kind, resourcePath).find(kind, resourcePath) != nullptr;
}

// Lists files only, so provided sprites do not appear.
std::vector<std::string> Resources::namesIn(ResourceKind kind, std::string_view folderPath) {
    return resolver(kind, folderPath).namesIn(kind, folderPath);
}

ResourceResolver& Resources::resolver(ResourceKind kind, std::string_view resourcePath) {
    if (resolver_ == nullptr) {
        throw GameError(std::string(resourceKindRule(kind).title) + " \"" +
                        std::string(resourcePath) +
                        "\" cannot be looked up: the resources are bound to no content folder");
    }
    return *resolver_;
}

std::string Resources::read(ResourceKind kind, std::string_view resourcePath,
                            const std::string& file) {
    try {
        // The getters call resolver() before this, so resolver_ is set here.
        return resolver_->files().readFile(file);
    } catch (const std::exception&) {
        throw GameError(std::string(resourceKindRule(kind).title) + " \"" +
                            std::string(resourcePath) + "\" cannot be loaded from content file \"" +
                            file + "\"",
                        std::current_exception());
    }
}

}  // namespace inkvale
