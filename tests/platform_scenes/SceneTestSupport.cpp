/*
 * Walks the scenes and templates of a content folder, either building each layout or only checking
 * it. Both public functions use the same two walkers, scenes first and then templates, and differ
 * in the visitor they pass.
 */
#include "SceneTestSupport.h"

#include <set>
#include <string_view>

namespace inkvale::test {
namespace {

// The length test keeps the unsigned subtraction from wrapping and also refuses a bare ".xml",
// which would leave an empty name.
bool isLayoutFile(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".xml";
}

// Calls visit("Prefabs/Path") for every template file below a folder, depth first.
template <class Visit>
void forEachTemplateIn(const ContentFiles& content, const std::string& folder,
                       const std::string& resourceFolder, Visit& visit) {
    for (const std::string& entry : content.listDirectory(folder)) {
        // Two paths grow in step: this one locates the entry in the content, under "prefabs", and
        // the other is the resource name, under "Prefabs".
        std::string path = folder;
        path.append("/").append(entry);
        std::string resource = resourceFolder;
        resource.append("/").append(entry);
        // Tested before the suffix, so a folder whose name ends in ".xml" is still walked.
        if (content.directoryExists(path)) {
            forEachTemplateIn(content, path, resource, visit);
        } else if (isLayoutFile(entry)) {
            // Cuts the suffix: "Prefabs/Panel.xml" goes from 17 characters to 13, "Prefabs/Panel".
            resource.resize(resource.size() - 4);
            visit(resource);
        }
    }
}

template <class Visit>
void forEachTemplate(const ContentFiles& content, Visit visit) {
    if (content.directoryExists("prefabs")) {
        forEachTemplateIn(content, "prefabs", "Prefabs", visit);
    }
}

// Calls visit(name) for every scene file.
template <class Visit>
void forEachScene(const ContentFiles& content, Visit visit) {
    if (!content.directoryExists("scenes")) {
        return;
    }
    // Scenes are taken from the top level only; subfolders are not entered as they are for
    // templates.
    for (const std::string& entry : content.listDirectory("scenes")) {
        if (isLayoutFile(entry)) {
            visit(entry.substr(0, entry.size() - 4));
        }
    }
}

}  // namespace

std::vector<std::string> loadEveryLayout(const ContentFiles& content) {
    std::vector<std::string> loaded;
    SceneManager& manager = SceneManager::current();
    forEachScene(content, [&](const std::string& name) {
        manager.loadScene(name);
        // Unloading straight away lets the same scene be loaded again later, since loading a
        // loaded scene throws.
        manager.unloadScene(name);
        loaded.push_back("scenes/" + name);
    });
    forEachTemplate(content, [&](const std::string& resource) {
        (void)LayoutLoader::instantiate(resource);
        loaded.push_back(resource);
    });
    return loaded;
}

LayoutSurvey checkEveryLayout(const ContentFiles& content, LayoutLoader::TypeCheck types) {
    LayoutSurvey survey;
    std::set<std::string> seen;
    const auto note = [&](const LayoutLoader::Check& check) {
        // The set merges the types of all layouts, dropping repeats and keeping them sorted for
        // the copy at the end.
        seen.insert(check.uncheckedTypes.begin(), check.uncheckedTypes.end());
    };
    forEachScene(content, [&](const std::string& name) {
        const std::string file = "scenes/" + name + ".xml";
        note(LayoutLoader::checkScene(file, content.readFile(file), name, types));
        survey.layouts.push_back("scenes/" + name);
    });
    forEachTemplate(content, [&](const std::string& resource) {
        note(LayoutLoader::checkTemplate(resource, types));
        survey.layouts.push_back(resource);
    });
    survey.uncheckedTypes.assign(seen.begin(), seen.end());
    return survey;
}

}  // namespace inkvale::test
