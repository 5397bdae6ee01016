/*
 * Leases the sprite sheets of an event by its id and finds frames in them by names built from
 * numbers or the language. The frame lookups search only the shared frame cache, so the sheets
 * have to be leased before a frame is asked for and kept while it is needed. The layout helpers at
 * the end work on nodes the caller has already filled, as they measure the current size.
 */
#include "activity/ActivityRes.h"

#include <cstdio>

#include "framework/helper/MultiLanguageManager.h"
#include "render/SpriteFrameCache.h"
#include "scene/Node.h"
#include "storage/FileUtils.h"
#include "text/LabelBMFont.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

std::string named(const char* pattern, int n)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// An event may lack a sheet; it is then skipped, and the lease holds just those that exist.
void loadIfThere(ResLease& lease, const std::string& plist)
{
    if (FileUtils::getInstance().isFileExist(plist))
        lease.add(ResLease::sheet(plist));
}

bool rightToLeft()
{
    const int language = MultiLanguageManager::getInstance()->getCurLanguageType();
    return language == MultiLanguageManager::kArabic || language == MultiLanguageManager::kFarsi;
}

} // namespace

namespace App_Res {

// An id below 1 means no event and gives an empty lease.
ResLease actBadgeSheets(int activityId)
{
    ResLease sheets;
    if (activityId < 1)
        return sheets;
    loadIfThere(sheets, named("activity/badge_%d.plist", activityId));
    loadIfThere(sheets, named("activity/lang_title_%d.plist", activityId));
    return sheets;
}

ResLease actMapSheets(int activityId)
{
    ResLease sheets;
    if (activityId < 1)
        return sheets;
    loadIfThere(sheets, named("activity/badge_%d.plist", activityId));
    loadIfThere(sheets, named("activity/picture_%d.plist", activityId));
    return sheets;
}

// The new sheets are leased before the old lease in the caller's variable is replaced.
void toloadActBadge(ResLease& sheets, int activityId)
{
    sheets = actBadgeSheets(activityId);
}

void unloadActBadge(ResLease& sheets)
{
    sheets.release();
}

void toloadActMap(ResLease& sheets, int activityId)
{
    sheets = actMapSheets(activityId);
}

void unloadActMap(ResLease& sheets)
{
    sheets.release();
}

} // namespace App_Res

namespace activity_art {

// Gives an empty name when the cache has no title for the current language, which includes the
// time before its sheet is loaded. For event 3 and a language string "en" it looks for
// lan_event3_title_en.png.
std::string titleFrameName(int activityId)
{
    char name[96];
    std::snprintf(name, sizeof name, "lan_event%d_title_%s.png", activityId,
                  MultiLanguageManager::getInstance()->getCurLanguageString());
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name) ? name : "";
}

SpriteFrame* titleFrame(int activityId)
{
    const std::string name = titleFrameName(activityId);
    return name.empty() ? nullptr : SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

std::string announcementImage(int activityId)
{
    return named("activity/pop_img_event_%d.png", activityId);
}

SpriteFrame* numberedFrame(const char* pattern, int n)
{
    return SpriteFrameCache::getInstance().getSpriteFrameByName(named(pattern, n));
}

SpriteFrame* numberedFrame(const char* pattern, int a, int b)
{
    char name[96];
    std::snprintf(name, sizeof name, pattern, a, b);
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

void setKerning(TextBMFont* text, float kerning)
{
    if (text && text->getVirtualRenderer())
        text->getVirtualRenderer()->setAdditionalKerning(kerning);
}

// Shrinks only. A node 300 wide at scale 1 with a limit of 240 gets scale 0.8 on both axes. It is
// not enlarged again when its text becomes shorter, so a node that is reused needs its scale reset
// first.
void fitWidth(Node* node, float maxWidth)
{
    if (!node)
        return;
    const float width = node->getContentSize().width * node->getScaleX();
    if (width > maxWidth && node->getContentSize().width > 0.f)
        node->setScale(maxWidth / node->getContentSize().width);
}

// Centres both nodes and the gap as one block in the first one's parent, which the second has to
// share. With a parent 400 wide, widths 100 and 40 and a gap of 20, the block runs from 120 to 280
// and the node centres lie at 170 and 260.
void centrePair(Node* first, Node* second, float gap)
{
    if (!first || !second || !first->getParent())
        return;
    // In Arabic and Farsi the second node stands on the left. Swapping before the widths are read
    // keeps the formulas the same for both directions.
    if (rightToLeft())
        std::swap(first, second);
    const float w = first->getParent()->getContentSize().width;
    const float a = first->getContentSize().width * first->getScaleX();
    const float b = second->getContentSize().width * second->getScaleX();
    // The last term turns the centre into a position for the node's own anchor: with anchor 0 it
    // moves half the width to the left.
    first->setPositionX(w / 2 - b / 2 - gap / 2 + (first->getAnchorPoint().x - 0.5f) * a);
    second->setPositionX(w / 2 + a / 2 + gap / 2 + (second->getAnchorPoint().x - 0.5f) * b);
}

} // namespace activity_art
