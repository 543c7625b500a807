#pragma once
// The player's settings that the sound reads: the music's volume and whether
// the announcer is silenced. The shell keeps the settings and hands the sound
// its source of them when the program starts
// (persistence/sound_options_source.cpp); without one the music is off and the
// announcer speaks, as a fresh record of settings says.

#include "core/singletons/engine_setting.hpp"

class SoundOptions {
  public:
    // Where the settings are read, for the running engine.
    class Source {
      public:
        virtual ~Source() = default;
        virtual float MusicVolume() = 0;  // 0 to 1
        virtual bool SuppressAnnouncer() = 0;
    };

    static float MusicVolume();
    static bool SuppressAnnouncer();
    // The running engine's source from now on (null takes it out). Given while
    // no engine runs, as the program does when it starts, it is the source
    // every engine reads until it is given its own. The source must outlive the
    // program's use of the sound.
    static void Provide(Source* source);

  private:
    static inline EngineSetting<Source*> source_{nullptr};
};
