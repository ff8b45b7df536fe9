#pragma once

#include <string>

namespace inkvale {

// A writer's profile. interAuthorName is the key: a scenario's author text.
struct AuthorData {
    std::string interAuthorName;
    std::string name;
    std::string secondName;
    std::string thirdName;
    std::string link;      // the writer's page
    std::string mainText;  // self-description
    std::string imageName;
    // Labels of the three donation buttons.
    std::string firstButText;
    std::string secondButText;
    std::string ThirdButText;
};

}  // namespace inkvale
