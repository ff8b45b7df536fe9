#include "SceneTestSupport.h"

#include <string_view>

namespace inkvale::test {
namespace {

bool isLayoutFile(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".xml";
}

void instantiateTemplatesIn(const ContentFiles& content, const std::string& folder,
                            const std::string& resourceFolder, std::vector<std::string>& loaded) {
    for (const std::string& entry : content.listDirectory(folder)) {
        const std::string path = folder + "/" + entry;
        if (content.directoryExists(path)) {
            instantiateTemplatesIn(content, path, resourceFolder + "/" + entry, loaded);
        } else if (isLayoutFile(entry)) {
            const std::string resource = resourceFolder + "/" + entry.substr(0, entry.size() - 4);
            const auto root = LayoutLoader::instantiate(resource);
            loaded.push_back(resource);
        }
    }
}

}  // namespace

std::vector<std::string> loadEveryLayout(const ContentFiles& content) {
    std::vector<std::string> loaded;
    SceneManager& manager = SceneManager::current();
    if (content.directoryExists("scenes")) {
        for (const std::string& entry : content.listDirectory("scenes")) {
            if (!isLayoutFile(entry)) {
                continue;
            }
            const std::string name = entry.substr(0, entry.size() - 4);
            manager.loadScene(name);
            manager.unloadScene(name);
            loaded.push_back("scenes/" + name);
        }
    }
    if (content.directoryExists("prefabs")) {
        instantiateTemplatesIn(content, "prefabs", "Prefabs", loaded);
    }
    return loaded;
}

}  // namespace inkvale::test
