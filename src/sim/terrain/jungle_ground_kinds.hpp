#pragma once
// The jungle theme's templates for the block kinds beyond its own earth, brick
// and steel: walls, bunkers, roofs, alien, desert, city, temple and hell blocks,
// the further bridges and ladders, boulders, sandbags and the shared blocks, so
// that a level of any ground kind loads in the jungle. Each draws with its cell
// of the generated "ground" sheet.

class ThemeHolder;
class SharedLevelObjectsHolder;
namespace engine {
class Engine;
}

namespace jungle_theme {

void RegisterGroundKinds(engine::Engine& engine);
// Names those templates in the holders' fields.
void NameGroundKinds(ThemeHolder& theme);
void NameGroundKinds(SharedLevelObjectsHolder& shared);

}  // namespace jungle_theme
