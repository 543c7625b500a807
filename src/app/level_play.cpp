#include "app/level_play.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "effects/content/hero_look_tag.hpp"
#include "effects/content/hero_voice_sets.hpp"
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
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "hud/game_hud.hpp"
#include "hud/info_bar.hpp"
#include "map/level_scene.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_templates.hpp"
#include "presentation/camera/letter_box_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_components.hpp"
#include "units/unit_looks.hpp"

namespace app {

// Dresses the hero in its player's colours; the controller's animation picks
// the cell, and mirrors the hero's transform to face.
class HeroView final : public engine::Behaviour {
    KAVOX_COMPONENT(HeroView, engine::Behaviour)

  public:
    void LateUpdate() override {
        auto* hero = GetComponent<TestMarvadiAnim>();
        if (!hero) return;
        // The pair's partner wears its second look.
        auto* gunman = dynamic_cast<Sarrowin*>(hero);
        const bool second = gunman != nullptr && gunman->secondLook;
        if (hero->playerNum() == palettePlayer_ && second == secondLook_) return;
        palettePlayer_ = hero->playerNum();
        secondLook_ = second;
        unit_looks::SetSheet(
            *hero, second ? hero_looks::PartnerSheetName(palettePlayer_)
                          : hero_looks::SheetName(HeroLookTag::Of(*hero), palettePlayer_));
    }

  private:
    int palettePlayer_ = -99;
    bool secondLook_ = false;
};

namespace {
// Gives a hero its own sheet, voice set and weapons' sounds by its type (its
// player's colours come with the view); a hero without its own look wears the
// plain hero sheet and the generic hero voice.
void DressHero(engine::GameObject& go) {
    if (auto* hero = go.GetComponent<TestMarvadiAnim>()) {
        unit_looks::Dress(go, *hero, hero_looks::SheetName(hero->heroType, 0),
                          engine::Color::white(), unit_looks::Voice::Hero);
        // The halo a blessing shows, and the parachute an air drop opens.
        unit_looks::AddHalo(go, *hero);
        unit_looks::AddParachute(go, *hero);
        if (hero->soundHolder) hero_looks::FillSounds(*hero->soundHolder, hero->heroType);
        hero_voice_sets::AddVoiceSet(go, hero->heroType);
        if (hero->heroType == HeroType::Tavrello) hero_voice_sets::AddPoisonedVoiceSets(go);
        go.AddComponent<HeroLookTag>().type = hero->heroType;
        // Every hero's own sheet draws the air flex, the elbow slam and the get-up,
        // so those heroes flex through them; the plain sheet has none.
        if (auto* vek = dynamic_cast<VekBase*>(hero); vek && hero_looks::Find(hero->heroType))
            vek->hasNewAirFlexFrames = true;
    }
    go.AddComponent<HeroView>();
    // An invulnerable hero (struck, respawned or blessed) flashes, its gun with it.
    go.AddComponent<InvulnerabilityFlash>();
}
}  // namespace

void RegisterHeroTemplates(engine::Engine& e) {
    // What may be made over the network is listed on `e`, whichever engine (if
    // any) runs a frame now.
    engine::Engine::Scope scope(e);
    players::RegisterTemplates(e);
    e.RegisterTemplate(HeroController::kDefaultHeroTemplate, [](engine::GameObject& go) {
        players::BuildHero(go);
        DressHero(go);
    });
    hero_templates::Register(e, [](engine::GameObject& go) { DressHero(go); });
}

// The level as the app plays it: the countdown shows over the camera's view.
// The game-mode controller ends the level.
class LevelSession final : public engine::Behaviour {
    KAVOX_COMPONENT(LevelSession, engine::Behaviour)

  public:
    engine::Ref<engine::TextMesh> note;

    void LateUpdate() override {
        PlaceNote();
        ShowCountdown();
    }

  private:
    // The countdown stands over the middle of the following camera's view.
    void PlaceNote() {
        SortOfFollow* cam = SortOfFollow::GetInstance();
        if (!cam || !note) return;
        const engine::Vector3 at = cam->transform().position();
        note->transform().SetPosition({at.x, at.y + 30.0f, -2});
    }
    void ShowCountdown() {
        HeroController* c = HeroController::Instance();
        std::string text = c ? c->countdownText : std::string();
        // A finished level's screens say how it went.
        if (GameModeController::IsLevelFinished()) text.clear();
        if (text == shownText_) return;
        shownText_ = text;
        // The HUD's info bar shows each count ("3", "2", "1" for half a
        // second, the closing word a little shorter); without a HUD the note does.
        if (InfoBar::Instance()) {
            if (note) note->SetText("");
            const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
            if (!text.empty())
                InfoBar::Appear(digit ? 0.5f : 0.4f, text, {0.08f, 0.08f, 0.1f, 0.8f}, 1.0f);
        } else if (note) {
            note->SetText(text);
        }
    }
    std::string shownText_;
};

namespace {

void AddSession(engine::Engine& e) {
    auto& go = e.CreateObject("Level session");
    auto& session = go.AddComponent<LevelSession>();
    GameHud::AddToLevel(e);
    LetterBoxController::AddToLevel(e);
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
            // The players join as the first level starts, and again after the
            // main menu let everyone go.
            bool anyonePlaying = false;
            for (int p = 0; p < PlayerSlots::kSlots; ++p)
                anyonePlaying = anyonePlaying || Slots().playersPlaying[p];
            if (!*joined || !anyonePlaying) {
                *joined = true;
                JoinPlayers(players);
            }
            AddSession(e);
        });
}

}  // namespace app

KAVOX_REGISTER(app::HeroView) {}
KAVOX_REGISTER(app::LevelSession) {}
