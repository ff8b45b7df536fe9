#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AudioClipHandle.h"
#include "ResourceKind.h"
#include "ResourceResolver.h"
#include "SpriteResource.h"
#include "TemplateFile.h"
#include "platform/ContentFiles.h"

namespace inkvale {

// The game's resources: resource paths ("Images/Interface/Shop/Money", "Prefabs/Quest",
// "Sound/Menu/menu_bckgr_loop", "Quests/StartQuest") mapped to files under the content
// folder by kind, matched without regard to letter case (see ResourceResolver), loaded
// once and kept for the life of the process. It lives in the current Process; app/ or a
// test binds it to the content files.
//
// Returned references stay valid until the next bind or unbind. Failures are GameErrors
// naming the resource path: refused paths, ambiguous names, missing resources (with the
// folder looked in and the names tried) and unreadable files (with the file's error as
// the cause).
class Resources {
public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The resources of the current process.
    static Resources& current();

    // Looks resources up in `files` from now on, forgetting everything found and loaded
    // before. `files` must outlive the binding.
    void bind(const ContentFiles& files);
    void unbind();
    [[nodiscard]] bool isBound() const noexcept { return resolver_ != nullptr; }

    // A text resource (text/....xml or .txt) as UTF-8, without a leading byte-order mark.
    [[nodiscard]] const std::string& text(std::string_view resourcePath);
    // "Images/..." from images/, .svg preferred over .png; the bytes are not decoded here.
    // A path given to provideSprite is that sprite.
    [[nodiscard]] const SpriteResource& sprite(std::string_view resourcePath);
    // A sprite that is no file of images/: a picture of an asset bundle, read by the bundle's
    // loader. It is drawn wherever `resourcePath` is asked for, until the next bind or
    // unbind; giving a path again replaces its sprite. The path is checked as every resource
    // path is and must not begin with "Images/", so a bundle's picture never hides a file
    // of images/ (the picture's own path in the content folder serves:
    // "AssetBundles/scenariobackgroundimages/maluta.svg"). GameError naming the path when
    // it is refused.
    void provideSprite(std::string resourcePath, SpriteResource sprite);
    // Whether provideSprite gave a sprite under this path since the last bind. Never fails.
    [[nodiscard]] bool hasProvidedSprite(std::string_view resourcePath) const {
        return providedSprites_.contains(resourcePath);
    }
    // "Sound/..." from sound/, .ogg preferred over .wav.
    [[nodiscard]] const AudioClipHandle& audio(std::string_view resourcePath);
    // "Prefabs/..." from prefabs/....xml, the text without a leading byte-order mark.
    [[nodiscard]] const TemplateFile& templateFile(std::string_view resourcePath);

    // Whether the resource is there (a provided sprite is). A refused or ambiguous path still
    // fails.
    [[nodiscard]] bool exists(ResourceKind kind, std::string_view resourcePath);

    // The names of the resources of a kind directly in a resource folder, for loading all
    // sprites of "Images/Interface/MainScreen/LearningSmileSprites": without extensions,
    // each once, sorted by bytes; the folder path plus "/" plus a name loads one.
    [[nodiscard]] std::vector<std::string> namesIn(ResourceKind kind, std::string_view folderPath);

private:
    ResourceResolver& resolver(ResourceKind kind, std::string_view resourcePath);
    // The file's bytes; a read failure names the resource and wraps the cause.
    std::string read(ResourceKind kind, std::string_view resourcePath, const std::string& file);

    std::unique_ptr<ResourceResolver> resolver_;
    // Kept by resolved file, so two spellings of one path share one load.
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, SpriteResource, std::less<>> sprites_;
    std::map<std::string, AudioClipHandle, std::less<>> audioClips_;
    std::map<std::string, TemplateFile, std::less<>> templates_;
    // provideSprite's, by the path they were given under.
    std::map<std::string, SpriteResource, std::less<>> providedSprites_;
};

}  // namespace inkvale
