// MainScene: the one scene that runs after start-up, for the rest of the process. Under
// its fixed nodes it holds the current screen layer, which the scene manager swaps. The
// fixed nodes survive every switch and every rebuild:
//   - the touch gate, on top of everything: it sees every touch first, stops all of them
//     while it is shut and every second finger while one is down, and announces each
//     first finger (kMsgTouchBegin);
//   - the effect layer, where one-shot effects (flights, bursts, score effects, reward
//     flights) live; the scene manager empties it at every switch;
//   - the particle layer, home of the board's pooled particle systems.
//
// It sits between the engine's director and the scene manager.
#pragma once

#include "scene/Scene.h"

namespace k2d {
class Event;
class Touch;
} // namespace k2d

// Posted for every first finger that the open gate lets through.
inline constexpr const char* kMsgTouchBegin = "msg_app_touchBegin";

class MainScene : public k2d::Scene {
public:
    static MainScene* create();
    bool init();
    ~MainScene() override;

    void onEnter() override;
    // Removes every child but the three fixed nodes.
    void removeAllChildren() override;

    bool onTouchBegan(k2d::Touch* touch, k2d::Event* event);
    void onTouchMoved(k2d::Touch* touch, k2d::Event* event);
    void onTouchEnded(k2d::Touch* touch, k2d::Event* event);
    void onTouchEnabled(bool on) { mTouchEnabled = on; }
    // The event content download has ended: the shop pack's starts a second later.
    void onActivityDownloadFinish(k2d::Ref* payload);

    k2d::Node* mTouchNode = nullptr; // children of the scene
    bool mTouchEnabled = true;
    int mTouchCount = 0;
    k2d::Node* mEffectLayer = nullptr;
    // Where the effects stand in mEffectLayer, bottom to top; an effect added without a z
    // stands at 0. The ice break's particle layers stand each one below the one before,
    // from the top one down.
    static constexpr int kEffectBubbleZ = 0; // a bubble square's pop
    static constexpr int kEffectIceZ = 1;
    static constexpr int kEffectIceParticlesTopZ = 98;
    static constexpr int kEffectFlightZ = 101; // rewards in flight, the new best, a challenge won
    static constexpr int kEffectTopZ = 102;    // the score of a clear, the reward's light
    k2d::Node* mParticleLayer = nullptr;

private:
    MainScene() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    bool mEntered = false;
};
