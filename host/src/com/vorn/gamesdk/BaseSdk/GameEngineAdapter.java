// The native callbacks of the ad SDK and of the remote player-data store. The SDK calls
// them from its own thread; the game queues each one for its game thread.
package com.vorn.gamesdk.BaseSdk;

public final class GameEngineAdapter {
    private GameEngineAdapter() {}

    public static native void onAdInitializedNative();
    public static native void onRewardAdViewedNative();
    public static native void onRewardAdCanceledNative();
    public static native void onRewardAdLoadedNative();
    public static native void onRewardAdLoadFailedNative(int code);
    public static native void onRewardAdClickedNative(String text);
    public static native void onRewardAdImpressionNative(String text);
    public static native void onFullAdLoadedNative();
    public static native void onFullAdLoadFailedNative(int code);
    public static native void onFullAdClosedNative(int code);
    public static native void onFullAdClickedNative(String text);
    public static native void onFullAdImpressionNative(String text);
    public static native void onBannerAdLoadedNative();
    public static native void onBannerAdLoadFailedNative(int code);
    public static native void onBannerAdClickedNative(String text);
    public static native void onBannerAdShownNative();
    public static native void onBannerAdImpressionNative(String text);
    public static native void onOpenAdLoadedNative();
    public static native void onOpenAdClosedNative();
    public static native void onOpenAdLoadFailedNative(int code);
    public static native void onOpenAdClickedNative(String text);
    public static native void onOpenAdImpressionNative(String text);
    public static native void onPaidEventNative(String network, String unit, String currency, double value);

    public static native void onPostUserDataNative(boolean ok);
    public static native void onGetUserDataNative(boolean ok, int code);
    public static native void onDeleteUserDataNative(boolean ok, int code);
    public static native void onGetRankDataNative(boolean ok, int code, byte[] data);
    public static native void onGetEventStatusNative(boolean ok, int code, byte[] data);
    public static native void onRemoteConfigLoadedNative();
}
