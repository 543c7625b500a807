#pragma once
// The level's HUD canvas: a corner display for every player in a slot, the
// level's title banner, the top text and the level timer. It makes a player's
// display when the player appears and keeps it in step with the player: lives,
// a dead or living hero, the special icons (or the fuel gauge while the hero
// drives something with fuel), the free-life sign when a life is gained, and
// what the player holds: its flex power and perks; and the shared purse. Each
// hero shows its own face and special icons (heroes/hero_looks.hpp).

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "heroes/hero_type.hpp"

class PlayerHUD;

class GameHud : public engine::Behaviour {
    KAVOX_COMPONENT(GameHud, engine::Behaviour)

  public:
    // The HUD of a slot, or null.
    static PlayerHUD* HudOf(int playerNum);
    static GameHud* Instance();
    // The special icons of a slot show the pocketed special of that type
    // (hero_looks::PocketIconCell), or the hero's own again for 0; a type
    // without an icon keeps them as they are.
    static void ShowPocketIcon(int playerNum, int pocketedType);
    // Hide or show every player's display, as a scripted camera move with a
    // letter box does; a new level shows them again.
    static void DisablePlayerHuds();
    static void EnablePlayerHuds();
    static bool PlayerHudsEnabled();
    // A pair of gunmen shows two faces, the cells of "hero_avatars" named; the
    // request holds while the slot plays that pair (game_hud_faces.cpp).
    static void ShowDoubleAvatars(int playerNum, const std::string& first,
                                  const std::string& second);
    // The hero's face changes to a cell of another sheet; an empty cell puts
    // its own face back.
    static void ShowFace(int playerNum, const std::string& sheet, const std::string& cell);
    // Builds the canvas and the banners under a new object of the running scene.
    static GameHud& AddToLevel(engine::Engine& e);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void MakeHud(int playerNum);
    std::array<engine::Ref<PlayerHUD>, 4> huds_;
    std::array<int, 4> lives_{-1, -1, -1, -1};
    std::array<std::string, 4> names_;  // the name each HUD was last given
    std::array<int, 4> ammo_{-1, -1, -1, -1};
    std::array<float, 4> gunFireTime_{};  // each hero's gun-fire time last frame
    std::array<bool, 4> fuel_{};
    // How many of each player's held perks its HUD has taken in, and which of
    // them it has already let go as spent.
    std::array<std::size_t, 4> perksShown_{};
    std::array<std::vector<bool>, 4> perksGone_{};
    bool playerHudsEnabled_ = true;
    // The hero whose face and icons each display shows.
    void ShowHeroArt(int playerNum, HeroType hero);
    std::array<HeroType, 4> heroShown_{HeroType::Final, HeroType::Final, HeroType::Final,
                                       HeroType::Final};
    // The two faces a pair asked for, by slot (empty: one face).
    std::array<std::array<std::string, 2>, 4> pairFaces_{};
    void ShowPairFaces(int playerNum);
    // The count each display shows and whether it is the wins.
    std::array<std::pair<int, bool>, 4> countShown_{
        {{-1, false}, {-1, false}, {-1, false}, {-1, false}}};
    void ShowCount(int playerNum, int lives);
    bool meterShown_ = false;
};
