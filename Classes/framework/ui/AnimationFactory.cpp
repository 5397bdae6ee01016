/*
 * Plays the board's short effects on the main scene's effect layer. Each collect method turns
 * world points into layer points, adds one node and runs a sequence that moves it, calls arrive
 * and then removes it; arrive plays the landing sound and posts the target id. The burst and score
 * effects play a layout through CSBManager and post nothing. The factory keeps no list of running
 * effects, and without a layer a method returns before creating one.
 */
#include "framework/ui/AnimationFactory.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "game/board/AppRes.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "scene/Director.h"

using namespace k2d;

namespace {

constexpr const char* kArrivalSound = "audio/starAdd%d.mp3";
constexpr int kArrivalSounds = 6;

// The score effect's and the bubble's sheets stay loaded for the whole run (RunResources).
constexpr const char* kOneLineLayout = "ui/game/ScoreEffect1.csb";
constexpr const char* kLinesLayout = "ui/game/ScoreEffect2.csb";
constexpr const char* kOneLineScore = "img/game_effect/score_1_%d.png";
constexpr const char* kLinesScore = "img/game_effect/score_%d.png";
constexpr const char* kPraise = "img/game_effect/effect_%d.png";
constexpr int kMostPraise = 5;
constexpr int kMostScore = 6;
constexpr float kScreenMargin = 10.f;
// The praise sound by lines cleared, from two lines on; five and more share the last.
constexpr const char* kPraiseSounds[] = {"audio/effectGood.mp3", "audio/effectGreat.mp3",
                                         "audio/effectPerfect.mp3", "audio/effectAmazing.mp3"};

constexpr const char* kBubbleTrail = "particle/gem_shouji_1.plist";
constexpr const char* kBubbleLayout = "anim/block_bubble.csb";
constexpr const char* kBubbleBurst = "particle/bubble_1.plist";
constexpr float kBubbleSecondsPerPoint = 0.001f;
constexpr float kBubbleLongestFlight = 0.5f;

constexpr float kIndexDelay = 0.05f;
// The squirrel dips below its start and swings toward the middle of the board.
constexpr int kBoardMiddleColumn = 5;
constexpr Vec2 kSquirrelDip{180.f, -200.f};

Node* effectLayer()
{
    // Looked up on each call and not kept, so an effect goes to the scene that is current now; the
    // result is null while there is no main scene.
    MainScene* scene = SceneManager::getInstance().mMainScene;
    return scene ? scene->mEffectLayer : nullptr;
}

std::string numbered(const char* pattern, int n)
{
    // The pattern must hold exactly one %d, and a result over 63 characters is cut to fit.
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// An image of a square's frame, centred on its position; empty when the frame is missing.
Sprite* squareImage(int kind)
{
    // The sprite is returned even without a frame, so a squirrel or egg with no picture still
    // flies and reaches arrive.
    Sprite* image = Sprite::create();
    if (SpriteFrame* frame = App_Res::cell_frame(kind))
        image->setSpriteFrame(frame);
    image->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return image;
}

void setFrame(Node* layout, const char* child, const std::string& frame)
{
    if (auto* sprite = dynamic_cast<Sprite*>(layout->getChildByName(child)))
        sprite->setSpriteFrame(frame);
}

float widthOf(Node* layout, const char* child)
{
    const Node* node = layout->getChildByName(child);
    return node ? node->getContentSize().width : 0.f;
}

} // namespace

AnimationFactory* AnimationFactory::getInstance()
{
    static AnimationFactory* instance = new AnimationFactory();
    return instance;
}

int AnimationFactory::arrivalSound(int index)
{
    // % keeps the sign, so kArrivalSounds is added to bring a negative index into range: 7 gives
    // 1, and -1 gives (-1 + 6) % 6 = 5.
    return (index % kArrivalSounds + kArrivalSounds) % kArrivalSounds;
}

void AnimationFactory::arrive(int kind, int index)
{
    Audio::getInstance()->playEffect(numbered(kArrivalSound, arrivalSound(index)));
    // A local payload, valid only during the post; receivers must copy the id out.
    CCInfo target(kind);
    NotificationCenter::getInstance().postNotification(kMsgEventCollectTarget, &target);
}

void AnimationFactory::playCollectCoinAnim(Vec2 from, Vec2 to, int kind, int fileNum, float scale, float wait,
                                           int index)
{
    Node* layer = effectLayer();
    SpriteFrame* frame = App_Res::cell_frame(fileNum);
    if (!layer || !frame)
        return;
    Sprite* coin = Sprite::createWithSpriteFrame(frame);
    coin->setPosition(layer->convertToNodeSpace(from));
    // The given scale lasts only until the swell; the later scales are fixed. With index 3 and
    // wait 0.2 the swell starts after 0.35 s and the coin lands 1.2 s later, at 1.55 s.
    coin->setScale(scale);
    layer->addChild(coin);
    // It swells where it was collected, rests a moment and flies home.
    coin->runAction(sequence(delay(static_cast<float>(index) * kIndexDelay + wait), scaleTo(0.2f, 1.3f),
                             scaleTo(0.2f, 1.f), delay(0.5f),
                             spawn(moveTo(0.3f, layer->convertToNodeSpace(to)), scaleTo(0.3f, 0.75f)),
                             callFunc([kind, index] { arrive(kind, index); }), removeSelf()));
}

void AnimationFactory::playCollectSquirrelAnim(Vec2 from, Vec2 to, int kind, int col, int index)
{
    Node* layer = effectLayer();
    if (!layer)
        return;
    const Vec2 start = layer->convertToNodeSpace(from);
    Sprite* squirrel = squareImage(kind);
    squirrel->setPosition(start);
    layer->addChild(squirrel);
    // Columns 0 to 4 swing right and the others left. From (100, 600) in column 2 the control
    // points are (100, 400) and (280, 400), so the path first drops, then bends across toward its
    // end.
    const float swing = col < kBoardMiddleColumn ? kSquirrelDip.x : -kSquirrelDip.x;
    const BezierConfig curve{{start.x, start.y + kSquirrelDip.y},
                             {start.x + swing, start.y + kSquirrelDip.y},
                             layer->convertToNodeSpace(to)};
    // There is no delay by index here: squirrels collected together leave together, and the index
    // only picks the landing sound.
    squirrel->runAction(sequence(spawn(easeSineIn(bezierTo(0.8f, curve)), scaleTo(0.8f, 1.f)),
                                 callFunc([kind, index] { arrive(kind, index); }), removeSelf()));
}

void AnimationFactory::playCollectBubbleAnim(Vec2 from, Vec2 to, int kind, float wait, int index)
{
    Node* layer = effectLayer();
    if (!layer)
        return;
    // Without its trail the bubble still flies, so that its target is counted.
    ParticleSystemQuad* trail = ParticleSystemQuad::create(kBubbleTrail);
    Node* bubble = trail ? static_cast<Node*>(trail) : Node::create();
    if (trail)
        trail->setAutoRemoveOnFinish(true);
    const Vec2 start = layer->convertToNodeSpace(from);
    const Vec2 end = layer->convertToNodeSpace(to);
    bubble->setPosition(start);
    layer->addChild(bubble);
    // The speed is 1000 points a second until the cap: 300 points take 0.3 s, but 800 points take
    // 0.5 s and not 0.8 s.
    const float flight = std::min(start.distance(end) * kBubbleSecondsPerPoint, kBubbleLongestFlight);
    bubble->runAction(sequence(delay(static_cast<float>(index) * kIndexDelay + wait), moveTo(flight, end),
                               callFunc([kind, index] { arrive(kind, index); }), removeSelf()));
}

void AnimationFactory::playCollectEggAnim(Vec2 from, Vec2 to, float scale, int kind, int index)
{
    Node* layer = effectLayer();
    if (!layer)
        return;
    Sprite* egg = squareImage(kind);
    egg->setScale(scale);
    egg->setPosition(layer->convertToNodeSpace(from));
    layer->addChild(egg);
    // The half-second wait is the same for each index, so an egg lands 0.8 s after the call.
    egg->runAction(sequence(delay(0.5f),
                            spawn(moveTo(0.3f, layer->convertToNodeSpace(to)), scaleTo(0.3f, 0.75f)),
                            callFunc([kind, index] { arrive(kind, index); }), removeSelf()));
}

void AnimationFactory::playBlastBubbleAnim(Vec2 position)
{
    Node* layer = effectLayer();
    if (!layer)
        return;
    // The layout and the burst share this point; if the burst cannot be created, the layout still
    // plays.
    const Vec2 at = layer->convertToNodeSpace(position);
    CSBManager::getInstance()->addOnceAnim(kBubbleLayout, layer, at, MainScene::kEffectBubbleZ, nullptr);
    if (ParticleSystemQuad* burst = ParticleSystemQuad::create(kBubbleBurst)) {
        burst->setPosition(at);
        burst->setAutoRemoveOnFinish(true);
        layer->addChild(burst);
    }
}

void AnimationFactory::showScoreEffect(int, int lines, int colour, bool showScore, Vec2 position)
{
    Node* layer = effectLayer();
    // A single line has no praise, so with the score hidden there would be nothing to show.
    if (!layer || (lines <= 1 && !showScore))
        return;
    Node* effect = nullptr;
    float width = 0.f;
    if (lines <= 1) {
        effect = CSBManager::getInstance()->addOnceAnim(kOneLineLayout, layer, position,
                                                        MainScene::kEffectTopZ, nullptr);
        if (!effect)
            return;
        // The frame is set before the width is read, since the picture decides the sprite's size.
        setFrame(effect, "score", numbered(kOneLineScore, colour));
        width = widthOf(effect, "score");
    } else {
        // At least 2 in this branch, so the sound index below runs from 0 to 3. Seven lines give
        // praise 5, sound index 3 and score picture 6.
        const int praise = std::min(lines, kMostPraise);
        Audio::getInstance()->playEffect(kPraiseSounds[praise - 2]);
        effect = CSBManager::getInstance()->addOnceAnim(kLinesLayout, layer, position, MainScene::kEffectTopZ,
                                                        nullptr);
        if (!effect)
            return;
        setFrame(effect, "lang1", numbered(kPraise, praise));
        setFrame(effect, "lang2", numbered(kPraise, praise));
        if (Node* score = effect->getChildByName("score")) {
            score->setVisible(showScore);
            setFrame(effect, "score", numbered(kLinesScore, std::min(lines, kMostScore)));
        }
        width = widthOf(effect, "lang1");
    }
    const float screenWidth = Director::getInstance()->getWinSize().width;
    const float lowest = width / 2 + kScreenMargin;
    const float highest = screenWidth - kScreenMargin - width / 2;
    // On a screen 640 wide, an effect 200 wide is held between 110 and 530: 50 becomes 110 and 600
    // becomes 530. An effect too wide for the screen makes lowest exceed highest, a case
    // std::clamp does not allow.
    const float x = position.x < lowest ? lowest : std::min(position.x, highest);
    effect->setPosition({x, position.y});
}
