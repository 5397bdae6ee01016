// FrameTest: the fixture of the frame's own tests (base classes, dialogs, layouts, sounds,
// strings). The game starts as usual, then a plain scene takes the place of its start-up
// sequence, so that nothing but the test moves on screen; the common sheet and the string
// tables are loaded as the start-up sequence would have loaded them.
#pragma once

#include <algorithm>
#include <string>

#include "GameTest.h"
#include "framework/helper/MultiLanguageManager.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace korvane::test {

// For a test that starts its own harness (another window size).
inline void useFrameScene(GameHarness& game)
{
    k2d::Director::getInstance()->replaceScene(k2d::Scene::create());
    game.frames(1);
    k2d::SpriteFrameCache::getInstance().ensureSpriteFramesWithFile("textures/common_ui.plist");
    MultiLanguageManager::getInstance()->init("db/language_support.json");
}

// The game's background behind what a screenshot shows, as a screen would have it.
inline void addBackdrop(GameHarness& game)
{
    if (k2d::Sprite* bg = k2d::Sprite::create("textures/bg/bg_game.jpg")) {
        const k2d::Size size = k2d::Director::getInstance()->getWinSize();
        bg->setPosition(size.width / 2, size.height / 2);
        bg->setScale(std::max(size.width / 720.f, size.height / 1280.f));
        game.scene()->addChild(bg, -10);
    }
}

// The property list of a sheet whose one frame, `frame`, is the whole 8 x 8 page `page`.
inline std::string oneFrameSheet(const std::string& frame, const std::string& page)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>)" +
           frame + R"(</key><dict>
      <key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{8,8}}</string>
      <key>sourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>)" +
           page + R"(</string></dict>
</dict></plist>)";
}

class FrameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        useFrameScene(game);
    }
    void backdrop() { addBackdrop(game); }
};

} // namespace korvane::test
