#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/engine/EngineHost.h"

namespace inkvale::test {

// The game without a window for tests: a fresh Process and an EngineHost on virtual time
// over a content folder (the shipped content unless told otherwise). The main scene's own
// behaviours (registerCatalogueBehaviours, and registerExtrasBehaviours for the small
// behaviours and the tip panel, registerShopBehaviours for the shop scene, which the shipped
// layouts attach) are registered, since every
// screen opens over that scene; a test registers the other behaviour types it needs, loads scenes
// and plays: taps go through the input system at the element's centre, so a covered or inactive
// button cannot be tapped.
//
// A failing action or reader (missing element, nothing to tap, no focused field, no text)
// throws a GameError naming the element and what was there; gtest reports it as the test's
// failure. shows() is the gtest assertion for a text.
class HeadlessGame {
public:
    explicit HeadlessGame(std::filesystem::path contentFolder = shippedContent());

    // The content folder the build ships.
    static std::filesystem::path shippedContent();

    template <class T>
    void registerBehaviour(std::string name) {
        host_.behaviours().add<T>(std::move(name));
    }

    void load(std::string_view scene) { host_.loadScene(scene); }
    void tap(std::string_view nameOrPath) { host_.tap(nameOrPath); }
    void tapText(std::string_view label) { host_.tapText(label); }
    // A press held for that many seconds before its release.
    void hold(std::string_view nameOrPath, double seconds) { host_.hold(nameOrPath, seconds); }
    void type(std::string_view text) { host_.type(text); }
    // True when a back key handler took it.
    bool back() { return host_.back(); }
    void frames(int count) { host_.frames(count); }
    // Virtual seconds of frames.
    void wait(double seconds) { host_.wait(seconds); }
    // Moves the wall clock forward (negative: back) without running frames.
    void clock(double seconds) { host_.shiftClock(seconds); }

    [[nodiscard]] std::string text(std::string_view nameOrPath) const {
        return host_.text(nameOrPath);
    }
    [[nodiscard]] bool isActive(std::string_view nameOrPath) const {
        return host_.isActive(nameOrPath);
    }
    [[nodiscard]] bool isInteractable(std::string_view nameOrPath) const {
        return host_.isInteractable(nameOrPath);
    }
    [[nodiscard]] bool animatorFlag(std::string_view nameOrPath, std::string_view parameter) const {
        return host_.animatorFlag(nameOrPath, parameter);
    }
    [[nodiscard]] std::string dump() const { return host_.dump(); }

    // Succeeds when the element shows exactly `expected`; the failure says what it showed
    // (or why it could not be read).
    [[nodiscard]] ::testing::AssertionResult shows(std::string_view nameOrPath,
                                                   std::string_view expected) const;

    // Seconds of frame time since the start.
    [[nodiscard]] double time() const;
    [[nodiscard]] EngineHost& host() { return host_; }
    [[nodiscard]] const EngineHost& host() const { return host_; }

private:
    Process process_;
    EngineHost host_;
};

}  // namespace inkvale::test
