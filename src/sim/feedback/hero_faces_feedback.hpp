#pragma once
// What the heroes whose display shows more than one face ask the HUD: a pair
// of gunmen's two faces, and a face that follows its hero's state. Each
// virtual function does nothing until the HUD installs its sink
// (view/hud/game_hud_faces.cpp) when it wakes.

#include <string>

#include "feedback/feedback_sink.hpp"

class HeroFacesFeedback : public FeedbackSink<HeroFacesFeedback> {
  public:
    // A pair of gunmen: the slot's display shows two faces, the cells `first`
    // and `second` of "hero_avatars". The face of the player's hero follows
    // its moods; the other one is set calm or dead by the calls below.
    virtual void GoToDoubleAvatarMode(int /*playerNum*/, const std::string& /*first*/,
                                      const std::string& /*second*/) {}
    virtual void SetPairAvatarCalm(int /*playerNum*/, bool /*primaryAvatar*/) {}
    virtual void SetPairAvatarDead(int /*playerNum*/, bool /*primaryAvatar*/) {}
    // The hero's face changes to the cell `cell` of the sheet `sheet` (its
    // moods to its right); an empty cell puts the hero's own face back.
    virtual void SetAvatarFace(int /*playerNum*/, const std::string& /*sheet*/,
                               const std::string& /*cell*/) {}
};
