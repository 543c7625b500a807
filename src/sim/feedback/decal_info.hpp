#pragma once
// The stain something leaves where it hits: blood particles send it as the
// argument of the message "CreateDecal" to the object they land on (blocks
// bloody their faces, the exit portal fills). One type for every sender and
// receiver: the message's argument is matched by its type.

#include "engine/math/vector.hpp"
#include "units/direction_enum.hpp"
#include "units/unit_enums.hpp"

enum class DecalType : int {
    None = 0,
    BulletHole = 1,
    Bloody = 2,
    BloodyGreen = 3,
    Scorch = 4,
    Scratch = 5
};

struct DecalInfo {
    DecalType type = DecalType::None;
    engine::Vector3 position;
    DirectionEnum direction = DirectionEnum::None;
    engine::Vector3 hitNormal;
    BloodColor bloodColor = BloodColor::Red;
    float size = 1.0f;

    DecalInfo() = default;
    DecalInfo(DecalType type_, BloodColor color, engine::Vector3 position_,
              DirectionEnum direction_, float size_, engine::Vector3 hitNormal_)
        : type(type_),
          position(position_),
          direction(direction_),
          hitNormal(hitNormal_),
          bloodColor(color),
          size(size_) {}
};
