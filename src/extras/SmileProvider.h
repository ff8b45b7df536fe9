#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "extras/SmileEnum.h"

namespace inkvale {

// The mascot's faces: every sprite of FOLDER, listed once per process and picked by name.
class SmileProvider {
public:
    static constexpr std::string_view FOLDER = "Images/Interface/MainScreen/LearningSmileSprites";

    // The sprite name a face is drawn with ("LearningSmileSprites_13" for full_smile, for
    // defaultValue and for any value outside the enum).
    [[nodiscard]] static std::string spriteName(SmileEnum smile);

    // The resource path of the face's sprite, for Image::sprite. When the folder holds no
    // sprite of that name, the second sprite of the folder (in name order) stands in.
    // GameError naming the folder when it is missing or holds fewer than two sprites and
    // the name is not among them.
    [[nodiscard]] static std::string getSmileSprite(SmileEnum smile);

private:
    // The folder's sprite names, sorted; read on first use in the current process.
    static const std::vector<std::string>& sprites();
};

}  // namespace inkvale
