/*
 * Registers the grading component with blend as its one named property.
 */
#include "engine/render/color_grading.hpp"

#include "engine/object/game_object.hpp"

namespace engine {

KAVOX_REGISTER(ColorGrading) {
    t.Property("blend", &ColorGrading::blend);
}

}  // namespace engine
