// App_Res: the names of the square frames of the game sheet, looked up in the engine's
// sprite-frame cache. Each gives null when the sheet lacks the frame.
#pragma once

namespace k2d {
class SpriteFrame;
}

namespace App_Res {

k2d::SpriteFrame* cell_frame(int n, bool highlight = false);
k2d::SpriteFrame* cell_under_frame(int n);
k2d::SpriteFrame* cell_ice_frame(int n);
k2d::SpriteFrame* cell_gray_frame(int n);
k2d::SpriteFrame* cell_back_frame(bool highlight = false);
// Colour 4 shares colour 1's star; a colour without one falls back to it too.
k2d::SpriteFrame* star_frame(int n);
k2d::SpriteFrame* cell_di_frame(int n, bool highlight = false);

} // namespace App_Res
