/*
 * Builds a synthetic play screen in two matching forms: a scene of sprites, and a list of quads
 * with the same corners already in world space. Both images are computed in code, so no picture
 * files are read. The background goes in first and the jewels follow in index order, and the quads
 * keep that order. The quads are a snapshot: moving a sprite afterwards does not change them.
 */
#include "PlayScreen.h"

#include <algorithm>
#include <cmath>

#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"

namespace bench {

namespace {

constexpr int kJewelSize = 64;
constexpr int kColours = 7;

k2d::Image makeBackground()
{
    const int w = 360;
    const int h = 640;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The gradients stay within a byte at this size: the last row and column give 49, 113
            // and 104.
            p[0] = static_cast<uint8_t>(10 + y / 16);
            p[1] = static_cast<uint8_t>(50 + y / 10);
            p[2] = static_cast<uint8_t>(60 + x / 8);
            p[3] = 255;
        }
    }
    return {w, h, std::move(px), true};
}

// Seven rounded, shaded squares in a row, premultiplied, with soft edges.
k2d::Image makeSheet()
{
    constexpr uint8_t hues[kColours][3] = {{230, 50, 70},  {245, 140, 40}, {250, 210, 50}, {80, 200, 70},
                                           {60, 200, 230}, {60, 100, 230}, {160, 80, 220}};
    const int w = kJewelSize * kColours;
    const int h = kJewelSize;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int c = 0; c < kColours; ++c) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < kJewelSize; ++x) {
                // Distance beyond a 48-pixel core centred on 31.5. Alpha falls from 1 to 0 between
                // 7 and 8 pixels out, which rounds the corners: at x = 0 on the middle row dx is
                // 7.5 and alpha 0.5, while at pixel (0, 0) the distance is about 10.6 and alpha 0.
                const float dx = std::max(std::abs(x - 31.5f) - 24.f, 0.f);
                const float dy = std::max(std::abs(y - 31.5f) - 24.f, 0.f);
                const float alpha = std::clamp(8.f - std::hypot(dx, dy), 0.f, 1.f);
                // Runs from 1.1 at the first pixel to 0.7 at the last, where x + y is 126.
                const float light = 1.1f - 0.4f * static_cast<float>(x + y) / 126.f;
                uint8_t* p = &px[(static_cast<size_t>(y) * w + c * kJewelSize + x) * 4];
                for (int k = 0; k < 3; ++k) {
                    // The cap comes before the alpha: 250 * 1.1 would be 275 and overflow the
                    // byte.
                    p[k] = static_cast<uint8_t>(std::min(255.f, hues[c][k] * light) * alpha);
                }
                p[3] = static_cast<uint8_t>(alpha * 255.f);
            }
        }
    }
    return {w, h, std::move(px), true};
}

// Where the 250 jewels sit: the board, the tray, and rows standing in for the bars.
k2d::Vec2 jewelPlace(int i)
{
    // Ten to a row, 65 apart: index 99 lands at (662, 947).
    if (i < 100) {
        return {45.f + 32.f + static_cast<float>(i % 10) * 65.f,
                330.f + 32.f + static_cast<float>(i / 10) * 65.f};
    }
    // Fifteen to a row: index 249 gives j = 149 and lands at (670, 285).
    const int j = i - 100;
    return {40.f + static_cast<float>(j % 15) * 45.f, 60.f + static_cast<float>(j / 15) * 25.f};
}

} // namespace

PlayScreen buildPlayScreen()
{
    PlayScreen screen;
    screen.backgroundImage = makeBackground();
    screen.sheetImage = makeSheet();
    screen.scene = k2d::Scene::create();
    k2d::RefPtr<k2d::Texture2D> background = k2d::Texture2D::create(screen.backgroundImage);
    k2d::RefPtr<k2d::Texture2D> sheet = k2d::Texture2D::create(screen.sheetImage);

    std::vector<k2d::Sprite*> sprites;
    k2d::Sprite* bg = k2d::Sprite::createWithTexture(background);
    // Doubles the 360 x 640 image to 720 x 1280.
    bg->setScale(2.f);
    bg->setPosition(kDesignWidth / 2.f, kDesignHeight / 2.f);
    sprites.push_back(bg);
    for (int i = 0; i < kJewels; ++i) {
        // Neighbouring indices take different cells of the sheet; index 8 takes cell 1, at x = 64.
        const k2d::Rect rect(static_cast<float>((i % kColours) * kJewelSize), 0.f, kJewelSize, kJewelSize);
        k2d::Sprite* jewel = k2d::Sprite::createWithSpriteFrame(k2d::SpriteFrame::create(sheet, rect));
        jewel->setPosition(jewelPlace(i));
        jewel->setScale(i < 100 ? 1.f : 0.6f);
        sprites.push_back(jewel);
    }
    for (k2d::Sprite* sprite : sprites) {
        screen.scene->addChild(sprite);
        // Read once the sprite has its parent and its final position and scale, as the corners
        // below are fixed from it.
        const k2d::Mat4 world = sprite->getNodeToWorldTransform();
        k2d::V2F_C4B_T2F_Quad quad = sprite->getQuad();
        for (k2d::V2F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            v->vertices = world.transformPoint(v->vertices);
        }
        screen.quads.push_back(quad);
    }
    return screen;
}

} // namespace bench
