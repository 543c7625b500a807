#pragma once
// The sword heroes' common base (Quennix, Rukhan and those on his sword): it adds
// nothing of its own.

#include "heroes/base/vek_base.hpp"

class ThrowingKnifeVek : public VekBase {
    KAVOX_COMPONENT(ThrowingKnifeVek, VekBase)
};
