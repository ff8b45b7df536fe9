#include "DataFolder.h"

#include "DiskContentFiles.h"
#include "GameError.h"

namespace inkvale {

std::string DataFolder::backupPath(std::string_view relativePath) {
    return std::string(relativePath) + ".bak";
}

void DataFolder::requireUsablePath(std::string_view relativePath, bool isFile,
                                   std::string_view shownRoot) {
    const std::string shown = "Data path \"" + std::string(relativePath) + "\" is refused: ";
    if (!DiskContentFiles::isSafeRelativePath(relativePath)) {
        throw GameError(shown + "it must stay inside the data folder \"" + std::string(shownRoot) +
                        "\"");
    }
    // The last component is the file's name: "", "a/" and "a/." name folders.
    const std::size_t slash = relativePath.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    if (isFile && (name.empty() || name == ".")) {
        throw GameError(shown + "it names no file in the data folder \"" + std::string(shownRoot) +
                        "\"");
    }
}

}  // namespace inkvale
