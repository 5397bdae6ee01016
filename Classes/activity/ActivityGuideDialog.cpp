/*
 * Keeps a page number from 1 to kPages and redraws the whole page from it. A click moves the
 * number by one within that range and then calls refresh, which sets the buttons, rule text,
 * marker and animation, so no page leaves anything behind for the next. The close button reports
 * an event before it closes the dialog.
 */
#include "activity/ActivityGuideDialog.h"

#include <cstdio>

#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/PlatformHelper.h"
#include "widgets/Button.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

constexpr const char* kCloseEvent = "activity_level_guide_close";
constexpr int kGuideAnimZ = 0; // the page's animation, alone in its holder

// The pattern must hold exactly one int conversion; a result beyond 63 characters is cut off.
std::string numbered(const char* pattern, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

} // namespace

ActivityGuideDialog* ActivityGuideDialog::create()
{
    return makeNode<ActivityGuideDialog>();
}

bool ActivityGuideDialog::init()
{
    return BasicDialog::init();
}

void ActivityGuideDialog::initView()
{
    bindCsb(kLayout);
    refresh();
}

void ActivityGuideDialog::refresh()
{
    if (auto* next = getMapNode<Button>("root/btn_next"))
        next->setEnabled(mPage < kPages);
    if (auto* front = getMapNode<Button>("root/btn_front"))
        front->setEnabled(mPage > 1);
    if (auto* text = getMapNode<Text>("root/describe")) {
        // Layouts carry no alignment: the rule is centred under its picture here.
        text->setTextHorizontalAlignment(TextHAlign::Center);
        text->setString(getLocalString(numbered("event_tutorial_%d", mPage).c_str()));
    }
    // The marker is moved onto the page's own dot, so page 3 puts it where tutorial_3 lies.
    Node* spot = getMapNode("root/select_spot");
    Node* dot = getMapNode(numbered("root/tutorial_%d", mPage));
    if (spot && dot)
        spot->setPosition(dot->getPosition());
    if (Node* holder = getMapNode("root/AniNode")) {
        // The old page's looping animation must go first, or each page turn would stack another
        // one on top of it.
        holder->removeAllChildren();
        CSBManager::getInstance()->addLoopAnim(numbered("ui/activity/ACT_GuideAni_%d.csb", mPage), holder,
                                               Vec2::ZERO, kGuideAnimZ);
    }
}

void ActivityGuideDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_next" && mPage <= kPages - 1) {
        ++mPage;
        refresh();
    } else if (name == "btn_front" && mPage > 1) {
        --mPage;
        refresh();
    } else if (name == "btn_close") {
        PlatformHelper::getInstance()->doEventByName(kCloseEvent);
        close();
    }
}
