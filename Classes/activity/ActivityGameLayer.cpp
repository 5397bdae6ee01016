/*
 * Lays out the event play screen in a single initView pass. The base view comes first, then the
 * level banner, then the parts made by GameFactory, with heights taken from a layout computed for
 * this window and the touch board's bottom margin. The parts are handed to GameLayerData at the
 * end, when all of them have been requested and the top bar and tray have their fly-in.
 */
#include "activity/ActivityGameLayer.h"

#include <string>

#include "activity/ActivityConfigMgr.h"
#include "activity/EventPlayLayout.h"
#include "app/GameData.h"
#include "framework/helper/MultiLanguageManager.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameFactory.h"
#include "game/play/GameTopBase.h"
#include "game/play/PlayLayout.h"
#include "game/play/PowersBarView.h"
#include "render/Scale9Sprite.h"
#include "render/Sprite.h"
#include "text/LabelAtlas.h"

using namespace k2d;

namespace {

constexpr const char* kBannerLine = "img/game/level_1.png";
constexpr const char* kBannerWord = "lan_activity_level.png";
constexpr const char* kBannerDigits = "atlas/sz_level_0.png";
const Rect kBannerLineInsets{5.f, 1.f, 2.f, 2.f};
const Size kBannerLineSize{250.f, 4.f};
constexpr int kBannerZ = 0; // the level banner's lines, word and number

} // namespace

ActivityGameLayer* ActivityGameLayer::create()
{
    return makeNode<ActivityGameLayer>();
}

bool ActivityGameLayer::init()
{
    return BasicLayer::init();
}

void ActivityGameLayer::addLevelBanner(float y)
{
    const float midX = getContentSize().width / 2;
    for (const bool left : {true, false})
        if (Scale9Sprite* line = Scale9Sprite::createWithSpriteFrameName(kBannerLine, kBannerLineInsets)) {
            line->setContentSize(kBannerLineSize);
            // The inset marks the outer end of each line. The left line is anchored at its left
            // edge and the right one at its right edge, so both run 250 units inward from there.
            line->setAnchorPoint({left ? 0.f : 1.f, 0.5f});
            line->setPosition(
                {left ? midX - event_layout::kBannerLineInset : midX + event_layout::kBannerLineInset, y});
            addChild(line, kBannerZ);
        }
    Sprite* word = Sprite::createWithSpriteFrameName(kBannerWord);
    LabelAtlas* number = LabelAtlas::create(
        std::to_string(ActivityConfigMgr::getInstance()->getCurActivityLevel()), kBannerDigits, 16, 20, '0');
    // Word and number go in together or not at all; the lines added above stay either way.
    if (!word || !number)
        return;
    word->setAnchorPoint({0.5f, 0.5f});
    number->setAnchorPoint({0.5f, 0.5f});
    addChild(word, kBannerZ);
    addChild(number, kBannerZ);
    const int language = MultiLanguageManager::getInstance()->getCurLanguageType();
    // Arabic and Farsi are written from right to left, so there the number takes the first place
    // and the word the second.
    const bool numberFirst =
        language == MultiLanguageManager::kArabic || language == MultiLanguageManager::kFarsi;
    Node* first = numberFirst ? static_cast<Node*>(number) : word;
    Node* second = numberFirst ? static_cast<Node*>(word) : number;
    // The content size leaves out a node's own scale, so the scale is multiplied in to get the
    // width as drawn.
    const Vec2 xs = event_layout::bannerItemsX(midX, first->getContentSize().width * first->getScaleX(),
                                               second->getContentSize().width * second->getScaleX());
    first->setPosition({xs.x, y});
    second->setPosition({xs.y, y});
}

void ActivityGameLayer::initView()
{
    GameLayerBase::initView();
    GameData* data = GameData::getInstance();
    const Size window = getContentSize();
    const float midX = window.width / 2;
    const EventLayout layout = event_layout::eventLayout(window, data->getTouchBoardMarginBottom());
    raisePlantTop(layout.wide);
    addLevelBanner(layout.bannerY);

    // Top bar and tray are made at their starting places. flyInParts below receives the places
    // where they come to rest, topRestY and trayBottom.
    GameTopBase* top =
        GameFactory::createGameTop({event_layout::kTopBarWidth, event_layout::kTopBarHeight},
                                   {midX, play_layout::kTopBarStartFactor * window.height}, this);
    PowersBarView* powers =
        GameFactory::createPowersBarView({midX + play_layout::kPowersBarOffsetX, layout.powersBarY}, this);
    TouchBoard* tray = GameFactory::createTouchBoard({play_layout::kTrayWidth, layout.trayHeight},
                                                     {midX, play_layout::kTrayStartY}, this);
    mTouchBoardBg = GameFactory::createTouchBoardBg({midX, play_layout::kTrayStartY}, this);
    GameBoardBase* board = GameFactory::createGameBoard({midX, layout.boardY}, this);

    flyInParts(top, layout.topRestY, tray, layout.trayBottom, layout.trayHeight);
    GameLayerData::getIntance()->init(this, tray, board, top, powers);
}
