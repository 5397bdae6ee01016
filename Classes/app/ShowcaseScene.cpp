/*
 * Builds a still home screen in one pass from packaged sprites and bitmap-font labels. The scene's
 * init first puts the two sheets into the shared frame cache, because the helpers look their
 * frames up there by name, and then lays everything out against the visible rectangle. The helpers
 * for title, board and button return nodes without a place; init positions them and sets their
 * drawing order. Art that cannot be made is left out and the rest still appears. After that the
 * picture changes only through the endless actions on the title jewels and the button.
 */
#include "app/ShowcaseScene.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "actions/Actions.h"
#include "core/RefPtr.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "text/LabelBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kSheets[] = {"textures/common_ui.plist", "textures/game_ui.plist"};
constexpr const char* kBackground = "textures/bg/bg_game.jpg";
constexpr const char* kBoardFrame = "textures/bg/board.png";
constexpr const char* kTitleFont = "atlas/title.fnt";

// The board as the game lays it out: 10 x 10 squares of 64 pixels, 65 apart.
constexpr int kBoardCells = 10;
constexpr float kCellPitch = 65.f;
// Ten pitches make 650, counting the one-pixel gap after the last square too; the squares
// themselves end at 649.
constexpr float kBoardSide = kBoardCells * kCellPitch;

// Content shares the scene with the plants and has the higher order, so title, board and button
// stay in front where the leaves reach into them.
enum Z { ZBackground = -10, ZPlants = 1, ZContent = 2 };

// Where the parts stand: the title from the top of the visible design, the board and
// the button from its bottom, so a taller screen opens the space in the middle.
constexpr float kTitleBelowTop = 380.f;
constexpr float kBoardAboveBottom = 530.f;
// The 650 side shrinks to 494, so the grid around its centre at 530 reaches from 283 to 777 above
// the bottom, clear of the button's centre at 170.
constexpr float kBoardScale = 0.76f;
constexpr float kButtonAboveBottom = 170.f;

// A few pieces resting on the board, row 0 at the bottom: {row, column, colour 1..7}.
struct Square {
    int row;
    int col;
    int colour;
};
constexpr Square kSquares[] = {
    {0, 0, 5}, {0, 1, 5}, {0, 2, 5}, {0, 4, 7}, {0, 6, 3}, {0, 7, 3}, {0, 8, 6}, {0, 9, 6}, {1, 1, 4},
    {1, 2, 4}, {1, 4, 7}, {1, 6, 3}, {1, 7, 3}, {1, 9, 1}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1}, {2, 3, 7},
    {2, 4, 7}, {2, 5, 2}, {2, 6, 2}, {2, 7, 5}, {2, 8, 5}, {3, 0, 2}, {3, 1, 4}, {3, 2, 4}, {3, 3, 3},
    {3, 7, 6}, {3, 8, 1}, {3, 9, 1}, {4, 0, 2}, {4, 2, 3}, {4, 3, 3}, {4, 7, 6}, {4, 8, 6}, {4, 9, 6},
    {5, 0, 2}, {5, 2, 3}, {7, 6, 5}, {7, 7, 5}, {8, 6, 5}, {8, 7, 5}, {8, 0, 7}, {9, 0, 7}, {9, 1, 7},
};

std::string jewelFrame(int colour)
{
    // The longest int still fits: 23 fixed characters, up to 11 for the number and the closing
    // zero make 35.
    char name[40];
    std::snprintf(name, sizeof name, "img/cells/v1/jewel_%d.png", colour);
    return name;
}

// The row gives y and the column gives x, the reverse of the argument order. Row 2, column 3 lands
// at x = 3 * 65 + 32 = 227 and y = 2 * 65 + 32 = 162.
Vec2 cellCentre(int row, int col)
{
    return {col * kCellPitch + 32.f, row * kCellPitch + 32.f};
}

// Rising and sinking by a few points, forever, so the title jewels seem to float.
void drift(Node* node, float rise, float seconds)
{
    // The moves are relative and cancel out, so a node returns to its starting place after each
    // cycle and does not creep however long this runs. Both halves need the same rise.
    node->runAction(repeatForever(
        sequence(easeSineInOut(moveBy(seconds, {0.f, rise})), easeSineInOut(moveBy(seconds, {0.f, -rise})))));
}

Node* makeBoard()
{
    Node* board = Node::create();
    // The size gives the children a coordinate space from 0 to 650, and the middle anchor lets
    // init place and scale the board around its centre.
    board->setContentSize({kBoardSide, kBoardSide});
    board->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const Vec2 middle{kBoardSide / 2, kBoardSide / 2};

    if (Sprite* ground = Sprite::createWithSpriteFrameName("img/game/board_bg.png")) {
        // Fitted by width alone; the height follows in proportion, so the art should be square to
        // cover the board.
        ground->setScale(kBoardSide / ground->getContentSize().width);
        ground->setPosition(middle);
        board->addChild(ground, -2);
    }
    if (Sprite* frame = Sprite::create(kBoardFrame)) {
        frame->setPosition(middle);
        board->addChild(frame, -1);
    }
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            if (Sprite* cell = Sprite::createWithSpriteFrameName("img/cells/bg.png")) {
                cell->setPosition(cellCentre(row, col));
                board->addChild(cell);
            }
        }
    }
    for (const Square& square : kSquares) {
        if (Sprite* jewel = Sprite::createWithSpriteFrameName(jewelFrame(square.colour))) {
            jewel->setPosition(cellCentre(square.row, square.col));
            board->addChild(jewel, 1);
        }
    }
    return board;
}

// The big jewels over the title: red in the middle, cyan and green tilted at its sides.
Node* makeTitle()
{
    struct TitleJewel {
        int colour;
        Vec2 offset;
        float scale;
        float rotation;
        float drift;
    };
    constexpr TitleJewel kJewels[] = {
        {5, {-150.f, 120.f}, 1.6f, -14.f, 9.f},
        {4, {150.f, 120.f}, 1.6f, 14.f, 7.f},
        {1, {0.f, 150.f}, 2.4f, 0.f, 12.f},
    };
    Node* title = Node::create();
    for (const TitleJewel& j : kJewels) {
        if (Sprite* jewel = Sprite::createWithSpriteFrameName(jewelFrame(j.colour))) {
            jewel->setPosition(j.offset);
            jewel->setScale(j.scale);
            jewel->setRotation(j.rotation);
            title->addChild(jewel);
            // A larger rise also takes longer: 9 gives 2.15 s each way, 7 gives 2.05 s and 12
            // gives 2.3 s. The unequal times keep the three jewels from moving in step.
            drift(jewel, j.drift, 1.7f + j.drift / 20.f);
        }
    }
    // One leaf image serves both sides: the sign mirrors its place and tilt, and the left one is
    // flipped as well.
    for (const float side : {-1.f, 1.f}) {
        if (Sprite* leaf = Sprite::createWithSpriteFrameName("img/common/leaf_a.png")) {
            leaf->setPosition({side * 240.f, -6.f});
            leaf->setRotation(side * -18.f);
            leaf->setFlippedX(side < 0.f);
            title->addChild(leaf, -1);
        }
    }
    if (LabelBMFont* name = LabelBMFont::create("KORVANE", kTitleFont)) {
        name->setScale(1.45f);
        title->addChild(name, 1);
    }
    return title;
}

Node* makePlayButton()
{
    Sprite* button = Sprite::createWithSpriteFrameName("img/common/btn_green.png");
    // An empty node stands in for missing art, so init can position and add the result without a
    // null check.
    if (!button)
        return Node::create();
    if (LabelBMFont* caption = LabelBMFont::create("Classic", kTitleFont)) {
        const Size size = button->getContentSize();
        caption->setPosition({size.width / 2, size.height / 2 + 6.f});
        caption->setScale(0.85f);
        // As a child of the button the caption grows and shrinks with it.
        button->addChild(caption);
    }
    // A slow breath, as buttons that invite a tap do.
    button->runAction(
        repeatForever(sequence(easeSineInOut(scaleTo(0.9f, 1.04f)), easeSineInOut(scaleTo(0.9f, 1.f)))));
    return button;
}

} // namespace

ShowcaseScene* ShowcaseScene::create()
{
    return makeNode<ShowcaseScene>();
}

bool ShowcaseScene::init()
{
    if (!Scene::init())
        return false;
    for (const char* sheet : kSheets)
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);

    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    const float centreX = origin.x + visible.width / 2;
    const float top = origin.y + visible.height;
    const float bottom = origin.y;

    if (Sprite* forest = Sprite::create(kBackground)) {
        const Size size = forest->getContentSize();
        // The larger ratio covers the whole visible area and lets the other direction overhang. A
        // 700 x 1400 area over a 700 x 1000 image takes max(1, 1.4) = 1.4; the smaller ratio would
        // leave bare strips.
        forest->setScale(std::max(visible.width / size.width, visible.height / size.height));
        forest->setPosition({centreX, origin.y + visible.height / 2});
        addChild(forest, ZBackground);
    }
    if (Sprite* plants = Sprite::createWithSpriteFrameName("img/common/plant_top.png")) {
        // Anchored at its upper edge, the strip hangs down from the top of the screen whatever its
        // height; the lower one stands on the bottom in the same way.
        plants->setAnchorPoint({0.5f, 1.f});
        plants->setPosition({centreX, top});
        addChild(plants, ZPlants);
    }
    if (Sprite* plants = Sprite::createWithSpriteFrameName("img/common/plant_bottom.png")) {
        plants->setAnchorPoint({0.5f, 0.f});
        plants->setPosition({centreX, bottom});
        addChild(plants, ZPlants);
    }

    Node* title = makeTitle();
    title->setPosition({centreX, top - kTitleBelowTop});
    addChild(title, ZContent);

    Node* board = makeBoard();
    board->setScale(kBoardScale);
    board->setPosition({centreX, bottom + kBoardAboveBottom});
    addChild(board, ZContent);

    Node* button = makePlayButton();
    button->setPosition({centreX, bottom + kButtonAboveBottom});
    addChild(button, ZContent);
    return true;
}
