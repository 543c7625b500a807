/*
 * Maps template names to dressing functions in one shared table, which Register fills and Dress
 * and Find look up.
 */
#include "feedback/template_dressing.hpp"

#include <map>
#include <string>

#include "engine/engine.hpp"

namespace template_dressing {

namespace {
// Filled by static initialisers before the program runs, read only afterwards.
std::map<std::string, Dressing, std::less<>>& Dressings() {
    // Built on first call, so registrations from other files' static initialisers never meet an
    // unbuilt map.
    static std::map<std::string, Dressing, std::less<>> dressings;
    return dressings;
}
}  // namespace

void Register(std::string_view name, Dressing dressing) {
    // A second registration under the same name replaces the first.
    Dressings()[std::string(name)] = dressing;
}

bool Dress(std::string_view name, engine::GameObject& go, engine::Component* part, float value) {
    auto& dressings = Dressings();
    auto it = dressings.find(name);
    // An unknown name and one registered with null both count as undressed.
    if (it == dressings.end() || it->second == nullptr) return false;
    it->second(go, part, value);
    return true;
}

Dressing Find(std::string_view name) {
    auto& dressings = Dressings();
    auto it = dressings.find(name);
    return it == dressings.end() ? nullptr : it->second;
}

engine::Component* FirstPart(const engine::GameObject& go) {
    // Null when the object has nothing but its transform.
    for (const auto& c : go.components())
        if (c.get() != &go.transform()) return c.get();
    return nullptr;
}

}  // namespace template_dressing
