#pragma once
// How the simulation tells what is shown about what happened in the world.
//
// The simulation (map, units, enemies, objects, ...) never includes the effects,
// the sound, the camera or the HUD. It owns small interfaces, the sinks, each a
// class that derives from FeedbackSink<itself> and whose virtual functions do
// nothing by default. The layer above implements a sink and installs it on its
// engine; until it does, or in a run that has nothing to show, the simulation
// talks to the default sink and plays exactly the same game.
//
//     EffectFeedback::Get().BloodSplash(color, x, y, xI, yI);
//
// A sink answers for one engine: peers run in one process, each with its own.

#include "engine/engine.hpp"

template <class Sink>
class FeedbackSink {
  public:
    virtual ~FeedbackSink() = default;

    // The sink installed on the running engine, or the default one that does nothing.
    static Sink& Get() {
        if (Sink* sink = *Installed()) return *sink;
        static Sink none;  // has no state: every function of it does nothing
        return none;
    }
    // Installs a sink on the running engine (null puts the default one back). The
    // sink must outlive its installation.
    static void Install(Sink* sink) { *Installed() = sink; }
    // Takes the sink out again, if it is still the one installed.
    static void Uninstall(Sink* sink) {
        if (*Installed() == sink) *Installed() = nullptr;
    }

  private:
    static engine::EngineLocal<Sink*>& Installed() {
        static engine::EngineLocal<Sink*> installed;
        return installed;
    }
};
