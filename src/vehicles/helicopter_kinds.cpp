/*
 * Runs the helicopters that bring heroes in and stand ready at the level's end. A drop-off
 * helicopter collects passengers through AddVekToTransport, is placed above its target by Enter,
 * and lets them out in a later Update. The flags hasBeenCalledDown and hasReleasedHeros make each
 * of these steps happen once. The fake helicopter only takes up its hovering position.
 */
#include "vehicles/helicopter_kinds.hpp"

#include <algorithm>

#include "flow/game_mode_controller.hpp"
#include "map/map.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "vehicles/hero_transports.hpp"

void Helicopter::Awake() {
    if (!isDropOff) Map::RegisterHelicopter(this);
}

Helicopter* Helicopter::DropOffHeliInstance() {
    for (Helicopter* h : engine::Engine::Current().FindObjectsOfType<Helicopter>())
        if (h->isDropOff) return h;
    return nullptr;
}

Helicopter* Helicopter::CreateDropoffInstance() {
    auto& go = engine::Engine::Current().CreateObject("Drop-off Helicopter");
    // Kept inactive until isDropOff is set, because Awake reads that flag and would otherwise
    // register this helicopter with the map.
    go.SetActive(false);
    auto& h = go.AddComponent<Helicopter>();
    h.isDropOff = true;
    go.SetActive(true);
    return &h;
}

void Helicopter::AddVekToTransport(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    // A hero already aboard is left alone, so TakeIn runs once for each passenger.
    for (auto& p : passengers)
        if (p.get() == hero) return;
    passengers.emplace_back(hero);
    hero_transport::TakeIn(*hero, transform().position());
    // Update releases passengers a single time, so a hero added after that has to be let out here.
    if (hasReleasedHeros) hero_transport::LetOut(*hero, dropTarget_);
}

HelicopterFake* HelicopterFake::CreateFakeHelicopter() {
    auto& fake =
        engine::Engine::Current().CreateObject("Fake Helicopter").AddComponent<HelicopterFake>();
    Map::State().helicopterFake = &fake;
    return &fake;
}

void HelicopterFake::Enter(engine::Vector2 target, float) {
    entered = true;
    transform().SetPosition({target.x, target.y + Helicopter::kHoverHeight, 0.0f});
}

void Helicopter::Enter(engine::Vector2 target, float) {
    // Any peer may call Enter, so repeats are ignored and the first target stands.
    if (hasBeenCalledDown) return;
    hasBeenCalledDown = true;
    gameObject().SetActive(true);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(true);
    transform().SetPosition({target.x, target.y + kHoverHeight, transform().position().z});
    dropTarget_ = {target.x, target.y, 0.0f};
}

void Helicopter::Update() {
    // The drop-off helicopter lets the heroes it carries down at the start the
    // frame after it was called down.
    if (!isDropOff || !hasBeenCalledDown || hasReleasedHeros) return;
    hasReleasedHeros = true;
    // A passenger may be gone by now, in which case get() yields null and is skipped.
    for (auto& p : passengers)
        if (TestMarvadiAnim* hero = p.get()) hero_transport::LetOut(*hero, dropTarget_);
}

void Helicopter::AddAttachedHero(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    for (auto& h : attachedHeroes)
        if (h.get() == hero) return;
    attachedHeroes.emplace_back(hero);
}

void Helicopter::FinishLevelWatchdog() {
    // Leaves a level that has already finished with the result it has.
    if (!GameModeController::IsLevelFinished())
        GameModeController::LevelFinish(LevelResult::Success);
}

KAVOX_REGISTER(Helicopter) {
    t.Method("FinishLevelWatchdog", &Helicopter::FinishLevelWatchdog);
    // The level's checkpoint on any peer calls it down.
    AllowedRPC(t, "Enter", &Helicopter::Enter, RpcRule::Anyone);
}
KAVOX_REGISTER(HelicopterFake) {}
