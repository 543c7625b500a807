#include "hud/game_hud.hpp"

#include <memory>
#include <string>

#include "core/random/effects_random.hpp"
#include "effects/content/hero_look_tag.hpp"
#include "effects/effects_controller.hpp"
#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "heroes/hero_looks.hpp"
#include "hud/character_ui.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/connection_info.hpp"
#include "hud/game_hero_faces.hpp"
#include "hud/game_hud_feedback.hpp"
#include "hud/hud_head_gear.hpp"
#include "hud/hud_text.hpp"
#include "hud/info_bar.hpp"
#include "hud/level_banners.hpp"
#include "hud/online_notices.hpp"
#include "hud/persistent_overlays.hpp"
#include "hud/player_dollars_text.hpp"
#include "hud/player_hud.hpp"
#include "hud/vektalitometer.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(GameHud) {}

namespace {
engine::EngineLocal<engine::Ref<GameHud>> g_hud;

// Players' colours: 0 blue, 1 red, 2 gold, 3 green (the heroes' palettes).
constexpr const char* kPalettes[] = {"blue", "red", "gold", "green"};
constexpr engine::Color kColours[] = {{0.25f, 0.5f, 1.0f, 1},
                                      {0.95f, 0.25f, 0.2f, 1},
                                      {1.0f, 0.8f, 0.2f, 1},
                                      {0.3f, 0.85f, 0.35f, 1}};

std::shared_ptr<engine::Font> HudFont(int size, bool italic = false) {
    try {
        return std::make_shared<engine::Font>(engine::Font::DefaultPath(true, italic), size);
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The HUD draws no text: ") + e.what());
        return nullptr;
    }
}

engine::ui::Text* Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size,
                        std::shared_ptr<engine::Font> f) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set(anchor, {0.5f, 0.5f}, pos, size);
    if (!f) return nullptr;
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFont(std::move(f));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetShadow(true);
    text.SetRaycastTarget(false);
    return &text;
}

std::string LevelName() {
    MapData* record = Map::GetMapData();
    if (record && record->levelDescription && !record->levelDescription->empty())
        return *record->levelDescription;
    return WorldTexts::Format("LOC_HUD_LEVEL", "LEVEL {0}",
                              std::to_string(Map::State().levelNum + 1));
}
}  // namespace

namespace {
// The Vektality meter and its level icons, in the generated marks when there
// are any.
void AddVektalityMeter(engine::Engine& e, engine::GameObject& canvas) {
    engine::Texture* sheet = nullptr;
    engine::Vector2 fist{0, 0}, icon{0, 0}, size{16, 16};
    if (auto* renderer = e.FindService<engine::Renderer>()) {
        try {
            const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
            const engine::SheetInfo& marks = index.Sheet("vektality");
            const engine::SheetCell* f = marks.FindCell("vektality_fist");
            const engine::SheetCell* i = marks.FindCell("vektality_icon");
            if (f && i) {
                sheet = &renderer->LoadTexture(index.SheetPath(marks));
                fist = f->lowerLeftPixel;
                icon = i->lowerLeftPixel;
                size = marks.cellSize();
            }
        } catch (const std::exception& ex) {
            engine::Console::LogWarning(std::string("The Vektality meter is drawn plain: ") +
                                        ex.what());
            sheet = nullptr;
        }
    }
    Vektalitometer::AddTo(canvas, sheet, fist, size);
    if (!sheet) return;
    if (engine::Transform* row = canvas.transform().Find("Level icons"))
        for (auto* i : row->gameObject().GetComponentsInChildren<MookAlertIcon>(true))
            if (i->sprite) {
                i->sprite->SetSprite(sheet, icon, size);
                i->sprite->SetColor(engine::Color::white());
            }
}
}  // namespace

GameHud* GameHud::Instance() {
    return g_hud.get().get();
}

PlayerHUD* GameHud::HudOf(int p) {
    GameHud* h = Instance();
    return h && p >= 0 && p < 4 ? h->huds_[static_cast<std::size_t>(p)].get() : nullptr;
}

void GameHud::DisablePlayerHuds() {
    if (GameHud* h = Instance()) h->playerHudsEnabled_ = false;
}
void GameHud::EnablePlayerHuds() {
    if (GameHud* h = Instance()) h->playerHudsEnabled_ = true;
}
bool GameHud::PlayerHudsEnabled() {
    GameHud* h = Instance();
    return h == nullptr || h->playerHudsEnabled_;
}

GameHud& GameHud::AddToLevel(engine::Engine& e) {
    auto& go = e.CreateObject("HUD");
    auto& canvas = go.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(100);
    auto& hud = go.AddComponent<GameHud>();
    auto font = HudFont(28);
    // The title banner, below the bottom edge until it slides up.
    auto& titleRt = engine::ui::CreateElement(go, "Level title");
    titleRt.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {900, 68});
    auto& title = titleRt.gameObject().AddComponent<LevelTitle>();
    if (auto* t = Label(titleRt.gameObject(), "Title text", {0.5f, 0.5f}, {0, 0}, {900, 60}, font))
        title.text = t;
    auto& topRt = engine::ui::CreateElement(go, "Top text");
    topRt.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -70}, {900, 40});
    auto& top = topRt.gameObject().AddComponent<TopTextDisplay>();
    if (auto* t =
            Label(topRt.gameObject(), "Top text label", {0.5f, 0.5f}, {0, 0}, {900, 40}, font))
        top.topTextMesh = t;
    auto& timerRt = engine::ui::CreateElement(go, "Level timer");
    timerRt.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -24}, {200, 30});
    auto& timer = timerRt.gameObject().AddComponent<LevelTimer>();
    if (auto* t =
            Label(timerRt.gameObject(), "Timer text", {0.5f, 0.5f}, {0, 0}, {200, 30}, HudFont(20)))
        timer.textMesh = t;
    InfoBar::AddTo(go, font, HudFont(28, true));
    // The shared purse, top right, while it changes.
    auto& purseRt = engine::ui::CreateElement(go, "Dollars");
    purseRt.Set({1.0f, 1.0f}, {1.0f, 1.0f}, {-24, -16}, {160, 36});
    purseRt.gameObject().AddComponent<PlayerDollarsText>().text =
        Label(purseRt.gameObject(), "Dollars text", {0.5f, 0.5f}, {0, 0}, {160, 36}, font);
    // Online only: who pilots, and a notice until every player has joined.
    auto& pilotRt = engine::ui::CreateElement(go, "Pilot");
    pilotRt.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -100}, {600, 30});
    pilotRt.gameObject().AddComponent<PilotUI>().text =
        Label(pilotRt.gameObject(), "Pilot text", {0.5f, 0.5f}, {0, 0}, {600, 30}, HudFont(18));
    auto& waitRt = engine::ui::CreateElement(go, "Waiting for others");
    waitRt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 40});
    waitRt.gameObject().AddComponent<WaitingForOthersHUD>();
    if (auto* t =
            Label(waitRt.gameObject(), "Waiting text", {0.5f, 0.5f}, {0, 0}, {900, 40}, font)) {
        t->SetText(WorldTexts::Text("LOC_HUD_WAITING_FOR_PLAYERS", "WAITING FOR OTHER PLAYERS"));
        t->gameObject().SetActive(false);
    }
    // Online chat: the bar with its log, and the bubbles over the heroes.
    ChatTextBox::AddTo(go, HudFont(18));
    CharacterUI::AddToLevel(e);
    HudText::AddToLevel(e);
    // Tab: who plays, their pings and states.
    ConnectionInfoForPlayers::AddTo(go);
    AddVektalityMeter(e, go);
    // Online: the names of the players in the room.
    Interface::OnlinePlayerList::AddTo(go, HudFont(16));
    return hud;
}

void GameHud::Awake() {
    g_hud.get() = this;
    // From now on the simulation's HUD feedback reaches this engine's HUD.
    HudFeedback::Install(&GameHudFeedback::Shared());
    HeroFacesFeedback::Install(&GameHeroFaces::Shared());
}

void GameHud::OnDestroy() {
    if (g_hud.get().get() != this) return;
    g_hud.get() = nullptr;
    HudFeedback::Uninstall(&GameHudFeedback::Shared());
    HeroFacesFeedback::Uninstall(&GameHeroFaces::Shared());
}

void GameHud::Start() {
    LevelTitle::ShowText(LevelName(), 0.5f, false);
}

void GameHud::MakeHud(int p) {
    auto& rt = engine::ui::CreateElement(gameObject(), "Player HUD " + std::to_string(p + 1));
    auto& hud = rt.gameObject().AddComponent<PlayerHUD>();
    engine::Texture* sheet = nullptr;
    engine::Vector2 cell{0, 0}, size{16, 16};
    PlayerHUD::IconSheet icons;
    if (auto* renderer = gameObject().engine().FindService<engine::Renderer>()) {
        try {
            const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
            // The player's face in its moods.
            const engine::SheetInfo& faces = index.Sheet("avatars");
            sheet = &renderer->LoadTexture(index.SheetPath(faces));
            const std::string name = std::string("avatar_") + kPalettes[p];
            if (const engine::SheetCell* c = faces.FindCell(name)) cell = c->lowerLeftPixel;
            size = faces.cellSize();
            const engine::SheetInfo& small = index.Sheet("hud_icons");
            const engine::SheetCell* flex = small.FindCell("flex");
            const engine::SheetCell* perk = small.FindCell("perk");
            if (flex && perk)
                icons = {&renderer->LoadTexture(index.SheetPath(small)), flex->lowerLeftPixel,
                         perk->lowerLeftPixel, static_cast<float>(small.cellWidth)};
        } catch (const std::exception& e) {
            engine::Console::LogWarning(std::string("The HUD shows no avatar: ") + e.what());
            sheet = nullptr;
        }
    }
    hud.Build(HudFont(18), sheet, cell, size, kColours[p], icons);
    Player* player = HeroController::GetPlayer(p);
    hud.Setup(player ? player->Lives() : 0, p);
    huds_[static_cast<std::size_t>(p)] = &hud;
    names_[static_cast<std::size_t>(p)].clear();
}

void GameHud::ShowPocketIcon(int p, int pocketedType) {
    GameHud* h = Instance();
    PlayerHUD* hud = HudOf(p);
    if (h == nullptr || hud == nullptr) return;
    if (pocketedType == 0) {
        h->ShowHeroArt(p, h->heroShown_[static_cast<std::size_t>(p)]);
        return;
    }
    const std::string cell = hero_looks::PocketIconCell(pocketedType);
    auto* renderer = h->gameObject().engine().FindService<engine::Renderer>();
    if (cell.empty() || renderer == nullptr) return;
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo& icons = index.Sheet("hero_icons");
        if (const engine::SheetCell* c = icons.FindCell(cell))
            hud->SetSpecialIcon(&renderer->LoadTexture(index.SheetPath(icons)), c->lowerLeftPixel,
                                icons.cellSize());
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The HUD shows no pocket's icon: ") + e.what());
    }
}

void GameHud::ShowHeroArt(int p, HeroType type) {
    heroShown_[static_cast<std::size_t>(p)] = type;
    PlayerHUD* hud = huds_[static_cast<std::size_t>(p)].get();
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (hud == nullptr || renderer == nullptr) return;
    // Only the pair of gunmen keeps its two faces.
    if (type != HeroType::Sarrowins) {
        pairFaces_[static_cast<std::size_t>(p)] = {};
        hud->LeaveDoubleAvatarMode();
    }
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        // The hero's own face, or the plain face of the player's colour.
        const std::string own = hero_looks::AvatarCell(type);
        const engine::SheetInfo& faces = index.Sheet(own.empty() ? "avatars" : "hero_avatars");
        const std::string face = own.empty() ? std::string("avatar_") + kPalettes[p] : own;
        if (const engine::SheetCell* c = faces.FindCell(face))
            hud->SetAvatarSheet(&renderer->LoadTexture(index.SheetPath(faces)), c->lowerLeftPixel,
                                faces.cellSize());
        const engine::SheetInfo& icons = index.Sheet("hero_icons");
        if (const engine::SheetCell* c = icons.FindCell(hero_looks::IconCell(type)))
            hud->SetSpecialIcon(&renderer->LoadTexture(index.SheetPath(icons)), c->lowerLeftPixel,
                                icons.cellSize());
        // The special's frames: the hero's own strip, or the plain face's.
        const engine::SheetInfo& specials = index.Sheet("hero_special_avatars");
        const std::string strip =
            "special_" + (own.empty() ? std::string(kPalettes[p]) : own.substr(7));
        if (const engine::SheetCell* c = specials.FindCell(strip))
            hud->SetSpecialFrameSheet(&renderer->LoadTexture(index.SheetPath(specials)),
                                      c->lowerLeftPixel, specials.cellSize());
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The HUD shows no hero's own face: ") + e.what());
    }
    ShowPairFaces(p);
}

// Each player's own count: its lives in a campaign, its round wins in the
// modes that count them, nothing in the others.
void GameHud::ShowCount(int p, int lives) {
    PlayerHUD* hud = huds_[static_cast<std::size_t>(p)].get();
    if (hud == nullptr) return;
    int shown = -1;
    bool wins = false;
    switch (GameModeController::GetGameMode()) {
        case GameMode::Campaign:
            shown = lives;
            break;
        case GameMode::NotSet:
        case GameMode::Cutscene:
            return;
        default:
            shown = GameModeController::GetPlayerRoundWins(p);
            wins = true;
            break;
    }
    auto& [was, wasWins] = countShown_[static_cast<std::size_t>(p)];
    if (shown == was && wins == wasWins) return;
    was = shown;
    wasWins = wins;
    wins ? hud->SetWins(shown) : hud->SetLives(shown);
}

void GameHud::Update() {
    // The meter comes and goes with the level's state.
    if (const bool meter = Vektalitometer::ShouldShow(); meter != meterShown_) {
        meterShown_ = meter;
        Vektalitometer::Reset();
    }
    auto* in = gameObject().engine().FindService<engine::InputSystem>();
    // F12 hides the HUDs for the frame it goes down; they come back while they
    // must show and no scripted camera move has them hidden.
    // The versus modes, the run, the race and the Vektality levels carry a
    // head HUD over each hero in place of the corner ones.
    const bool standard = GameModeController::ShowStandardHUDS();
    const bool show = standard && HeroCameraFraming::HudsShown() && playerHudsEnabled_ &&
                      !Map::State().isEditing && !(in && in->GetKeyDown(engine::KeyCode::F12));
    for (int p = 0; p < 4; ++p) {
        Player* player = HeroController::GetPlayer(p);
        const auto i = static_cast<std::size_t>(p);
        if (!player) {
            if (huds_[i]) huds_[i]->Hide();
            continue;
        }
        if (!huds_[i]) MakeHud(p);
        PlayerHUD& hud = *huds_[i];
        if (show == hud.hidden) show ? hud.Show() : hud.Hide();
        // Online each player's name, as the slot tables have it now: a slot
        // that another player took since shows the new player's.
        if (!Connect::IsOffline()) {
            const std::string name = HeroController::GetPlayerName(p);
            if (name != names_[i]) {
                names_[i] = name;
                hud.SetName(name);
            }
        }
        // A life gained shows the free-life sign over the hero.
        const int lives = player->Lives();
        if (lives != lives_[i]) {
            if (lives_[i] >= 0 && lives > lives_[i]) HeroHudForwarders::ShowFreeLife(p);
            lives_[i] = lives;
        }
        ShowCount(p, lives);
        TestMarvadiAnim* hero = player->character.get();
        if (!standard && hero != nullptr) {
            HUDHeadGear* gear = HUDHeadGear::Of(*hero);
            if (gear == nullptr && hero->IsAlive()) {
                gear = &HUDHeadGear::AddTo(*hero);
                gear->Setup(lives, p, hero);
            }
            if (gear != nullptr) gear->SetGrenades(hero->SpecialAmmo());
        }
        // A new hero brings its own face and special icons.
        if (hero != nullptr && HeroLookTag::Of(*hero) != heroShown_[i])
            ShowHeroArt(p, HeroLookTag::Of(*hero));
        // A hero at the wheel of a vehicle shows what the vehicle holds: the
        // fuel gauge in place of the special icons when it runs on fuel (the
        // armoured suit's jet pack), else the vehicle's own specials.
        Unit* vehicle = hero != nullptr && hero->IsAlive() ? hero->GetPilottedUnit() : nullptr;
        if (vehicle == hero) vehicle = nullptr;
        const bool fuel = vehicle != nullptr && vehicle->ShowFuelGauge();
        if (fuel) {
            hud.SetFuel(vehicle->GetFuel(), vehicle->GetFuelWarning());
        } else if (fuel_[i]) {
            hud.SetFuel(-1.0f);
            ammo_[i] = -1;
        }
        fuel_[i] = fuel;
        // One icon for each special the hero (or his vehicle) has in hand (the
        // slot's memory while he has none).
        const int ammo = vehicle != nullptr ? vehicle->GetSpecialAmmo()
                         : hero != nullptr  ? hero->SpecialAmmo()
                                            : HeroHudForwarders::GetLastSpecialAmmo(p);
        if (!fuel && ammo != ammo_[i]) {
            // A special used: the avatar lets it loose for a second.
            if (vehicle == nullptr && hero != nullptr && hero->IsAlive() && ammo_[i] >= 0 &&
                ammo < ammo_[i] && (hero->usingSpecial || hero->special) &&
                heroShown_[i] == HeroLookTag::Of(*hero))
                hud.SetAvatarSpecialFrame(1.0f);
            ammo_[i] = ammo;
            hud.SetGrenades(ammo);
        }
        // What the player holds: its flex power (the icon hides while it holds
        // none) and the perks taken since.
        hud.SetFlexPower(player->HasFlexPower() ? player->GetFlexPower() : PickupType::None);
        const auto& held = PlayerInventory::items()[i].perks;
        for (; perksShown_[i] < held.size(); ++perksShown_[i]) {
            const HeldPerk& h = held[perksShown_[i]];
            hud.AddPerkToHUD(h.perk.name, h.perk.killCounter, h.killsCount, h.perk.numKillsRequired,
                             h.perk.iconCell);
        }
        // A perk used up (the revival's holy water) leaves the HUD: one copy
        // off its stack, or the icon with the last one.
        perksGone_[i].resize(perksShown_[i], false);
        for (std::size_t k = 0; k < perksShown_[i] && k < held.size(); ++k) {
            if (!held[k].spent || perksGone_[i][k]) continue;
            perksGone_[i][k] = true;
            hud.RemovePerkFromHUD(held[k].perk.name);
        }
        // The face: dead, shouting while the hero fires, angry while he uses
        // his special, else calm.
        if (hero != nullptr) hud.SetActiveFace(hero->usePrimaryAvatar);
        // A running hero's face bobs with his stride: down while the running
        // frame halved is odd, up on the others and in every other state.
        if (hero != nullptr) {
            if (hero->actionState() == ActionState::Running && (hero->frame() / 2) % 2 != 0)
                hud.SetAvatarBounceDown(hero->usePrimaryAvatar);
            else
                hud.SetAvatarBounceUp(hero->usePrimaryAvatar);
        }
        const bool dead = hero == nullptr || !hero->IsAlive();
        if (dead) {
            if (!hud.SetToDead) hud.SetAvatarDead();
        } else if (hero->fire) {
            // Each shot (its gun-fire time set afresh) flashes one of the
            // three gunfire frames, drawn from the looks' stream.
            if (hero->avatarGunFireTime > gunFireTime_[i])
                hud.SetAvatarFireFrame(EffectsRandom::Range(PlayerHUD::kFireFrameFirst,
                                                            PlayerHUD::kFireFrameLast + 1));
            else if (hud.mood != PlayerHUD::Mood::Fire)
                hud.SetAvatarFire();
        } else if (hero->special) {
            if (hud.mood != PlayerHUD::Mood::Angry) hud.SetAvatarAngry();
        } else if (hud.mood != PlayerHUD::Mood::Calm || hud.SetToDead) {
            hud.SetAvatarCalm();
        }
        gunFireTime_[i] = hero != nullptr ? hero->avatarGunFireTime : 0.0f;
    }
}
