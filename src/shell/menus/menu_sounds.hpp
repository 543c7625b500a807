#pragma once
// The menus' generated sounds (tools/soundgen/menu_sounds.cpp): the drum set
// every screen plays (a low hit as the highlight moves, a higher one when an
// item is chosen or the screen goes back) and the title's impact. Without the
// sounds bundle the menus stay silent.

#include "effects/sound/sound_holders.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace menu_sounds {

// A drum set under `parent`, given to every screen below it.
SoundHolder& AddDrums(engine::GameObject& parent);
// The impact the title makes when it lands.
AudioClipRef Impact();
// The title's opening: the screech and the spoken title.
AudioClipRef EagleScream();
AudioClipRef Announce();
// A sound player for a scene that has none (the main menu's): it plays
// effects and no music.
void EnsureSoundPlayer(engine::Engine& engine);

}  // namespace menu_sounds
