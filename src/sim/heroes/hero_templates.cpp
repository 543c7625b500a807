#include "heroes/hero_templates.hpp"

#include "core/assets/generated_sounds.hpp"
#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"
#include "heroes/drones/drone.hpp"
#include "heroes/remote_car.hpp"
#include "heroes/roster/andrevo.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "heroes/roster/cindrow.hpp"
#include "heroes/roster/daskove.hpp"
#include "heroes/roster/hesparo.hpp"
#include "heroes/roster/hurlane.hpp"
#include "heroes/roster/kaltran.hpp"
#include "heroes/roster/kestova.hpp"
#include "heroes/roster/kordath.hpp"
#include "heroes/roster/pistol_whip_heroes.hpp"
#include "heroes/roster/quarrow.hpp"
#include "heroes/roster/quennix.hpp"
#include "heroes/roster/revive_blast.hpp"
#include "heroes/roster/rukhan.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "heroes/roster/shenvar.hpp"
#include "heroes/roster/sivane.hpp"
#include "heroes/roster/tavrello.hpp"
#include "heroes/roster/ulgarth.hpp"
#include "heroes/roster/zephrin.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/bullets/bullet_daskove.hpp"
#include "projectiles/bullets/bullet_templates.hpp"
#include "projectiles/bullets/rifle_bullets.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "projectiles/plasma_bullet.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/shrapnel.hpp"
#include "projectiles/thrown_knife.hpp"

namespace hero_templates {

namespace {

struct HeroValues {
    HeroType type;
    const char* name;
    const char* projectile;
    float fireRate;
    int specialAmmo;
};

constexpr HeroValues kHeroes[] = {
    {HeroType::Vintrell, "Vintrell", projectile_templates::kHeroBulletFast, 0.2f, 3},
    {HeroType::Wystrel, "Wystrel", projectile_templates::kHeroBullet, 0.15f, 3},
    {HeroType::Velkis, "Velkis", projectile_templates::kHeroBullet, 0.1f, 2},
    {HeroType::Gethwick, "Gethwick", projectile_templates::kHeroBullet, 0.12f, 2},
    {HeroType::Hesparo, "Hesparo", projectile_templates::kHeroBullet, 0.2f, 3},
    {HeroType::Hurlane, "Hurlane", projectile_templates::kHeroBullet, 0.37f, 3},
    // The machine gunners: Kordath, and his jetpack family.
    {HeroType::Kordath, "Kordath", projectile_templates::kBulletKordath, 0.08f, 3},
    {HeroType::Zephrin, "Zephrin", projectile_templates::kBulletKordath, 0.08f, 3},
    {HeroType::Cindrow, "Cindrow", projectile_templates::kBulletKordath, 0.08f, 3},
    // The time heroes: the serum's burst rifle and the six-shot pistol.
    {HeroType::Andrevo, "Andrevo", bullet_templates::kAndrevo, 0.05f, 2},
    {HeroType::Daskove, "Daskove", projectile_templates::kBulletDaskove, 0.06f, 2},
    // The pistol heroes: the two pistols, the gunmen pair (its special calls
    // the third gunman) and the poisoned heart (three hearts once poisoned).
    {HeroType::Parrox, "Parrox", bullet_templates::kParrox, 0.11f, 3},
    {HeroType::Sarrowins, "Sarrowin", projectile_templates::kHeroBullet, 0.14f, 2},
    {HeroType::Tavrello, "Tavrello", projectile_templates::kHeroBullet, 0.3f, 3},
    // The great sword, whose swing launches the plasma bullet.
    {HeroType::Ulgarth, "Ulgarth", plasma_bullet::kTemplate, 0.2f, 3},
    // The swordsman: his fire is the sword, the template's shot never flies.
    {HeroType::Rukhan, "Rukhan", projectile_templates::kHeroBullet, 0.2f, 3},
    // The fist heroes: Kaltran punches at the fire rate; Kestova swings on each
    // press and starts at power level 0.
    {HeroType::Kaltran, "Kaltran", projectile_templates::kHeroBullet, 0.18f, 3},
    {HeroType::Kestova, "Kestova", projectile_templates::kHeroBullet, 0.3f, 0},
    // The sword heroes: the chained strikes and the exploding heart. Their
    // swords fire no shot (the template's bullet is never fired).
    {HeroType::Shenvar, "Shenvar", projectile_templates::kHeroBullet, 0.1f, 2},
    {HeroType::Sivane, "Sivane", projectile_templates::kHeroBullet, 0.1f, 3},
    // The short sword: a swing a fifth of a second, three dashes; the bullet is
    // the attack-range perk's sword wave.
    {HeroType::Quennix, "Quennix", projectile_templates::kHeroBullet, 0.25f, 3},
};

// The third gunman of the pair: a template of its own, on no roster.
constexpr HeroValues kQuarrow{HeroType::Sarrowins, "Quarrow", projectile_templates::kHeroBullet,
                              0.14f, 0};

const HeroValues* Find(HeroType hero) {
    for (const auto& h : kHeroes)
        if (h.type == hero) return &h;
    return nullptr;
}

template <class H>
void HeroTemplate(engine::Engine& e, const HeroValues& v,
                  const std::function<void(engine::GameObject&)>& dress) {
    e.RegisterTemplate(TemplateName(v.type), [&e, v, dress](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        auto& hero = go.AddComponent<H>();
        hero.heroType = v.type;
        hero.projectile = e.Template(v.projectile).GetComponent<Projectile>();
        hero.fireRate = v.fireRate;
        hero.originalSpecialAmmo = v.specialAmmo;
        if constexpr (!std::is_same_v<H, Velkis>)
            hero.specialGrenade = &e.Template(projectile_templates::kGrenade);
        if constexpr (std::is_same_v<H, Velkis>)
            hero.barageProjectile =
                e.Template(projectile_templates::kBarageBullet).GetComponent<Projectile>();
        if constexpr (std::is_same_v<H, Wystrel> || std::is_same_v<H, Hesparo>)
            hero.bulletShell =
                e.Template(projectile_templates::kBulletShell).GetComponent<Shrapnel>();
        if constexpr (std::is_same_v<H, Hesparo>) {
            hero.meleeType = MeleeType::Custom;
            hero.specialGrenade = &e.Template(projectile_templates::kMolotov);
        }
        if constexpr (std::is_same_v<H, Hurlane>) {
            hero.meleeType = MeleeType::Custom;
            hero.primaryGrenade = &e.Template(projectile_templates::kGrenadePrimaryFire);
            hero.specialGrenade = &e.Template(projectile_templates::kClusterGrenade);
        }
        if constexpr (std::is_base_of_v<Kordath, H>)
            hero.bulletShell =
                e.Template(projectile_templates::kBulletShell).GetComponent<Shrapnel>();
        if constexpr (std::is_same_v<H, Cindrow>)
            hero.liftOffBlastFlameWall = &e.Template(drone_templates::kLiftOffFlameWall);
        if constexpr (std::is_same_v<H, Andrevo>) {
            hero.bulletShell =
                e.Template(projectile_templates::kBulletShell).GetComponent<Shrapnel>();
            hero.reviveBlastPrefab = &e.Template(ReviveBlast::kTemplate);
            if (auto c = generated_sounds::Clip("hero_andrevo_revive")) hero.reviveClips = {c};
        }
        if constexpr (std::is_base_of_v<PistolWhipVek, H>) hero.meleeType = MeleeType::PistolWhip;
        if constexpr (std::is_same_v<H, Kestova>) hero.meleeType = MeleeType::Punch;
        // Quennix alone throws the knife; the heroes of his family keep their own melee.
        if constexpr (std::is_same_v<H, Quennix>) {
            hero.meleeType = MeleeType::ThrowingKnife;
            hero.throwingKnife =
                e.Template(projectile_templates::kThrowingKnife).GetComponent<Projectile>();
        }
        // Sivane's melee throws the same knife.
        if constexpr (std::is_same_v<H, Sivane>)
            hero.throwingKnife =
                e.Template(projectile_templates::kThrowingKnife).GetComponent<Projectile>();
        if (dress) dress(go);
        // The melee's clips, where the hero's own voice brought none.
    });
}

}  // namespace

const char* const kQuarrowTemplate = "Hero Quarrow";

std::string TemplateName(HeroType hero) {
    const HeroValues* v = Find(hero);
    return v ? std::string("Hero ") + v->name : std::string();
}

std::vector<HeroType> Roster() {
    std::vector<HeroType> out;
    for (const auto& h : kHeroes) out.push_back(h.type);
    return out;
}

void Register(engine::Engine& e, std::function<void(engine::GameObject&)> dress) {
    projectile_templates::Register(e);
    if (!e.HasTemplate(TemplateName(HeroType::Vintrell))) {
        HeroTemplate<Vintrell>(e, kHeroes[0], dress);
        HeroTemplate<Wystrel>(e, kHeroes[1], dress);
        HeroTemplate<Velkis>(e, kHeroes[2], dress);
        HeroTemplate<Gethwick>(e, kHeroes[3], dress);
        HeroTemplate<Hesparo>(e, kHeroes[4], dress);
        HeroTemplate<Hurlane>(e, kHeroes[5], dress);
        HeroTemplate<Kordath>(e, kHeroes[6], dress);
        HeroTemplate<Zephrin>(e, kHeroes[7], dress);
        HeroTemplate<Cindrow>(e, kHeroes[8], dress);
    }
    // The serum's revive wave comes before the hero who releases it.
    revive_blast::Register(e);
    if (!e.HasTemplate(TemplateName(HeroType::Andrevo))) {
        HeroTemplate<Andrevo>(e, *Find(HeroType::Andrevo), dress);
        HeroTemplate<Daskove>(e, *Find(HeroType::Daskove), dress);
        HeroTemplate<Parrox>(e, *Find(HeroType::Parrox), dress);
        HeroTemplate<Sarrowin>(e, *Find(HeroType::Sarrowins), dress);
        HeroTemplate<Tavrello>(e, *Find(HeroType::Tavrello), dress);
        e.RegisterTemplate(kQuarrowTemplate, [&e, dress](engine::GameObject& go) {
            go.SetLayer(engine::LayerMask::NameToLayer("Units"));
            auto& q = go.AddComponent<Quarrow>();
            q.heroType = kQuarrow.type;
            q.projectile = e.Template(kQuarrow.projectile).GetComponent<Projectile>();
            q.fireRate = q.defaultFireRate = kQuarrow.fireRate;
            q.originalSpecialAmmo = kQuarrow.specialAmmo;
            q.meleeType = MeleeType::PistolWhip;
            if (dress) dress(go);
        });
    }
    if (!e.HasTemplate(TemplateName(HeroType::Ulgarth)))
        HeroTemplate<Ulgarth>(e, *Find(HeroType::Ulgarth), dress);
    // The swordsman, off the rescue schedule.
    if (!e.HasTemplate(TemplateName(HeroType::Rukhan)))
        HeroTemplate<Rukhan>(e, *Find(HeroType::Rukhan), dress);
    if (!e.HasTemplate(TemplateName(HeroType::Shenvar))) {
        HeroTemplate<Shenvar>(e, *Find(HeroType::Shenvar), dress);
        HeroTemplate<Sivane>(e, *Find(HeroType::Sivane), dress);
    }
    // The sword heroes.
    if (!e.HasTemplate(TemplateName(HeroType::Quennix)))
        HeroTemplate<Quennix>(e, *Find(HeroType::Quennix), dress);
    InstantiationController::AddSpawnable({kQuarrowTemplate, kQuarrowTemplate});
    // The players' heroes are made over the network.
    for (const auto& h : kHeroes)
        InstantiationController::AddSpawnable({TemplateName(h.type), TemplateName(h.type)});
    // The heroes' drones and the jetpack's take-off flames.
    drone_templates::Register(e);
    // The remote-control car a hero releases from its pocket.
    remote_car::Register(e);
    // The fist heroes, and the return zone Kaltran's special places.
    Kaltran::RegisterTemplates(e);
    if (!e.HasTemplate(TemplateName(HeroType::Kaltran))) {
        HeroTemplate<Kaltran>(e, *Find(HeroType::Kaltran), dress);
        HeroTemplate<Kestova>(e, *Find(HeroType::Kestova), dress);
    }
}

}  // namespace hero_templates
