/*
 * Builds a pole downwards from its top, one piece per map row until the ground, by copying two
 * child patterns which the template below supplies.
 */
#include "objects/pole.hpp"

#include "map/map.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(GeneratePole) {}

void GeneratePole::Start() {
    const engine::Vector3 at = transform().position();
    const int c = Map::GetCollumn(at.x), r = Map::GetRow(at.y);
    auto copy = [&](engine::GameObject* piece, int i) {
        if (piece == nullptr) return;
        engine::GameObject& go = gameObject().engine().Instantiate(*piece, &transform());
        go.transform().SetLocalPosition({0.0f, -16.0f * static_cast<float>(i), 0.0f});
        go.SetActive(true);
        pieces.emplace_back(&go);
    };
    // The bound keeps row r - i - 1 from going below 0; if no block turns up, the pole ends
    // without a foot.
    for (int i = 1; i < r; ++i) {
        // Can stop only i = 1: later rows were already checked by the look-ahead.
        if (Map::GetBlock(c, r - i) != nullptr) break;
        // Top in row 5, ground in row 2: i = 1 places a middle, i = 2 the foot, 32 below the top.
        if (Map::GetBlock(c, r - i - 1) != nullptr) {
            copy(poleBase.get(), i);
            break;
        }
        copy(poleMid.get(), i);
    }
    if (poleMid.get()) poleMid.get()->SetActive(false);
    if (poleBase.get()) poleBase.get()->SetActive(false);
}

// A bamboo pole with a lantern hung from its top, stood in the jungle's
// clearings: its middle and its foot are drawn down to the ground.
KAVOX_LEVEL_OBJECT("Jungle Pole", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& pole = go.AddComponent<GeneratePole>();
        theme_templates::AddSprite(go, {"jungle_pole", "top"});
        auto& mid = go.CreateChild("Pole Mid");
        theme_templates::AddSprite(mid, {"jungle_pole", "mid"});
        auto& base = go.CreateChild("Pole Base");
        theme_templates::AddSprite(base, {"jungle_pole", "base"});
        // Start skips a null pattern, leaving its rows empty.
        pole.poleMid = &mid;
        pole.poleBase = &base;
    });
});
