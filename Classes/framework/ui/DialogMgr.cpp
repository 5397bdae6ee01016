/*
 * Puts dialogs, full-screen layers and the loading view on the running scene at fixed depths and
 * keeps raw pointers to the latest dialog and layer. Adding a dialog or layer, like dropPopups,
 * first runs verifyCurrentScene, which empties those pointers after a scene change. The close
 * methods clear a pointer before they remove its node, and forget clears it when a layer goes by
 * another way. The loading view is not remembered but looked up by name among the scene's
 * children.
 */
#include "framework/ui/DialogMgr.h"

#include <vector>

#include "actions/Actions.h"
#include "app/SceneManager.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/LoadingView.h"
#include "framework/ui/SceneZOrder.h"
#include "framework/ui/TipsDialog.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace k2d;

namespace {

// Longer than LoadingView's own default of 5 s, which applies when no timeout is set.
constexpr float kLoadingTimeout = 8.f;

Vec2 windowCentre()
{
    const Size size = Director::getInstance()->getWinSize();
    return {size.width / 2, size.height / 2};
}

} // namespace

namespace {
// Never freed, so that layers destroyed at exit still find it.
DialogMgr* gInstance = nullptr;
} // namespace

DialogMgr* DialogMgr::getInstance()
{
    // The constructor binds the running scene, so the first call decides which scene the manager
    // starts with.
    if (!gInstance)
        gInstance = new DialogMgr();
    return gInstance;
}

void DialogMgr::layerDestroyed(const BasicLayer* layer)
{
    if (gInstance)
        gInstance->forget(layer);
}

DialogMgr::DialogMgr()
{
    verifyCurrentScene();
}

Scene* DialogMgr::verifyCurrentScene()
{
    Scene* running = Director::getInstance()->getRunningScene();
    // A null binding counts as a change, so a manager made before there is a scene binds on a
    // later call.
    if (!mBoundScene || mBoundScene != running) {
        mDialogs.clear();
        mTopDialog = nullptr;
        mFullLayer = nullptr;
        mBoundScene = running;
    }
    return mBoundScene;
}

void DialogMgr::erase(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < mDialogs.size())
        mDialogs.erase(mDialogs.begin() + index);
}

void DialogMgr::forget(const BasicLayer* layer)
{
    if (layer && layer == mTopDialog)
        mTopDialog = nullptr;
    if (layer && layer == mFullLayer)
        mFullLayer = nullptr;
}

void DialogMgr::dropPopups()
{
    Scene* scene = verifyCurrentScene();
    // Cleared before the removals, so hasDialog and hasFullLayer already answer false while the
    // pop-ups leave.
    mTopDialog = nullptr;
    mFullLayer = nullptr;
    if (!scene)
        return;
    // Removal changes the child list, so the pop-ups are collected first; the references also keep
    // each one alive until the loop is done with it.
    std::vector<RefPtr<Node>> popups;
    for (const RefPtr<Node>& child : scene->getChildren()) {
        const int z = child->getLocalZOrder();
        // The loading view is a BasicLayer too, but it sits at another depth and so stays; a node
        // of another type at one of these depths stays as well.
        if ((z == SceneZOrder::kDialog || z == SceneZOrder::kFullLayer) &&
            dynamic_cast<BasicLayer*>(child.get()))
            popups.push_back(child);
    }
    for (const RefPtr<Node>& popup : popups)
        popup->removeFromParent();
}

BasicDialog* DialogMgr::show(const std::string& name, int param)
{
    BasicDialog* dialog = DialogFactory::getDialogByName(name);
    if (!dialog)
        return nullptr;
    dialog->setIntParam(param);
    dialog->show();
    return dialog;
}

void DialogMgr::show(BasicDialog* dialog)
{
    Scene* scene = verifyCurrentScene();
    if (!dialog || !scene)
        return;
    mTopDialog = dialog;
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(windowCentre());
    // The overshoot to 105 % and the return to full size take 0.25 s together.
    dialog->runAction(sequence(scaleTo(0.15f, 1.05f), scaleTo(0.1f, 1.f)));
    scene->addChild(dialog, SceneZOrder::kDialog);
}

bool DialogMgr::close(BasicDialog* dialog)
{
    if (!dialog)
        return false;
    if (mTopDialog && mTopDialog->getName() == dialog->getName())
        mTopDialog = nullptr;
    dialog->removeFromParent();
    return true;
}

bool DialogMgr::closeTop()
{
    if (!mTopDialog)
        return false;
    // close receives the pointer by value, so it can clear mTopDialog and still remove the dialog.
    if (mTopDialog->getCloseWithKeyBoard())
        close(mTopDialog);
    return true;
}

BasicLayer* DialogMgr::showFullLayer(const std::string& name)
{
    Scene* scene = verifyCurrentScene();
    // Tested before the factory runs, so without a scene no layer is made and the view's
    // visibility is not touched.
    if (!scene)
        return nullptr;
    BasicLayer* layer = DialogFactory::getLayerByName(name);
    if (!layer)
        return nullptr;
    mFullLayer = layer;
    scene->addChild(layer, SceneZOrder::kFullLayer);
    SceneManager::getInstance().setViewVisible(false);
    return layer;
}

void DialogMgr::hideFullLayer(BasicLayer* layer)
{
    if (!layer)
        return;
    if (layer == mFullLayer)
        mFullLayer = nullptr;
    layer->removeFromParent();
    SceneManager::getInstance().setViewVisible(true);
}

bool DialogMgr::closeFullTop()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (running && running->getChildByName(LoadingView::kName))
        return true;
    if (!mFullLayer)
        return false;
    if (mFullLayer->getCloseWithKeyBoard())
        hideFullLayer(mFullLayer);
    return true;
}

TipsDialog* DialogMgr::showTips(int param, bool recordTime, const std::string& descKey,
                                const std::string& yesEvent, const std::string& noEvent,
                                const std::string& closeEvent)
{
    TipsDialog* tips = TipsDialog::create();
    if (!tips)
        return nullptr;
    // The dialog is made directly and not through DialogFactory, so the name that close compares
    // is set here.
    tips->setName(TipsDialog::kName);
    tips->setIntParam(param);
    tips->setRecordTime(recordTime);
    if (!descKey.empty())
        tips->setDescKey(descKey);
    if (!yesEvent.empty())
        tips->setYesEventKey(yesEvent);
    if (!noEvent.empty())
        tips->setNoEventKey(noEvent);
    if (!closeEvent.empty())
        tips->setCloseEventKey(closeEvent);
    tips->show();
    return tips;
}

void DialogMgr::setLoadVisible(bool visible)
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running)
        return;
    if (!visible) {
        if (Node* loading = running->getChildByName(LoadingView::kName))
            loading->removeFromParent();
        return;
    }
    LoadingView* loading = LoadingView::create();
    if (!loading)
        return;
    loading->setName(LoadingView::kName);
    loading->setTimeoutData(kLoadingTimeout);
    loading->setAnchorPoint({0.5f, 0.5f});
    loading->setPosition(windowCentre());
    running->addChild(loading, SceneZOrder::kLoading);
}
