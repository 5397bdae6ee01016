// The revive offer on its own: the rhythm of its help pictures, its one answer, and the
// back key that cannot dismiss it. No video ever loads in this program, so the play
// button takes the road of a video that is not ready.
#include <string>
#include <vector>

#include "GameTest.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "core/RefPtr.h"
#include "framework/helper/CCInfo.h"
#include "framework/ui/DialogMgr.h"
#include "game/play/PlayNotify.h"
#include "game/play/ReviveDialog.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"

namespace korvane::test {
namespace {

class ReviveDialogTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        GameData::getInstance()->setIsToturialGuided(true);
        // The splash hands over to the hub, which is left before its first pop-up.
        game.advance(3.0);
        k2d::NotificationCenter& centre = k2d::NotificationCenter::getInstance();
        centre.addObserver(this, kMsgReviveOk, [this](k2d::Ref*) { answers.push_back("ok"); });
        centre.addObserver(this, kMsgReviveCancel, [this](k2d::Ref* payload) {
            const auto* info = dynamic_cast<const CCInfo*>(payload);
            answers.push_back(info && info->flag ? "cancel, interstitial" : "cancel, none");
        });
        dialog = dynamic_cast<ReviveDialog*>(DialogMgr::getInstance()->show("ReviveDialog", 0));
        ASSERT_NE(dialog, nullptr);
        game.frames(1);
    }

    void TearDown() override
    {
        k2d::NotificationCenter::getInstance().removeAllObservers(this);
        if (dialog)
            dialog->close();
    }

    // The index of the picture the dialog shows now.
    [[nodiscard]] int pictureShown() const
    {
        const auto* picture = dialog->getMapNode<k2d::Sprite>("root/animNode");
        const std::string key = k2d::TextureCache::getInstance().getKeyForTexture(picture->getTexture());
        for (size_t i = 0; i < ReviveDialog::kPictures.size(); ++i) {
            if (key.find(ReviveDialog::kPictures[i]) != std::string::npos)
                return static_cast<int>(i);
        }
        return -1;
    }

    ReviveDialog* dialog = nullptr;
    std::vector<std::string> answers;
};

TEST_F(ReviveDialogTest, ThePicturesTurnEveryTwoSecondsThenPauseAndGoOnEveryOneAndAHalf)
{
    // Each change starts a 0.4 s fade; the last picture stays 4 s after it has shown.
    const struct {
        double at;
        int picture;
    } rhythm[] = {{1.0, 0},  {2.6, 1},  {4.6, 2},  {8.0, 2},  {9.0, 0},
                  {10.5, 1}, {12.0, 2}, {15.5, 2}, {16.5, 0}, {18.0, 1}};
    double now = 0.0;
    for (const auto& beat : rhythm) {
        game.advance(beat.at - now);
        now = beat.at;
        EXPECT_EQ(pictureShown(), beat.picture) << "at " << beat.at << " s";
    }
}

TEST_F(ReviveDialogTest, EachWayOutAnswersOnceAndCloses)
{
    const struct {
        const char* button;
        const char* answer;
    } ways[] = {{"root/frame/btn_close", "cancel, interstitial"}, {"root/btn_play", "cancel, interstitial"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.button);
        if (!dialog) {
            dialog = dynamic_cast<ReviveDialog*>(DialogMgr::getInstance()->show("ReviveDialog", 1));
            game.frames(1);
        }
        answers.clear();
        game.advance(1.5);
        const k2d::RefPtr<ReviveDialog> kept(dialog);
        ASSERT_TRUE(game.tap(dialog->getMapNode(way.button)));
        EXPECT_FALSE(kept->isActive());
        // A second press, of either button, as a quick finger would make it.
        kept->onBtnClicked(kept->getMapNode("root/btn_play"));
        kept->onBtnClicked(kept->getMapNode("root/frame/btn_close"));
        EXPECT_EQ(answers, std::vector<std::string>{way.answer}) << "one answer, whatever follows";
        game.frames(1);
        EXPECT_EQ(game.find("ReviveDialog"), nullptr);
        dialog = nullptr;
    }
}

TEST_F(ReviveDialogTest, TheBackKeyLeavesTheOfferOpen)
{
    game.back();
    game.frames(1);
    EXPECT_EQ(game.find("ReviveDialog"), dialog);
    EXPECT_TRUE(answers.empty());
}

} // namespace
} // namespace korvane::test
