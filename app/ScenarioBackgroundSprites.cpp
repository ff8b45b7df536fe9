/*
 * Answers an image name with a sprite path, loading the picture only when the current Resources
 * does not already hold it.
 */
#include "ScenarioBackgroundSprites.h"

#include <utility>

#include "platform/resources/Resources.h"
#include "platform/resources/SpriteResource.h"
#include "server/AssetLoader.h"

namespace inkvale {

std::string ScenarioBackgroundSprites::spritePath(std::string_view imageName) {
    Resources& resources = Resources::current();
    // A remembered path counts only while Resources still has its sprite; otherwise the picture is
    // loaded again.
    if (const auto known = provided_.find(imageName);
        known != provided_.end() && resources.hasProvidedSprite(known->second)) {
        return known->second;
    }
    AssetLoader::ImageAsset asset = assets_.loadScenarioBackgroundAsset(imageName);
    const SpriteFormat format =
        asset.path.ends_with(".svg") ? SpriteFormat::Svg : SpriteFormat::Png;
    std::string path = asset.path;
    resources.provideSprite(path, SpriteResource{asset.path, format, std::move(asset.bytes)});
    // After a reload the name is already a key, so assignment replaces its path.
    provided_.insert_or_assign(std::string(imageName), path);
    return path;
}

}  // namespace inkvale
