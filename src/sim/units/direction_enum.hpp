#pragma once
// A side or direction of a unit or a block face.

enum class DirectionEnum : int { None = 0, Any = 1, Up = 2, Down = 3, Left = 4, Right = 5 };
