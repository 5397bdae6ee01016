// The event's art by activity id: its badge, title and map-picture sheets, loaded and
// released together, and the names of the frames and images the event screens show.
// The art comes with the packaged events (1 to 7) or with an event's content archive.
#pragma once

#include <cstdint>
#include <string>

#include "framework/helper/ResLease.h"

namespace k2d {
class Node;
class SpriteFrame;
class TextBMFont;
} // namespace k2d

namespace App_Res {

// "activity/badge_%d.plist" and "activity/lang_title_%d.plist", those that are there;
// nothing for an id below 1.
ResLease actBadgeSheets(int activityId);
// "activity/badge_%d.plist" and "activity/picture_%d.plist", those that are there; nothing
// for an id below 1.
ResLease actMapSheets(int activityId);

// The same sheets by the names the event screens know, into the lease that holds them for
// the screen: a load lets go of what `sheets` held before (another event's art), an unload
// lets go of all of it at the next frame. `sheets` lets go by itself when it goes; an
// unload is for the order in which a screen lets go of its art.
void toloadActBadge(ResLease& sheets, int activityId);
void unloadActBadge(ResLease& sheets);
void toloadActMap(ResLease& sheets, int activityId);
void unloadActMap(ResLease& sheets);

} // namespace App_Res

namespace activity_art {

// GL blend factors the event's glows use, by their GL names.
inline constexpr uint32_t kBlendDstAlpha = 0x0304;         // GL_DST_ALPHA
inline constexpr uint32_t kBlendOneMinusDstColor = 0x0307; // GL_ONE_MINUS_DST_COLOR

// The frame of the event's title in the current language, or null when the event has
// none in that language (the title then stays as its layout draws it); and its name, or "".
k2d::SpriteFrame* titleFrame(int activityId);
std::string titleFrameName(int activityId);
// "activity/pop_img_event_%d.png", the announcement's picture.
std::string announcementImage(int activityId);
// A frame by a name with one number in it ("badge_%d.png"), or null.
k2d::SpriteFrame* numberedFrame(const char* pattern, int n);
k2d::SpriteFrame* numberedFrame(const char* pattern, int a, int b);
// Extra space after every letter of a bitmap-font text (may be negative).
void setKerning(k2d::TextBMFont* text, float kerning);
// Scales the node down uniformly when its scaled width passes `maxWidth`.
void fitWidth(k2d::Node* node, float maxWidth);
// Lays two neighbours out as one line centred in their parent, `gap` apart, the first on
// the left (the right for right-to-left languages).
void centrePair(k2d::Node* first, k2d::Node* second, float gap);

} // namespace activity_art
