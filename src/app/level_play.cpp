#include "app/level_play.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/time/time.hpp"
#include "flow/game_mode_controller.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_scene.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_templates.hpp"
#include "units/character_controller.hpp"

namespace app {

namespace {
// The hero sheet's palettes by player: 0 blue, 1 red, 2 gold, 3 green.
const char* PaletteOf(int playerNum) {
    switch (playerNum) {
        case 1:
            return "red";
        case 2:
            return "gold";
        case 3:
            return "green";
        default:
            return "blue";
    }
}
}  // namespace

// Picks the hero's cell from what it is doing, in its player's colours. The
// controller alone decides which way the hero faces: it mirrors the hero's
// transform, and the sprite under it follows.
class HeroView final : public engine::Behaviour {
    KAVOX_COMPONENT(HeroView, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sprite;
    engine::Ref<engine::SpriteAnimator> animator;

    void LateUpdate() override {
        auto* hero = GetComponent<TestMarvadiAnim>();
        if (!hero || !sprite) return;
        if (hero->playerNum() != palettePlayer_) PickPalette(hero->playerNum());
        const bool airborne = std::abs(hero->yI) > 1.0f;
        const bool running = std::abs(hero->xI) > 1.0f;
        const engine::Vector2 cell = airborne ? jump_ : (running ? run_ : idle_);
        if (cell != shown_) {
            shown_ = cell;
            animator->frames = cell == run_ ? runFrames_ : 1;
            animator->Play(cell);
        }
    }

  private:
    void PickPalette(int playerNum) {
        palettePlayer_ = playerNum;
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo& sheet = index.Sheet("heroes");
        const std::string prefix = std::string("hero_") + PaletteOf(playerNum);
        idle_ = sheet.FindCell(prefix + "_idle")->lowerLeftPixel;
        run_ = sheet.FindCell(prefix + "_run")->lowerLeftPixel;
        runFrames_ = sheet.FindCell(prefix + "_run")->frames;
        jump_ = sheet.FindCell(prefix + "_jump")->lowerLeftPixel;
        shown_ = {-1, -1};
    }
    int palettePlayer_ = -99;
    engine::Vector2 idle_, run_, jump_, shown_{-1, -1};
    int runFrames_ = 1;
};

namespace {
// Gives a hero the generated hero sheet's look, in its player's colours.
void DressHero(engine::Engine& e, engine::GameObject& go) {
    auto* renderer = e.FindService<engine::Renderer>();
    if (!renderer) return;
    const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    const engine::SheetInfo& sheet = index.Sheet("heroes");
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "heroes");
    material->SetMainTexture(&renderer->LoadTexture(index.SheetPath(sheet)));
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalPosition({0, 0, -1});
    auto& sprite = art.AddComponent<engine::SpriteSM>();
    sprite.Setup(16, 16, sheet.FindCell("hero_blue_idle")->lowerLeftPixel, sheet.cellSize(),
                 material);
    sprite.SetAnchor(engine::SpriteAnchor::LowerCenter);
    auto& animator = art.AddComponent<engine::SpriteAnimator>();
    animator.playOnStart = false;
    auto& view = go.AddComponent<HeroView>();
    view.sprite = &sprite;
    view.animator = &animator;
}
}  // namespace

void RegisterHeroTemplates(engine::Engine& e) {
    players::RegisterTemplates(e);
    e.RegisterTemplate(HeroController::kDefaultHeroTemplate, [&e](engine::GameObject& go) {
        players::BuildHero(go);
        DressHero(e, go);
    });
    hero_templates::Register(e, [&e](engine::GameObject& go) { DressHero(e, go); });
}

// The level as the app plays it: the camera frames the heroes and the
// countdown shows. The game-mode controller ends the level.
class LevelSession final : public engine::Behaviour {
    KAVOX_COMPONENT(LevelSession, engine::Behaviour)

  public:
    engine::Ref<engine::TextMesh> note;

    void LateUpdate() override {
        FrameTheHeroes();
        ShowCountdown();
    }

  private:
    void FrameTheHeroes() {
        auto* camGo = engine::Engine::Current().Find("Main Camera");
        auto* cam = camGo ? camGo->GetComponent<engine::Camera>() : nullptr;
        if (!cam) return;
        engine::Vector3 sum{};
        int n = 0;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p);
                player != nullptr && player->HasFollowPosition()) {
                sum = sum + player->GetFollowPosition();
                ++n;
            }
        if (n == 0) return;
        const engine::Vector3 at{sum.x / n, sum.y / n, 0};
        const float halfH = cam->orthographicSize(), halfW = halfH * cam->aspect();
        // Inside the level where it is larger than the view, else at its
        // lower-left corner, as the level scene frames the start.
        const float right = 16.0f * Map::Width() - 8.0f, top = 16.0f * Map::Height() - 8.0f;
        const float x = std::max(-8.0f + halfW, std::min(at.x, right - halfW));
        const float y = std::max(-8.0f + halfH, std::min(at.y, top - halfH));
        camGo->transform().SetPosition({x, y, -10});
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p))
                if (TestMarvadiAnim* hero = player->character.get()) {
                    hero->screenMinX = x - halfW;
                    hero->screenMaxX = x + halfW;
                    hero->screenMinY = y - halfH;
                    hero->screenMaxY = y + halfH;
                }
        if (note) note->transform().SetPosition({x, y + 30.0f, -2});
    }
    void ShowCountdown() {
        if (!note) return;
        HeroController* c = HeroController::Instance();
        std::string text = c ? c->countdownText : std::string();
        // A finished level's screens say how it went.
        if (GameModeController::IsLevelFinished()) text.clear();
        if (text != shownText_) note->SetText(shownText_ = text);
    }
    std::string shownText_;
};

namespace {

void AddSession(engine::Engine& e) {
    auto& go = e.CreateObject("Level session");
    auto& session = go.AddComponent<LevelSession>();
    if (!e.FindService<engine::Renderer>()) return;
    auto& mesh = go.AddComponent<engine::TextMesh>();
    mesh.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 48));
    mesh.SetCharacterSize(0.4f);
    mesh.SetAnchor(engine::TextAnchor::MiddleCenter);
    mesh.SetColor(engine::Color::white());
    session.note = &mesh;
}

// The players join the slots once, as the first level starts: the keyboard's
// player, then the bots. A bot follows the first player who is no bot; with
// none, the first bot leads and the others follow it.
void JoinPlayers(LevelPlayers players) {
    if (players.keyboard) HeroController::AutoJoinLocalHost();
    for (int b = 0; b < players.bots; ++b) HeroController::AddLocalBot();
    int leader = -1;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().playersPlaying[p] && !Slots().UseBotBrain[p]) {
            leader = p;
            break;
        }
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!Slots().playersPlaying[p] || !Slots().UseBotBrain[p]) continue;
        if (leader < 0) {
            leader = p;
            continue;
        }
        Slots().BotBrainLeader[p] = leader;
    }
}

}  // namespace

void PlayLevels(engine::Engine& e, LevelPlayers players) {
    auto joined = std::make_shared<bool>(false);
    e.sceneLoaded.Add(
        &e, reinterpret_cast<std::uintptr_t>(&PlayLevels),
        [&e, players, joined](engine::SceneInfo scene, engine::LoadSceneMode) {
            if (scene.name != LevelSceneLayout::kName) return;
            engine::Engine::Scope scope(e);
            // The players play the heroes of the roster that fight.
            if (HeroController* c = HeroController::Instance()) {
                c->heroList.clear();
                for (HeroType t : hero_templates::Roster())
                    c->heroList.push_back({t, {HeroTypeName(t), hero_templates::TemplateName(t)}});
            }
            if (!*joined) {
                *joined = true;
                JoinPlayers(players);
            }
            AddSession(e);
        });
}

}  // namespace app

KAVOX_REGISTER(app::HeroView) {}
KAVOX_REGISTER(app::LevelSession) {}
