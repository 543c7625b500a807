#pragma once
// The heroes' melee clips from the generated sounds: a blow landing, a kick
// landing, a swing through the air, a blow on the ground, and the launcher's
// cooking hiss and warning. A hero's own voice set keeps whatever clips it
// already brought; without the sound bundle the sets stay empty.

#include "heroes/hero_type.hpp"

class SoundHolder;

namespace hero_melee_sounds {
// The launcher's cooking sounds go to the hero who cooks grenades.
void Fill(SoundHolder& holder, HeroType hero);
}  // namespace hero_melee_sounds
