#pragma once
// The level's small moving decorations: tall grass in front of the play that
// leans either way and gets out of the heroes' way, and the far will-o'-wisps
// that light up the first time a hero sees them at night, their sparkle
// turning. The props' small motions come with their templates' looks: a caged
// prisoner hops and turns to the nearest hero, a petrol tanker's wheels roll.
// Each peer dresses its own; nothing here is saved or sent.

namespace engine {
class GameObject;
}

namespace small_motion_dressing {

// The foreground grass of the woods: a clump every 24 columns of open ground,
// in front of everything, hidden while a hero is near it.
void DressForegroundGrass(engine::GameObject& root);
// The wisps: one every 40 columns, 80 units over the ground, in every theme
// but hell's.
void DressWisps(engine::GameObject& root);

}  // namespace small_motion_dressing
