#include "framework/ui/TipsDialog.h"

#include "framework/helper/CStrinCfg.h"
#include "framework/platform/PlatformHelper.h"
#include "scene/Director.h"
#include "widgets/Text.h"

#if __has_include("app/SceneManager.h")
#include "app/SceneManager.h"
#define KORVANE_HAS_SCENE_MANAGER 1
#endif

using namespace k2d;

namespace {

void sendEvent(const std::string& name)
{
    if (!name.empty())
        PlatformHelper::getInstance()->doEventByName(name);
}

} // namespace

void TipsDialog::initView()
{
    bindCsb(kLayout);
    if (auto* desc = getMapNode<Text>("root/lan_desc"))
        desc->setString(getLocalString(mDescKey.c_str()));
}

void TipsDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_yes")
        onOkClick();
    else if (name == "btn_no")
        onNoClick();
    else if (name == "btn_close")
        onCloseClick();
    else
        return;
    close();
}

void TipsDialog::onOkClick()
{
    sendEvent(mYesEventKey);
    if (mIntParam == kQuit) {
        Director::getInstance()->end();
        return;
    }
#ifdef KORVANE_HAS_SCENE_MANAGER
    SceneManager::getInstance().showFullAD(static_cast<ShowFullLocation>(mIntParam), mRecordTime, true);
#endif
}

void TipsDialog::onNoClick()
{
    sendEvent(mNoEventKey);
}

void TipsDialog::onCloseClick()
{
    sendEvent(mCloseEventKey);
}
