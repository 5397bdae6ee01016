// SceneZOrder: where each kind of node stands on the running scene, bottom to top. The
// scene manager, the dialog manager, the toast and the main scene's own layers all place
// their nodes by these.
#pragma once

namespace SceneZOrder {
inline constexpr int kScreen = 0;
inline constexpr int kFullLayer = 100;
inline constexpr int kDialog = 101;
inline constexpr int kLoading = 102;
inline constexpr int kToast = 1000;
inline constexpr int kParticles = 1000;
inline constexpr int kEffects = 2000;
inline constexpr int kTouchGate = 1000000;
} // namespace SceneZOrder
