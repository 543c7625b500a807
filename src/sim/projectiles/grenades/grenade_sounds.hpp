#pragma once
// The clips of the grenades that blast: their explosion and their bounce, on
// the template's object, where the grenade finds them.

namespace engine {
class GameObject;
}
class SoundHolder;

namespace grenade_sounds {

// Adds the blast ("death") and bounce ("hit") clips to a grenade template.
SoundHolder& AddTo(engine::GameObject& go);

}  // namespace grenade_sounds
