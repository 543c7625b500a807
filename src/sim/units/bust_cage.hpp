#pragma once
// Whether a cage stands just ahead of a unit: a ray of 16 from 4 behind it at
// its waist (y + 4) along its facing, on its ground layers, hits a cage or a part
// of one. The melee press and the acid that eats cages both ask.

class TestMarvadiAnim;

bool CheckBustCage(const TestMarvadiAnim& unit);
