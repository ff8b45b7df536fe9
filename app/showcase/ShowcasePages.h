#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Button;
class Text;

// The showcase's paged story: "Назад" and "Далее" turn the page of the page-mode text, the
// label says which page of how many is shown, and a button that has nowhere to go is off.
class ShowcasePages final : public Behaviour {
public:
    void start() override;
    void update() override;

private:
    void turn(int by);

    Text* page_ = nullptr;
    Text* label_ = nullptr;
    Button* previous_ = nullptr;
    Button* next_ = nullptr;
};

}  // namespace inkvale
