#pragma once
// A positioned object that someone controls: a player slot or an enemy brain. It
// also faces left or right (the sign of its transform's x scale); its position
// and facing travel in the property sync.

#include <cstdint>
#include <optional>

#include "units/kavox_object.hpp"

class PolymorphicAI;

class NetworkedUnit : public KavoxObject {
    KAVOX_COMPONENT(NetworkedUnit, KavoxObject)

  public:
    engine::Ref<PolymorphicAI> enemyAI;
    engine::Ref<PolymorphicAI> enemyAIOnChildOrParent;
    int _playerNum = -1;
    bool isHero = false;
    std::optional<bool> isEnemy;
    int syncedDirection = 0;

    virtual engine::Vector2 XY() const { return {x, y}; }
    virtual void SetXYProperty(engine::Vector2 v) { SetXY(v.x, v.y); }
    virtual engine::Vector3 DirectionVec() const { return transform().localScale(); }
    // 2 when facing left, 1 otherwise.
    virtual std::uint8_t DirectionSynced() const;
    virtual void SetDirectionSynced(std::uint8_t value);
    virtual bool IsLocalMook() const;

    bool ReadyTobeSynced() override { return XY().x >= 0.0f && XY().y >= 0.0f; }
    void Awake() override;

    int playerNum() const { return _playerNum; }
    void SetPlayerNum(int value) { _playerNum = value; }
    bool IsHero() const { return isHero; }
    // -1 facing left, 1 facing right.
    int Direction() const { return transform().localScale().x < 0.0f ? -1 : 1; }
    // Cached on first ask: a unit that is neither a hero nor a caged hero.
    bool IsEnemy();
    bool IsMook() const;
};
