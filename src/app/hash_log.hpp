#pragma once
// The world hash printed for comparing runs and peers (rules/world_hash.hpp).
//
// A run of fixed frames prints it every second of the run. In network play
// every peer steps its own frames at the pace of real time, so the peers share
// no frame count: each prints it once a second of the level's own time, the
// level timer every peer keeps (a joiner takes the running level's timer from
// the host), on the first frame that timer reaches the second:
//
//   world level NAME            (as a level begins, and again at every level)
//   world second N hash H
//
// In that form the hash's timer counts whole seconds, so the fraction of a
// frame by which two peers cross the second does not show.

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// One line of the hash log for `second`, and with `parts` the parts and their
// items below it.
void PrintWorldHash(engine::Engine& engine, long second, bool parts, bool wholeSecondTimer);

class LevelHashLog {
  public:
    LevelHashLog(engine::Engine& engine, bool parts);
    ~LevelHashLog();
    LevelHashLog(const LevelHashLog&) = delete;
    LevelHashLog& operator=(const LevelHashLog&) = delete;
    // After every frame: prints the second the level timer reached, if new.
    void AfterFrame();

  private:
    engine::Engine& engine_;
    bool parts_;
    bool levelLoaded_ = false;
    std::optional<long> next_;  // the next second to print in this level
};

}  // namespace app
