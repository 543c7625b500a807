/*
 * Collects the enemies that registrars note at start-up and turns them into engine templates and
 * theme names. Note only appends; All sorts and checks a copy, and both RegisterTemplates and
 * NameInTheme go through it, so a clash throws before either changes anything.
 */
#include "enemies/enemy_registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_looks.hpp"

namespace enemy_registry {

namespace {
std::vector<EnemyTemplate>& Noted() {
    // Built on first use, because registrars in other files may call Note before this file's own
    // statics exist.
    static std::vector<EnemyTemplate> noted;
    return noted;
}
}  // namespace

void Note(const EnemyTemplate& enemy) {
    Noted().push_back(enemy);
}

std::vector<EnemyTemplate> All() {
    std::vector<EnemyTemplate> all = Noted();
    std::sort(all.begin(), all.end(), [](const EnemyTemplate& a, const EnemyTemplate& b) {
        return std::string_view(a.name) < std::string_view(b.name);
    });
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (std::string_view(all[i].name) == all[j].name)
                throw std::logic_error(std::string("two enemies are named ") + all[i].name);
            // Enemies without a slot may share a theme freely; a shared field would let one name
            // overwrite another.
            if (all[i].slot != nullptr && all[i].slot == all[j].slot &&
                std::string_view(all[i].theme) == all[j].theme)
                throw std::logic_error(std::string(all[i].name) + " and " + all[j].name +
                                       " fill one field of the theme " + all[i].theme);
        }
    return all;
}

void RegisterTemplates(engine::Engine& e) {
    for (const EnemyTemplate& enemy : All()) {
        // The enemy is copied into the lambda, as the list from All() ends with the loop.
        e.RegisterTemplate(enemy.name, [enemy, engine = &e](engine::GameObject& go) {
            go.SetLayer(engine::LayerMask::NameToLayer("Units"));
            TestMarvadiAnim& unit = enemy.addUnit(go);
            const std::string sheet = enemy.look.sheet;
            const bool dog = sheet.rfind("dog", 0) == 0;  // "dog", "dog_hell"
            unit_looks::Dress(go, unit, sheet, enemy.look.tint,
                              dog ? unit_looks::Voice::Dog : unit_looks::Voice::Soldier);
            go.AddComponent<DisableWhenOffCamera>();
            // Last, so its values win over those the look set.
            if (enemy.dress) enemy.dress(*engine, go);
        });
    }
}

void NameInTheme(ThemeHolder& holder, std::string_view theme) {
    for (const EnemyTemplate& enemy : All())
        if (theme == enemy.theme && enemy.slot != nullptr) holder.*enemy.slot = enemy.name;
}

}  // namespace enemy_registry
