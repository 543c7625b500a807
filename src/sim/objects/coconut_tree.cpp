#include "objects/coconut_tree.hpp"

#include "map/map.hpp"
#include "net/registry.hpp"
#include "objects/level_object_registry.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(CoconutTree) {}

void CoconutTree::Start() {
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    Map::RegisterTreeFoliage(this);
    // The whole palm bends about its foot.
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == "Sprite") bone = &child->gameObject();
    engine::GameObject* nut =
        engine::Engine::Current().FindTemplate(projectile_templates::kCoconut);
    if (!nut) return;
    // Under the crown, left to right, each one a fixed step from the last: every
    // peer grows the same tree.
    for (int i = 0; i < coconutCount; ++i) {
        const engine::Vector3 at{x - 8.0f + 8.0f * static_cast<float>(i), y + 40.0f, p.z - 0.1f};
        auto& go = engine::Engine::Current().Instantiate(*nut, at, engine::Quaternion::identity());
        auto* c = go.GetComponent<Coconut>();
        if (!c) continue;
        c->SetToDisable(true);
        c->seed = 31 * Map::GetCollumn(x) + 7 * Map::GetRow(y) + i;
        go.transform().SetParent(&transform(), true);
        Registry::RegisterDeterminsiticGameObject(go);
        // On a copy that grows its palms after the host's join sync came, a
        // coconut the host had already broken was named in the sync's list of
        // destroyed objects before it was here: it goes as it grows.
        if (Registry::DestroyedBeforeItWasMade(go)) {
            engine::Destroy(go);
            continue;
        }
        coconuts.emplace_back(c);
    }
}

int CoconutTree::Hanging() const {
    int n = 0;
    for (const auto& c : coconuts)
        if (c && !c->isDead && c->transform().parent() == &transform()) ++n;
    return n;
}

void CoconutTree::Shake(float xM, float yM, float force, float distance, bool createLeaves) {
    TreeFoliage::Shake(xM, yM, force, distance, createLeaves);
    if (force < dropForce) return;
    for (const auto& c : coconuts)
        if (c && !c->isDead && c->transform().parent() == &transform())
            c->ShakeDown(40.0f * xM, 60.0f, true);
}

// The palm: a trunk of four cells with its crown, standing on the cell it is
// put in. Shots through the crown shake it.
KAVOX_LEVEL_OBJECT("Jungle Coconut Tree", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& tree = go.AddComponent<CoconutTree>();
        DamageableScenery::AddToTree(go, tree, 48.0f);
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalPosition({0.0f, -8.0f, 0.5f});
        theme_templates::AddSprite(
            art, {"coconut_tree", "coconut_tree", engine::Color::white(), 64}, true);
    });
});

// A bag of rubbish standing in the street until it is shot, kicked or thrown.
KAVOX_LEVEL_OBJECT("Jungle Trash Bag", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        thrown_objects::DressTrashBag(go);
        go.GetComponent<TrashBag>()->SetToDisable(true);
    });
});
