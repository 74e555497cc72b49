#pragma once
// `fistfall --stage-pictures`: draws every level's stage as the player first sees it, from the
// start behind the fighter and without the interface, and writes the small pictures the level
// selection's tiles show into the content folder (assets/pictures/levelNN.png). Run it after
// changing a stage; the game only reads the files.
#include <ostream>

#include "platform/engine/Engine.h"

namespace ff {

// The size of a tile's picture, in pixels.
inline constexpr int kStagePictureWidth = 192;
inline constexpr int kStagePictureHeight = 108;

// 0 when every picture was written; otherwise 1, with the reason on `out`.
int WriteStagePictures(const Engine::Options& options, std::ostream& out);

}  // namespace ff
