#pragma once
// The goliath: the walking mech as the level's boss. The same body, weapons
// and stomps, with an eye over the body that turns angry below half health,
// a health fraction for the boss bar that counts its chain guns, and a death
// that wins the level and holds the camera on the wreck. A goliath that a
// trigger drops in as an ordinary enemy is told not to end the level; its
// death then takes its remaining weapons down with it.
//
// Only the host ends the level, when it sees the goliath die in its own world
// (from its own hits, or from the owner's word on the hull's health); the
// others hear the end from the host.

#include <memory>

#include "vehicles/mech.hpp"

namespace engine {
class Material;
}

class GoliathMech : public Mech {
    KAVOX_COMPONENT(GoliathMech, Mech)

  public:
    engine::Ref<engine::SpriteSM> eye;
    std::shared_ptr<engine::Material> angryEyeMaterial;
    bool levelVictoryOnDeath = true;
    // Whether the boss bar has been bound to it (once, when its brain first wakes).
    bool boundBossBar = false;
    bool eyeAngry = false;

    void Awake() override;
    void Update() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Alert(float, float) override {}
    void FullyAlert(float, float, int) override {}
    bool IsHeavy() override { return true; }
    // The smaller of the hull's share and the share of the hull and both chain
    // guns together (each gun counted within 0 and its most).
    float GetHealthPercentage() override { return HealthFraction(); }
    float GetHealthPercentage() const { return HealthFraction(); }
    float HealthFraction() const;

    void DontCauseLevelVictory() { levelVictoryOnDeath = false; }
    void SetCausesLevelVictory(bool value) { levelVictoryOnDeath = value; }
    // Whether the eye wears its angry look.
    bool EyeIsAngry() const { return eyeAngry; }
};

namespace vehicle_templates {

inline constexpr const char* kGoliathMech = "Goliath Mech";

// The goliath (a level's miniboss cell of variation 3 places it): the walking
// mech's body and weapons, tougher, with its eye from the "goliath_eye" sheets.
void RegisterGoliathMech(engine::Engine& e);

}  // namespace vehicle_templates
