#pragma once
// The registry's place in a scene. Its object wakes with the scene and gives the
// registry its scene life: fresh fixed-order ids for the scene singletons (the
// session hub first), a session id when there is none, the level's seed; in its
// first frame every peer's join sync starts over, and once every object of the
// scene has woken received calls run again. When the scene goes, its lists of
// destroyed objects and doodads go with it.
//
// A scene builds it before the objects that take fixed-order numbers as they
// wake (the map and its level), and after the singletons it numbers (which may
// be built inactive and woken later).

#include "core/singletons/singleton_mono.hpp"
#include "engine/engine.hpp"

class SceneRegistry : public SingletonMono<SceneRegistry> {
    KAVOX_COMPONENT(SceneRegistry, SingletonMono<SceneRegistry>)

  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
};

// Added by the registry when its scene wakes: at its start, after every object of
// the scene has woken, the hub learns that the fixed-order objects are all
// registered (received calls run again), and it removes itself.
class OnStart : public engine::Behaviour {
    KAVOX_COMPONENT(OnStart, engine::Behaviour)

  public:
    void Start() override;
};
