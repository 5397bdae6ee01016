/*
 * Fills the announcement popup from the event id that is current when the dialog is constructed.
 * initView binds the layout and then sets title, picture and time; a node the layout lacks is
 * passed over. Sheet and picture are both taken through mArt, so one lease covers them. Clicks are
 * told apart by the sender's tag.
 */
#include "activity/ActivityEnterDialog.h"

#include <cstdio>

#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityRes.h"
#include "core/NotificationCenter.h"
#include "home/HomeNotify.h"
#include "render/Sprite.h"
#include "storage/FileUtils.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr float kTitleWidth = 310.f;
constexpr float kTimeKerning = 2.f;
constexpr float kTimeWidth = 180.f;

std::string titleSheet(int activityId)
{
    char name[64];
    std::snprintf(name, sizeof name, "activity/lang_title_%d.plist", activityId);
    return name;
}

} // namespace

ActivityEnterDialog* ActivityEnterDialog::create()
{
    return makeNode<ActivityEnterDialog>();
}

ActivityEnterDialog::ActivityEnterDialog() : mActivityId(ActivityConfigMgr::getInstance()->getCurActivityId())
{
}

bool ActivityEnterDialog::init()
{
    return BasicDialog::init();
}

void ActivityEnterDialog::initView()
{
    bindCsb(kLayout);
    FileUtils& files = FileUtils::getInstance();
    // Leased ahead of the frame lookup below. Event 3 asks for activity/lang_title_3.plist;
    // without that file the title keeps the layout's frame unless titleFrame still finds one.
    if (files.isFileExist(titleSheet(mActivityId)))
        mArt.add(ResLease::sheet(titleSheet(mActivityId)));
    if (auto* title = getMapNode<Sprite>("root/lan_title")) {
        if (SpriteFrame* frame = activity_art::titleFrame(mActivityId)) {
            title->setSpriteFrame(frame);
            activity_art::fitWidth(title, kTitleWidth);
        }
    }
    if (auto* picture = getMapNode<Sprite>("root/tip_img")) {
        const std::string image = activity_art::announcementImage(mActivityId);
        Texture2D* texture = files.isFileExist(image) ? mArt.add(ResLease::image(image)) : nullptr;
        if (texture)
            picture->setTexture(texture);
        // Hidden when the file is missing or does not load, so the layout's own picture is not
        // shown in its place.
        picture->setVisible(texture != nullptr);
    }
    // Layouts carry no alignment: the line under the picture is centred here.
    if (auto* desc = getMapNode<Text>("root/lan_desc"))
        desc->setTextHorizontalAlignment(TextHAlign::Center);
    if (auto* time = getMapNode<TextBMFont>("root/time_bg/txt_time")) {
        activity_art::setKerning(time, kTimeKerning);
        time->setString(ActivityConfigMgr::getInstance()->getLastEventsTime());
        // Fitted last, since kerning and string both change the width.
        activity_art::fitWidth(time, kTimeWidth);
    }
}

void ActivityEnterDialog::onBtnClicked(Node* sender)
{
    switch (sender->getTag()) {
    case kTagGo:
        NotificationCenter::getInstance().postNotification(kMsgHomeChangeToActivity);
        close();
        break;
    case kTagClose:
        close();
        break;
    default:
        break;
    }
}
