// Every native method that the app's Java classes and the SDK's classes declare: the one
// place where the platform's threads enter the game. (The desktop host's own, its run and
// its messages in the window, are the host's: host/native.) Each copies its arguments on the
// calling Java thread (text through the engine's UTF-8 conversion) and queues the work
// for the game thread; nothing of the game is touched before that hop, except that the
// game service's two shown reports take its singleton here, whose own call queues.
#include <jni.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/Log.h"
#include "framework/platform/AdManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/GameThread.h"
#include "framework/platform/RemoteDataSdk.h"
#include "java/JniHelper.h"

using k2d::JniHelper;

namespace {

// Queues `handler` of T's singleton with copies of the arguments. The singleton is taken
// on the game thread, so a Java thread never makes one: the consent gate's, for one, reads
// the settings store, which only the game thread touches, when it is made.
template <typename T, typename... Params, typename... Args>
void queue(void (T::*handler)(Params...), Args&&... args)
{
    runOnGameThread([handler, copies = std::make_tuple(std::forward<Args>(args)...)]() mutable {
        std::apply([handler](auto&&... values) { (T::getInstance()->*handler)(std::move(values)...); },
                   copies);
    });
}

std::string text(JNIEnv* env, jstring value)
{
    return JniHelper::toUtf8(env, value);
}

// The runnable's global reference, deleted by whichever thread drops the last task copy.
class GlobalRef {
public:
    explicit GlobalRef(jobject object) : object_(object) {}
    ~GlobalRef()
    {
        JNIEnv* env = JniHelper::getEnv();
        if (object_ && env)
            env->DeleteGlobalRef(std::exchange(object_, nullptr));
    }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    [[nodiscard]] jobject get() const { return object_; }

private:
    jobject object_;
};

void runRunnable(jobject runnable)
{
    JniHelper::MethodInfo info;
    if (!JniHelper::getMethodInfo(info, "java/lang/Runnable", "run", "()V"))
        return;
    info.env->CallVoidMethod(runnable, info.methodId);
    JniHelper::clearException(info.env, "Runnable.run");
    info.env->DeleteLocalRef(info.classId);
}

} // namespace

#define AD_NATIVE(name)                                                                                      \
    extern "C" JNIEXPORT void JNICALL Java_com_vorn_gamesdk_BaseSdk_GameEngineAdapter_##name

// The ad SDK's results.
AD_NATIVE(onAdInitializedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onInitAdsCompleted);
}
AD_NATIVE(onRewardAdViewedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onRewardAdViewed);
}
AD_NATIVE(onRewardAdCanceledNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onRewardAdCanceled);
}
AD_NATIVE(onRewardAdLoadedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onRewardAdLoaded);
}
AD_NATIVE(onRewardAdLoadFailedNative)(JNIEnv*, jclass, jint code)
{
    queue(&AdManager::onRewardAdLoadFailed, int{code});
}
AD_NATIVE(onRewardAdClickedNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onRewardAdClicked, text(env, t));
}
AD_NATIVE(onRewardAdImpressionNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onRewardAdImpression, text(env, t));
}
AD_NATIVE(onFullAdLoadedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onFullAdLoaded);
}
// A failed interstitial load is not passed on: the loaded callback keeps waiting.
AD_NATIVE(onFullAdLoadFailedNative)(JNIEnv*, jclass, jint) {}
AD_NATIVE(onFullAdClosedNative)(JNIEnv*, jclass, jint code)
{
    AdManager::recordFullAdClosedCode(code);
    queue(&AdManager::onFullAdClosed, int{code});
}
AD_NATIVE(onFullAdClickedNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onFullAdClicked, text(env, t));
}
AD_NATIVE(onFullAdImpressionNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onFullAdImpression, text(env, t));
}
AD_NATIVE(onBannerAdLoadedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onBannerAdLoaded);
}
AD_NATIVE(onBannerAdLoadFailedNative)(JNIEnv*, jclass, jint code)
{
    queue(&AdManager::onBannerAdLoadFailed, int{code});
}
AD_NATIVE(onBannerAdClickedNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onBannerAdClicked, text(env, t));
}
AD_NATIVE(onBannerAdShownNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onBannerAdShown);
}
AD_NATIVE(onBannerAdImpressionNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onBannerAdImpression, text(env, t));
}
AD_NATIVE(onOpenAdLoadedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onOpenAdLoaded);
}
AD_NATIVE(onOpenAdClosedNative)(JNIEnv*, jclass)
{
    queue(&AdManager::onOpenAdClosed);
}
AD_NATIVE(onOpenAdLoadFailedNative)(JNIEnv*, jclass, jint code)
{
    queue(&AdManager::onOpenAdLoadFailed, int{code});
}
AD_NATIVE(onOpenAdClickedNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onOpenAdClicked, text(env, t));
}
AD_NATIVE(onOpenAdImpressionNative)(JNIEnv* env, jclass, jstring t)
{
    queue(&AdManager::onOpenAdImpression, text(env, t));
}
// Java passes the three texts first; the handler takes the value first.
AD_NATIVE(onPaidEventNative)(JNIEnv* env, jclass, jstring first, jstring second, jstring third, jdouble value)
{
    queue(&AdManager::onPaidEvent, double{value}, text(env, first), text(env, second), text(env, third));
}

// The remote player-data store's results.
AD_NATIVE(onPostUserDataNative)(JNIEnv*, jclass, jboolean ok)
{
    if (ok)
        queue(&RemoteDataSdk::onPostUserData);
}
AD_NATIVE(onGetUserDataNative)(JNIEnv*, jclass, jboolean ok, jint code)
{
    ok ? queue(&RemoteDataSdk::onGetUserData) : queue(&RemoteDataSdk::onGetUserDataFailed, int{code});
}
// The result is logged by the queued task, on the game thread.
AD_NATIVE(onDeleteUserDataNative)(JNIEnv*, jclass, jboolean ok, jint code)
{
    runOnGameThread([deleted = ok == JNI_TRUE, failure = int{code}] {
        RemoteDataSdk* data = RemoteDataSdk::getInstance();
        if (deleted) {
            k2d::logInfo("RemoteData", "JNI:onDeleteUserDataSuccess");
            data->onDeleteUserDataSuccess();
        } else {
            k2d::logInfo("RemoteData", "JNI:onDeleteUserDataFailed");
            data->onDeleteUserDataFailed(failure);
        }
    });
}
// A null array is an empty text; every byte of the array arrives, zeros included.
AD_NATIVE(onGetRankDataNative)(JNIEnv* env, jclass, jboolean ok, jint code, jbyteArray data)
{
    ok ? queue(&RemoteDataSdk::onGetRankData, JniHelper::bytesOf(env, data))
       : queue(&RemoteDataSdk::onGetRankDataFailed, int{code});
}
AD_NATIVE(onGetEventStatusNative)(JNIEnv* env, jclass, jboolean ok, jint code, jbyteArray data)
{
    ok ? queue(&RemoteDataSdk::onGetEventStatus, JniHelper::bytesOf(env, data))
       : queue(&RemoteDataSdk::onGetEventStatusFailed, int{code});
}
AD_NATIVE(onRemoteConfigLoadedNative)(JNIEnv*, jclass) {}

#undef AD_NATIVE

// Any Java thread hands a Runnable to the game thread, where it runs once. A null one is
// ignored, and so is one the VM will not hold (out of memory, or a weak reference whose
// object is gone): it is logged and never run.
extern "C" JNIEXPORT void JNICALL Java_com_vorn_gamesdk_BaseSdk_BaseSdk_nativeRunOnGLThread(JNIEnv* env,
                                                                                            jclass,
                                                                                            jobject runnable)
{
    if (!runnable)
        return;
    const jobject global = env->NewGlobalRef(runnable);
    if (!global) {
        JniHelper::clearException(env, "nativeRunOnGLThread");
        k2d::logError("BaseSdk", "nativeRunOnGLThread: the runnable could not be held and is dropped");
        return;
    }
    auto held = std::make_shared<GlobalRef>(global);
    runOnGameThread([held] { runRunnable(held->get()); });
}

// The general SDK's callbacks touch nothing.
extern "C" JNIEXPORT jboolean JNICALL Java_com_vorn_gamesdk_General_GeneralSdk_isNewUser(JNIEnv*, jclass)
{
    return JNI_TRUE;
}
extern "C" JNIEXPORT void JNICALL Java_com_vorn_gamesdk_General_GeneralSdk_onImageSaved(JNIEnv*, jclass,
                                                                                        jstring)
{
}
extern "C" JNIEXPORT void JNICALL Java_com_vorn_gamesdk_General_GeneralSdk_onRemoteConfigLoaded(JNIEnv*,
                                                                                                jclass)
{
}

// The consent form's one answer.
extern "C" JNIEXPORT void JNICALL Java_com_korvane_game_sdk_GdprSdk_onGDPRShowed(JNIEnv*, jclass,
                                                                                 jboolean shown)
{
    queue(&GDPRSdk::CallCompletedFunc, shown == JNI_TRUE);
}

#define GAME_SERVICE_NATIVE(name)                                                                            \
    extern "C" JNIEXPORT void JNICALL Java_com_korvane_game_GameServiceLibrary_##name

// The game service's answers.
GAME_SERVICE_NATIVE(onFinish)(JNIEnv*, jclass)
{
    queue(&GameCenterPlatform::onFinish);
}
GAME_SERVICE_NATIVE(onUnFinished)(JNIEnv*, jclass)
{
    queue(&GameCenterPlatform::onUnFinshed);
}
GAME_SERVICE_NATIVE(onGameServiceConnected)(JNIEnv*, jclass)
{
    queue(&GameCenterPlatform::onGameCenterConnected);
}
GAME_SERVICE_NATIVE(onAchievementInfosCallback)(JNIEnv* env, jclass, jstring infos)
{
    queue(&GameCenterPlatform::onAchievementInfos, text(env, infos));
}
// The two shown reports queue by themselves: called here, they are the one hop.
GAME_SERVICE_NATIVE(onAchievementShowed)(JNIEnv*, jclass, jboolean shown)
{
    GameCenterPlatform::getInstance()->onAchievementShowed(shown == JNI_TRUE);
}
GAME_SERVICE_NATIVE(onLeaderboardShowed)(JNIEnv*, jclass, jboolean shown)
{
    GameCenterPlatform::getInstance()->onLeaderboardShowed(shown == JNI_TRUE);
}

#undef GAME_SERVICE_NATIVE
