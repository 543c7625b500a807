#pragma once
// The sword heroes' common base (Quennix, Rukhan and those on his sword): the
// knife those that throw one throw (none: the hero throws no knife).

#include "engine/engine.hpp"
#include "heroes/base/vek_base.hpp"

class Projectile;

class ThrowingKnifeVek : public VekBase {
    KAVOX_COMPONENT(ThrowingKnifeVek, VekBase)

  public:
    engine::Ref<Projectile> throwingKnife;
};
