#pragma once
// The town's villager: it registers with the map, raises its hand for a high
// five when its brain sees a hero of its own side near, can run off to the
// right after one, turns hostile for a while when it hears gunfire (when its
// template says so), and drops money when it dies.

#include "enemies/field/villager.hpp"

class Citizen : public Villager {
    KAVOX_COMPONENT(Citizen, Villager)

  public:
    bool registeredCitizen = false;
    bool becomeTerroristOnGunfire = false;
    float terroristTime = 0.0f;
    bool runRightAfterHighFive = false;
    float walkRightDelay = 0.07f;
    bool registerAsCitizen = true;
    int moneyCount = 3;
    bool hasHighFived = false;
    int gunAlertFrames = 0;
    // How long a citizen stays on the soldiers' side after gunfire.
    static constexpr float kHostileTime = 3.0f;

    bool CanHearFriendlies() override { return becomeTerroristOnGunfire; }
    void HearSound(float x_, float y_) override;
    // The owner's word that the citizen heard gunfire: it turns hostile at
    // the moment `at` on the owner's clock.
    void TurnHostileRPC(double at);
    bool TryConnectHighFive() override;
    void PressSpecial2() override;
    void Update() override;
    void GetEnemyMovement() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void OnDestroy() override;

  private:
    // Heard gunfire: turns hostile now offline, else the owner decides.
    void HearGunfire();
    void TurnHostile();
    bool paidOut_ = false;
    bool hostileWaits_ = false;
};
