#pragma once
// The player's settings that the input reader reads: each keyboard player's
// keys and whether the pads rumble. The shell keeps the settings and hands the
// reader its source of them when the program starts
// (persistence/input_options_source.cpp); without one the keys are the default
// ones and the pads rumble, as a fresh record of settings says.

#include "core/singletons/engine_setting.hpp"
#include "players/key_bindings.hpp"

class InputOptions {
  public:
    // Where the settings are read, for the running engine.
    class Source {
      public:
        virtual ~Source() = default;
        // The keys of keyboard player 0 to 3.
        virtual const PlayerKeys& Keys(int keyboardPlayer) = 0;
        virtual bool ControllerRumble() = 0;
    };

    static const PlayerKeys& Keys(int keyboardPlayer);
    static bool ControllerRumble();
    // The running engine's source from now on (null takes it out). Given while
    // no engine runs, as the program does when it starts, it is the source
    // every engine reads until it is given its own. The source must outlive the
    // program's use of the input.
    static void Provide(Source* source);

  private:
    static inline EngineSetting<Source*> source_{nullptr};
};
