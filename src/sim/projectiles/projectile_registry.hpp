#pragma once
// The shots, grenades and rockets the level's units fire. Each kind registers
// its templates beside its class with one line: a plain shot names its class,
// its template and its values,
//
//     KAVOX_SHOT(BulletMook, projectile_templates::kMookBullet, {1, 0.8f, 6.0f, {1, 0.5f, 0.4f,
//     1}});
//
// and a kind built otherwise names its template, whether it is made over the
// network, and what registers it,
//
//     KAVOX_PROJECTILE(projectile_templates::kGrenade, projectile_registry::Spawn::Networked,
//                      RegisterGrenade);
//
// The heroes and enemies fire them by name (projectile_templates.hpp). The
// registrations are always taken in the order of their template names, whatever
// order the files were linked or started in, so every peer builds the same and
// puts the same shots in the same places of the spawnable list.

#include <vector>

#include "engine/engine.hpp"
#include "terrain/theme_templates.hpp"

namespace projectile_registry {

// Whether one peer's shot is made on every peer (it is in the spawnable list),
// or each peer makes its own (a shell a gun throws out, seen only).
enum class Spawn { Networked, Local };

// What sets one plain shot apart: its damage, life, size and tint.
struct ShotValues {
    int damage = 0;
    float life = 0.0f;
    float size = 0.0f;
    engine::Color tint;
};

using Register = void (*)(engine::Engine& e, const char* name);
using DressShot = void (*)(engine::GameObject& go, const ShotValues& values);

// One projectile kind's template: a plain shot (its class's dress and its
// values) or one registered by its own function.
struct ProjectileTemplate {
    const char* name = nullptr;  // the engine template, "Bullet Mook"
    Spawn spawn = Spawn::Networked;
    Register registerTemplate = nullptr;  // none: a plain shot
    ShotValues shot;
    DressShot dressShot = nullptr;
};

// Notes a registration (the registrars' work, as files start).
void Note(const ProjectileTemplate& projectile);
// The registrations by template name. Two of one name are a fault of the
// game's: it throws.
std::vector<ProjectileTemplate> Sorted(std::vector<ProjectileTemplate> projectiles);
// Every registered projectile kind, by template name.
std::vector<ProjectileTemplate> All();
// Puts the networked kinds in the spawnable list, in the order of their names.
void AddSpawnables();
// Registers every kind's engine template.
void RegisterTemplates(engine::Engine& e);

// A plain shot of class P: its values, and its picture, a small bullet in its tint.
template <class P>
void Dress(engine::GameObject& go, const ShotValues& v) {
    auto& shot = go.AddComponent<P>();
    shot.damage = v.damage;
    shot.life = v.life;
    shot.projectileSize = v.size;
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    theme_templates::AddSprite(art, {"effects", "bullet", v.tint});
}

struct Registrar {
    Registrar(const char* name, Spawn spawn, Register registerTemplate) {
        Note({name, spawn, registerTemplate, {}, nullptr});
    }
};

template <class P>
struct ShotRegistrar {
    ShotRegistrar(const char* name, ShotValues values) {
        Note({name, Spawn::Networked, nullptr, values, &Dress<P>});
    }
};

}  // namespace projectile_registry

// Registers a plain shot of the projectile class `Class`: its template's name
// and its values (damage, life, size, tint). It is made over the network.
#define KAVOX_SHOT(Class, ...)                                                             \
    static const ::projectile_registry::ShotRegistrar<Class> KAVOX_DETAIL_CAT(kavox_shot_, \
                                                                              __LINE__) {  \
        __VA_ARGS__                                                                        \
    }

// Registers a projectile kind built by its own function: its template's name,
// whether it is made over the network, and what registers it.
#define KAVOX_PROJECTILE(...)                                                                     \
    static const ::projectile_registry::Registrar KAVOX_DETAIL_CAT(kavox_projectile_, __LINE__) { \
        __VA_ARGS__                                                                               \
    }
