// showToast: a short message that pops in near the bottom of the running scene on a
// nine-slice ground, stays about 2 s, fades and removes itself. Several may show at once.
#pragma once

#include <string>

// The ground every caller passes.
inline constexpr const char* kToastBackground = "img/common/com_tips_bg.png";

void showToast(const std::string& text, const std::string& bgFrame = kToastBackground);
