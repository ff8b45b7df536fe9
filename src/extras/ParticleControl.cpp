/*
 * Keeps one process-wide list of the elements that carry a ParticleEmitter, so that all of them
 * can be played, stopped or counted together. Start and addParticlesToControl walk an element's
 * tree to fill the list. The other calls go through forEachSystem, which looks each emitter up
 * afresh from its ElementRef.
 */
#include "ParticleControl.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Process.h"
#include "platform/elements/Element.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/input/ElementRef.h"

namespace inkvale {

namespace {

struct Particles {
    std::vector<std::unique_ptr<ElementRef>> systems;
};

std::vector<std::unique_ptr<ElementRef>>& particles() {
    return Process::current().state<Particles>().systems;
}

void collect(Element& element, std::vector<std::unique_ptr<ElementRef>>& into) {
    if (element.get<ParticleEmitter>() != nullptr) {
        // A reference whose element is gone gives null and so never matches; only a live entry
        // keeps the element from being added again.
        const bool listed = std::any_of(into.begin(), into.end(), [&element](const auto& ref) {
            return ref->get() == &element;
        });
        if (!listed) {
            into.push_back(std::make_unique<ElementRef>());
            into.back()->reset(&element);
        }
    }
    // The walk goes on below an element that has an emitter itself, since its children may carry
    // more.
    element.forEachChild([&into](Element& child) { collect(child, into); });
}

// Drops the systems that are gone and runs `f` on the others.
template <class F>
void forEachSystem(F&& f) {
    auto& systems = particles();
    // This must come before the loop, which uses ref->get() without a null check.
    std::erase_if(systems, [](const std::unique_ptr<ElementRef>& ref) {
        return ref->get() == nullptr || ref->get()->isDestroyed();
    });
    for (const auto& ref : systems) {
        if (ParticleEmitter* emitter = ref->get()->get<ParticleEmitter>(); emitter != nullptr) {
            f(*emitter);
        }
    }
}

}  // namespace

void ParticleControl::start() {
    addParticlesToControl(&element());
}

void ParticleControl::addParticlesToControl(Element* element) {
    if (element != nullptr) {
        collect(*element, particles());
    }
}

void ParticleControl::stopEmitting() {
    forEachSystem([](ParticleEmitter& emitter) { emitter.stop(); });
}

void ParticleControl::startEmitting() {
    forEachSystem([](ParticleEmitter& emitter) { emitter.play(); });
}

std::size_t ParticleControl::particlesCount() {
    std::size_t count = 0;
    forEachSystem([&count](ParticleEmitter&) { ++count; });
    return count;
}

}  // namespace inkvale
