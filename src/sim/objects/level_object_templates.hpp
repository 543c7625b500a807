#pragma once
// The templates of the level objects every theme shares the look of:
// checkpoints with their rising flags, the super checkpoint, and breakable
// fences, wall switches, hanging bodies and skulls, the villager's torture
// post, the money that sprays throw. A theme registers them under its own names.

#include <string>

#include "engine/engine.hpp"

namespace level_object_templates {

// A checkpoint whose flag (a child) rises when it is taken.
void CheckPointTemplate(engine::Engine& e, const std::string& name);
// A checkpoint from which a failed level restarts, cut this many columns in.
void SuperCheckpointTemplate(engine::Engine& e, const std::string& name);
// The run's checkpoints: the camera turns to scroll right, up or down when one
// comes into view.
void RunCheckPointHorizontalTemplate(engine::Engine& e, const std::string& name);
void RunCheckPointVerticalTemplate(engine::Engine& e, const std::string& name);
void RunCheckPointDescentTemplate(engine::Engine& e, const std::string& name);
// A checkpoint whose fallen heroes come back by parachute.
void AirdropCheckPointTemplate(engine::Engine& e, const std::string& name);
// A fence on the fragile layer: runners break it, shots wear it down.
void FenceTemplate(engine::Engine& e, const std::string& name);
// A wall switch that sets off the level trigger the level gives it.
void SwitchTemplate(engine::Engine& e, const std::string& name);
// "<prefix> Hanging Body" hangs one of "<prefix> Burnt Body", "... Burning
// Body", "... Burning Skull" and "... Skull", each hung from the block above.
void HangingThingTemplates(engine::Engine& e, const std::string& prefix);
// A post with a villager tied to it (templates "<name> Villager Man" and
// "... Woman"): breaking it or a hero at its ropes frees the villager.
void TorturePostTemplate(engine::Engine& e, const std::string& name);
// The coin and the bundle of cash of the money sprays.
void MoneyTemplates(engine::Engine& e);
// Puts them in the spawnable list, so that one peer's spray is made on every
// peer (each time the list may have been set anew).
void AddMoneySpawnables();

}  // namespace level_object_templates
