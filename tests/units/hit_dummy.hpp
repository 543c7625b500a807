/*
 * Lets a test see which hooks a hit query or an area pass reaches on a unit, and in what order.
 * The overridden actions append a short line to one shared log and mostly change nothing else,
 * while the overridden queries hand back public flags that a test sets beforehand. Only damage,
 * head shots and revival touch health. The fixture builds a level first, because dummies are then
 * registered with the map that the code under test searches.
 */
#pragma once
// A unit that logs what reached it, with switches for the hooks the hit
// queries ask, and a level fixture that places such units in the registry.

#include <string>
#include <vector>

#include "character_fixture.hpp"
#include "units/unit.hpp"

class HitDummy : public Unit {
    KAVOX_COMPONENT(HitDummy, Unit)

  public:
    std::vector<std::string> log;
    bool catches = false;
    bool headShots = true;
    bool decapitated = false;
    bool onGround = true;
    bool takesHugger = false;
    float lastXI = -1.0f, lastYI = -1.0f;
    int lastDirection = 0;
    // Health is lowered with no floor and no death handling, so a dummy of health 1 that takes 3
    // ends at -2 and stays registered. The impulse and direction kept are those of the latest
    // call; HeadShot leaves them alone.
    void Damage(int damage, DamageType, float xI_, float yI_, int direction, engine::Behaviour*,
                float, float) override {
        health -= damage;
        lastXI = xI_;
        lastYI = yI_;
        lastDirection = direction;
        log.push_back("Damage " + std::to_string(damage));
    }
    void HeadShot(int damage, DamageType, float, float, int, float, float,
                  engine::Behaviour*) override {
        health -= damage;
        log.push_back("HeadShot " + std::to_string(damage));
    }
    void Knock(DamageType, float, float, bool) override { log.push_back("Knock"); }
    // The passes that put a state on units.
    bool heavy = false, freezes = true, acid = false, highFives = false;
    // The cast drops the fraction: a stun of 2.9 is logged as "Stun 2".
    void Stun(float t) override { log.push_back("Stun " + std::to_string(int(t))); }
    void Freeze(float) override { log.push_back("Freeze"); }
    bool CanFreeze() override { return freezes; }
    void Blind(float) override { log.push_back("Blind"); }
    void TearGas(float) override { log.push_back("TearGas"); }
    void Attract(float, float) override { log.push_back("Attract"); }
    void Dance(float) override { log.push_back("Dance"); }
    void FullyAlert(float, float, int) override { log.push_back("Alert"); }
    void HearSound(float, float) override { log.push_back("Hear"); }
    void Panic(int direction, float, bool) override {
        log.push_back("Panic " + std::to_string(direction));
    }
    // The overload without a direction logs "any", so the log tells which of the two was called.
    void Panic(float, bool) override { log.push_back("Panic any"); }
    bool Revive(int, bool, TestMarvadiAnim*) override {
        log.push_back("Revive");
        health = 1;
        return true;
    }
    bool HasBeenCoveredInAcid() override { return acid; }
    void RemoveAcid() override {
        acid = false;
        log.push_back("RemoveAcid");
    }
    bool IsHeavy() override { return heavy; }
    void RollOnto(int) override { log.push_back("RollOnto"); }
    bool TryConnectHighFive() override { return highFives; }
    void BurnInternal(int damage, int) override { log.push_back("Burn " + std::to_string(damage)); }
    // Only logged: the dummy stays where it was placed.
    void SetPositionAndVelocity(float, float, float, float) override { log.push_back("Moved"); }
    void BackSomersault(bool) override { log.push_back("Somersault"); }
    bool CatchFriendlyBullets() override { return catches; }
    bool CanHeadShot() override { return headShots; }
    bool IsDecapitated() override { return decapitated; }
    bool IsOnGround() override { return onGround; }
    bool CanInseminate(float, float) override { return takesHugger; }
    // Accepts without looking at takesHugger; a caller that skips CanInseminate still gets true.
    bool Inseminate(AlienFaceHugger*, float, float) override {
        log.push_back("Inseminate");
        return true;
    }
};

namespace units_test {

// A dummy of `health` and `playerNum` standing at (x, y), in the unit registry.
inline HitDummy& PlaceDummy(engine::Engine& e, float x, float y, int health, int playerNum = -1) {
    auto& go = e.CreateObject("dummy");
    go.transform().SetPosition({x, y, 0.0f});
    auto& d = go.AddComponent<HitDummy>();
    // The unit keeps its own x and y beside the transform's position, so both are set.
    // Registration comes last, when position, health and player number are already in place.
    d.SetXY(x, y);
    d.health = health;
    d.SetPlayerNum(playerNum);
    Map::RegisterUnit(&d, true);
    return d;
}

class UnitHits : public CharacterTest {
  protected:
    // At 16 units a cell this is 512 by 256 units.
    void SetUp() override { MakeLevel(32, 16); }
    HitDummy& Dummy(float x, float y, int health, int playerNum = -1) {
        return PlaceDummy(engine_, x, y, health, playerNum);
    }
};

}  // namespace units_test
