#pragma once
// Levels drawn as rows of characters, top row first, for the level-making tool and
// the tests:
//
//   .  empty (also space)   #  earth          S  stone           T  steel
//   H  ladder               =  bridge         B  barrel          W  wooden crate
//   G  big block            q  sandbag        b  earth behind (background only)
//   s  stone behind (background only)
//   h  hut scaffolding (wooden wall behind)   r  thatch roof     t  tent
//   w  wooden wall (background only)          i  statue
//   M  mook                 C  cage           P  checkpoint      X  spawn point
//   D  mook door            F  falling block      Q  quicksand
//   E  the enemy general: a checkpoint by him ends the level
//   A  alien earth          L  alien flesh    O  alien egg       J  tube
//
// Doodad letters stand on empty cells. Earth and stone cells get earth or stone
// behind them, as the editor does for solid ground.

#include <memory>
#include <string>
#include <vector>

#include "map/map_data.hpp"

// Raises std::invalid_argument for rows of unequal width, no rows, or a character
// outside the legend.
std::shared_ptr<MapData> LevelFromSketch(const std::vector<std::string>& rows,
                                         LevelTheme theme = LevelTheme::Jungle);
