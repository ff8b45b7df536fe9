#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DiskContentFiles.h"
#include "platform/elements/Element.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/TimeSource.h"
#include "platform/loop/VirtualTimeSource.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "platform/text/FontMetrics.h"
#include "platform/textlayout/TextLayoutPass.h"

namespace inkvale {

class FrameCapture;
class Scene;

// The engine without a window: a frame loop on virtual (headless) or real time, the
// resources and scene manager bound to a content folder, and an input system over the
// loaded scenes. Tests and the automation script drive the game through it the way a
// player would: taps go through the input system at an element's place on the canvas.
//
// It works in the current Process (create one first) and becomes that process's loop and
// input system for its life. Behaviour types are registered in behaviours() before a scene
// that uses them is loaded.
//
// Every action runs frames of its own, as a player's input arrives in frames: a tap
// presses in one frame and releases in the next (two frames, 1/30 s at 60 frames per
// second); typing, a key and a scene load each run one frame after them.
class EngineHost {
public:
    enum class Clock { Virtual, Real };

    explicit EngineHost(std::filesystem::path contentFolder, Clock clock = Clock::Virtual);
    // Unloads the scenes (their behaviours get onDisable/onDestroy) while the loop exists.
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    [[nodiscard]] GameLoop& loop() const { return *loop_; }
    [[nodiscard]] TimeSource& time() { return *time_; }
    // Null on real time.
    [[nodiscard]] VirtualTimeSource* virtualTime() { return virtual_; }
    [[nodiscard]] InputSystem& input() { return *input_; }
    [[nodiscard]] SceneManager& scenes() { return *scenes_; }
    [[nodiscard]] BehaviourRegistry& behaviours() { return *behaviours_; }
    [[nodiscard]] const std::filesystem::path& contentFolder() const { return files_.root(); }
    // The content folder's files, for the services that read content (quest bundles, the
    // store's catalogue).
    [[nodiscard]] const DiskContentFiles& contentFiles() const { return files_; }

    // --- Text and pictures ------------------------------------------------------------
    // Lays out the labels of every loaded scene each late frame, after the element layout,
    // with these metrics (page counts, best fit and self-sizing labels then hold, as a
    // player sees them). Without it labels keep pageCount 1 and have no laid-out lines.
    // `metrics` is observed and must outlive the host. Also lays the scenes out at once.
    void useFontMetrics(FontMetrics& metrics);
    // Lays out the loaded scenes' elements and labels now (the late frame does this too).
    void layOut();
    // Where `screenshot` writes the frame; null: screenshots fail. Observed.
    void setFrameCapture(FrameCapture* capture) { capture_ = capture; }
    // Renders the current frame to a PNG file. GameError when no capture is set or the
    // file cannot be written.
    void screenshot(const std::filesystem::path& file);

    // The roots input searches, in drawing order: each loaded scene's top-level elements,
    // scenes in load order, leaving out scenes whose camera is switched off (they are not
    // drawn, so nothing of them can be touched).
    [[nodiscard]] std::vector<Element*> inputRoots() const;
    // A scene that has a camera among its top-level elements and none of them active.
    [[nodiscard]] static bool isHidden(const Scene& scene);

    // --- Finding ----------------------------------------------------------------------
    // A name ("PlayButton") is the first active element so named over the loaded scenes
    // (SceneManager::find); a path ("CanvasMain/Panel/Title", it has a "/") starts at a
    // top-level element of any loaded scene and walks child by child. With
    // includeInactive a name also matches inactive elements (after the active ones). Null
    // when nothing matches.
    [[nodiscard]] Element* find(std::string_view nameOrPath, bool includeInactive = false) const;
    // The same, failing with a GameError that names what was looked for and the loaded
    // scenes.
    [[nodiscard]] Element& require(std::string_view nameOrPath, bool includeInactive = false) const;
    // The first active button, scenes drawn (not hidden) in load order, depth first, whose
    // own Text or a child's Text shows exactly `label`. Null when none.
    [[nodiscard]] Element* findButtonByText(std::string_view label) const;
    // The labels of the active buttons, for failure messages.
    [[nodiscard]] std::vector<std::string> buttonLabels() const;

    // --- Acting -----------------------------------------------------------------------
    void loadScene(std::string_view name);
    // Presses and releases at the centre of the element's rect. GameError when the
    // element is inactive or in a hidden scene, or something else is on top there
    // (naming what would be hit).
    void tap(std::string_view nameOrPath);
    void tap(Element& element);
    // Presses at the element's centre as tap does, holds it still for `seconds` of frames,
    // then releases (a long press when it is held long enough). Fails as tap does.
    void hold(std::string_view nameOrPath, double seconds);
    // GameError listing the buttons' labels when no button shows it.
    void tapText(std::string_view label);
    // Into the focused input field; GameError when none has the focus.
    void type(std::string_view text);
    void key(Key key);
    // Turns the wheel over the element's centre, then runs a frame: positive notches show
    // what is above, negative what is below. GameError when it is not active.
    void scroll(std::string_view nameOrPath, float notches);
    // The back key; true when a handler took it.
    bool back();
    // n frames paced at the loop's rate (on virtual time the clock jumps).
    void frames(int count);
    // Frames until `seconds` have passed.
    void wait(double seconds);
    // Frames, a few milliseconds of real time apart, until the bound OutstandingRequests
    // counts none, so what was sent to a real (loopback) server has its answers; each frame
    // also moves a virtual clock by one frame. GameError when `seconds` of real time pass
    // first, naming how many are still out, and when nothing is bound to count them.
    void settle(double seconds);
    // Moves the wall clock (the date the game reads) without moving frame time; negative
    // turns it back. GameError on real time.
    void shiftClock(double seconds);

    // --- Reading ----------------------------------------------------------------------
    // What an element shows: its Text, else its InputField's text, else the first Text of
    // its active descendants. Null when it shows none.
    [[nodiscard]] static const std::string* shownText(const Element& element);
    // GameError naming the element when it shows no text.
    [[nodiscard]] std::string text(std::string_view nameOrPath) const;
    // Active in the hierarchy; inactive elements are found too. GameError when missing.
    [[nodiscard]] bool isActive(std::string_view nameOrPath) const;
    // Its Button (with canvas groups), Toggle or InputField takes input. GameError when it
    // has none of them.
    [[nodiscard]] bool isInteractable(std::string_view nameOrPath) const;
    // GameError when there is no animator or no such parameter.
    [[nodiscard]] bool animatorFlag(std::string_view nameOrPath, std::string_view parameter) const;
    // The active tree of every loaded scene: one element a line, indented two spaces a
    // level, with its text and states (see the automation README).
    [[nodiscard]] std::string dump() const;

private:
    [[nodiscard]] std::string loadedScenesText() const;
    void press(Element& element, double heldSeconds);

    std::unique_ptr<TimeSource> time_;
    VirtualTimeSource* virtual_ = nullptr;
    std::unique_ptr<GameLoop> loop_;
    DiskContentFiles files_;
    SceneManager* scenes_;
    BehaviourRegistry* behaviours_;
    std::unique_ptr<InputSystem> input_;
    GameLoop::CallbackId inputUpdate_ = 0;
    std::unique_ptr<TextLayoutPass> textPass_;
    GameLoop::CallbackId textUpdate_ = 0;
    FrameCapture* capture_ = nullptr;
};

}  // namespace inkvale
