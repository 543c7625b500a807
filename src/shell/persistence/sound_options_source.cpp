// The sound reads the player's settings of the running engine: its music
// volume and its announcer switch come from PlayerOptions, from the start of the
// program on.

#include "effects/sound/sound_options.hpp"
#include "persistence/player_options.hpp"

namespace {

class PlayerOptionsSound final : public SoundOptions::Source {
  public:
    float MusicVolume() override { return PlayerOptions::Instance().musicVolume; }
    bool SuppressAnnouncer() override { return PlayerOptions::Instance().suppressAnnouncer; }
};

PlayerOptionsSound g_source;

const bool g_provided = [] {
    SoundOptions::Provide(&g_source);
    return true;
}();

}  // namespace
