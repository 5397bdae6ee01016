// HomeLayerBase: the base of the home hub's four tabs. It binds a tab's layout together
// with the layout's timeline, and gives every tab the same entrance (a drop from one
// layout height above with a small bounce, the layout's opening animation on the way,
// and the scene's touch gate opened once it has settled) and exit (a short fade, then
// the tab waits hidden one window width to the right).
//
// It sits between HomeLayer, which creates, shows and hides the tabs, and the tabs
// themselves (home, classic records, daily challenge, event).
#pragma once

#include <optional>
#include <string>

#include "core/RefPtr.h"
#include "framework/ui/BasicLayer.h"
#include "layout/Timeline.h"

class HomeLayerBase : public BasicLayer {
public:
    // The drop-in's steps, in seconds.
    static constexpr float kDropTime = 5.f / 12.f;
    static constexpr float kBounceTime = 1.f / 12.f;
    static constexpr float kBounceDepth = 20.f;
    static constexpr float kSettleTime = 5.f / 12.f;
    static constexpr float kFadeTime = 1.f / 6.f;
    static constexpr const char* kOpenAnimation = "in";
    // The tag of the entrance and exit actions on the layout root.
    static constexpr int kEntranceTag = 0x4b48;

    ~HomeLayerBase() override = 0;

    void bindViewCsb(const std::string& csb) override;
    virtual void showDialog(float delay);
    virtual void hideDialog();
    virtual void runOpenTimeline();

    [[nodiscard]] k2d::Timeline* getTimeline() const { return mTimeline.get(); }
    [[nodiscard]] const std::string& getLayoutName() const { return mLayoutName; }

protected:
    HomeLayerBase() = default;

    std::string mLayoutName;
    k2d::RefPtr<k2d::Timeline> mTimeline;
    // Where the layout root rests; a drop cut short by another must not leave it mid-air.
    std::optional<k2d::Vec2> mRootRest;
};
