#pragma once
// A colour-grading effect on a camera: after the camera has drawn, its picture is
// blended towards the same picture looked up through a colour table, by `blend`
// (0 leaves it, 1 replaces it), where the mask (if any) is white. The table is a
// strip of 16 slices of 16 by 16 (256 by 16 pixels): slice b holds red across and
// green down for blue b / 15.

#include "engine/object/component.hpp"

namespace engine {

struct Texture;

class ColorGrading : public Behaviour {
    KAVOX_COMPONENT(ColorGrading, Behaviour)

  public:
    ColorGrading() = default;
    Texture* lookupTexture = nullptr;
    Texture* mask = nullptr;
    float blend = 0.0f;
};

}  // namespace engine
