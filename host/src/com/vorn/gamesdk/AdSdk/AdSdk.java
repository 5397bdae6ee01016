// The stand-in ad SDK: there is no ad network. An ad "loads" after a moment, shows in the
// window as a message that says it is a stand-in, lasts about a second with the game in
// the background, and reports back from the SDK's own thread. The setting "ads" chooses
// what a video does: viewed (the default), cancelled, never (never loads) or unsupported
// (the app has no ads); "ads.banner_height" is the banner's height in pixels (0).
package com.vorn.gamesdk.AdSdk;

import com.korvane.game.AppSettings;
import com.korvane.game.Background;
import com.korvane.game.Overlay;
import com.vorn.gamesdk.BaseSdk.GameEngineAdapter;
import java.util.concurrent.atomic.AtomicBoolean;

public final class AdSdk {
    static final long LOAD_MILLIS = 200;
    static final float SHOW_SECONDS = 1.0f;
    static final int NO_FILL = 3;

    private static final AtomicBoolean STARTED = new AtomicBoolean();
    private static final AtomicBoolean REWARD_READY = new AtomicBoolean();
    private static final AtomicBoolean FULL_READY = new AtomicBoolean();
    private static final AtomicBoolean BANNER_READY = new AtomicBoolean();
    private static final AtomicBoolean BANNER_VISIBLE = new AtomicBoolean();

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
    public static void setAmazonAdId(String a, String b, String c, String d) {}

    public static void loadRewardAd() {
        Background.later(LOAD_MILLIS, () -> {
            if (loads()) {
                REWARD_READY.set(true);
                GameEngineAdapter.onRewardAdLoadedNative();
            } else {
                GameEngineAdapter.onRewardAdLoadFailedNative(NO_FILL);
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
                GameEngineAdapter.onFullAdLoadedNative();
            } else {
                GameEngineAdapter.onFullAdLoadFailedNative(NO_FILL);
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
