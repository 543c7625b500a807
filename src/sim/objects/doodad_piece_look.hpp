#pragma once
// The look that hangs one debris piece under a doodad's template, made with the
// doodad's own picture (which the template must carry by then): the dressing's
// part is the doodad, its value the piece's kind (`DoodadGibsType`, wood or
// anything else). A run that shows nothing makes no pieces.

inline constexpr const char* kDoodadPieceLook = "Doodad Piece";
