/*
 * Builds the touch gate and the fixed layers, then hands the scene to SceneManager, which puts the
 * first screen in it. The gate counts fingers from begin to end: with the flag on and no finger
 * down a touch is announced and travels on, otherwise its event stops here. The layers are built
 * once, at the first onEnter, and the destructor withdraws the scene from the notification centre
 * and the manager.
 */
#include "app/MainScene.h"

#include "activity/ActivityNotify.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/ui/SceneZOrder.h"
#include "game/board/GridParticleCache.h"
#include "home/ShopManager.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"

using namespace k2d;

namespace {

constexpr const char* kShopDownloadKey = "delay_download_shop";
constexpr float kShopDownloadDelay = 1.f;

} // namespace

MainScene* MainScene::create()
{
    return makeNode<MainScene>();
}

bool MainScene::init()
{
    if (!Scene::init())
        return false;
    mTouchNode = Node::create();
    addChild(mTouchNode, SceneZOrder::kTouchGate);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch lowers the count as well; otherwise the gate would go on counting a finger
    // that is gone and stop the touches after it.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, mTouchNode);
    return true;
}

MainScene::~MainScene()
{
    NotificationCenter::getInstance().removeAllObservers(this);
    SceneManager::getInstance().forget(this);
}

void MainScene::onEnter()
{
    Scene::onEnter();
    // Entering again must not build second layers or throw the player back to the first screen.
    if (mEntered)
        return;
    mEntered = true;
    SceneManager& scenes = SceneManager::getInstance();
    scenes.init(this);
    mEffectLayer = Node::create();
    addChild(mEffectLayer, SceneZOrder::kEffects);
    mParticleLayer = Node::create();
    addChild(mParticleLayer, SceneZOrder::kParticles);
    GridParticleCache::getInstance()->setParticleLayer(mParticleLayer);
    // Comes after init and both layers: gotoScene makes no screen while the manager has no scene,
    // and a new screen may use the layers at once.
    scenes.gotoScene(GameData::getInstance()->getIsToturialGuided() ? kSceneHome : kSceneClassicGame);
    NotificationCenter::getInstance().addObserver(
        this, kMsgEventUpdateFinish, [this](Ref* payload) { onActivityDownloadFinish(payload); });
}

void MainScene::removeAllChildren()
{
    // The copy keeps the children alive and the loop valid while removeChild changes the scene's
    // own list.
    const std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children) {
        if (child != mTouchNode && child != mEffectLayer && child != mParticleLayer)
            removeChild(child);
    }
}

bool MainScene::onTouchBegan(Touch*, Event* event)
{
    if (mTouchEnabled && mTouchCount < 1)
        NotificationCenter::getInstance().postNotification(kMsgTouchBegin);
    else
        event->stopPropagation();
    // Stopped touches count too: returning true claims them, so their end or cancel lowers the
    // count again.
    ++mTouchCount;
    return true;
}

void MainScene::onTouchMoved(Touch*, Event*) {}

void MainScene::onTouchEnded(Touch*, Event*)
{
    --mTouchCount;
}

void MainScene::onActivityDownloadFinish(Ref*)
{
    // The shop pack waits for the event content, so the two downloads never overlap.
    scheduleOnce([](float) { ShopManager::getInstance()->download(); }, kShopDownloadDelay, kShopDownloadKey);
}
