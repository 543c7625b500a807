#pragma once
// A villager held captive on a torture post. Breaking the post or using its
// switch frees the villager, once on every peer: one freed by a hero's hand is
// armed for that hero's player, one freed by the post breaking is only made
// vulnerable.

#include <string>

#include "enemies/field/villager.hpp"
#include "engine/engine.hpp"

class Unit;

class TorturedVillager : public engine::Behaviour {
    KAVOX_COMPONENT(TorturedVillager, engine::Behaviour)

  public:
    std::string maleVillagerPrefab, femaleVillagerPrefab;
    engine::Ref<engine::GameObject> villagerInstance;
    bool VillagerFreed = false;
    engine::Ref<engine::GameObject> maleHead, femaleHead;
    float spawnOffsetY = 0.0f;
    // The captive's picture on the post.
    engine::Ref<engine::GameObject> turturedSprite;
    bool freeVillagerAlreadyArmed = true;

    // A man or a woman (from the level's shared random numbers), waiting
    // unseen on the post.
    void Awake() override;
    // Frees the villager (no unit: the post broke); nothing once freed. The
    // post's switch is retired.
    void ArmVillager(Unit* activatingUnit);
    // The freeing, on every peer, once: sent by the peer that frees it (the
    // freeing unit's owner; anyone for a broken post).
    void FreeVillagerRPC(Unit* activatingUnit);

  private:
    // Where the captive is held, relative to the post.
    engine::Vector3 captivePlace_{};
};
