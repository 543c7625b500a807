#pragma once
// Whether a usable pad is connected: the touch overlay hides while one is and
// comes back when none is. A pad counts when its name looks like a pad (not a
// remote, keyboard or mouse); a pad that never moves is trusted for its first
// 8 seconds only. Pads are given to pad players by the input service as they
// connect.

#include <string>

#include "engine/engine.hpp"

class GamepadSupport : public engine::Behaviour {
    KAVOX_COMPONENT(GamepadSupport, engine::Behaviour)

  public:
    // The one pad-presence object, made (surviving scene loads) when missing.
    static void EnsureExists(engine::Engine& e);
    static bool PadLooksReal(int index, const std::string& name);
    int CountRecognisedPads() const;
    int CountUsablePads() const;
    bool PadHasMovement() const;

    bool padProvenUsable = false;
    double padFirstSeenTime = -1;
    double nextCheck = 0;
    bool lastPadPresent = false;
    int lastRecognised = -1;
    std::string lastDecision;

    void Update() override;

  private:
    void Refresh();
    void ApplyTouchVisibility(bool padPresent);
};
