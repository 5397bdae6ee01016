/*
 * Builds a mask with two turning rings and starts one countdown, which ends in an alert and the
 * view's own removal. The timeout has to be set before initView runs, since the countdown takes
 * the value found there.
 */
#include "framework/ui/LoadingView.h"

#include "actions/Actions.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/PlatformHelper.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {
constexpr const char* kSpinnerFrame = "img/common/com_loading.png";
constexpr const char* kTimeoutTextKey = "network_error";
} // namespace

LoadingView::LoadingView()
{
    setName(kName);
}

LoadingView::~LoadingView() = default;

void LoadingView::initView()
{
    if (mTimeout <= 0.f)
        mTimeout = kDefaultTimeout;
    createMaskBg();
    const Size size = getContentSize();
    const Vec2 at{size.width * 0.5f, size.height * 0.5125f};
    // Two rings turning at different speeds, the inner one a quarter turn ahead.
    if (Sprite* outer = Sprite::createWithSpriteFrameName(kSpinnerFrame)) {
        outer->setPosition(at);
        addChild(outer);
        outer->runAction(repeatForever(rotateBy(1.f, 360.f)));
    }
    if (Sprite* inner = Sprite::createWithSpriteFrameName(kSpinnerFrame)) {
        inner->setPosition(at);
        inner->setScale(0.82f);
        inner->setRotation(90.f);
        addChild(inner);
        // At 0.8 s a turn against 1 s, the inner ring gains a quarter turn each second and a full
        // one every 4 s.
        inner->runAction(repeatForever(rotateBy(0.8f, 360.f)));
    }
    delayTodo(mTimeout, [this] { onTimeoutCallback(); });
}

void LoadingView::onTimeoutCallback()
{
    // Removal may release the last other reference; this one keeps the object alive until the
    // function returns.
    const RefPtr<Node> keep(this);
    PlatformHelper::getInstance()->doAlert(getLocalString(kTimeoutTextKey));
    removeFromParent();
}
