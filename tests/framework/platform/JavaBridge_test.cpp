// The platform bridge against the real desktop Java side in a real JVM.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "PlatformJvm.h"
#include "core/Log.h"
#include "framework/platform/AdManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/AttrSdk.h"
#include "framework/platform/FirebaseSdk.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/GeneralSdk.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/RemoteDataSdk.h"
#include "java/JniHelper.h"

// Puts the native platform managers to work against a running JVM whose Java side really answers.
// Calls go out through the managers, and results come back through exported native functions; the
// four declared here can also be called by a test in Java's place. A result from a Java thread is
// queued for the game thread, so a test starts something, pumps frames until a counter or list
// changes, and may pump a few more to catch an answer given twice. Settings made with
// PlatformJvm::set steer the Java side, and takeEvents yields the event lines it wrote.
extern "C" JNIEXPORT void JNICALL Java_com_vorn_gamesdk_BaseSdk_BaseSdk_nativeRunOnGLThread(JNIEnv* env,
                                                                                            jclass,
                                                                                            jobject runnable);
extern "C" JNIEXPORT void JNICALL Java_com_korvane_game_GameServiceLibrary_onAchievementShowed(JNIEnv*,
                                                                                               jclass,
                                                                                               jboolean);
extern "C" JNIEXPORT void JNICALL Java_com_korvane_game_GameServiceLibrary_onLeaderboardShowed(JNIEnv*,
                                                                                               jclass,
                                                                                               jboolean);
// The last two parameters are the outcome and the code of a failure. The test that uses it calls
// from a plain C++ thread, with no Java environment at all.
extern "C" JNIEXPORT void JNICALL
Java_com_vorn_gamesdk_BaseSdk_GameEngineAdapter_onDeleteUserDataNative(JNIEnv*, jclass, jboolean, jint);

namespace platformtest {
namespace {

using k2d::JniHelper;
using korvane::test::LogCapture;

// Each test begins with an empty list of events and has to end with no Java exception pending.
// With one pending, most JNI calls are not allowed, so the check pins it on the test that left it
// rather than on the next one.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_ = PlatformJvm::env();
        PlatformJvm::set("web.opener", "true");
        // The order matters: work still queued by an earlier test runs first and may write events,
        // and only then are the events thrown away.
        pumpFrames(2);
        takeEvents();
    }
    void TearDown() override { EXPECT_FALSE(env_->ExceptionCheck()) << "an exception was left pending"; }

    // Belongs to the thread that ran SetUp; JNI does not allow another thread to use it.
    JNIEnv* env_ = nullptr;
};

TEST_F(JavaBridgeTest, EveryJavaMethodTheGameLooksUpExists)
{
    // A failed method lookup or a Java exception is looked for in the log, so this has to listen
    // from the first call. That is how the many calls here with no expectation of their own are
    // checked.
    const korvane::test::LogCapture log;
    PlatformHelper* p = PlatformHelper::getInstance();
    p->isAppDebug();
    EXPECT_EQ(p->getVersionName(), "1.0.0");
    EXPECT_EQ(p->getVersionCode(), 1);
    p->openWebUrl("https://korvane.invalid/terms");
    p->doShareText("share");
    p->doAlert("alert");
    p->doRate(false);
    EXPECT_TRUE(p->isNetworkConnected());
    p->doSendEmail("subject", "body");
    EXPECT_TRUE(p->contain7Days());
    EXPECT_FALSE(p->isChromeBook());
    p->clearFirebaseCache();
    p->doEventByName("a");
    p->doEventByValue("a", "k", "v");
    p->doEventByParam("a", "k", "v");
    p->doEventAdjust("token");
    p->doEventFacebook("a");
    p->updateRemoteConfig();
    EXPECT_EQ(p->getRemoteInt("Magnet_Unlock"), 2);
    // A key without a value gives false, and further down 0 for a float, rather than an error.
    EXPECT_FALSE(p->getRemoteBool("nothing"));
    EXPECT_EQ(p->getRemoteString("event_online"), "1-1-0-000101-991231");
    EXPECT_EQ(p->getRemoteFloat("nothing"), 0.f);

    AdManager* ads = AdManager::getInstance();
    ads->hasInitAds();
    ads->setAmazonAdId("a", "b", "c", "d");
    ads->isRewardAdLoaded();
    ads->isFullAdLoaded();
    // The null callbacks here and below are part of the check: the managers have to accept a
    // caller that wants no answer.
    ads->loadOpenAd(nullptr, nullptr);
    ads->isOpenAdLoaded();
    ads->showOpenAd(nullptr, nullptr, nullptr);
    ads->isBannerAdLoaded();
    ads->showBannerAd(false, nullptr, nullptr);
    ads->isBannerAdVisible();
    EXPECT_EQ(ads->getBannerAdHeight(), 0.f);
    ads->removeBannerAd();
    ads->loadNativeAd(nullptr);
    ads->isNativeAdLoaded();
    ads->showNativeAd(nullptr);

    GDPRSdk* consent = GDPRSdk::getInstance();
    consent->checkIsGDPRCountry();
    consent->canShowLocation();
    consent->isShowedGDPR();
    consent->getAdLevels();

    GameCenterPlatform* games = GameCenterPlatform::getInstance();
    EXPECT_TRUE(games->isGooglePlayServicesAvailable());
    EXPECT_TRUE(games->isConnected());
    games->reConnectGameService();
    games->connectForcely();
    games->incrementAchievement("x", 1);
    EXPECT_EQ(games->getRank("none"), "");
    games->sendActivityEvent("a", 1);

    GeneralSdk* general = GeneralSdk::getInstance();
    general->checkChromeBook();
    general->doRate();
    general->doShareText("t");
    general->copyToClipboard("t");
    general->showToast("t");
    EXPECT_GT(general->getTotalMemory(), 0);
    general->getAvailableMemory();
    // 32 is the length of a UUID's hexadecimal digits without its four dashes.
    EXPECT_EQ(general->generateRandomUUIDString(0).size(), 32u);
    general->openWebUrl("https://korvane.invalid/");
    general->sendEmail("a", "b", "c");

    AttrSdk::getInstance()->logEvent("a");
    AttrSdk::getInstance()->logEvent("a", {EventParam::ofInt("n", 1)});
    FirebaseSdk* analytics = FirebaseSdk::getInstance();
    EXPECT_EQ(analytics->getUserPseudoId(), "desktop-player");
    analytics->logEvent("a");
    analytics->getRemoteConfigUpdateStatus();
    EXPECT_EQ(analytics->getIntRemoteConfig("Magnet_CDTime"), 60);
    analytics->getStringRemoteConfig("a");
    analytics->getDoubleRemoteConfig("a");
    analytics->getBoolRemoteConfig("a");

    RemoteDataSdk* remote = RemoteDataSdk::getInstance();
    remote->getUid();
    remote->getIntValue("a");
    remote->getDoubleValue("a");
    remote->getBoolValue("a");
    remote->getStringValue("a");
    remote->getProperty("a");
    // 1099511627776 is 2 to the power of 40. Cut to 32 bits anywhere on the way it would arrive as
    // 0.
    PlatformJvm::set("remote.big", "1099511627776");
    EXPECT_EQ(remote->getLongValue("big"), int64_t{1} << 40);

    // Thirty frames let answers to the calls above come in while their log lines are still being
    // kept.
    pumpFrames(30);
    EXPECT_EQ(log.matching("not found"), std::vector<std::string>{});
    EXPECT_EQ(log.matching("threw"), std::vector<std::string>{});
}

TEST_F(JavaBridgeTest, TextCrossesAsUtf8BothWaysThroughTheBridge)
{
    // Has characters of two, three and four bytes. The four-byte one, U+1D11E, is the hard one:
    // JNI's own modified UTF-8 writes it as two surrogates of three bytes each, so the plain JNI
    // string calls would not carry it over unchanged. The literal is split because the "e" would
    // otherwise be read as a further hex digit of \x9F.
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xF0\x9D\x84\x9E \xE2\x9C\x93";
    PlatformJvm::set("remote.greeting", text);
    EXPECT_EQ(PlatformHelper::getInstance()->getRemoteString("greeting"), text);

    PlatformHelper::getInstance()->doEventByValue("utf8", "text", text);
    // The byte FF cannot occur in UTF-8. It is expected back as EF BF BD, the replacement
    // character U+FFFD, with the letters on both sides kept.
    PlatformHelper::getInstance()->doEventByValue("broken", "text",
                                                  "a\xFF"
                                                  "b");
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"utf8\ttext=" + text, "broken\ttext=a\xEF\xBF\xBD"
                                                                            "b"}));
}

// Without a value of its own the desktop's Java side runs the seven built-in events in turn,
// a week each: the window is the Monday-to-Monday week that holds today, by the local calendar.
TEST_F(JavaBridgeTest, TheDefaultEventIsThisWeeksTurnOfTheBuiltInEvents)
{
    PlatformJvm::unset("remote.event_online");
    const std::string value = PlatformHelper::getInstance()->getRemoteString("event_online");
    // Put back before the first assertion, so that a failure below cannot leave later tests
    // without the value they expect.
    PlatformJvm::set("remote.event_online", "1-1-0-000101-991231");

    int id = 0, version = 0, random = 0, first = 0, end = 0;
    // The value reads id-version-random-first-end, the two dates as six digits yymmdd. Leading
    // zeros do no harm, as %d reads decimal: 000101 becomes 101.
    ASSERT_EQ(std::sscanf(value.c_str(), "%d-%d-%d-%6d-%6d", &id, &version, &random, &first, &end), 5)
        << value;
    using namespace std::chrono;
    // For 240108 the year is 2000 + 24, the month 2401 % 100 = 1 and the day 8. The calendar type
    // is written in full inside because the lambda's own name hides it.
    const auto day = [](int yymmdd) {
        return sys_days(year_month_day(year(2000 + yymmdd / 10000), month(unsigned(yymmdd / 100 % 100)),
                                       std::chrono::day(unsigned(yymmdd % 100))));
    };
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, hence the two additions.
    const sys_days today = sys_days(year(local.tm_year + 1900) / month(unsigned(local.tm_mon + 1)) /
                                    std::chrono::day(unsigned(local.tm_mday)));
    EXPECT_EQ(weekday(day(first)), Monday) << value;
    EXPECT_EQ(day(end) - day(first), days(7)) << value;
    EXPECT_LE(day(first), today) << value;
    // Strictly less: the end date is the Monday on which the next event begins and no longer
    // belongs to this one.
    EXPECT_LT(today, day(end)) << value;
    // 1 January 2024 was a Monday, so the days between it and another Monday divide evenly by 7.
    // For a window starting on 8 January that gives 1 week and id 2; after seven weeks, on 19
    // February, the id is 1 again.
    const auto weeks = (day(first) - sys_days(2024y / January / 1)).count() / 7;
    EXPECT_EQ(id, int(weeks % 7) + 1) << value;
    EXPECT_EQ(version, 1);
    EXPECT_EQ(random, 0);
}

TEST_F(JavaBridgeTest, AnalyticsEventsReachEventsLogOneALine)
{
    PlatformHelper* p = PlatformHelper::getInstance();
    p->doEventByName("game_days");
    p->doEventByValue("point", "points", 42);
    p->doEventByValue("delta", "value", -7);
    p->doEventByValue2("pair", "a", 1, "b", 2);
    // Empty lists leave the bare event name, without a tab after it.
    p->doEventByParam("none", std::vector<std::string>{}, std::vector<std::string>{});
    p->doEventByFormat("e_event_download1_fail_%d", 7);
    p->doEventAdjust("play010");
    // The parameter of kind 4, like the one of kind 9 below, is expected to leave no trace while
    // its neighbours get through. The rest come out ordered by key: given as n, s, f, they are
    // written as f, n, s.
    AttrSdk::getInstance()->logEvent("install", {EventParam::ofInt("n", 3), EventParam::ofText("s", "x"),
                                                 EventParam{4, "skipped", 0}, EventParam::ofFlag("f", true)});
    FirebaseSdk::getInstance()->logEvent(
        "typed", {EventParam::ofDouble("d", 0.5), EventParam{9, "skipped", 0}, EventParam::ofText("t", "y")});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{
                                "game_days",
                                "point\tpoints=42",
                                "delta\tvalue=-7",
                                "pair\ta=1\tb=2",
                                "none",
                                "e_event_download1_fail_7",
                                "attribution\ttoken=play010",
                                "attribution\tevent=install\tf=true\tn=3\ts=x",
                                "typed\td=0.5\tt=y",
                            }));
}

TEST_F(JavaBridgeTest, ResultsFromJavaThreadsArriveInOrderOnTheGameThread)
{
    const std::thread::id game = std::this_thread::get_id();
    std::vector<std::pair<std::string, int>> arrived;
    bool elsewhere = false;
    AdManager::getInstance()->setPaidEvenCallback(
        [&](double value, const std::string& sender, const std::string&, const std::string&) {
            // Once set it stays set, so a single callback on the wrong thread among thousands is
            // still seen at the end.
            elsewhere = elsewhere || std::this_thread::get_id() != game;
            arrived.emplace_back(sender, static_cast<int>(value));
        });
    constexpr int kEach = 1000;
    // Returns with the results already queued: nothing has arrived right after it, and one frame
    // then delivers all 2000.
    JniHelper::callStatic(kCatalog, "paidEvents", kEach);
    EXPECT_TRUE(arrived.empty()) << "a result ran on the Java thread";
    pumpFrames(1);
    ASSERT_EQ(arrived.size(), 2u * kEach);
    EXPECT_FALSE(elsewhere);
    // The next number expected from each sender, starting at 0. Order is checked within a sender
    // only, as the two may interleave in any way.
    std::map<std::string, int> next;
    for (const auto& [sender, value] : arrived)
        EXPECT_EQ(value, next[sender]++) << sender;

    JniHelper::callStatic(kCatalog, "runnables", 500);
    // Reads the Java side's atomic counter RUNS through JNI, since the runnables change nothing on
    // the native side that could be looked at.
    const auto runs = [] {
        JNIEnv* env = PlatformJvm::env();
        jclass catalog = env->FindClass(kCatalog);
        jobject counter = env->GetStaticObjectField(
            catalog, env->GetStaticFieldID(catalog, "RUNS", "Ljava/util/concurrent/atomic/AtomicInteger;"));
        const int value =
            env->CallIntMethod(counter, env->GetMethodID(env->GetObjectClass(counter), "get", "()I"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(counter);
        env->DeleteLocalRef(catalog);
        return value;
    };
    // Still zero before the frame, which shows that a runnable is queued and not run on the thread
    // that handed it over.
    EXPECT_EQ(runs(), 0);
    pumpFrames(1);
    EXPECT_EQ(runs(), 1000);
    // The callback holds references to this test's local variables, so it must not outlive them.
    AdManager::getInstance()->setPaidEvenCallback(nullptr);
}

// A call with more parameters than the VM grants local references for is dropped whole:
// nothing is built or called, and the caller's own frame and references stay as they were.
TEST_F(JavaBridgeTest, ACallWhoseFrameCannotBeMadeIsDroppedAndTheCallersFrameStays)
{
    const korvane::test::LogCapture log;
    // The JVM's output so far is skipped, so that a warning from an earlier test is not blamed on
    // this one.
    const size_t printedBefore = PlatformJvm::output().size();
    const jstring mine = env_->NewStringUTF("mine");
    const std::vector<AttrEventParam> tooMany(40000, EventParam::ofInt("n", 1));
    AttrSdk::getInstance()->logEvent("too_many", tooMany);
    // 40000 parameters at two references each, plus 16, make the 80016.
    EXPECT_EQ(log.matching("no frame for"), std::vector<std::string>{"no frame for 80016 local references"});
    EXPECT_EQ(env_->GetStringUTFLength(mine), 4) << "a reference made before the call is still alive";
    env_->DeleteLocalRef(mine);

    // An ordinary call straight afterwards shows that the refused one left the bridge in working
    // order.
    AttrSdk::getInstance()->logEvent("after", {EventParam::ofInt("n", 1)});
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"attribution\tevent=after\tn=1"});
    const std::string printed = PlatformJvm::output().substr(printedBefore);
    // Looks for the warning the JVM prints, when its JNI checks are on, once a frame holds more
    // local references than it asked for.
    EXPECT_EQ(printed.find("JNI local refs"), std::string::npos) << printed.substr(0, 2000);
}

// A runnable the VM will not hold (here a weak reference whose object was collected) is
// dropped at the door rather than run on nothing on the game thread.
TEST_F(JavaBridgeTest, ARunnableThatCannotBeHeldIsDroppedAtTheDoor)
{
    const korvane::test::LogCapture log;
    jclass threadClass = env_->FindClass("java/lang/Thread");
    // A Thread serves because it is a Runnable that can be built without arguments; it is never
    // started.
    jobject runnable = env_->NewObject(threadClass, env_->GetMethodID(threadClass, "<init>", "()V"));
    const jweak gone = env_->NewWeakGlobalRef(runnable);
    // This was the last strong reference, so from here on the object may be collected.
    env_->DeleteLocalRef(runnable);
    jclass system = env_->FindClass("java/lang/System");
    const jmethodID gc = env_->GetStaticMethodID(system, "gc", "()V");
    // System.gc is a request the VM may put off, hence up to fifty tries. Comparing a weak
    // reference with null is how JNI tells that its object has gone.
    for (int i = 0; i < 50 && !env_->IsSameObject(gone, nullptr); ++i) {
        env_->CallStaticVoidMethod(system, gc);
        ASSERT_FALSE(env_->ExceptionCheck());
    }
    ASSERT_TRUE(env_->IsSameObject(gone, nullptr)) << "the object outlived fifty collections";

    Java_com_vorn_gamesdk_BaseSdk_BaseSdk_nativeRunOnGLThread(env_, nullptr, gone);
    // Had the runnable been queued all the same, these frames would have run it on nothing and a
    // "threw" line would be in the log.
    pumpFrames(2);
    EXPECT_EQ(log.matching("could not be held").size(), 1u);
    EXPECT_EQ(log.matching("threw"), std::vector<std::string>{});
    env_->DeleteWeakGlobalRef(gone);
    env_->DeleteLocalRef(system);
    env_->DeleteLocalRef(threadClass);
}

TEST_F(JavaBridgeTest, AHundredThousandCallsLeakNoReference)
{
    const size_t before = PlatformJvm::output().size();
    // The calls run on a native thread that does not return to Java between them. No frame is
    // popped for it there, so a reference leaked by each call would pile up until the JVM warned.
    std::thread([] {
        RankData rank{{{"a", "1"}, {"b", "2"}}, "first", "second"};
        for (int i = 0; i < 100000; ++i) {
            // Each of the four kinds of call gets 25000 rounds: a text result, a score lookup, a
            // nested argument sent out, and a lookup of a missing value.
            switch (i % 4) {
            case 0:
                PlatformHelper::getInstance()->getRemoteString("event_online");
                break;
            case 1:
                GameCenterPlatform::getInstance()->getTopScore("board");
                break;
            case 2:
                RemoteDataSdk::getInstance()->postUserData(nullptr, "a", "b", "", rank);
                break;
            default:
                PlatformHelper::getInstance()->getRemoteInt("no such value");
            }
        }
    }).join();
    const std::string printed = PlatformJvm::output().substr(before);
    EXPECT_EQ(printed.find("JNI local refs"), std::string::npos) << printed.substr(0, 2000);
    // Runs for the full 300 ms, so that answers queued by the calls are used up here and not in
    // the next test.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
}

TEST_F(JavaBridgeTest, EveryDeclaredNativeMethodResolvesInTheLibrary)
{
    std::set<std::string> exported;
    // nm lists the symbols the library itself defines for dynamic lookup, one bare name a line,
    // which is what the JVM searches when it binds a native method.
    FILE* pipe =
        popen((std::string("nm -D --defined-only --format=just-symbols ") + KORVANE_LIBRARY).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string symbol(line);
        // Cuts the line ending. On a line of nothing else the search gives npos, and npos + 1
        // wraps to 0, so the whole line is erased.
        symbol.erase(symbol.find_last_not_of("\r\n") + 1);
        exported.insert(symbol);
    }
    // The exit status tells a missing or failing nm apart from a library that exports nothing.
    ASSERT_EQ(pclose(pipe), 0);

    // Guards the loop below, which would pass without checking anything if the list of declared
    // methods came back empty.
    ASSERT_GE(PlatformJvm::natives().size(), 40u);
    for (const NativeMethod& method : PlatformJvm::natives()) {
        EXPECT_TRUE(exported.count(method.symbol())) << method.symbol() << method.signature;
        // The launcher's own entry lives in the library's entry file alone.
        if (method.classPath.rfind("com/korvane/host/", 0) != 0) {
            // Looks the name up in the running test program as well: being in the library's table
            // does not show that this process has it too.
            EXPECT_NE(dlsym(RTLD_DEFAULT, method.symbol().c_str()), nullptr) << method.symbol();
        }
    }
}

// The app says whether this install has ads; an app class without the question has them.
TEST_F(JavaBridgeTest, TheAppsAnswerDecidesWhetherThereAreAdsAndAnAppThatDoesNotSayHasThem)
{
    struct Case {
        const char* appClass;
        const char* setting;
        bool ads;
    };
    // The third case puts the refusing setting to a class that does not have the question, so the
    // answer has to come from the default and not from the setting.
    for (const Case& c : {Case{kDelegateClass, "unsupported", false}, Case{kDelegateClass, "viewed", true},
                          Case{kCatalog, "unsupported", true}}) {
        PlatformJvm::set("ads", c.setting);
        EXPECT_EQ(AdmobManager::askSupportAdmob(c.appClass), c.ads) << c.appClass << " " << c.setting;
    }
    PlatformJvm::unset("ads");
}

TEST_F(JavaBridgeTest, RewardedVideoReachesTheGameOnTheSecondHop)
{
    AdmobManager* ads = AdmobManager::getInstance();
    ads->init();
    ads->initAds();
    ads->toLoadVideoAd();
    // The ad loads in its own time, and the rest of the test is pointless without one.
    ASSERT_TRUE(pumpUntil([ads] { return ads->isVideoAdLoaded(); }));

    struct Case {
        const char* setting;
        int rewards;
        int cancels;
        const char* event;
    };
    for (const Case& c :
         {Case{"viewed", 1, 0, "E_Video_Show_Finish"}, Case{"cancelled", 0, 1, "E_Video_Show_Cancel"}}) {
        PlatformJvm::set("ads", c.setting);
        // Showing an ad uses it up; the second round therefore waits for the next one, which
        // nothing here asks for. The events are cleared after this wait so that only those of the
        // show are compared.
        ASSERT_TRUE(pumpUntil([ads] { return ads->isVideoAdLoaded(); })) << c.setting;
        takeEvents();
        int rewards = 0;
        int cancels = 0;
        ads->setGameInfo("classic", "revive", "video", "120");
        ads->onVideoAdStart();
        // The address of the counter serves as the owner of the callbacks; the same key would be
        // needed to clear them.
        ads->doShowVideoAd(
            &rewards, [&] { ++rewards; }, [&] { ++cancels; });
        ASSERT_TRUE(pumpUntil([&] { return rewards + cancels > 0; })) << c.setting;
        // The wait ends at the first answer; five more frames would bring in a second one or an
        // answer of the other kind.
        pumpFrames(5);
        EXPECT_EQ(rewards, c.rewards) << c.setting;
        EXPECT_EQ(cancels, c.cancels) << c.setting;
        const std::string labels = "\tgameMode=classic\tgameScene=revive\tgameItem=video\tgameScore=120";
        EXPECT_EQ(takeEvents(), (std::vector<std::string>{"E_Video_Show_Start" + labels, c.event + labels}));
    }
    PlatformJvm::unset("ads");

    // The bridge's handler only queues: the game's callback runs a frame later.
    int rewards = 0;
    ads->doShowVideoAd(
        &rewards, [&] { ++rewards; }, nullptr);
    // Calls the handler directly in place of the Java side, which gives control over the frame in
    // which the answer comes in.
    AdManager::getInstance()->onRewardAdViewed();
    EXPECT_EQ(rewards, 0);
    pumpFrames(1);
    EXPECT_EQ(rewards, 1);
    // The show has been answered already, so a late cancel finds nothing to call and the count
    // stays at 1.
    AdManager::getInstance()->onRewardAdCanceled();
    pumpFrames(2);
    EXPECT_EQ(rewards, 1);
    // The Java side still gives its own answer to the show started above. It is waited out here,
    // with its event lines, so that the next test does not receive it.
    pumpUntil([] { return false; }, std::chrono::milliseconds(400));
    takeEvents();
}

TEST_F(JavaBridgeTest, AVideosCallbacksAreDroppedOnlyByTheirOwner)
{
    AdmobManager* ads = AdmobManager::getInstance();
    // Only its address matters: a key that differs from the owner's.
    const int stranger = 0;
    int rewards = 0;
    ads->doShowVideoAd(
        &rewards, [&] { ++rewards; }, nullptr);
    // The answer is queued; a screen that showed nothing goes meanwhile.
    AdManager::getInstance()->onRewardAdViewed();
    // A clear with the wrong key changes nothing, even though it falls between the answer and its
    // delivery.
    ads->clearVideoAdCallback(&stranger);
    pumpFrames(2);
    EXPECT_EQ(rewards, 1) << "the owner's answer still arrives";

    ads->doShowVideoAd(
        &rewards, [&] { ++rewards; }, nullptr);
    AdManager::getInstance()->onRewardAdViewed();
    // The answer is already queued at this point, so the owner has to be looked at again on
    // delivery. Otherwise the callback would run for a screen that has gone.
    ads->clearVideoAdCallback(&rewards);
    pumpFrames(2);
    EXPECT_EQ(rewards, 1) << "an owner that went takes its answer with it";
    takeEvents();
}

TEST_F(JavaBridgeTest, InterstitialCloseCodeIsKeptFromTheJavaThread)
{
    // Minus one means not closed yet, so a close code of 0 would end the wait too.
    int closed = -1;
    AdManager::getInstance()->showFullAd([&](int code) { closed = code; }, nullptr, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return closed >= 0; }));
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(AdManager::getInstance()->getFullAdClosedErrorCode(), 3);
    JniHelper::callStatic(kCatalog, "closedAd", 5);
    // No frame has run since the call, so the code is stored where the result comes in and not
    // when it is delivered to the game.
    EXPECT_EQ(AdManager::getInstance()->getFullAdClosedErrorCode(), 5);
    pumpFrames(1);
}

TEST_F(JavaBridgeTest, ConsentFormAnswersOnceAndTheAnswerIsKept)
{
    GDPRSdk* consent = GDPRSdk::getInstance();
    PlatformJvm::set("consent.region", "outside");
    consent->init();
    int answers = 0;
    // A true answer adds 1 and a false one 100, so one number tells how often and with what: 1 is
    // a single true, 2 is two of them, 100 a single false.
    consent->startGDPR([&](bool shown) { answers += shown ? 1 : 100; });
    EXPECT_EQ(answers, 1) << "outside a consent region the answer comes at once";

    PlatformJvm::set("consent.region", "inside");
    // Called again so that the changed region is taken up by the object, which is shared with the
    // other tests.
    consent->init();
    EXPECT_TRUE(consent->isGDPRCountry());
    EXPECT_FALSE(consent->isShowedGDPR());
    answers = 0;
    consent->startGDPR([&](bool shown) { answers += shown ? 1 : 100; });
    // Inside the region nothing is answered during the call itself; the answer comes with the
    // frames pumped next.
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(pumpUntil([&] { return answers > 0; }));
    pumpFrames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(consent->getIsCheckedGDPR());
    EXPECT_TRUE(consent->isShowedGDPR());
    EXPECT_EQ(consent->getAdLevels(), GDPRSdk::kFullConsent);
    // The last decimal digit of the state is looked at alone, as the other digits are not this
    // check's concern.
    EXPECT_NE(consent->getGDPRState() % 10, 0) << "the first form stamps the day";
    PlatformJvm::unset("consent.region");
    // With the setting gone, this makes the shared object forget the region "inside" before other
    // tests use it.
    consent->init();
}

TEST_F(JavaBridgeTest, GameServiceKeepsScoresAndAchievementsAndAnswersOnce)
{
    GameCenterPlatform* games = GameCenterPlatform::getInstance();
    games->submitScore("board", 10);
    // The lower score comes second on purpose: 10 has to survive it, so the best is kept and not
    // the latest.
    games->submitScore("board", 5);
    EXPECT_EQ(games->getTopScore("board"), "10");

    games->unlockAchievement(PlatformConfig::achievementId(202403));
    std::vector<std::string> lists;
    games->getAchievementInfos([&](const std::string& infos) { lists.push_back(infos); });
    ASSERT_TRUE(pumpUntil([&] { return !lists.empty(); }));
    ASSERT_EQ(lists.size(), 1u);
    // Commas put around the whole list let the entry match as a complete item in first, middle or
    // last place. Without the closing comma "|1" would also match a "|10".
    EXPECT_NE(("," + lists[0] + ",").find(",korvane.cup.202403|1,"), std::string::npos) << lists[0];
    EXPECT_EQ(PlatformConfig::achievementMonth("korvane.cup.202403"), 202403);

    int shown = 0;
    games->setLeaderboardShowed([&](bool ok) { shown += ok ? 1 : 100; });
    games->showLeaderboard(PlatformConfig::leaderboardId(120000));
    ASSERT_TRUE(pumpUntil([&] { return shown > 0; }));
    // A second report after the first was delivered: the callback has been used up, so the sum
    // stays at 1.
    games->onLeaderboardShowed(true);
    pumpFrames(2);
    EXPECT_EQ(shown, 1);
    // The callback refers to the local list, so it is dropped before the list goes out of scope.
    games->clearAchievementInfosCallback();

    // Each sign-in reaches the kept connection callback, until it is cleared.
    int signIns = 0;
    games->setConnected([&signIns] { ++signIns; });
    // The first sign-in does not use the callback up, unlike the reports above, so the second has
    // to bring the count to 2.
    for (const int expected : {1, 2}) {
        games->connectForcely();
        ASSERT_TRUE(pumpUntil([&] { return signIns == expected; }));
    }
    games->setConnected({});
    // Calls the handler directly once the callback is cleared; the count has to stay where it was.
    games->onGameCenterConnected();
    EXPECT_EQ(signIns, 2);
}

// A screen's report runs nothing where it comes in: it reaches its callback at the game
// thread's next pass, one hop from the Java side's native, and only once.
TEST_F(JavaBridgeTest, AShownReportReachesItsCallbackOnceAtTheNextPass)
{
    GameCenterPlatform* games = GameCenterPlatform::getInstance();
    std::vector<bool> achievements;
    std::vector<bool> leaderboards;
    games->setAchievementShowed([&](bool shown) { achievements.push_back(shown); });
    games->setLeaderboardShowed([&](bool shown) { leaderboards.push_back(shown); });
    Java_com_korvane_game_GameServiceLibrary_onAchievementShowed(env_, nullptr, JNI_TRUE);
    // Comes in before the pass that delivers the first. The true report takes the callback with
    // it, so this false one finds none and leaves no entry.
    Java_com_korvane_game_GameServiceLibrary_onAchievementShowed(env_, nullptr, JNI_FALSE);
    games->onLeaderboardShowed(false);
    EXPECT_TRUE(achievements.empty());
    EXPECT_TRUE(leaderboards.empty());
    pumpFrames(1);
    EXPECT_EQ(achievements, std::vector<bool>{true});
    EXPECT_EQ(leaderboards, std::vector<bool>{false});
    // The callback went with the earlier false report, so this one changes nothing even after two
    // frames.
    Java_com_korvane_game_GameServiceLibrary_onLeaderboardShowed(env_, nullptr, JNI_TRUE);
    pumpFrames(2);
    EXPECT_EQ(achievements, std::vector<bool>{true});
    EXPECT_EQ(leaderboards, std::vector<bool>{false});
}

// The delete result's log lines among those kept, each with whether the game thread wrote it.
std::vector<std::pair<std::string, bool>> deleteLines(std::thread::id gameThread)
{
    std::vector<std::pair<std::string, bool>> kept;
    for (const LogCapture::Line& line : LogCapture::lines()) {
        // The text is the common beginning of the success and the failure line, so both are kept.
        if (line.message.find("JNI:onDeleteUserData") != std::string::npos)
            kept.emplace_back(line.message, line.thread == gameThread);
    }
    return kept;
}

TEST_F(JavaBridgeTest, ADeleteResultIsLoggedWhereItIsDelivered)
{
    // Held in an optional so that the capture can be ended by hand, after the lines are read and
    // before the checks.
    std::optional<LogCapture> log(std::in_place);
    std::vector<int> results; // 0 deleted, else the failure's code
    // The desktop side answers "deleted" from a thread of its own.
    RemoteDataSdk::getInstance()->deleteUserData([&] { results.push_back(0); },
                                                 [&](int code) { results.push_back(code); }, "uid");
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 1; }));
    // The failure callback that did not fire waits for a failure still.
    std::thread([] {
        // Called from a thread of its own, as the Java side would, so that the hop to the game
        // thread is really needed.
        Java_com_vorn_gamesdk_BaseSdk_GameEngineAdapter_onDeleteUserDataNative(nullptr, nullptr, JNI_FALSE,
                                                                               7);
    }).join();
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 2; }));
    // Has to be read while the capture is still alive; the reset follows directly.
    const auto lines = deleteLines(std::this_thread::get_id());
    log.reset();
    // One request gives both entries: success used up its own callback only, and the failure sent
    // later still found the other, with code 7.
    EXPECT_EQ(results, (std::vector<int>{0, 7}));
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, bool>>{{"JNI:onDeleteUserDataSuccess", true},
                                                                {"JNI:onDeleteUserDataFailed", true}}));
}

TEST_F(JavaBridgeTest, RankDataArrivesWholeAndANullArrayIsEmpty)
{
    std::vector<std::string> data;
    const auto ask = [&] {
        RemoteDataSdk::getInstance()->getRankData([&](const std::string& bytes) { data.push_back(bytes); },
                                                  nullptr, 0, 10, false);
    };
    PlatformJvm::set("remote.rank_data", "YQBi"); // "a", a zero byte, "b"
    ask();
    ASSERT_TRUE(pumpUntil([&] { return data.size() == 1; }));
    // The length is given because a string built from the bare literal would stop at the zero
    // byte. The same cut on the way through the bridge would leave just "a".
    EXPECT_EQ(data[0], std::string("a\0b", 3));
    PlatformJvm::set("remote.rank_data", "null");
    ask();
    ASSERT_TRUE(pumpUntil([&] { return data.size() == 2; }));
    // The size check above has shown that the callback did run; a null array reaches it as empty
    // text and not as a failure.
    EXPECT_EQ(data[1], "");
    PlatformJvm::unset("remote.rank_data");
}

} // namespace
} // namespace platformtest
