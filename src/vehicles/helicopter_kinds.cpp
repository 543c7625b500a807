#include "vehicles/helicopter_kinds.hpp"

#include <algorithm>

#include "map/map.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"

void Helicopter::Awake() {
    Map::RegisterHelicopter(this);
}

void Helicopter::Enter(engine::Vector2 target, float) {
    if (hasBeenCalledDown) return;
    hasBeenCalledDown = true;
    gameObject().SetActive(true);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(true);
    transform().SetPosition({target.x, target.y + kHoverHeight, transform().position().z});
}

void Helicopter::AddAttachedHero(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    for (auto& h : attachedHeroes)
        if (h.get() == hero) return;
    attachedHeroes.emplace_back(hero);
}

KAVOX_REGISTER(Helicopter) {
    // The level's checkpoint on any peer calls it down.
    AllowedRPC(t, "Enter", &Helicopter::Enter, RpcRule::Anyone);
}
KAVOX_REGISTER(HelicopterFake) {}
