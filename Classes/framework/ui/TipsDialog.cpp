/*
 * Fills the question from its string key when the view is built, and routes a press by the
 * button's node name. Each handler sends its own event first; yes then quits or hands over to the
 * scene manager, and the dialog closes after it.
 */
#include "framework/ui/TipsDialog.h"

#include "app/SceneManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/PlatformHelper.h"
#include "scene/Director.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

void sendEvent(const std::string& name)
{
    // The event keys start out empty, so a button whose key was not set sends nothing.
    if (!name.empty())
        PlatformHelper::getInstance()->doEventByName(name);
}

} // namespace

void TipsDialog::initView()
{
    bindCsb(kLayout);
    if (auto* desc = getMapNode<Text>("root/lan_desc")) {
        desc->setTextHorizontalAlignment(TextHAlign::Center);
        desc->setTextVerticalAlignment(TextVAlign::Center);
        // The key is read once here, so it has to be set before the view is built.
        desc->setString(getLocalString(mDescKey.c_str()));
    }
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
    // A sender with another name has already returned, leaving the dialog open.
    close();
}

void TipsDialog::onOkClick()
{
    sendEvent(mYesEventKey);
    if (mIntParam == kQuit) {
        Director::getInstance()->end();
        return;
    }
    SceneManager::getInstance().showFullAD(static_cast<ShowFullLocation>(mIntParam), mRecordTime, true);
}

void TipsDialog::onNoClick()
{
    sendEvent(mNoEventKey);
}

void TipsDialog::onCloseClick()
{
    sendEvent(mCloseEventKey);
}
