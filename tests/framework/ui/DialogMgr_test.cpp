// The dialog manager's pop-ups, full-screen layers, loading view and back-key steps, and
// the factory that makes them by class name.
#include <gtest/gtest.h>

#include "../FrameTest.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/LoadingView.h"
#include "framework/ui/SceneZOrder.h"
#include "framework/ui/TipsDialog.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace k2d;

namespace {

// Adds nothing to its base, so what the tests see of it is the work of the base and the manager.
class PlainDialog : public BasicDialog {
public:
    PlainDialog() = default;
};

class PlainLayer : public BasicLayer {
public:
    PlainLayer() = default;
};

// A class that names itself, as the game's pop-ups do.
class NamedDialog : public BasicDialog {
public:
    // Registration and creation by type both take the name from here, so the class can also be
    // shown by this text.
    static constexpr const char* kName = "NamedDialog";
    NamedDialog() = default;
};

class DialogMgrTest : public korvane::test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        DialogFactory::registerDialog<PlainDialog>("PlainDialog");
        // The same class under a second name, with the back key refused. The tests choose the
        // behaviour by name alone, and a failure cannot come from a difference between two
        // classes. The layers below follow the same pattern.
        DialogFactory::registerDialog<PlainDialog>("StubbornDialog", false);
        DialogFactory::registerLayer<PlainLayer>("PlainLayer");
        DialogFactory::registerLayer<PlainLayer>("StubbornLayer", false);
    }
    // Looks only at direct children of the scene and goes by their name. Each comparison adds 0 or
    // 1.
    size_t loadingViews() const
    {
        size_t count = 0;
        for (const RefPtr<Node>& child : game.scene()->getChildren())
            count += child->getName() == "LoadingView";
        return count;
    }

    DialogMgr& dialogs = *DialogMgr::getInstance();
};

TEST_F(DialogMgrTest, TheFactoryMakesNamedInstancesOfKnownClassesOnly)
{
    BasicDialog* tips = DialogFactory::getDialogByName("TipsDialog");
    ASSERT_NE(dynamic_cast<TipsDialog*>(tips), nullptr);
    EXPECT_EQ(tips->getName(), "TipsDialog");
    EXPECT_TRUE(tips->getCloseWithKeyBoard());
    // The value a dialog carries when it comes straight from the factory; show replaces it with
    // the caller's parameter.
    EXPECT_EQ(tips->getIntParam(), -1);
    EXPECT_FALSE(DialogFactory::getDialogByName("StubbornDialog")->getCloseWithKeyBoard());
    EXPECT_EQ(DialogFactory::getDialogByName("ReviveDialogThatIsNotBuilt"), nullptr);
    // Dialogs and layers are registered apart: a name known as a dialog means nothing when a layer
    // is asked for.
    EXPECT_EQ(DialogFactory::getLayerByName("PlainDialog"), nullptr);

    // An unknown name gives null and leaves no record in the manager, so a caller has to check the
    // pointer but need not clean up.
    EXPECT_EQ(dialogs.show("NoSuchDialog", 1), nullptr);
    EXPECT_EQ(dialogs.showFullLayer("NoSuchLayer"), nullptr);
    EXPECT_FALSE(dialogs.hasDialog());
    EXPECT_FALSE(dialogs.hasFullLayer());
}

TEST_F(DialogMgrTest, AClassRegisteredByItsTypeIsMadeUnderItsOwnName)
{
    // The named value does what false does in the registrations by text: the back key will not
    // close this dialog.
    DialogFactory::registerDialog<NamedDialog>(DialogFactory::BackKey::Stays);
    NamedDialog* named = DialogFactory::makeDialog<NamedDialog>();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getName(), "NamedDialog");
    EXPECT_FALSE(named->getCloseWithKeyBoard());
    EXPECT_EQ(dialogs.show(NamedDialog::kName)->getName(), "NamedDialog");
    EXPECT_NE(DialogFactory::makeDialog<TipsDialog>(), nullptr) << "the framework's own";
}

TEST_F(DialogMgrTest, ShowsADialogCentredOnTopWithItsParameter)
{
    BasicDialog* dialog = dialogs.show("PlainDialog", 4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getIntParam(), 4);
    EXPECT_EQ(dialog->getParent(), game.scene());
    EXPECT_EQ(dialog->getLocalZOrder(), SceneZOrder::kDialog);
    EXPECT_EQ(dialog->getPosition(), Vec2(360.f, 640.f));
    // The pop-up swells beyond its size and settles: about 1.05 at 0.15 s and exactly 1 at 0.3 s.
    game.advance(0.15);
    EXPECT_NEAR(dialog->getScale(), 1.05f, 0.01f);
    game.advance(0.15);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.f);
    EXPECT_TRUE(dialogs.hasDialog());
}

TEST_F(DialogMgrTest, ClosingTheLowerOfTwoAlikeForgetsTheUpperOne)
{
    BasicDialog* lower = dialogs.show("PlainDialog", 1);
    BasicDialog* upper = dialogs.show("PlainDialog", 2);
    // Both dialogs carry the same name, and closing one drops the record of both. The upper one
    // stays on the scene, but the manager no longer counts it, so the back key would not find it.
    EXPECT_TRUE(dialogs.close(lower));
    EXPECT_FALSE(dialogs.hasDialog());
    EXPECT_EQ(upper->getParent(), game.scene());
    EXPECT_FALSE(dialogs.close(nullptr));
}

TEST_F(DialogMgrTest, ADialogThatRefusesTheBackKeyStillTakesIt)
{
    BasicDialog* stubborn = dialogs.show("StubbornDialog", 0);
    // True means that the key was used up, not that something was closed. The dialog stays, and
    // nothing below it gets the key; false comes only once no dialog is left, as the last check
    // shows.
    EXPECT_TRUE(dialogs.closeTop());
    EXPECT_EQ(stubborn->getParent(), game.scene());
    EXPECT_TRUE(dialogs.hasDialog());
    stubborn->close();
    EXPECT_FALSE(dialogs.closeTop());
}

TEST_F(DialogMgrTest, TheUnfilledListAndTheMaskStepLeaveTheTopDialogAlone)
{
    BasicDialog* dialog = dialogs.show("PlainDialog", 1);
    // With one dialog open, index 0 would be its place if the list were filled. None of the three
    // calls may touch the dialog, which is still there for closeTop afterwards.
    for (int index : {-1, 0, 1})
        dialogs.erase(index);
    dialogs.updateMaskBgState();
    EXPECT_TRUE(dialogs.hasDialog());
    EXPECT_TRUE(dialogs.closeTop());
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogMgrTest, APopUpThatLeavesTheSceneIsForgotten)
{
    // Removed by someone else, and with the scene it stood on.
    BasicDialog* dialog = dialogs.show("PlainDialog", 0);
    dialog->removeFromParent();
    EXPECT_FALSE(dialogs.hasDialog());

    dialogs.show("PlainDialog", 0);
    dialogs.showFullLayer("PlainLayer");
    Director::getInstance()->replaceScene(Scene::create());
    // The new scene takes over with the next frame, so one is run before the manager is asked.
    game.frames(1);
    EXPECT_FALSE(dialogs.hasDialog());
    EXPECT_FALSE(dialogs.hasFullLayer());
    EXPECT_FALSE(dialogs.closeTop());
    EXPECT_FALSE(dialogs.closeFullTop());

    // The manager keeps no hold on the old scene: the next pop-up lands on the one running now.
    BasicDialog* fresh = dialogs.show("PlainDialog", 0);
    EXPECT_EQ(fresh->getParent(), Director::getInstance()->getRunningScene());
}

TEST_F(DialogMgrTest, FullScreenLayersStandUnderDialogsAndCloseByKeyWhenTheyLetIt)
{
    // The reference lets the test read the layer after the manager has taken it off the scene.
    const RefPtr<BasicLayer> layer = dialogs.showFullLayer("PlainLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), SceneZOrder::kFullLayer);
    EXPECT_TRUE(dialogs.closeFullTop());
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(dialogs.hasFullLayer());

    const RefPtr<BasicLayer> shop = dialogs.showFullLayer("StubbornLayer");
    // As with dialogs, true says that the key was taken; the layer that refuses it remains.
    // hideFullLayer below removes it regardless of that setting.
    EXPECT_TRUE(dialogs.closeFullTop());
    EXPECT_EQ(shop->getParent(), game.scene());
    dialogs.hideFullLayer(shop);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_FALSE(dialogs.closeFullTop());
}

TEST_F(DialogMgrTest, TheLoadingViewBlocksTheBackKeyAndGivesUpAfterItsTimeout)
{
    backdrop();
    dialogs.showFullLayer("PlainLayer");
    dialogs.setLoadVisible(true);
    // Showing twice puts up two views, and each hide takes one away. Calls must therefore come in
    // pairs, or a view stays until its timeout.
    dialogs.setLoadVisible(true);
    EXPECT_EQ(loadingViews(), 2u);
    // While a loading view is up the key is swallowed: the answer is true, but the layer
    // underneath is not closed.
    EXPECT_TRUE(dialogs.closeFullTop());
    EXPECT_TRUE(dialogs.hasFullLayer()); // nothing closed
    dialogs.setLoadVisible(false);
    EXPECT_EQ(loadingViews(), 1u);
    game.drawFrames(30);
    game.screenshot("loading_view");
    game.advance(7.3);
    EXPECT_EQ(loadingViews(), 1u);
    // Nobody hides the second view; it goes by itself between these two checks.
    game.advance(0.3);
    EXPECT_EQ(loadingViews(), 0u);

    // Made without a timeout, it waits 5 s.
    LoadingView* loading = LoadingView::create();
    game.scene()->addChild(loading, SceneZOrder::kLoading);
    game.advance(4.9);
    EXPECT_EQ(loading->getParent(), game.scene());
    game.advance(0.2);
    // Counted by name and not through the pointer, since the view may be freed once it has left
    // the scene.
    EXPECT_EQ(loadingViews(), 0u);
}

} // namespace
