/*
 * Opens a scene's network life on waking and clears the registry's per-scene lists when the scene
 * goes. Waking starts a registration phase, registers the fixed-order objects and adds a helper
 * component, whose own Start ends the phase if nothing has ended it before.
 */
#include "net/scene_registry.hpp"

#include "engine/math/random.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"

KAVOX_REGISTER(SceneRegistry) {}
KAVOX_REGISTER(OnStart) {}

void SceneRegistry::Awake() {
    engine::Engine& e = gameObject().engine();
    e.time().timeScale = 1.0f;
    if (Connect::SessionID() == SID::NoID()) Connect::SetRandomSessionID();
    // Calls from the others wait until the scene's objects are all registered.
    Connect::SceneRegistrationBegins();
    HostsLevelZero::SceneRegistrationBegins();
    if (!Connect::IsOffline()) Networking::SetPauseStream(true);
    gameObject().AddComponent<OnStart>();
    if (ConnectionLayer* layer = Connect::Layer()) layer->UpdateRoomInfo(true, false);
    Registry::RegisterDeterministicObjects();
    DestroyDuplicates();
    // Seeding comes last, so whatever the steps above draw cannot shift the sequence that follows.
    engine::Random::InitState(Networking::RandomSeed());
}

void SceneRegistry::Start() {
    HostsLevelZero::SceneFirstFrame();
}

void SceneRegistry::OnDestroy() {
    Registry::DestroyedMapObjects().clear();
    Registry::DeadDoodads().clear();
    Registry::CollapsedDoodads().clear();
    // This override replaces the singleton base's, so the base's own teardown runs only through
    // this call.
    SingletonMono<SceneRegistry>::OnDestroy();
}

void SceneRegistry::OnApplicationQuit() {
    Registry::IsExiting() = true;
}

void OnStart::Start() {
    // (A level held for the host's zero did it in its first held frame.)
    if (!Connect::AllDeterministicObjectsRegistered())
        Connect::AllDeterminsiticObjectsHaveBeenRegistered();
    HostsLevelZero::SceneStarts();
    // Only this component goes; the registry beside it stays.
    engine::Destroy(*this);
}
