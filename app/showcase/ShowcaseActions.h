#pragma once

#include "platform/input/BackKeyHold.h"
#include "platform/loop/Routine.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Animator;
class Element;
class InputField;
class ParticleEmitter;
class Text;

// The showcase's bottom row: "Открыть свиток" opens the guest dialog (it fades its shade
// in and pops its panel up, greeting the name typed into the field), "Закрыть", a tap on
// the shade or the back key closes it again once its transition has played. A tap on the
// ink pot makes it glow and sparkle and sets the seal in the header spinning for a while;
// then all of it settles, so the screen is still again.
class ShowcaseActions final : public Behaviour {
public:
    // How long closing waits for the transitions before hiding the dialog.
    static constexpr double CLOSE_SECONDS = 0.3;
    // How long a tap on the ink pot keeps it sparkling.
    static constexpr double SPARKLE_SECONDS = 2.5;

    void start() override;
    void onDestroy() override;

private:
    void open();
    void close();
    Routine hideLater();
    void sparkle();
    Routine settleLater(int sparkle);

    Element* dialog_ = nullptr;
    Animator* shade_ = nullptr;
    Animator* panel_ = nullptr;
    Text* greeting_ = nullptr;
    InputField* name_ = nullptr;
    ParticleEmitter* sparks_ = nullptr;
    Animator* seal_ = nullptr;
    Animator* glow_ = nullptr;
    int sparkles_ = 0;
    BackKeyHold backHandler_;
    bool open_ = false;
};

}  // namespace inkvale
