#pragma once
// The trophy room: the tally screen of a finished save slot's campaign. Each
// row counts up, on a text of its own, how many enemies of one kind the players
// killed during the campaign, as the slot in play recorded them; a row shows
// only when its kind was killed, and starts counting once it is on screen. The
// camera glides down the rows, so the lower ones count later. Opening the room
// also closes the campaign on the world map. A victory menu below leads back
// to the main menu.

#include <string>

#include "enemies/mook_type.hpp"
#include "engine/engine.hpp"

namespace engine {
class TextMesh;
}

class TrophyRoomController : public engine::Behaviour {
    KAVOX_COMPONENT(TrophyRoomController, engine::Behaviour)

  public:
    // The count goes up in steps every 0.04 s, 25 a second.
    static constexpr float kStepTime = 0.04f;
    float TimeToTickUp = 1.5f;
    engine::Ref<engine::TextMesh> mookTrooper, bigMook, suicideMook, dog, vehicle, armouredMook,
        mookGeneral, alienMook, facehugger, melter, brute, hellTrooper, warlock, undeadSuicide,
        boomer, villager, pig;

    struct Row {
        engine::Ref<engine::TextMesh> TrophyRoomController::*text;
        MookType kind;
    };
    // The tallied rows, in the order their tallies start (the brute's and the
    // pig's rows have none).
    static const Row kRows[15];

    static int GetMookDeathCount(MookType kind);
    // None (the empty text) below 1, else the count in decimal.
    static std::string GetMookDeathCountString(MookType kind);
    // The count's step for a total: total / (TimeToTickUp x 25), rounded
    // down, plus one.
    int StepFor(int total) const;

    int TalliesRunning() const { return running_; }

    void Start() override;

  private:
    engine::Routine SetTallyText(engine::Ref<engine::TextMesh> text, MookType kind);
    int running_ = 0;
};

// True when the object's position is within the main camera's view.
bool OnScreen(engine::GameObject& go);

void RegisterTrophyRoomScene(engine::Engine& engine);
