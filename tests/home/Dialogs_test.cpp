// The settings dialog in its hub and game layouts and the rate prompt's three pages,
// through real touches, with what they store and the back key at their level.
#include <gtest/gtest.h>

#include "../challenge/ChallengeFixture.h"
#include "HubFixture.h"
#include "challenge/ChallengeRecords.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/ui/DialogMgr.h"
#include "game/play/GameTopBase.h"
#include "home/HomeUi.h"
#include "home/RateDataMgr.h"
#include "home/RateLayerDialog.h"
#include "home/RatePolicy.h"
#include "home/SettingDialog.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "widgets/Text.h"
#include "widgets/Widget.h"

namespace korvane::test {
namespace {

using k2d::Node;

// Each test starts from the settled hub that HubTest::SetUp leaves. The int given to open() picks
// the layout: -1 is passed for the hub's, SettingDialog::kFromGame for the one shown over a game.
class SettingsTest : public HubTest {
protected:
    // Shows the dialog through the manager and runs 0.3 s before looking it up by name, so the
    // caller's first tap comes after that time. The result is null when no such node is found or
    // it has another type, which is why callers assert on it.
    SettingDialog* open(int param)
    {
        DialogMgr::getInstance()->show("SettingDialog", param);
        game.advance(0.3);
        return dynamic_cast<SettingDialog*>(game.find("SettingDialog"));
    }
};

TEST_F(SettingsTest, TheSoundButtonFlipsMusicAndSoundEachByItself)
{
    // Music and sound start in opposite states on purpose. One tap has to turn on/off into off/on
    // and the next back into on/off; a button that wrote one common value to both would fail here.
    Audio* audio = Audio::getInstance();
    audio->setMusicCanPlay(true);
    audio->setSoundCanPlay(false);
    SettingDialog* settings = open(-1);
    ASSERT_NE(settings, nullptr);
    // The picture follows the music state: "on" shows although sound is off at this point.
    EXPECT_TRUE(settings->getMapNode("root/btn_sound/on")->isVisible());
    game.screenshot("settings_home");

    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_sound")));
    EXPECT_FALSE(audio->getMusicCanPlay());
    EXPECT_TRUE(audio->getSoundCanPlay());
    EXPECT_TRUE(settings->getMapNode("root/btn_sound/off")->isVisible());
    EXPECT_FALSE(settings->getMapNode("root/btn_sound/on")->isVisible());
    // The fallback is true, so a key missing from the store would fail the check. Reading false
    // proves that the tap wrote it.
    EXPECT_FALSE(k2d::UserDefault::getInstance().getBoolForKey(kKeyMusic, true)) << "stored at once";
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_sound")));
    EXPECT_TRUE(audio->getMusicCanPlay());
    EXPECT_FALSE(audio->getSoundCanPlay());
    // The second tap has already put music back on. Sound is still off in the shared Audio object,
    // so it is switched on again for whatever runs next.
    audio->setSoundCanPlay(true);
}

TEST_F(SettingsTest, TurningVibrationOnBuzzesOnceAndOffStaysQuiet)
{
    // Vibration starts off, so the first tap is the one that turns it on.
    GameData::getInstance()->setShakeState(false);
    SettingDialog* settings = open(-1);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_shake")));
    EXPECT_TRUE(GameData::getInstance()->getShakeState());
    EXPECT_TRUE(settings->getMapNode("root/btn_shake/on")->isVisible());
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_shake")));
    EXPECT_FALSE(GameData::getInstance()->getShakeState());
    EXPECT_TRUE(settings->getMapNode("root/btn_shake/off")->isVisible());
    // Two taps leave one entry: switching on adds a single 0.05 buzz, switching off adds none. A
    // buzz on both taps would give two entries.
    EXPECT_EQ(game.vibrations(), (std::vector<float>{0.05f}));
}

TEST_F(SettingsTest, TheHubLayoutsLinksFitTheirLabelsAndRateHandsOverToThePrompt)
{
    SettingDialog* settings = open(-1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getMapNode("root/btn_gdpr"), nullptr) << "no consent button outside a consent region";
    EXPECT_EQ(settings->getMapNode("root/btn_resume"), nullptr);
    // The button and its underline both take the width of the translated label, so the touch area
    // and the line match the words whatever their length.
    for (const char* link : {"root/btn_terms", "root/btn_privacy"}) {
        Node* button = settings->getMapNode(link);
        Node* label = settings->getMapNode(std::string(link) + "/lan");
        Node* line = settings->getMapNode(std::string(link) + "/line");
        EXPECT_FLOAT_EQ(button->getContentSize().width, label->getContentSize().width) << link;
        EXPECT_FLOAT_EQ(line->getContentSize().width, label->getContentSize().width) << link;
    }
    // Terms keeps its left edge at its layout place, privacy its right edge.
    Node* terms = settings->getMapNode("root/btn_terms");
    Node* privacy = settings->getMapNode("root/btn_privacy");
    // The edges stay at 170 - 110 = 60 and 410 + 110 = 520, however wide the label makes the
    // button. Resizing a button without moving it back to its edge would break one of these two
    // checks.
    EXPECT_FLOAT_EQ(terms->getBoundingBox().getMinX(), 170.f - 110.f);
    EXPECT_FLOAT_EQ(privacy->getBoundingBox().getMaxX(), 410.f + 110.f);
    ASSERT_TRUE(game.tap(terms));
    ASSERT_TRUE(game.tap(privacy));
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_share")));
    EXPECT_NE(game.find("SettingDialog"), nullptr) << "sharing keeps the dialog";

    // Rate replaces the settings dialog with the prompt. One frame runs before the look-ups so
    // that the closed dialog is out of the scene.
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_rate")));
    game.frames(1);
    EXPECT_EQ(game.find("SettingDialog"), nullptr);
    EXPECT_NE(game.find("RateLayerDialog"), nullptr);
}

TEST_F(SettingsTest, ACaptionWiderThanItsButtonIsFittedToExactlyThreeHundred)
{
    auto* wide = k2d::Text::create("A caption far wider than three hundred units", "Lato Black", 40);
    auto* narrow = k2d::Text::create("Rate", "Lato Black", 40);
    // Precondition of the test: a caption that already fitted would need no scaling, and the check
    // below would prove nothing.
    ASSERT_GT(wide->getContentSize().width, SettingDialog::kLabelWidth);
    homeui::fitWidth(wide, SettingDialog::kLabelWidth);
    homeui::fitWidth(narrow, SettingDialog::kLabelWidth);
    // The content size does not include the node's own scale, so the drawn width is size times
    // scale. A caption 600 wide, for example, needs a scale of 0.5 to fill 300. The narrow one
    // keeps scale 1 and is not stretched.
    EXPECT_FLOAT_EQ(wide->getContentSize().width * wide->getScaleX(), SettingDialog::kLabelWidth);
    EXPECT_FLOAT_EQ(narrow->getScaleX(), 1.f);
}

TEST_F(SettingsTest, TheGameLayoutResumesRestartsLeavesAndQuitsThroughQuestions)
{
    // The game scene has to be running first, since the buttons tested here act on a game.
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.advance(1.0);
    SettingDialog* settings = open(SettingDialog::kFromGame);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getCsbName(), SettingDialog::kGameLayout);
    game.screenshot("settings_game");
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_resume")));
    game.frames(1);
    EXPECT_EQ(game.find("SettingDialog"), nullptr);

    // A button of the game layout and the string key of the question it must raise.
    struct Case {
        const char* button;
        const char* question;
    };
    // Both buttons swap the settings dialog for a question. Answering no closes that question, so
    // the next round can open a new settings dialog; the old pointer must not be used once its
    // dialog has gone.
    for (const Case& c :
         {Case{"root/btn_replay", "restart_tip"}, Case{"root/btn_quit", "quit_dialog_desc"}}) {
        settings = open(SettingDialog::kFromGame);
        ASSERT_TRUE(game.tap(settings->getMapNode(c.button)));
        game.advance(0.3);
        auto* question = dynamic_cast<BasicDialog*>(game.find("TipsDialog"));
        ASSERT_NE(question, nullptr) << c.button;
        EXPECT_EQ(textOf(question->getMapNode("root/lan_desc")), getLocalString(c.question));
        EXPECT_EQ(game.find("SettingDialog"), nullptr);
        ASSERT_TRUE(game.tap(question->getMapNode("root/btn_no")));
        game.frames(1);
    }

    // With a score the home button asks; yes goes to the hub's home tab.
    GameData::getInstance()->setCurScoreNum(120);
    settings = open(SettingDialog::kFromGame);
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_home")));
    game.advance(0.3);
    auto* leave = dynamic_cast<BasicDialog*>(game.find("TipsDialog"));
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(textOf(leave->getMapNode("root/lan_desc")), getLocalString("back_home_tip"));
    // Yes is what leaves the game; two frames then carry the scene change through before the scene
    // type and the hub are looked up.
    ASSERT_TRUE(game.tap(leave->getMapNode("root/btn_yes")));
    game.frames(2);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
    EXPECT_NE(hubOf(game), nullptr);
}

TEST_F(SettingsTest, TheHomeButtonOfAGameWithoutAScoreGoesHomeAtOnce)
{
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.advance(1.0);
    // The score is set to 0 explicitly, because it alone separates this case from the one with 120
    // points, where the same button asks first.
    GameData::getInstance()->setCurScoreNum(0);
    SettingDialog* settings = open(SettingDialog::kFromGame);
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_home")));
    game.frames(2);
    EXPECT_EQ(game.find("TipsDialog"), nullptr);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
}

// A day's progress as the progress file holds it; -1 without the month.
float storedProgress(const GameHarness& game, int year, int month, int day)
{
    // Reads the file itself and not the manager's memory, so a day that was changed but not saved
    // does not pass for a stored one. An unreadable file gives -1 as well.
    std::vector<uint8_t> bytes;
    if (!k2d::FileUtils::getInstance().readFile(game.writableDir() + "/" + kFileChallengeSave, bytes))
        return -1.f;
    // The first entry for the month decides. Progress is indexed from 0 while days count from 1,
    // so 3 June is read from index 2; day must therefore be at least 1.
    for (const ChallengeCache& stored : challenge::decodeProgress(bytes, bytes.size()))
        if (stored.year == year && stored.month == month)
            return stored.progress[size_t(day - 1)];
    return -1.f;
}

// A daily level left with points from the settings dialog keeps its day's progress: the
// day is stored before the question, on disk as a restart reads it, and the level is no
// longer marked as being played.
TEST_F(SettingsTest, TheHomeButtonOfADailyLevelWithPointsStoresTheDayBeforeItAsks)
{
    // The key is year, month and day joined by commas. It must name the same day as the 2024, 6, 3
    // passed to storedProgress below.
    constexpr const char* kDay = "2024,6,3";
    DailyChallengeMgr* days = DailyChallengeMgr::getInstance();
    ASSERT_TRUE(openChallengeTab(game));
    ASSERT_TRUE(startDay(game, kDay));
    ASSERT_EQ(days->getClgLevelTaskKey(), kDay) << "the level is marked while it is played";
    Bot bot(game);
    ASSERT_EQ(playOut(bot, 3), 3);
    const int score = GameData::getInstance()->getCurScoreNum();
    // Points are needed twice: without them the home button would not ask, and the share computed
    // below would be 0, the same as the value before leaving.
    ASSERT_GT(score, 0);
    ASSERT_EQ(days->getClgLevelPercent(kDay), 0.f) << "the day is stored on leaving, not on each move";
    // At most 0 accepts both starting states: -1 when the month is not in the file yet, and 0 when
    // it is there with nothing reached on this day.
    ASSERT_LE(storedProgress(game, 2024, 6, 3), 0.f);
    // Both numbers are cast before dividing, since integer division would cut a score below the
    // target down to 0. With 30 points of 200 the share is 0.15.
    const float reached = float(score) / float(days->getChallengeInfo(kDay)->score);

    // The dialog is opened from the game's own top bar and not with open(), so the layout the bar
    // asks for is tested too.
    GameTopBase* top = GameLayerData::getIntance()->getCurTopBoard();
    ASSERT_TRUE(game.tap(top->getMapNode("root/btn_menu")));
    game.advance(0.3);
    auto* settings = dynamic_cast<SettingDialog*>(game.find("SettingDialog"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_home")));
    game.advance(0.3);
    auto* leave = dynamic_cast<BasicDialog*>(game.find("TipsDialog"));
    ASSERT_NE(leave, nullptr) << "points: the home button asks";
    // Yes has not been tapped yet. Memory, the level mark and the file are all checked while the
    // question is still open, so the day is kept whatever the answer is.
    EXPECT_FLOAT_EQ(days->getClgLevelPercent(kDay), reached) << "stored before the question";
    EXPECT_EQ(days->getClgLevelTaskKey(), "");
    // A key absent from the store would come back as "unset" and fail, so this also shows that the
    // cleared mark was written.
    EXPECT_EQ(k2d::UserDefault::getInstance().getStringForKey(kKeyClgTaskKey, "unset"), "");
    EXPECT_FLOAT_EQ(storedProgress(game, 2024, 6, 3), reached) << "in the progress file";

    ASSERT_TRUE(game.tap(leave->getMapNode("root/btn_yes")));
    game.frames(2);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
    // Going home must leave the stored share as it was, neither resetting it nor counting it
    // again.
    EXPECT_FLOAT_EQ(days->getClgLevelPercent(kDay), reached);
}

class RateTest : public HubTest {
protected:
    // The base set-up goes first because it starts the game whose store init() reads. The rate
    // manager is a shared object, so without init() a rating from an earlier test could carry over
    // into this one.
    void SetUp() override
    {
        HubTest::SetUp();
        RateDataMgr::getInstance()->init(); // this run's store is new
    }
    // Passes true to tryShowRate, so the prompt opens without the games played or best score that
    // the policy test has to set up.
    RateLayerDialog* openRate()
    {
        tryShowRate(true);
        game.advance(0.3);
        return dynamic_cast<RateLayerDialog*>(game.find("RateLayerDialog"));
    }
};

TEST_F(RateTest, FourStarsAskForReasonsWhichAreReportedAfterTheThanks)
{
    RateLayerDialog* rate = openRate();
    ASSERT_NE(rate, nullptr);
    Node* button = rate->getMapNode("root/btn_rate");
    EXPECT_FALSE(enabled(button)) << "no star chosen yet";
    EXPECT_EQ(textOf(rate->getMapNode("root/star_view/lan_desc")), getLocalString("rate_desc_init"));
    game.screenshot("rate_stars");

    // Star buttons are numbered from 0, so btn_star_3 is the fourth star and gives a rating of 4.
    ASSERT_TRUE(game.tap(rate->getMapNode("root/star_view/btn_star_3")));
    EXPECT_EQ(rate->getStars(), 4);
    // Choosing a star lights it and those before it: 0 to 3 are lit, 4 stays dark.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rate->getMapNode("root/star_view/btn_star_" + std::to_string(i) + "/star")->isVisible(),
                  i < 4);
    EXPECT_EQ(textOf(rate->getMapNode("root/star_view/lan_desc")), getLocalString("rate_desc_fivestars"));
    EXPECT_TRUE(enabled(button));
    EXPECT_EQ(game.sounds().back(), "audio/click.mp3") << "a star sounds like any other button";
    // Kept for the thanks page, where the same button must still carry this caption.
    const std::string caption = textOf(rate->getMapNode("root/btn_rate/lan"));
    EXPECT_EQ(caption, getLocalString("rate_btn_ok"));

    ASSERT_TRUE(game.tap(button));
    EXPECT_EQ(rate->getPage(), RateLayerDialog::kReasonsPage);
    // The rating counts as done as soon as the stars are sent, before a reason is chosen, and it
    // is stored at once. Closing the dialog on the reasons page therefore does not undo it.
    EXPECT_TRUE(RateDataMgr::getInstance()->getIsRateDone());
    EXPECT_TRUE(k2d::UserDefault::getInstance().getBoolForKey(kKeyRateDone, false));
    EXPECT_TRUE(rate->getMapNode("root/rate_view")->isVisible());
    EXPECT_FALSE(rate->getMapNode("root/star_view")->isVisible());
    EXPECT_FALSE(enabled(button)) << "no reason ticked yet";

    Node* second = rate->getMapNode("root/rate_view/btn_item_1");
    // Item buttons count from 0 but reasons from 1: btn_item_1 is reason 2.
    ASSERT_TRUE(game.tap(second));
    EXPECT_TRUE(rate->isReasonTicked(2));
    EXPECT_TRUE(second->getChildByName("check_yes")->isVisible());
    EXPECT_TRUE(enabled(button));
    game.screenshot("rate_reasons");
    ASSERT_TRUE(game.tap(second));
    EXPECT_FALSE(enabled(button)) << "unticking the last reason disables it again";
    ASSERT_TRUE(game.tap(second));
    // Two reasons are ticked now, items 1 and 4, so sending is tried with more than one.
    ASSERT_TRUE(game.tap(rate->getMapNode("root/rate_view/btn_item_4")));

    ASSERT_TRUE(game.tap(button));
    EXPECT_EQ(rate->getPage(), RateLayerDialog::kThanksPage);
    EXPECT_TRUE(rate->getMapNode("root/thanks_view")->isVisible());
    EXPECT_EQ(textOf(rate->getMapNode("root/btn_rate/lan")), caption) << "one caption on every page";
    game.screenshot("rate_thanks");
    // One button drives the whole dialog: the first press sends the stars, the second the reasons,
    // and this third one closes it.
    ASSERT_TRUE(game.tap(button));
    game.frames(1);
    EXPECT_EQ(game.find("RateLayerDialog"), nullptr);
}

TEST_F(RateTest, FiveStarsHandOverToTheStoreAndCloseTheDialog)
{
    RateLayerDialog* rate = openRate();
    ASSERT_NE(rate, nullptr);
    // btn_star_4 is the fifth star. With five stars the dialog closes on the rate button instead
    // of turning to the reasons page, and the rating still counts as done.
    ASSERT_TRUE(game.tap(rate->getMapNode("root/star_view/btn_star_4")));
    ASSERT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
    game.frames(1);
    EXPECT_EQ(game.find("RateLayerDialog"), nullptr);
    EXPECT_TRUE(RateDataMgr::getInstance()->getIsRateDone());
}

TEST_F(RateTest, TheCloseButtonAndTheBackKeyLeaveOnEveryPage)
{
    // Each round opens a new prompt and walks to its page: 0 needs no step, 1 needs a star and the
    // button, 2 also a reason and the button again.
    for (int page = 0; page < 3; ++page) {
        RateLayerDialog* rate = openRate();
        ASSERT_NE(rate, nullptr);
        if (page > 0) {
            ASSERT_TRUE(game.tap(rate->getMapNode("root/star_view/btn_star_0")));
            ASSERT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
        }
        if (page > 1) {
            ASSERT_TRUE(game.tap(rate->getMapNode("root/rate_view/btn_item_0")));
            ASSERT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
        }
        ASSERT_EQ(rate->getPage(), page);
        // The reasons page is left with the back key, the first and last pages with the close
        // button.
        if (page == 1)
            game.back();
        else
            ASSERT_TRUE(game.tap(rate->getMapNode("root/frame/btn_close")));
        game.frames(1);
        EXPECT_EQ(game.find("RateLayerDialog"), nullptr) << "page " << page;
    }
}

TEST_F(RateTest, ThePolicyAsksAfterTheRightGamesUntilThePlayerHasRated)
{
    GameData* data = GameData::getInstance();
    // Games played and best score before the call, and whether the prompt must appear.
    struct Case {
        int games, best;
        bool asks;
    };
    // The order matters, as each prompt shown leaves its game count behind. At 3 games the best
    // score decides, with 5000 as the first value that asks. Then 7 is four games after that
    // prompt and stays quiet, while 8 is five games after it and asks even with a best of 0.
    for (const Case& c : {Case{3, 4999, false}, Case{3, 5000, true}, Case{7, 0, false}, Case{8, 0, true}}) {
        data->setGamePlayedTimes(c.games);
        data->setBestScoreNum(c.best);
        tryShowRate(false);
        game.frames(1);
        auto* rate = game.find("RateLayerDialog");
        EXPECT_EQ(rate != nullptr, c.asks) << c.games << " games, best " << c.best;
        // A prompt left open would still be found in the next case and make it look as if that
        // case had asked.
        if (rate)
            DialogMgr::getInstance()->closeTop();
        game.frames(1);
    }
    EXPECT_EQ(data->getShowRatePlayedTimes(), 8);

    RateDataMgr::getInstance()->markRated();
    RateDataMgr::getInstance()->init(); // as after a restart: read from the store
    // 13 is again five games after the last prompt at 8, the same step that asked before, so it is
    // the rating that keeps the prompt away.
    data->setGamePlayedTimes(13);
    tryShowRate(false);
    game.frames(1);
    EXPECT_EQ(game.find("RateLayerDialog"), nullptr);
    // The counters live in the shared GameData, so they go back to 0 for the tests that follow.
    data->setGamePlayedTimes(0);
    data->setBestScoreNum(0);
}

TEST(RateDay, TheFirstPromptOfTheFirstOfFebruaryStoresDayThirtyOneAndOne)
{
    // The date is given to the harness when it is made, so this test builds its own instead of
    // using the fixture's.
    GameHarness game({.date = {2024, 2, 1, 10, 0, 0}});
    enterHub(game);
    RateDataMgr::getInstance()->init();
    tryShowRate(true);
    game.frames(1);
    EXPECT_EQ(k2d::UserDefault::getInstance().getIntegerForKey(kKeyRateTimes, 0), 311);
}

} // namespace
// A game that ends with pop-ups open (the harness ends as the app does) leaves the dialog
// manager nothing to follow into the next run.
TEST(DialogsAtTheEnd, PopUpsOpenWhenTheGameEndsAreForgotten)
{
    {
        // The inner block ends the first game at its closing brace, so the checks after it meet
        // the manager with the scene already gone.
        GameHarness game;
        ASSERT_TRUE(game.started());
        enterHub(game);
        game.advance(kSettleSeconds);
        // A full layer and a dialog are opened because the manager answers for them separately,
        // and both must be forgotten.
        ASSERT_NE(DialogMgr::getInstance()->showFullLayer("ShopView"), nullptr);
        ASSERT_NE(DialogMgr::getInstance()->show("SettingDialog", -1), nullptr);
        game.advance(0.3);
        ASSERT_TRUE(DialogMgr::getInstance()->hasDialog());
    }
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
    EXPECT_FALSE(DialogMgr::getInstance()->hasFullLayer());
    // Closing with nothing open has to report false. An entry kept from the ended game would point
    // at a destroyed node.
    EXPECT_FALSE(DialogMgr::getInstance()->closeTop());
    EXPECT_FALSE(DialogMgr::getInstance()->closeFullTop());

    GameHarness next;
    ASSERT_TRUE(next.started());
    enterHub(next);
    next.advance(kSettleSeconds);
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
    next.back(); // the hub's back key asks the manager first
    // No check follows: getting through the back key and two frames in the second game is the
    // result.
    next.frames(2);
}

} // namespace korvane::test
