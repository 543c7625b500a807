#include "vehicles/hero_transports.hpp"

#include <algorithm>

#include "units/character_controller.hpp"

void HeroTransportBase::EnterLevel(engine::Vector3) {
    hasEnteredLevel = true;
}

void HeroTransportBase::AddVekToTransport(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    if (std::none_of(heroes.begin(), heroes.end(), [&](const auto& h) { return h.get() == hero; }))
        heroes.emplace_back(hero);
}

HeroTransport* HeroTransport::instance() {
    return engine::Engine::Current().FindObjectOfType<HeroTransport>();
}

HeroLevelEnterPortal* HeroLevelEnterPortal::instance() {
    return engine::Engine::Current().FindObjectOfType<HeroLevelEnterPortal>();
}

KAVOX_REGISTER(HeroTransportBase) {}
KAVOX_REGISTER(HeroTransport) {}
KAVOX_REGISTER(HeroLevelEnterPortal) {}
