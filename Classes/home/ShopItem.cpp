/*
 * Draws a catalogue item into a cell that the list reuses. The plain initView loads the layout and
 * wires its button, and must come first; initView with an item then picks the sub-layout by the
 * item's type and refills its pictures, texts and button state. part() searches only the
 * sub-layout that mItem calls for, so mItem has to be set before anything is drawn through it.
 * updateWithPack and updateWithItem are both called for a row, and the one meant for the other
 * kind returns at once.
 */
#include "home/ShopItem.h"

#include "actions/Actions.h"
#include "core/Log.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "home/HomeUi.h"
#include "home/ShopItemConfig.h"
#include "render/ParticleSystemQuad.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "Shop";
constexpr const char* kPackLayout = "item1";
constexpr const char* kItemLayout = "item2";
constexpr const char* kBackgroundPattern = "img/shop/shop_bg%02d.png";
constexpr const char* kIconPattern = "img/shop/shop_item%02d.png";
constexpr float kPressDelta = -0.05f;
constexpr const char* kYellowButton = "img/shop/shop_btnYellow.png";
constexpr const char* kGreenButton = "img/shop/shop_btnGreen.png";
constexpr const char* kUnavailableKey = "shop_unavailable";
constexpr const char* kFreeKey = "shop_free";
// The sale font draws "/" as a percent sign.
constexpr const char* kSaleFormat = "%d/";
constexpr float kSaleKerning = -5.f;
constexpr float kPriceKerning = -3.f;
constexpr float kPairGap = 5.f;
constexpr int kLightZ = 0; // the light's animation, alone in its holder
constexpr float kEnterScale = 0.5f;
constexpr float kEnterStep = 0.1f;
constexpr float kEnterGrow = 0.4f;
constexpr int kEnterLead = 2;

// The localised title of each pack; the online pack keeps the layout's.
struct PackLook {
    const char* id;
    const char* titleFrame;
    const char* nameKey;
};
constexpr PackLook kPackLooks[] = {
    {kShopStarterPackId, "lan_shop_pack1.png", "shop_pack_starter"},
    {"2_superior_pack", "lan_shop_pack2.png", "shop_pack_superior"},
};

// Puts a and b side by side about the middle of their parent, `gap` apart.
void centrePair(Node* a, Node* b, float gap)
{
    if (!a || !b || !a->getParent())
        return;
    // Widths as drawn, scale included. With a parent 200 wide, widths 40 and 60 and a gap of 5,
    // left is (200 - 105) / 2 = 47.5, so a spans 47.5 to 87.5 and b 92.5 to 152.5; the anchor
    // terms turn these left edges into positions.
    const float wa = a->getContentSize().width * a->getScaleX();
    const float wb = b->getContentSize().width * b->getScaleX();
    const float left = (a->getParent()->getContentSize().width - (wa + gap + wb)) / 2;
    a->setPositionX(left + wa * a->getAnchorPoint().x);
    b->setPositionX(left + wa + gap + wb * b->getAnchorPoint().x);
}

} // namespace

ShopItem* ShopItem::create()
{
    return makeNode<ShopItem>();
}

bool ShopItem::init()
{
    return TableViewCell::init();
}

Node* ShopItem::subLayout() const
{
    if (!mLayoutNode)
        return nullptr;
    return mLayoutNode->getChildByName(mItem && mItem->isPackRow() ? kPackLayout : kItemLayout);
}

Node* ShopItem::part(const std::string& path) const
{
    // Walks one name at a time: "btn/price" finds btn in the sub-layout, then price below it. The
    // result is null as soon as a step is missing, so callers that use the node directly must
    // check it.
    Node* node = subLayout();
    for (const std::string& name : qvlib::str_Split(path, "/")) {
        if (!node)
            return nullptr;
        node = node->getChildByName(name);
    }
    return node;
}

void ShopItem::initView()
{
    // Takes out an earlier layout first, or a second call would stack two and leave the old one
    // drawn below.
    if (mLayoutNode)
        mLayoutNode->removeFromParent();
    mLayoutNode = CSBManager::getInstance()->createNode(kLayout);
    if (!mLayoutNode)
        return;
    addChild(mLayoutNode);
    for (const char* name : {kPackLayout, kItemLayout}) {
        Node* sub = mLayoutNode->getChildByName(name);
        if (!sub)
            continue;
        sub->setPosition(0.f, 0.f);
        if (auto* button = dynamic_cast<Widget*>(sub->getChildByName("btn"))) {
            button->addClickEventListener([this](Ref* sender) { onClickItem(sender); });
            qvlib::setWidgetTouchEffect(button, kPressDelta);
            homeui::setKerning(button->getChildByName("price"), kPriceKerning);
        }
        if (Node* light = sub->getChildByName("light"))
            CSBManager::getInstance()->addLoopAnim(kLightLayout, light, Vec2(), kLightZ);
    }
    if (Node* packs = mLayoutNode->getChildByName(kPackLayout))
        homeui::setKerning(packs->getChildByName("sale"), kSaleKerning);
    if (Node* items = mLayoutNode->getChildByName(kItemLayout)) {
        if (Node* button = items->getChildByName("btn"))
            homeui::setGray(button->getChildByName("load"), true);
    }
}

void ShopItem::initView(_ShopItemConfig* item, int index, float offsetY)
{
    mItem = item;
    if (!mLayoutNode || !mItem)
        return;
    const Size size = getContentSize();
    mLayoutNode->setPosition(size.width / 2, size.height / 2 + offsetY);
    const bool pack = mItem->isPackRow();
    homeui::setShown(mLayoutNode->getChildByName(kPackLayout), pack);
    homeui::setShown(mLayoutNode->getChildByName(kItemLayout), !pack);

    const std::string background = qvlib::str_Format(kBackgroundPattern, mItem->background);
    homeui::setPicture(part("bg"), background);
    homeui::setPicture(part("bg/bg_0"), background);
    const bool sparkle =
        mItem->type != _ShopItemConfig::kWatchVideo && mItem->type != _ShopItemConfig::kBundle;
    homeui::setShown(part("light"), sparkle);
    homeui::setShown(part("parti"), sparkle);
    // A reused row may hold particles that have run out or that still emit, so they are restarted
    // or stopped here as well as shown or hidden.
    if (auto* particles = dynamic_cast<ParticleSystemQuad*>(part("parti")))
        sparkle ? particles->resetSystem() : particles->stopSystem();
    homeui::setPicture(part("icon"), qvlib::str_Format(kIconPattern, mItem->icon));
    const bool rotate = mItem->rewardKind == _ShopItemConfig::kRewardRotate;
    homeui::setShown(part("num"), rotate);
    if (rotate)
        homeui::setText(part("num"), std::to_string(mItem->amount));
    updateWithPack();
    updateWithItem();
    // Rows appear one after another: index 0 waits (0 + 2) * 0.1 = 0.2 s, index 3 waits 0.5 s,
    // then each grows from half size in 0.4 s. The layout stays hidden through the wait. With -1,
    // scale, visibility and running actions are left as they are.
    if (index >= 0) {
        mLayoutNode->stopAllActions();
        mLayoutNode->setScale(kEnterScale);
        mLayoutNode->setVisible(false);
        mLayoutNode->runAction(sequence(delay(float(index + kEnterLead) * kEnterStep), show(),
                                        easeBackOut(scaleTo(kEnterGrow, 1.f))));
    }
    onRefreshLocalPrice();
}

void ShopItem::finishEnterAnimation()
{
    if (!mLayoutNode)
        return;
    // Stopping alone could leave the layout hidden at half size, if the wait was not yet over, so
    // scale and visibility are set by hand.
    mLayoutNode->stopAllActions();
    mLayoutNode->setScale(1.f);
    mLayoutNode->setVisible(true);
}

void ShopItem::updateWithPack()
{
    if (!mItem || !mItem->isPackRow())
        return;
    for (const PackLook& look : kPackLooks) {
        if (mItem->id == look.id) {
            homeui::setPicture(part("name"), look.titleFrame);
            homeui::setText(part("name/title"), getLocalString(look.nameKey));
        }
    }
    homeui::fitWidth(part("name/title"), part("name") ? part("name")->getContentSize().width * 0.8f : 0.f);
    homeui::setText(part("sale"), qvlib::str_Format(kSaleFormat, mItem->discount));
    toUpdateLimit();
}

void ShopItem::toUpdateLimit()
{
    if (!mItem)
        return;
    // A limit of 0 always stays open. A limit of 1 is open at 0 grants and closed from the first
    // one on, when the button is disabled and turns gray.
    const bool open = mItem->limit < 1 || mItem->grantCount < mItem->limit;
    homeui::setEnabled(part("btn"), open);
    homeui::setGray(part("btn/btnbg"), !open);
    homeui::setGray(part("btn/price"), !open);
}

bool ShopItem::forFree() const
{
    return mItem && mItem->type == _ShopItemConfig::kWatchVideo;
}

void ShopItem::updateWithItem()
{
    if (!mItem || mItem->isPackRow())
        return;
    // A watch row with a video ready is yellow, enabled and shows ad and free; without one it is
    // gray, disabled and shows load. Any other item row is green, enabled and shows its price.
    const bool watch = forFree();
    const bool video = AdmobManager::getInstance()->isVideoAdLoaded();
    homeui::setPicture(part("btn/btnbg"), watch ? kYellowButton : kGreenButton);
    homeui::setGray(part("btn/btnbg"), watch && !video);
    homeui::setShown(part("btn/ad"), watch && video);
    homeui::setShown(part("btn/free"), watch && video);
    homeui::setShown(part("btn/load"), watch && !video);
    homeui::setShown(part("btn/price"), !watch);
    homeui::setEnabled(part("btn"), !watch || video);
    homeui::setText(part("btn/free"), getLocalString(kFreeKey));
    // Done after the caption is set, because its width decides where both nodes go.
    centrePair(part("btn/ad"), part("btn/free"), kPairGap);
}

void ShopItem::onRefreshLocalPrice()
{
    // Tests the cell's own flag, so a layout still hidden by the enter animation does not stop the
    // caption from being filled in.
    if (!mItem || !isVisible())
        return;
    if (Node* loading = part("btn/loading")) {
        loading->stopAllActions();
        loading->setVisible(false);
    }
    if (mItem->type == _ShopItemConfig::kWatchVideo)
        return;
    // The catalogue takes no money: every other row says so in the player's language.
    Node* price = part("btn/price");
    homeui::setText(price, getLocalString(kUnavailableKey));
    // Back to full scale before fitting, so that a reused row's caption does not start from an
    // earlier scale.
    if (price)
        price->setScale(1.f);
    homeui::fitWidth(price, kCaptionWidth);
}

void ShopItem::onClickItem(Ref*)
{
    logInfo(kTag, "ShopItem::onClickItem");
    Audio::getInstance()->playClickEffect();
    // Calling an empty std::function throws, so a row without a callback only plays the click.
    if (mClickCallback)
        mClickCallback(this);
}
