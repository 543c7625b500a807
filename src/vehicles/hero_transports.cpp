/*
 * Brings heroes into a level: loading hides a hero and puts it where the transport stands,
 * EnterLevel moves the transport to the start and remembers that point, and a following Update
 * puts the loaded heroes out there. Both flags only go from false to true here, so the load is
 * released once.
 */
#include "vehicles/hero_transports.hpp"

#include <algorithm>

#include "units/character_controller.hpp"

namespace hero_transport {
namespace {
// Sets the transform and the hero's own x and y together so that they agree; the depth stays the
// hero's.
void Place(TestMarvadiAnim& hero, engine::Vector3 at) {
    hero.transform().SetPosition({at.x, at.y, hero.transform().position().z});
    hero.SetXY(at.x, at.y);
}
}  // namespace

void TakeIn(TestMarvadiAnim& hero, engine::Vector3 at) {
    hero.HideAndDisableCharacter();
    Place(hero, at);
}

void LetOut(TestMarvadiAnim& hero, engine::Vector3 at) {
    Place(hero, at);
    hero.ShowCharacterInternal();
}

}  // namespace hero_transport

void HeroTransportBase::EnterLevel(engine::Vector3 start) {
    if (hasEnteredLevel) return;
    hasEnteredLevel = true;
    start_ = start;
    transform().SetPosition(start);
}

void HeroTransportBase::Update() {
    // The heroes loaded by the frame it entered in step out the frame after.
    if (!hasEnteredLevel || hasReleasedHeros) return;
    hasReleasedHeros = true;
    for (auto& h : heroes)
        if (TestMarvadiAnim* hero = h.get()) hero_transport::LetOut(*hero, start_);
}

void HeroTransportBase::AddVekToTransport(TestMarvadiAnim* hero) {
    if (hero == nullptr ||
        std::any_of(heroes.begin(), heroes.end(), [&](const auto& h) { return h.get() == hero; }))
        return;
    heroes.emplace_back(hero);
    hero_transport::TakeIn(*hero, transform().position());
    // The release loop in Update does not run again, so a latecomer left to it would stay hidden.
    if (hasReleasedHeros) hero_transport::LetOut(*hero, start_);
}

HeroTransport* HeroTransport::instance() {
    return engine::Engine::Current().FindObjectOfType<HeroTransport>();
}

KAVOX_REGISTER(HeroTransportBase) {}
KAVOX_REGISTER(HeroTransport) {}
