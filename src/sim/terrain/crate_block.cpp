#include "terrain/crate_block.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "map/theme_holder.hpp"
#include "objects/crate_payout.hpp"
#include "objects/parachute.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/saved_progress.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/parachute_drop.hpp"
#include "units/unit_hits.hpp"

using A = PockettedSpecialAmmoType;

void CrateBlock::SetIsParachuteActive(bool active) {
    isParachuteActive =
        parachute_drop::Switch(parachute.get(), active, parachhuteFallSpeed, maxFallSpeed);
}

float CrateBlock::GetExtraFallSpeed() {
    return parachute_drop::ExtraFallSpeed(parachute.get());
}

bool CrateBlock::Push(float xINormalized) {
    if (is2BlocksWide) return false;
    return FallingBlock::Push(xINormalized);
}

void CrateBlock::Damage(DamageObject damageObject) {
    if (auto* payout = GetComponent<CrateReactionToBeingShot>()) payout->React(damageObject);
    FallingBlock::Damage(damageObject);
}

void CrateBlock::Weaken() {
    DamageInternal(health + 1, 0, 100);
}

void CrateBlock::OnSpawned() {
    FallingBlock::OnSpawned();
    if (containsPresent) CreatePickupable();
}

void CrateBlock::ResetBlock() {
    FallingBlock::ResetBlock();
    exploded = false;
    if (Pickupable* p = pickup.get()) engine::Destroy(p->gameObject());
    pickup = nullptr;
    if (containsPresent) CreatePickupable();
}

std::vector<A> CrateBlock::ContentCandidates(bool& remoteCarDrawn) {
    const LevelRules& rules = LevelRules::Current();
    const MapState& s = Map::State();
    std::vector<A> list;
    remoteCarDrawn = false;
    const bool H = rules.hardcoreMode;
    const bool aliens = s.hasAliens;
    if (rules.inWorldMapCampaign) {
        // The slot's own unlocks, and from the world map's tenth turn on the
        // hardcore campaign gives the sky's drops and the time slow too.
        const auto& save = GameState::Current().currentWorldmapSave;
        auto unlocked = [](PickupType t) { return SavedProgress::IsPickupUnlocked(t); };
        const int T =
            save && save->currentWorldMapProgress ? save->currentWorldMapProgress->turnCount : 0;
        if (H || unlocked(PickupType::Ammo)) list.push_back(A::Standard);
        if (H || unlocked(PickupType::Airstrike)) list.push_back(A::Airstrike);
        if (H || unlocked(PickupType::RemotecontrolCar)) list.push_back(A::RemoteControlCar);
        if (aliens && ((T > 9 && H) || unlocked(PickupType::AlienPheromones)))
            list.push_back(A::AlienPheromones);
        if ((T > 8 && H) || unlocked(PickupType::MechDrop)) list.push_back(A::MechDrop);
        if (unlocked(PickupType::Steroids)) list.push_back(A::Steroids);
        if ((T > 8 && H) || unlocked(PickupType::TimeSlow)) list.push_back(A::Timeslow);
    } else {
        const MapData* data = Map::GetMapData();
        const float carChance = data ? data->ammoCrateRemoteCarProbability : 0.0f;
        if (EffectsRandom().value() < carChance) {
            remoteCarDrawn = true;
            return {A::RemoteControlCar};
        }
        // What some save slot has unlocked (cheats are not in the game).
        auto unlocked = [](PickupType t) { return SavedProgress::IsPickupUnlockedInAnySave(t); };
        list.push_back(A::Standard);
        if (H || unlocked(PickupType::Airstrike)) list.push_back(A::Airstrike);
        if (H || unlocked(PickupType::RemotecontrolCar)) list.push_back(A::RemoteControlCar);
        if (aliens && GameModeController::GetGameMode() != GameMode::DeathMatch &&
            unlocked(PickupType::AlienPheromones))
            list.push_back(A::AlienPheromones);
        if (unlocked(PickupType::MechDrop)) list.push_back(A::MechDrop);
        if (unlocked(PickupType::Steroids)) list.push_back(A::Steroids);
        if (unlocked(PickupType::TimeSlow)) list.push_back(A::Timeslow);
    }
    const bool fromSky = std::find(list.begin(), list.end(), A::MechDrop) != list.end() ||
                         std::find(list.begin(), list.end(), A::Airstrike) != list.end();
    if (fromSky && !Map::IsMapOpenAboveCrate(collumn, row))
        std::erase_if(list, [](A a) { return a == A::MechDrop || a == A::Airstrike; });
    // Pheromones are twice as likely as each other entry.
    if (std::find(list.begin(), list.end(), A::AlienPheromones) != list.end())
        list.push_back(A::AlienPheromones);
    return list;
}

void CrateBlock::CreatePickupable() {
    if (ammoType != A::Standard) {
        // a fixed content: created below
    } else if (!RegisterPickUpOnStartBecauseItTurnsOutBlocksAreDoodadsNow &&
               !LevelRules::Current().useProcGenRules) {
        bool car = false;
        std::vector<A> list = ContentCandidates(car);
        if (car)
            ammoType = A::RemoteControlCar;
        else if (!list.empty())
            ammoType = list[static_cast<std::size_t>(
                EffectsRandom().Range(0, static_cast<int>(list.size())))];
    }
    Pickupable* p = nullptr;
    engine::Color tint = engine::Color::white();
    switch (ammoType) {
        case A::Standard:
            p = PickupCreators::CreateAmmoBox(x, y);
            break;
        case A::Airstrike:
            p = PickupCreators::CreateAirstrikeAmmoBox(x, y);
            tint = ammoTintAirstrike;
            break;
        case A::Timeslow:
            p = PickupCreators::CreateTimeSlowAmmoBox(x, y);
            tint = ammoTintDaskove;
            break;
        case A::RemoteControlCar:
            p = PickupCreators::CreateRCCarAmmoBox(x, y);
            tint = ammoTintRCCar;
            break;
        case A::MechDrop:
            p = PickupCreators::CreateMechDropAmmoBox(x, y);
            tint = ammoTintMechDrop;
            break;
        case A::AlienPheromones:
            p = PickupCreators::CreateAlienPheromonesAmmoBox(x, y);
            tint = ammoTintPheromones;
            break;
        case A::Steroids:
            p = PickupCreators::CreateSteroidsAmmoBox(x, y);
            tint = ammoTintSteroids;
            break;
        case A::Piggy:
            tint = ammoTintPiggy;
            break;
        case A::Perk:
            p = LevelRules::Current().useProcGenRules
                    ? PickupCreators::CreatePerkPickupable(x, y)
                    : PickupCreators::CreateGoldenPrizePickupable(x + 8, y, PickupType::None,
                                                                  EffectsRandom());
            if (LevelRules::Current().useProcGenRules) tint = ammoTintPerk;
            break;
        case A::Dollars:
            tint = ammoTintDollars;
            break;
        case A::Revive:
            p = PickupCreators::CreateRevivePickupable(x, y);
            tint = ammoTintRevive;
            break;
        case A::Damage:
            p = PickupCreators::CreateDamagePickupable(x, y);
            tint = ammoTintDamage;
            break;
        case A::None:
            break;
    }
    if (p) {
        pickup = p;
        p->gameObject().SetActive(false);
        p->transform().SetParent(&transform(), true);
    }
    if (!(tint == engine::Color::white()))
        if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) s->SetColor(tint);
}

void CrateBlock::MakeEffects() {
    if (exploded) return;
    ShowSplinters(shrapnelBitPrefab3);
    exploded = true;
    if (!containsPresent || Map::State().isEditing) return;
    switch (ammoType) {
        case A::Piggy: {
            // The theme's first animal walks out, standing still; the host
            // makes it for every peer.
            const Map* map = Map::Instance();
            const ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
            engine::Engine& e = engine::Engine::Current();
            if (theme != nullptr && !theme->animals.empty() &&
                e.HasTemplate(theme->animals.front()))
                MapController::SpawnTestMarvadi_Networked(e.Template(theme->animals.front()), x, y,
                                                          0.0f, 0.0f, false, false, false, false);
            break;
        }
        case A::Dollars: {
            // A crate that paid out as it was shot spills what is left.
            if (auto* payout = GetComponent<CrateReactionToBeingShot>()) {
                payout->Death();
                break;
            }
            // Every peer breaks its crate; the crate's owner throws the money,
            // which reaches every peer as its own.
            const int coins = EffectsRandom().Range(0, 3), cash = EffectsRandom().Range(4, 6);
            if (IsMine()) {
                PickupCreators::CreateCoinsSpray(x, y, coins);
                PickupCreators::CreateCashSpray(x, y + 2, cash);
            }
            break;
        }
        default:
            // Thrown up out of the crate: online from where and when the host's
            // copy broke.
            if (Pickupable* p = pickup.get()) {
                pickup = nullptr;
                p->CrateBroke(Nid(), x, y);
            }
            break;
    }
    BlockEffect ring{BlockEffect::Kind::PuffRing};
    ring.x = x;
    ring.y = y;
    BlockEffects::Show(ring);
}

void CrateBlock::EffectsCollapse(float, float) {
    if (isParachuteActive) SetIsParachuteActive(false);
    MakeEffects();
    PlayDeathSound();
}

void CrateBlock::EffectsDestroyed(float, float, float) {
    if (isParachuteActive) SetIsParachuteActive(false);
    MakeEffects();
    PlayDeathSound();
}

void CrateBlock::Land() {
    if (collapseOnLand && !isParachuteActive && yI < parachhuteFallSpeed * 0.66f) {
        CollapseNow(0.0f);
        return;
    }
    FallingBlock::Land();
    SetIsParachuteActive(false);
}

void CrateBlock::Bounce() {
    FallingBlock::Bounce();
    if (!collapseOnBounce || isParachuteActive) {
        SetIsParachuteActive(false);
    } else {
        CollapseNow(yI);
    }
}

void CrateBlock::HitUnits() {
    HitUnitsAndBreakOpen();
}

void CrateBlock::PlayHitSound() {
    if (isParachuteActive) FallingBlock::PlayHitSound();
}

void CrateBlock::PlayEffortSound() {
    if (!isParachuteActive) FallingBlock::PlayEffortSound();
}

KAVOX_REGISTER(CrateBlock) {}
