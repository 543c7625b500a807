#pragma once
// The ways heroes arrive in a level, as the map calls them in: the drop-off
// helicopter and the hero transport (a truck; the entry portal is the
// players' own, players/hero_level_enter_portal.hpp). Each is the
// level's one of its kind. A hero loaded into one is hidden, disabled and
// invulnerable inside it; once the transport has entered the level at the start
// it lets its heroes out there in the next frame (and a hero loaded later at
// once). The journey itself (the truck's fall) is for show and comes with the
// players' spawn code.

#include <vector>

#include "engine/engine.hpp"

class TestMarvadiAnim;

class HeroTransportBase : public engine::Behaviour {
    KAVOX_COMPONENT(HeroTransportBase, engine::Behaviour)

  public:
    bool hasEnteredLevel = false, hasReleasedHeros = false;
    std::vector<engine::Ref<TestMarvadiAnim>> heroes;
    // Enters the level at the start and lets the heroes out in the next frame (a
    // second call, once it has entered, changes nothing).
    virtual void EnterLevel(engine::Vector3 start);
    void Update() override;
    // Takes the hero in (once).
    virtual void AddVekToTransport(TestMarvadiAnim* hero);

  private:
    engine::Vector3 start_{};
};

namespace hero_transport {
// Into a transport standing at `at`: hidden, disabled and invulnerable.
void TakeIn(TestMarvadiAnim& hero, engine::Vector3 at);
// Out of it at `at`: shown and enabled, with the short invulnerability of a spawn.
void LetOut(TestMarvadiAnim& hero, engine::Vector3 at);
}  // namespace hero_transport

class HeroTransport : public HeroTransportBase {
    KAVOX_COMPONENT(HeroTransport, HeroTransportBase)

  public:
    static HeroTransport* instance();
};
