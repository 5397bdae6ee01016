// The desktop host's messages in the window (com.korvane.game.Overlay): the desktop's
// stand-in for the dialogs, screens and ads that a phone's system draws over the app, so
// a phone port has none of it. Shown at once on the game thread, where the Java side asks
// for them; the answer goes back to Overlay.onClosed. The buttons arrive one a line.
#include <jni.h>

#include <algorithm>
#include <string>

#include "desktop/HostOverlay.h"
#include "java/JniHelper.h"

using k2d::JniHelper;

namespace {

constexpr const char* kOverlayClass = "com/korvane/game/Overlay";

} // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_com_korvane_game_Overlay_nativeShow(
    JNIEnv* env, jclass, jint id, jstring message, jstring buttons, jfloat seconds, jboolean background)
{
    k2d::OverlayMessage shown;
    shown.text = JniHelper::toUtf8(env, message);
    const std::string lines = JniHelper::toUtf8(env, buttons);
    for (size_t start = 0; !lines.empty() && start <= lines.size();) {
        const size_t end = std::min(lines.find('\n', start), lines.size());
        shown.buttons.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    shown.seconds = seconds;
    shown.background = background == JNI_TRUE;
    const int overlay = id;
    return k2d::HostOverlay::show(
               shown,
               [overlay](int button) { JniHelper::callStatic(kOverlayClass, "onClosed", overlay, button); })
               ? JNI_TRUE
               : JNI_FALSE;
}
