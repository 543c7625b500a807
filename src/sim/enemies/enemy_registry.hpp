#pragma once
// The enemies the themes hold. Each enemy registers its templates in its own
// file with one line,
//
//     KAVOX_ENEMY(MookGrenadier, "Jungle Grenadier", "Jungle", &ThemeHolder::mookGrenadier,
//                 {"soldier", "idle", {0.9f, 0.75f, 0.5f, 1}}, enemy_templates::DressGrenadier);
//
// naming its unit class, the engine template, the theme whose holder names it
// and the holder's field (the one the level's enemy cells and the triggers'
// spawns read), its look, and what dresses it (brain, shots, values). The theme
// registers every template and names its own in its holder; the registrations
// are always taken in the order of their template names, whatever order the
// files were linked or started in, so every peer builds the same.

#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "map/theme_holder.hpp"
#include "terrain/theme_templates.hpp"

class TestMarvadiAnim;

namespace enemy_registry {

using Dress = void (*)(engine::Engine& e, engine::GameObject& go);

// One enemy template: a character on the "Units" layer with the unit of its
// class, dressed in its look's animated unit sheet ("dog" speaks as a dog, the
// rest as soldiers), sleeping far off screen, then dressed.
struct EnemyTemplate {
    const char* name = nullptr;                 // the engine template, "Jungle Grenadier"
    const char* theme = nullptr;                // the theme naming it, "Jungle" or "Hell"
    TemplateName ThemeHolder::*slot = nullptr;  // the theme holder's field naming it
    theme_templates::Look look;
    Dress dress = nullptr;  // none: the unit as its class makes it
    TestMarvadiAnim& (*addUnit)(engine::GameObject& go) = nullptr;
};

// Notes a registration (the registrars' work, as files start).
void Note(const EnemyTemplate& enemy);
// Every registered enemy, by template name. Two registrations of one name, or
// two of one theme for the same field, are a fault of the game's: it throws.
std::vector<EnemyTemplate> All();
// Registers every enemy's engine template.
void RegisterTemplates(engine::Engine& e);
// Names the theme's enemies in the holder, each in its field.
void NameInTheme(ThemeHolder& holder, std::string_view theme);

template <class C>
struct Registrar {
    Registrar(const char* name, const char* theme, TemplateName ThemeHolder::*slot,
              theme_templates::Look look, Dress dress = nullptr) {
        Note({name, theme, slot, look, dress,
              [](engine::GameObject& go) -> TestMarvadiAnim& { return go.AddComponent<C>(); }});
    }
};

}  // namespace enemy_registry

// Registers an enemy template of the unit class `Class`: the template's name,
// its theme, the theme holder's field, its look and its dress (optional).
#define KAVOX_ENEMY(Class, ...)                                                                \
    static const ::enemy_registry::Registrar<Class> KAVOX_DETAIL_CAT(kavox_enemy_, __LINE__) { \
        __VA_ARGS__                                                                            \
    }
