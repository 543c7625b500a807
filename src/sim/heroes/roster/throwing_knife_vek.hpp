#pragma once
// The sword heroes' common base (Quennix, Rukhan): it adds nothing of its own.

#include "heroes/base/vek_base.hpp"

class ThrowingKnifeVek : public VekBase {
    KAVOX_COMPONENT(ThrowingKnifeVek, VekBase)
};
