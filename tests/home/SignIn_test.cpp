// The daily sign-in dialog through real touches, with the clock moved: the free claim and
// its growing cool-downs, the video slots while no video is loaded, the reset countdown
// and the midnight reset while the dialog stays open. Watched videos are tested with the
// platform's side in tests/home/online.
#include <gtest/gtest.h>

#include <algorithm>

#include "FileSizeLimit.h"
#include "HubFixture.h"
#include "LogCapture.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/helper/qvlib.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeNotify.h"
#include "home/SignInDialog.h"
#include "render/ProgramHolder.h"
#include "render/ShaderCache.h"
#include "storage/FileUtils.h"
#include "text/Label.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

namespace korvane::test {
namespace {

using k2d::Node;

// A toast with this text stands on the running scene.
bool toastShows(const GameHarness& game, const std::string& text)
{
    for (const auto& child : game.scene()->getChildren()) {
        for (const auto& part : child->getChildren()) {
            auto* label = dynamic_cast<k2d::Label*>(part.get());
            if (label && label->getString() == text)
                return true;
        }
    }
    return false;
}

class SignInTest : public HubTest {
protected:
    SignInDialog* open()
    {
        DialogMgr::getInstance()->show("SignInDialog", -1);
        game.advance(0.4);
        return dynamic_cast<SignInDialog*>(game.find("SignInDialog"));
    }
};

TEST_F(SignInTest, ANewDayOffersTheFreeGiftAndTheFirstVideoGift)
{
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->getMapNode("TRoot")->isVisible());
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(textOf(dialog->getMapNode("root/num_" + std::to_string(slot))),
                  "x" + std::to_string(signin::kRewards[slot]));
    EXPECT_TRUE(enabled(dialog->getMapNode("root/btn_0")));
    EXPECT_TRUE(dialog->getMapNode("root/btn_0/lan")->isVisible());
    EXPECT_FALSE(dialog->getMapNode("root/btn_0/time")->isVisible());
    // No video is loaded: the first video slot waits for one, the others are locked.
    EXPECT_FALSE(enabled(dialog->getMapNode("root/btn_1")));
    EXPECT_TRUE(dialog->getMapNode("root/btn_1/lan2")->isVisible());
    EXPECT_FALSE(dialog->getMapNode("root/btn_1/ad")->isVisible());
    for (const char* slot : {"root/btn_2", "root/btn_3"}) {
        EXPECT_FALSE(enabled(dialog->getMapNode(slot)));
        EXPECT_TRUE(dialog->getMapNode(std::string(slot) + "/lock")->isVisible());
    }
    EXPECT_TRUE(dialog->getMapNode("root/barNode/cur_p1")->isVisible());
    EXPECT_FALSE(dialog->getMapNode("root/barNode/finish_p1")->isVisible());
    game.screenshot("signin_new_day");

    // A tap on a locked slot does nothing at all.
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_2")));
    EXPECT_FALSE(toastShows(game, getLocalString("ads_loading_tip")));
    EXPECT_EQ(SignInManager::getInstance()->getAdmobStage(), 0);
}

TEST_F(SignInTest, TheFreeGiftWaitsOneHourThenTwoAndFliesIntoTheCounter)
{
    GameData* data = GameData::getInstance();
    const int before = data->getRotateNum();
    int updates = 0;
    k2d::NotificationCenter::getInstance().addObserver(this, kMsgShopUpdateUser,
                                                       [&updates](k2d::Ref*) { ++updates; });
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);

    const size_t soundsBefore = game.sounds().size();
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_0")));
    EXPECT_EQ(data->getRotateNum(), before + 1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(dialog->getMapNode("TRoot")->isVisible());
    EXPECT_FALSE(enabled(dialog->getMapNode("root/btn_0")));
    // The claim itself has no sound: the button's click, then the flight's.
    const std::vector<std::string> sounds = game.sounds();
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(soundsBefore), sounds.end()),
              (std::vector<std::string>{"audio/click.mp3", "audio/gold_fly.mp3"}));
    // Cooling down, only the countdown is grey; the button keeps its look.
    const k2d::ShaderProgram* grey = k2d::ShaderCache::instance().get(k2d::BuiltinProgram::Grey);
    EXPECT_NE(dynamic_cast<k2d::ProgramHolder*>(dialog->getMapNode("root/btn_0"))->getProgram(), grey);
    EXPECT_EQ(dynamic_cast<k2d::ProgramHolder*>(dialog->getMapNode("root/btn_0/time"))->getProgram(), grey);
    game.frames(1);
    EXPECT_EQ(textOf(dialog->getMapNode("root/btn_0/time")), "01h00m");
    game.advance(1.0);
    EXPECT_EQ(textOf(dialog->getMapNode("root/btn_0/time")), "59m59s");
    EXPECT_TRUE(dialog->getMapNode("root/btn_0/time")->isVisible());
    game.advance(3.0);
    EXPECT_EQ(textOf(dialog->getMapNode("TRoot/rotate/num")), std::to_string(before + 1))
        << "after the flight";
    game.screenshot("signin_cooling");

    // The file holds the claim.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(k2d::FileUtils::getInstance().readFile(SignInManager::filePath(), bytes));
    EXPECT_EQ(bytes.size(), signin::kRecordSize);
    EXPECT_EQ(signin::decode(bytes)->freeStage, 1);

    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_0")));
    EXPECT_EQ(data->getRotateNum(), before + 1) << "still cooling down";

    game.setWallClock(k2d::Clock::now() + 3600);
    game.frames(1);
    EXPECT_TRUE(enabled(dialog->getMapNode("root/btn_0")));
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_0")));
    EXPECT_EQ(data->getRotateNum(), before + 2);
    game.frames(1);
    EXPECT_EQ(textOf(dialog->getMapNode("root/btn_0/time")), "02h00m") << "the second wait is two hours";
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
}

// In every language a claim caption is scaled down to 185 units, a video icon and its
// gap included, and centred once scaled; each stands inside its button.
TEST_F(SignInTest, EveryLanguagesClaimCaptionsFitAndStandInsideTheirButtons)
{
    constexpr float kFit = 185.f;
    constexpr float kRounding = 0.5f;
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    struct Restore {
        MultiLanguageManager* languages;
        int code;
        ~Restore() { languages->loadLanguage(code, false); }
    } restore{languages, languages->getCurLanguageType()};
    const auto expectInside = [](const k2d::Rect& box, const Node* button, const std::string& what) {
        EXPECT_GE(box.getMinX(), -kRounding) << what;
        EXPECT_LE(box.getMaxX(), button->getContentSize().width + kRounding) << what;
    };
    int scaledPairs = 0;
    for (int code = MultiLanguageManager::kEnglish; code <= MultiLanguageManager::kFarsi; ++code) {
        if (!languages->isLanguageSupport(code))
            continue;
        languages->loadLanguage(code, false);
        const std::string word = languages->getCurLanguageString();
        SignInDialog* dialog = open();
        ASSERT_NE(dialog, nullptr) << word;
        const Node* free = dialog->getMapNode("root/btn_0/lan");
        EXPECT_LE(free->getBoundingBox().size.width, kFit + kRounding) << word;
        expectInside(free->getBoundingBox(), free->getParent(), word + " free caption");
        for (int slot = 1; slot < signin::kSlotCount; ++slot) {
            const std::string button = "root/btn_" + std::to_string(slot);
            const std::string what = word + " " + button;
            const Node* ad = dialog->getMapNode(button + "/ad");
            const Node* lock = dialog->getMapNode(button + "/lock");
            const Node* caption = dialog->getMapNode(button + "/lan");
            const k2d::Rect icon = ad->getBoundingBox();
            const k2d::Rect text = caption->getBoundingBox();
            const float width = text.getMaxX() - icon.getMinX();
            EXPECT_LE(width, kFit + kRounding) << what;
            EXPECT_GE(text.getMinX(), icon.getMaxX()) << what << ": the caption clears the icon";
            if (ad->getScaleX() < 1.f) {
                ++scaledPairs;
                EXPECT_NEAR(width, kFit, kRounding) << what;
                EXPECT_NEAR(icon.getMinX() + width / 2, ad->getParent()->getContentSize().width / 2,
                            kRounding)
                    << what;
            }
            expectInside({icon.getMinX(), icon.getMinY(), width, icon.size.height}, ad->getParent(), what);
            EXPECT_EQ(lock->getScaleX(), ad->getScaleX()) << what;
            EXPECT_EQ(lock->getPositionX(), ad->getPositionX()) << what;
            expectInside(lock->getBoundingBox(), ad->getParent(), what + "/lock");
            const Node* waiting = dialog->getMapNode(button + "/lan2");
            EXPECT_LE(waiting->getBoundingBox().size.width, kFit + kRounding) << what;
            expectInside(waiting->getBoundingBox(), ad->getParent(), what + "/lan2");
        }
        DialogMgr::getInstance()->closeTop();
        game.advance(0.5);
        ASSERT_EQ(game.find("SignInDialog"), nullptr) << word;
    }
    EXPECT_GT(scaledPairs, 0) << "some language's caption is long enough to be scaled";
}

TEST_F(SignInTest, AVideoSlotWithoutAVideoShowsTheLoadingToastAndGrantsNothing)
{
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Buttons without a video are disabled; the handler still refuses a claim that reaches it.
    dialog->onBtnClicked(dialog->getMapNode("root/btn_1"));
    EXPECT_TRUE(toastShows(game, getLocalString("ads_loading_tip")));
    EXPECT_EQ(SignInManager::getInstance()->getAdmobStage(), 0);
    game.screenshot("signin_toast");
}

TEST_F(SignInTest, TheResetCountdownRunsToMidnightAndTheSlotsResetThere)
{
    const std::tm now = k2d::Clock::localTime();
    std::tm evening = now;
    evening.tm_hour = 23;
    evening.tm_min = 0;
    evening.tm_sec = 0;
    evening.tm_isdst = -1;
    game.setWallClock(std::mktime(&evening));
    SignInManager::getInstance()->toSignIn(signin::kFreeSlot);
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const std::string format = getLocalString("signin_reset_time");
    EXPECT_EQ(textOf(dialog->getMapNode("root/lan_time")), qvlib::str_Fill(format, "01h 01m"))
        << "3600 s before";
    game.setWallClock(std::mktime(&evening) + 1);
    game.frames(1);
    EXPECT_EQ(textOf(dialog->getMapNode("root/lan_time")), qvlib::str_Fill(format, "60m"))
        << "3599 s before: the minutes are rounded up and do not carry into an hour";

    game.setWallClock(std::mktime(&evening) + 3600 - 59);
    game.frames(1);
    EXPECT_EQ(textOf(dialog->getMapNode("root/lan_time")), qvlib::str_Fill(format, "01m"));
    EXPECT_FALSE(enabled(dialog->getMapNode("root/btn_0")));

    game.setWallClock(std::mktime(&evening) + 3600 + 1);
    game.frames(2);
    EXPECT_EQ(SignInManager::getInstance()->getFreeStage(), 0);
    EXPECT_TRUE(enabled(dialog->getMapNode("root/btn_0"))) << "a new day while the dialog stays open";
}

TEST_F(SignInTest, OpenedInTheLastMinuteTheLabelKeepsItsLayoutText)
{
    std::tm late = k2d::Clock::localTime();
    late.tm_hour = 23;
    late.tm_min = 59;
    late.tm_sec = 30;
    late.tm_isdst = -1;
    game.setWallClock(std::mktime(&late));
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog->getMapNode("root/lan_time")), getLocalString("signin_reset_soon"));
}

TEST_F(SignInTest, AnOpenClaimAndTheBackKeyAndTheCloseButtonCloseTheDialog)
{
    ASSERT_NE(open(), nullptr);
    game.back();
    game.frames(1);
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
    SignInDialog* dialog = open();
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/frame/btn_close")));
    game.frames(1);
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
}

TEST_F(SignInTest, AFileFromYesterdayIsResetWhenTheDialogChecksTheDay)
{
    SignInManager* signIn = SignInManager::getInstance();
    const int today = k2d::Clock::localTime().tm_yday;
    const SignInRecord yesterday{today - 1, 2, k2d::Clock::now() + 5000, 3, 2024};
    ASSERT_TRUE(
        k2d::FileUtils::getInstance().writeDataToFile(signin::encode(yesterday), SignInManager::filePath()));
    ASSERT_TRUE(signIn->loadData());
    EXPECT_EQ(signIn->getAdmobStage(), 3) << "a day check has not run yet";
    EXPECT_TRUE(signIn->canSignIn(signin::kFreeSlot));
    EXPECT_EQ(signIn->getAdmobStage(), 0);
    EXPECT_EQ(signIn->getFreeTimeInt(), 0);
    EXPECT_FALSE(signIn->canSignIn(-1));
    EXPECT_FALSE(signIn->canSignIn(4));
}

// The clock set back a day: the day the gifts were claimed stays claimed, and when the
// clock comes back to it its free gift is not offered a second time.
TEST_F(SignInTest, AClockSetBackOffersNoGiftTwice)
{
    SignInManager* signIn = SignInManager::getInstance();
    const int today = k2d::Clock::localTime().tm_yday;
    const SignInRecord tomorrow{today + 1, 1, k2d::Clock::now() + 86400, 3, 2024};
    ASSERT_TRUE(
        k2d::FileUtils::getInstance().writeDataToFile(signin::encode(tomorrow), SignInManager::filePath()));
    ASSERT_TRUE(signIn->loadData());
    EXPECT_FALSE(signIn->canSignIn(signin::kFreeSlot)) << "a day before the last claim is no new day";
    EXPECT_EQ(signIn->getAdmobStage(), 3);
    signIn->toReset();

    GameData* data = GameData::getInstance();
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_0")));
    const int claimed = data->getRotateNum();
    game.back();
    game.advance(0.5);

    // Back to a minute before the midnight that leads into the claimed day, with the dialog
    // open as midnight passes.
    game.setDate({2024, 6, 14, 23, 59, 0});
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    game.advance(61.0);
    EXPECT_FALSE(enabled(dialog->getMapNode("root/btn_0"))) << "the free gift of the day still cools down";
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_0")));
    game.advance(0.5);
    EXPECT_EQ(data->getRotateNum(), claimed);
    EXPECT_EQ(signIn->getFreeStage(), 1);
}

// The gift's flight into the counter, during which the game takes no touch.
constexpr double kFlightSeconds = 4.0;

// A disk that refuses writes costs the player nothing of a claim: the gift is given, the
// record in memory moves on and is the one written once the disk takes writes again, the
// last record written stays whole on disk meanwhile, and a row of refused writes is said
// once, as an error.
TEST_F(SignInTest, ClaimsOnADiskThatRefusesWritesKeepTheirGiftsAndTheOldFile)
{
    GameData* data = GameData::getInstance();
    SignInManager* signIn = SignInManager::getInstance();
    SignInDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    Node* free = dialog->getMapNode("root/btn_0");
    ASSERT_TRUE(game.tap(free));
    game.advance(kFlightSeconds);
    std::vector<uint8_t> before;
    ASSERT_TRUE(k2d::FileUtils::getInstance().readFile(SignInManager::filePath(), before));
    ASSERT_EQ(signin::decode(before)->freeStage, 1);
    const int gifts = data->getRotateNum();

    // Two claims in a row on a full disk; what they did is checked once writes work again.
    struct Claim {
        bool offered;
        int gifts;
        SignInRecord record;
    };
    std::vector<Claim> claims;
    std::vector<LogCapture::Line> said;
    {
        const LogCapture log(k2d::LogLevel::Debug);
        const FileSizeLimit full(signin::kRecordSize / 2);
        for (int i = 0; i < 2; ++i) {
            game.setWallClock(signIn->getFreeTimeInt());
            game.frames(1);
            const bool offered = enabled(free);
            game.tap(free);
            claims.push_back({offered, data->getRotateNum(), signIn->getRecord()});
            game.advance(kFlightSeconds);
        }
        said = LogCapture::lines();
    }
    for (size_t i = 0; i < claims.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(claims[i].offered);
        EXPECT_EQ(claims[i].gifts, gifts + int(i) + 1) << "the gift is given";
        EXPECT_EQ(claims[i].record.freeStage, int(i) + 2) << "the record in memory moves on";
    }
    std::vector<uint8_t> after;
    ASSERT_TRUE(k2d::FileUtils::getInstance().readFile(SignInManager::filePath(), after));
    EXPECT_EQ(after, before) << "the last record written stays whole";
    std::vector<std::string> signInLines; // at every level
    for (const LogCapture::Line& line : said)
        if (line.tag == "SignIn")
            signInLines.push_back((line.level == k2d::LogLevel::Error ? "error: " : "other: ") +
                                  line.message);
    EXPECT_EQ(signInLines, std::vector<std::string>{"error: could not write " + std::string(kSignInFile)})
        << "one line for the row";

    // Writes work again: the next claim writes the record memory holds, every claim in it.
    game.setWallClock(signIn->getFreeTimeInt());
    game.frames(1);
    ASSERT_TRUE(game.tap(free));
    EXPECT_EQ(data->getRotateNum(), gifts + 3);
    ASSERT_TRUE(k2d::FileUtils::getInstance().readFile(SignInManager::filePath(), after));
    EXPECT_EQ(signin::decode(after), signIn->getRecord());
    EXPECT_EQ(signIn->getFreeStage(), 4);
}

} // namespace
} // namespace korvane::test
