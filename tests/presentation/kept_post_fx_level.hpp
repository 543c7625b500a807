#pragma once
// The player's kept post-effects level as the view's options read and store it,
// for a test to set: 2 (everything on) until it does; when it ends the view reads
// and keeps the player's options again.

#include <cstdint>

#include "persistence/view_options_source.hpp"
#include "presentation/camera/view_options.hpp"

namespace presentation_test {

class KeptPostFXLevel {
  public:
    KeptPostFXLevel() {
        level_ = 2;
        Install();
    }
    // The kept level becomes the running engine's (an engine made later in the
    // test installs it again).
    void Install() {
        ViewOptions::SetSource([] {
            ViewOptions o;
            o.cameraPostFXLevel = level_;
            return o;
        });
        ViewOptions::SetPostFXStore([](std::int32_t level) { level_ = level; });
    }
    ~KeptPostFXLevel() { view_options_source::Install(); }
    KeptPostFXLevel(const KeptPostFXLevel&) = delete;
    KeptPostFXLevel& operator=(const KeptPostFXLevel&) = delete;

    void Set(std::int32_t level) { level_ = level; }

  private:
    static inline std::int32_t level_ = 2;
};

}  // namespace presentation_test
