// The stand-in ad SDK: there is no ad network. An ad "loads" after a moment, shows in the
// window as a message that says it is a stand-in, lasts about a second with the game in
// the background, and reports back from the SDK's own thread. The setting "ads" chooses
// what a video does: viewed (the default), cancelled, never (never loads) or unsupported
// (the app has no ads); "ads.banner_height" is the banner's height in pixels (0).
// Like a real ad SDK it keeps each kind loaded by itself: it loads the next video and
// interstitial after each one it shows, and tries a failed load again later, waiting
// longer each time, so the game asks for each kind only once.
package com.vorn.gamesdk.AdSdk;

import com.korvane.game.AppSettings;
import com.korvane.game.Background;
import com.korvane.game.Overlay;
import com.vorn.gamesdk.BaseSdk.GameEngineAdapter;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;

public final class AdSdk {
    static final long LOAD_MILLIS = 200;
    static final float SHOW_SECONDS = 1.0f;
    static final int NO_FILL = 3;
    static final long FIRST_RETRY_MILLIS = 2000;
    static final long LONGEST_RETRY_MILLIS = 32000;

    private static final AtomicBoolean STARTED = new AtomicBoolean();
    private static final AtomicBoolean REWARD_READY = new AtomicBoolean();
    private static final AtomicBoolean FULL_READY = new AtomicBoolean();
    private static final AtomicBoolean BANNER_READY = new AtomicBoolean();
    private static final AtomicBoolean BANNER_VISIBLE = new AtomicBoolean();
    private static final AtomicLong REWARD_RETRY = new AtomicLong(FIRST_RETRY_MILLIS);
    private static final AtomicLong FULL_RETRY = new AtomicLong(FIRST_RETRY_MILLIS);

    private AdSdk() {}

    private static String mode() {
        String mode = AppSettings.get("ads");
        return mode.isEmpty() ? "viewed" : mode;
    }

    private static boolean loads() {
        return !mode().equals("never") && !mode().equals("unsupported");
    }

    public static void initAds() {
        STARTED.set(true);
        Background.later(LOAD_MILLIS, GameEngineAdapter::onAdInitializedNative);
    }

    public static boolean hasInitedAds() { return STARTED.get(); }

    // The next try of a failed load, after a wait that doubles up to its longest.
    private static void retryLater(AtomicLong wait, Runnable load) {
        long millis = wait.getAndUpdate(w -> Math.min(w * 2, LONGEST_RETRY_MILLIS));
        Background.later(millis, load);
    }
    public static void setAmazonAdId(String a, String b, String c, String d) {}

    public static void loadRewardAd() {
        Background.later(LOAD_MILLIS, () -> {
            if (loads()) {
                REWARD_READY.set(true);
                REWARD_RETRY.set(FIRST_RETRY_MILLIS);
                GameEngineAdapter.onRewardAdLoadedNative();
            } else {
                GameEngineAdapter.onRewardAdLoadFailedNative(NO_FILL);
                retryLater(REWARD_RETRY, AdSdk::loadRewardAd);
            }
        });
    }

    public static boolean isRewardAdLoaded() { return REWARD_READY.get(); }

    public static void showRewardAd() {
        if (!REWARD_READY.getAndSet(false)) {
            Background.post(GameEngineAdapter::onRewardAdCanceledNative);
            return;
        }
        Overlay.show("Stand-in video ad\n\nThere is no ad network on the desktop.", new String[] {"Skip"},
                SHOW_SECONDS, true, button -> {
                    boolean viewed = button == Overlay.TIMED_OUT && mode().equals("viewed");
                    Background.post(() -> {
                        GameEngineAdapter.onRewardAdImpressionNative("stand-in");
                        if (viewed) {
                            GameEngineAdapter.onRewardAdViewedNative();
                        } else {
                            GameEngineAdapter.onRewardAdCanceledNative();
                        }
                    });
                    loadRewardAd();
                });
    }

    public static void loadFullAd() {
        Background.later(LOAD_MILLIS, () -> {
            if (loads()) {
                FULL_READY.set(true);
                FULL_RETRY.set(FIRST_RETRY_MILLIS);
                GameEngineAdapter.onFullAdLoadedNative();
            } else {
                GameEngineAdapter.onFullAdLoadFailedNative(NO_FILL);
                retryLater(FULL_RETRY, AdSdk::loadFullAd);
            }
        });
    }

    public static boolean isFullAdLoaded() { return FULL_READY.get(); }

    public static void showFullAd() {
        if (!FULL_READY.getAndSet(false)) {
            Background.post(() -> GameEngineAdapter.onFullAdClosedNative(NO_FILL));
            return;
        }
        Overlay.show("Stand-in interstitial ad\n\nThere is no ad network on the desktop.", new String[] {"Close"},
                SHOW_SECONDS, true, button -> {
                    Background.post(() -> {
                        GameEngineAdapter.onFullAdImpressionNative("stand-in");
                        GameEngineAdapter.onFullAdClosedNative(0);
                    });
                    loadFullAd();
                });
    }

    // App-open and native ads: the game never asks for them.
    public static void loadOpenAd() { Background.post(() -> GameEngineAdapter.onOpenAdLoadFailedNative(NO_FILL)); }
    public static boolean isOpenAdLoaded() { return false; }
    public static void showOpenAd() { Background.post(GameEngineAdapter::onOpenAdClosedNative); }
    public static void loadNativeAd() {}
    public static void showNativeAd() { Background.post(() -> GameEngineAdapter.onFullAdClosedNative(NO_FILL)); }
    public static boolean isNativeAdLoaded() { return false; }

    // A banner of height 0 loads but never shows.
    public static void loadBannerAd() {
        Background.later(LOAD_MILLIS, () -> {
            if (!loads()) {
                GameEngineAdapter.onBannerAdLoadFailedNative(NO_FILL);
                return;
            }
            BANNER_READY.set(true);
            GameEngineAdapter.onBannerAdLoadedNative();
            if (getBannerAdHeight() > 0f) {
                BANNER_VISIBLE.set(true);
                GameEngineAdapter.onBannerAdShownNative();
            }
        });
    }

    public static boolean isBannerLoaded() { return BANNER_READY.get(); }
    public static void showBannerAd(boolean visible) { BANNER_VISIBLE.set(visible && BANNER_READY.get()); }
    public static boolean isBannerAdVisible() { return BANNER_VISIBLE.get(); }
    public static float getBannerAdHeight() { return (float) AppSettings.number("ads.banner_height", 0); }
    public static void removeBannerAd() { BANNER_VISIBLE.set(false); }
}
