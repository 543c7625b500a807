#pragma once
// The save-slot menu and its overwrite prompt as the main menu scene holds
// them: five entries in a row with their texts, the highlight box and the
// default thumbnail of a new campaign.

namespace engine {
class GameObject;
struct Texture;
}  // namespace engine

class SaveSlotsMenu;

namespace save_slots_scene {

// Builds them under the scene's canvas, hidden; answers the save-slot menu.
SaveSlotsMenu* Build(engine::GameObject& canvas, engine::Texture* sheet);

}  // namespace save_slots_scene
