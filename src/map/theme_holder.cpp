/*
 * Gives a theme's block template names as one list and uses that list to switch off the Block
 * component on each named template the engine has. BlockFields gathers the name fields, and
 * DisableAllBlockPrefabs walks them.
 */
#include "map/theme_holder.hpp"

#include "terrain/block.hpp"

KAVOX_REGISTER(ThemeHolder) {}
KAVOX_REGISTER(SharedLevelObjectsHolder) {}

// The pointers lead to this holder's own fields, so they are valid only while the holder lives. A
// name left out here is also left out of DisableAllBlockPrefabs.
std::vector<const TemplateName*> ThemeHolder::BlockFields() const {
    return {&blockPrefabEarthTop,    &blockPrefabEarthMiddle, &blockPrefabEarth,
            &blockPrefabCaveEarth,   &blockPrefabCaveRock,    &blockPrefabEarthBehind,
            &blockPrefabSand,        &blockPrefabWallTop,     &blockPrefabWall,
            &blockPrefabBrickTop,    &blockPrefabBrickMiddle, &blockPrefabBrick,
            &blockPrefabBrickBehind, &blockPrefabBunker,      &blockPrefabBunkerBehind,
            &blockPrefabBridge,      &blockPrefabBridge2,     &blockPrefabBigBlock,
            &blockPrefabCage,        &blockPrefabAlienCage,   &blockPrefabCageEmpty,
            &blockPrefabFalling,     &blockPrefabSteel,       &crateAmmo,
            &ladderPrefabTopMiddle,  &ladderPrefabTopLeft,    &ladderPrefabTopRight,
            &ladderPrefabTopAlone};
}

void ThemeHolder::DisableAllBlockPrefabs() {
    engine::Engine& e = gameObject().engine();
    for (const TemplateName* name : BlockFields()) {
        // A theme may leave a name empty or name a template the engine lacks; both are skipped
        // before Template is asked for it.
        if (name->empty() || !e.HasTemplate(*name)) continue;
        if (Block* b = e.Template(*name).GetComponent<Block>()) b->SetEnabled(false);
    }
}
