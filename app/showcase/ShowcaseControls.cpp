/*
 * Keeps two labels in step with a slider and a toggle. start() finds all four components, writes
 * each label from the control's current state, then adds a handler that rewrites it on change.
 * Nothing is stored in the class; the handlers hold the label references themselves.
 */
#include "ShowcaseControls.h"

#include <cmath>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"

namespace inkvale {

namespace {

template <class T>
T& need(Element& from, const char* name) {
    Element* found = from.findIncludingInactive(name);
    T* component = found != nullptr ? found->get<T>() : nullptr;
    if (component == nullptr) {
        throw GameError("ShowcaseControls on '" + from.name() + "': no " + name +
                        " with the component it needs");
    }
    return *component;
}

std::string volumeText(float value) {
    // Rounds to the nearest whole number, so 49.6 reads as 50%.
    return "Громкость: " + std::to_string(std::lround(value)) + "%";
}

std::string musicText(bool on) {
    return on ? "Музыка: включена" : "Музыка: выключена";
}

}  // namespace

void ShowcaseControls::start() {
    Text& volume = need<Text>(element(), "VolumeLabel");
    Slider& slider = need<Slider>(element(), "Volume");
    volume.text = volumeText(slider.value());
    // The handler captures the label by reference, so the label must outlive any call the slider
    // makes to it.
    slider.addValueChangedHandler([&volume](float value) { volume.text = volumeText(value); });

    Text& music = need<Text>(element(), "MusicLabel");
    Toggle& toggle = need<Toggle>(element(), "MusicToggle");
    music.text = musicText(toggle.isOn());
    toggle.addValueChangedHandler([&music](bool on) { music.text = musicText(on); });
}

}  // namespace inkvale
