#pragma once
// The ways heroes arrive in a level, as the map calls them in: the drop-off
// helicopter, the hero transport (a truck) and the entry portal. Each is the
// level's one of its kind; a transport takes the heroes loaded into it and,
// once it has entered the level, lets them out. Their journeys come with the
// players' code; here is what the map asks of them.

#include <vector>

#include "engine/engine.hpp"

class TestMarvadiAnim;

class HeroTransportBase : public engine::Behaviour {
    KAVOX_COMPONENT(HeroTransportBase, engine::Behaviour)

  public:
    bool hasEnteredLevel = false, hasReleasedHeros = false;
    std::vector<engine::Ref<TestMarvadiAnim>> heroes;
    // Enters the level towards the start (a second call while it enters, or
    // once it has entered, changes nothing).
    virtual void EnterLevel(engine::Vector3 start);
    virtual void AddVekToTransport(TestMarvadiAnim* hero);
};

class HeroTransport : public HeroTransportBase {
    KAVOX_COMPONENT(HeroTransport, HeroTransportBase)

  public:
    static HeroTransport* instance();
};

class HeroLevelEnterPortal : public HeroTransportBase {
    KAVOX_COMPONENT(HeroLevelEnterPortal, HeroTransportBase)

  public:
    static HeroLevelEnterPortal* instance();
};
