/*
 * Takes stock of the current engine's game objects and their components, to show what grows
 * between two moments. Each query walks the live objects afresh; the counts go into bags by name
 * or type, and two such bags can then be compared.
 */
#include "core/logging/memory_debug_tools.hpp"

namespace DovrinGames::Logging {

// Lists each game object just before its components. The pointers do not own anything, so use them
// before objects are destroyed.
std::vector<engine::Object*> MemoryDebugTools::GetAllObjects() {
    std::vector<engine::Object*> out;
    for (engine::GameObject* go : engine::Engine::Current().AllObjects()) {
        out.push_back(go);
        for (auto& c : go->components()) out.push_back(c.get());
    }
    return out;
}

std::string MemoryDebugTools::NameOf(const engine::Object& o) {
    if (auto* go = dynamic_cast<const engine::GameObject*>(&o)) return go->name();
    if (auto* c = dynamic_cast<const engine::Component*>(&o)) return c->name();
    return {};
}

// Whatever is not a component is reported as a game object.
const engine::TypeInfo& MemoryDebugTools::TypeOf(const engine::Object& o) {
    if (auto* c = dynamic_cast<const engine::Component*>(&o)) return c->GetType();
    return engine::GameObject::StaticType();
}

Bag<std::string> MemoryDebugTools::GetCountsByName() {
    Bag<std::string> bag;
    for (auto* o : GetAllObjects()) bag.Add(NameOf(*o));
    return bag;
}

Bag<std::string> MemoryDebugTools::GetCountsByType() {
    Bag<std::string> bag;
    for (auto* o : GetAllObjects()) bag.Add(TypeOf(*o).name());
    return bag;
}

namespace {
// Keys of a come first, then those of b. A kept key present in both bags is listed twice: x:1
// against x:2 under "different" gives x, x.
template <class Keep>
std::vector<std::string> WalkBoth(const Bag<std::string>& a, const Bag<std::string>& b, Keep keep) {
    std::vector<std::string> out;
    for (const auto* bag : {&a, &b})
        for (const auto& key : bag->Keys())
            if (keep(a.GetCount(key), b.GetCount(key))) out.push_back(key);
    return out;
}
}  // namespace

// A key missing from one bag counts as 0 there, so names that appeared or vanished are included.
std::vector<std::string> MemoryDebugTools::ObjectsWithDifferentCounts(
    const Bag<std::string>& counter1, const Bag<std::string>& counter2) {
    return WalkBoth(counter1, counter2, [](int x, int y) { return x != y; });
}

// Order matters: counter1 is the earlier count. Only 1 to 2 qualifies, not 2 to 4.
std::vector<std::string> MemoryDebugTools::SingleObjectsThatDoubled(
    const Bag<std::string>& counter1, const Bag<std::string>& counter2) {
    return WalkBoth(counter1, counter2, [](int x, int y) { return x == 1 && y == 2; });
}

std::vector<engine::Object*> MemoryDebugTools::FindObjectsWithName(std::string_view name) {
    std::vector<engine::Object*> out;
    for (auto* o : GetAllObjects())
        if (NameOf(*o) == name) out.push_back(o);
    return out;
}

// Compares the short type name, whereas GetCountsByType keys its bag by name().
std::vector<engine::Object*> MemoryDebugTools::FindObjectsWithType(std::string_view typeName) {
    std::vector<engine::Object*> out;
    for (auto* o : GetAllObjects())
        if (TypeOf(*o).shortName() == typeName) out.push_back(o);
    return out;
}

}  // namespace DovrinGames::Logging
