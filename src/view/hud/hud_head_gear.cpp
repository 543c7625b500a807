/*
 * Builds and runs the row of sprites over a hero's head. AddTo creates the pieces, all hidden, and
 * must come before Setup, which uses them to show the lives in the player's colour. From then on
 * Update switches between the lives and the pips, with livesShowTime as the clock, while
 * SetGrenades and ShowScorePlum change the state it reads. A running score plum takes over the row
 * until its time is up. LateUpdate keeps the row from being mirrored with the hero.
 */
#include "hud/hud_head_gear.hpp"

#include <algorithm>
#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/render/sprite_sm.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(HUDHeadGear) {}

namespace {
constexpr const char* kSheet = "head_hud";

// A sprite on its own child of `parent`, from a cell of the head HUD's sheet
// (`column` cells right of the strip's first), `size` world units square.
engine::SpriteSM& Piece(engine::GameObject& parent, const std::string& name,
                        const std::string& cell, int column, float size) {
    auto& go = parent.CreateChild(name);
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    EffectsArt& art = EffectsArt::Get();
    if (const engine::SheetCell* c = art.Cell(kSheet, cell)) {
        // Cells in a strip are 8 pixels apart, so column 3 starts 24 pixels to the right of the
        // named cell.
        const engine::Vector2 at{c->lowerLeftPixel.x + 8.0f * static_cast<float>(column),
                                 c->lowerLeftPixel.y};
        sprite.Setup(size, size, at, {8, 8}, art.Material(kSheet, false));
    } else {
        sprite.Setup(size, size, {0, 0}, {8, 8});
    }
    go.SetActive(false);
    return sprite;
}

// The match's leader: the one player with more round wins than any other.
bool IsMatchLeader(int playerNum) {
    // A tie gives no leader: with two wins each, both players fail the >= test below. Without a
    // win nobody leads, so no crown shows before the first round is won.
    const int mine = GameModeController::GetPlayerRoundWins(playerNum);
    if (mine <= 0) return false;
    for (int p = 0; p < 4; ++p)
        if (p != playerNum && GameModeController::GetPlayerRoundWins(p) >= mine) return false;
    return true;
}
}  // namespace

HUDHeadGear& HUDHeadGear::AddTo(TestMarvadiAnim& hero) {
    auto& go = hero.gameObject().CreateChild("Head HUD");
    auto& gear = go.AddComponent<HUDHeadGear>();
    // The row over the head, in front of the hero.
    go.transform().SetLocalPosition({0, 0, -4});
    for (int i = 0; i < kNumbers; ++i)
        gear.livesNumbers.emplace_back(
            &Piece(go, "Lives " + std::to_string(i), "head_number", i, 8));
    // The numbers all sit on the same spot, which works because SetLives leaves at most one of
    // them active.
    for (auto& n : gear.livesNumbers) n->transform().SetLocalPosition({0, gear.rowY_, -10});
    // The pips get a holder of their own so that the whole row can be hidden or shown in one step
    // while each pip keeps its own active state.
    gear.grenadesHolder = &go.CreateChild("Grenades");
    for (int i = 0; i < kGrenades; ++i) {
        auto& pip =
            Piece(*gear.grenadesHolder, "Grenade " + std::to_string(i), "head_grenade", 0, 5);
        pip.transform().SetLocalPosition({0, gear.rowY_, -10});
        gear.grenadeSprites.emplace_back(&pip);
    }
    gear.kingSprite = &Piece(go, "King", "head_king", 0, 7);
    gear.plusPlum = &Piece(go, "Plus plum", "head_plus", 0, 8);
    gear.minusPlum = &Piece(go, "Minus plum", "head_minus", 0, 8);
    gear.plusPlum->transform().SetLocalPosition({0, gear.rowY_, -12});
    gear.minusPlum->transform().SetLocalPosition({0, gear.rowY_, -12});
    return gear;
}

// Finds the gear by the child's name, so this name and the one given in AddTo must stay the same.
HUDHeadGear* HUDHeadGear::Of(const TestMarvadiAnim& hero) {
    engine::Transform* t = hero.gameObject().transform().Find("Head HUD");
    return t ? t->gameObject().GetComponent<HUDHeadGear>() : nullptr;
}

void HUDHeadGear::Setup(int lives, int p, TestMarvadiAnim* hero) {
    // In these modes the lives give way to the pips almost at once, after 0.02 s. Elsewhere
    // livesShowTime keeps its value, 5 s on new gear.
    switch (GameModeController::GetGameMode()) {
        case GameMode::ExplosionRun:
        case GameMode::VekDown:
        case GameMode::Race:
            livesShowTime = 0.02f;
            break;
        default:
            break;
    }
    playerNum = p;
    livesCount = lives;
    // The colour has to be set before SetLives, which paints the numbers with it.
    playerColor = HeroController::GetHeroColor(p);
    SetLives(lives);
    character = hero;
    for (auto& g : grenadeSprites) {
        g->SetColor(playerColor);
        g->gameObject().SetActive(false);
    }
    grenadesHolder->SetActive(false);
    kingSprite->SetColor(playerColor);
    kingSprite->gameObject().SetActive(IsMatchLeader(p));
    PlaceKing(6);
    plusPlum->gameObject().SetActive(false);
    minusPlum->gameObject().SetActive(false);
}

// Number 0 stands for zero and for negative counts, so the loop starts at 1. A count of 10 or more
// matches no sprite and shows no number.
void HUDHeadGear::SetLives(int lives) {
    for (int i = 1; i < static_cast<int>(livesNumbers.size()); ++i) {
        livesNumbers[static_cast<std::size_t>(i)]->gameObject().SetActive(i == lives);
        livesNumbers[static_cast<std::size_t>(i)]->SetColor(playerColor);
    }
    if (!livesNumbers.empty()) {
        livesNumbers[0]->gameObject().SetActive(lives <= 0);
        livesNumbers[0]->SetColor(playerColor);
    }
}

void HUDHeadGear::HideLives() {
    for (auto& n : livesNumbers) n->gameObject().SetActive(false);
}

int HUDHeadGear::NumberShown() const {
    for (int i = 0; i < static_cast<int>(livesNumbers.size()); ++i)
        if (livesNumbers[static_cast<std::size_t>(i)]->gameObject().activeSelf()) return i;
    return -1;
}

void HUDHeadGear::PlaceKing(float rise) {
    kingSprite->transform().SetLocalPosition({0, rowY_ + rise, -20});
}

// Lays out up to kGrenades pips centred over the head, 5 units apart: three pips sit at -5, 0 and
// 5, two at -2.5 and 2.5. grenadeCount keeps the full number even when fewer pips are drawn. The
// pips switched on here stay unseen while their holder is off; Update turns it on once the lives
// have had their time.
void HUDHeadGear::SetGrenades(int grenades) {
    grenadeCount = grenades;
    const int n = std::clamp(grenades, 0, static_cast<int>(grenadeSprites.size()));
    for (int i = 0; i < static_cast<int>(grenadeSprites.size()); ++i) {
        auto& g = grenadeSprites[static_cast<std::size_t>(i)];
        if (i < n) {
            g->transform().SetLocalPosition(
                {(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 5.0f, rowY_, -10});
            g->gameObject().SetActive(true);
        } else {
            g->gameObject().SetActive(false);
        }
    }
    // The crown sits 2 units higher while the number is still up with specials in hand; Update
    // lowers it to 6 when the pips replace the number.
    PlaceKing(n > 0 && livesShowTime > 0 ? 8.0f : 6.0f);
}

// Clears the row and starts 1.2 s of plum; another call during that time starts the clock again
// and can change the sign.
void HUDHeadGear::ShowScorePlum(bool plus) {
    plusPlumActive = plus;
    HideLives();
    grenadesHolder->SetActive(false);
    scorePlumTime = 1.2f;
}

void HUDHeadGear::Update() {
    const float dt = engine::Time::deltaTime();
    if (scorePlumTime > 0) {
        scorePlumTime -= dt;
        engine::SpriteSM* plum = (plusPlumActive ? plusPlum : minusPlum).get();
        (plusPlumActive ? minusPlum : plusPlum)->gameObject().SetActive(false);
        plum->gameObject().SetActive(true);
        // Blinks five times a second between the player's colour and white.
        plum->SetColor(std::fmod(std::max(scorePlumTime, 0.0f), 0.2f) < 0.1f
                           ? playerColor
                           : engine::Color::white());
        if (scorePlumTime < 0) {
            plusPlum->gameObject().SetActive(false);
            minusPlum->gameObject().SetActive(false);
            // With specials in hand this short rest lets the branch further down bring the pips
            // back within a frame or so.
            livesShowTime = 0.01f;
            // With no special in hand the lives come back at once: a plum
            // must not leave the head empty until the next special is spent.
            if (grenadeCount <= 0) {
                SetLives(livesCount);
                livesShowTime = 0.3f;
            }
        }
        // Nothing below runs while a plum is up, so it plays to its end even if the hero falls
        // meanwhile.
        return;
    }
    if (!character || character->health < 1) {
        gameObject().SetActive(false);
        return;
    }
    // The clock runs down only with specials in hand; without any, the lives simply stay up.
    if (grenadeCount > 0 && livesShowTime > 0) {
        livesShowTime -= dt;
        if (livesShowTime <= 0) {
            HideLives();
            grenadesHolder->SetActive(true);
            PlaceKing(6);
        }
    }
    // The last special is gone: the lives return, and the 0.3 s keeps them up for a moment if a
    // new special is picked up straight away.
    if (grenadeCount <= 0 && livesShowTime <= 0) {
        SetLives(livesCount);
        livesShowTime = 0.3f;
    }
}

void HUDHeadGear::LateUpdate() {
    // A hero facing left flips its children: the head HUD flips back.
    engine::Transform& t = transform();
    const engine::Vector3 world = t.lossyScale();
    const engine::Vector3 local = t.localScale();
    // With a parent scale of -1 and a local x of 1, the world x is -1 and the local x becomes -1,
    // which makes the world x positive. When the hero turns back, the same test flips it again.
    if (world.x < 0) t.SetLocalScale({-local.x, 1, 1});
}
