#pragma once
// The enemy general who stands by a level's last checkpoint: his presence makes
// that checkpoint the level's end. An evil soldier who never shoots: his special
// calls three soldiers who parachute in from above the screen, at most once
// every three seconds of game time.
//
// Every peer runs his special's frames alike and plays his call; only his owner
// (the host for the level's general) picks the place and the kinds, from a
// stream of his own, and spawns the soldiers over the network, so every peer
// sees the same three.

#include <string>

#include "enemies/mook.hpp"

class MookGeneral : public Mook {
    KAVOX_COMPONENT(MookGeneral, Mook)

  public:
    // Game time of the last call for reinforcements.
    float lastSpawnTime = 0.0f;
    // The soldiers his owner spawned so far (each call adds three, or fewer
    // when the theme lacks a kind).
    int spawnedMooks = 0;

    // The soldiers he calls: the level theme's soldier and suicide soldier,
    // read when he starts (a template may name its own).
    std::string mookPrefab, mookSuicidePrefab;

    void Start() override;
    bool IsEvil() override { return true; }
    void UseFire() override {}
    void UseSpecial() override;
    void AnimateSpecial() override;
    // The map's networked spawn of one parachuting, alerted soldier of
    // `prefab` at (x_, y_); nothing when the theme names no such template.
    void SpawnMook(const std::string& prefab, float x_, float y_);

  private:
    engine::SeededStream callRandom_{0};
    bool callRandomSeeded_ = false;
    float CallRandomValue();
};
