/*
 * Keeps the shop catalogue: the built-in items and one pack announced by remote config. init reads
 * the id and version saved by an earlier run, then parses the config against them; the resulting
 * state decides whether the pack joins at once, can be downloaded, or is left out. A download ends
 * in one of two notifications, and success saves the pack, adds it and tells the listeners. mItems
 * finds items by id without owning them; mBuiltIns and mOnlinePack own them and must keep them
 * alive as long as it is used.
 */
#include "home/ShopManager.h"

#include <algorithm>

#include "app/GameData.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/CDownAsset.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "home/HomeNotify.h"
#include "home/ShopPack.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "CDownAsset";
constexpr const char* kEventRemoteGet = "e_shop_remote_get";
constexpr const char* kEventRemoteGetKey = "shop_id";
constexpr const char* kSavedSeparator = "-";
constexpr const char* kShopFolder = "shop/";
constexpr const char* kPackPath = "/Korvane/";
// The downloaded pack stands right after the starter pack.
constexpr int kOnlinePackOrder = 1;
constexpr int kOnlinePackBackground = 2;
constexpr int kOnlinePackIcon = 1;

std::string archiveName(const std::string& packId, int version)
{
    return packId + "-" + std::to_string(version) + ".zip";
}

} // namespace

ShopManager* ShopManager::getInstance()
{
    static ShopManager* instance = new ShopManager();
    return instance;
}

ShopManager::ShopManager()
{
    for (const ShopBuiltIn& row : kShopBuiltIns) {
        auto item = std::make_unique<_ShopItemConfig>();
        item->id = row.id;
        item->type = row.type;
        item->rewardKind = row.rewardKind;
        item->amount = row.amount;
        item->limit = row.limit;
        item->discount = row.discount;
        item->order = row.order;
        item->background = row.background;
        item->icon = row.icon;
        // The raw pointer is taken before the unique_ptr moves. The item itself stays where it is
        // on the heap, so the pointer holds even when mBuiltIns grows.
        mItems[item->id] = item.get();
        mBuiltIns.push_back(std::move(item));
    }
    // Of the built-ins only the starter pack has a limit, so its count is the one kept between
    // runs.
    mItems[kShopStarterPackId]->grantCount =
        UserDefault::getInstance().getIntegerForKey(kShopStarterPackId, 0);
    mOnlinePack = std::make_unique<_ShopItemConfig>();
    mOnlinePack->version = 0;
    mOnlinePack->background = kOnlinePackBackground;
    mOnlinePack->icon = kOnlinePackIcon;
    mOnlinePack->state = shoppack::kUnparsed;
}

ShopManager::~ShopManager()
{
    stopObserving();
}

std::string ShopManager::packUrl(const std::string& host, const std::string& packId, int version)
{
    return host + kPackPath + archiveName(packId, version);
}

std::string ShopManager::unzipFolder(const std::string& writablePath)
{
    // Both "/data" and "/data/" give "/data/shop/".
    if (!writablePath.empty() && writablePath.back() == '/')
        return writablePath + kShopFolder;
    return writablePath + "/" + kShopFolder;
}

void ShopManager::init()
{
    if (mInited)
        return;
    mInited = true;
    const std::string remote = PlatformHelper::getInstance()->getRemoteString(kRemoteShopPack);
    mSavedId.clear();
    mSavedVersion = 0;
    const std::string saved = UserDefault::getInstance().getStringForKey(kKeyShopPackOnline, "");
    if (!saved.empty()) {
        const std::vector<std::string> pieces = qvlib::str_Split(saved, kSavedSeparator);
        // The saved form is id, separator, version: "abc-3" gives id "abc" and version 3. A value
        // with fewer than two pieces leaves the pair as cleared above, as if nothing had been
        // saved.
        if (pieces.size() >= 2) {
            mSavedId = pieces[0];
            mSavedVersion = std::atoi(pieces[1].c_str());
        }
    }
    // Comes after the saved pair is read, because the pack's state is worked out against it.
    parseRemote(remote);
    if (mOnlinePack->state == shoppack::kPresent)
        addOnlinePack(kOnlinePackOrder);
}

void ShopManager::parseRemote(const std::string& remote)
{
    logInfo(kTag, "CDownAsset ------> shop %s", remote.c_str());
    const std::optional<ShopPackValue> pack = shoppack::parse(remote);
    if (!pack) {
        logInfo(kTag, "CDownAsset ------> remote config parse fail!");
        mOnlinePack->state = shoppack::kMalformed;
        return;
    }
    _ShopItemConfig& online = *mOnlinePack;
    online.id = pack->id;
    online.version = pack->version;
    online.start = pack->start;
    online.end = pack->end;
    online.amount = pack->amount;
    online.discount = pack->discount;
    online.type = _ShopItemConfig::kOnlinePack;
    online.rewardKind = _ShopItemConfig::kRewardRotate;
    online.state = shoppack::stateOf(*pack, Clock::now(), mSavedId, mSavedVersion);
    if (online.state == shoppack::kAnnounced)
        PlatformHelper::getInstance()->doEventByValue(kEventRemoteGet, kEventRemoteGetKey, online.id);
}

bool ShopManager::download()
{
    init();
    if (mDownloadStarted)
        return false;
    // Set before the state is looked at, so there is one attempt per run: a later call returns
    // false even if the first found nothing to fetch or its download failed.
    mDownloadStarted = true;
    if (mOnlinePack->state != shoppack::kAnnounced)
        return false;
    logInfo(kTag, "CDownAsset ------> shop download start");
    downloadShopOnline(mOnlinePack->id, mOnlinePack->version);
    return true;
}

void ShopManager::downloadShopOnline(const std::string& packId, int version)
{
    mOnlinePack->state = shoppack::kDownloading;
    NotificationCenter& centre = NotificationCenter::getInstance();
    // The observers go in before the download starts, or a result posted at once would be missed.
    // Either result removes both.
    centre.addObserver(this, kMsgShopUpdateSucc, [this](Ref*) { replaceShopOnline(); });
    centre.addObserver(this, kMsgShopUpdateFail, [this](Ref*) { replaceShopOffline(); });
    const std::string writable = FileUtils::getInstance().getWritablePath();
    const std::string primary = packUrl(PlatformConfig::resourceHost(), packId, version);
    const std::string fallback = packUrl(PlatformConfig::fallbackHost(), packId, version);
    CDownAsset::DownFile(CDownAsset::kKindShop, primary.c_str(), fallback.c_str(),
                         archiveName(packId, version).c_str(), writable.c_str(),
                         unzipFolder(writable).c_str());
}

void ShopManager::stopObserving()
{
    NotificationCenter::getInstance().removeAllObservers(this);
}

void ShopManager::replaceShopOnline()
{
    stopObserving();
    _ShopItemConfig& online = *mOnlinePack;
    online.state = shoppack::kDownloaded;
    mSavedId = online.id;
    mSavedVersion = online.version;
    if (!online.id.empty() && online.version >= 1)
        UserDefault::getInstance().setStringForKey(kKeyShopPackOnline, online.id + kSavedSeparator +
                                                                           std::to_string(online.version));
    addOnlinePack(kOnlinePackOrder);
    // Posted last, so that listeners who look the pack up by id find it saved and in place.
    NotificationCenter::getInstance().postNotification(kMsgShopUpdateFinish);
}

void ShopManager::replaceShopOffline()
{
    stopObserving();
    mOnlinePack->state = shoppack::kNone;
}

void ShopManager::addOnlinePack(int order)
{
    // Makes room by moving later rows down one: with order 1 the starter pack stays at 0, the
    // superior pack goes from 1 to 2 and the watch-video item from 3 to 4. Each call shifts again,
    // so a pack must be added just once.
    for (auto& [id, item] : mItems) {
        if (item != mOnlinePack.get() && item->order >= order)
            ++item->order;
    }
    mOnlinePack->order = order;
    mItems[mOnlinePack->id] = mOnlinePack.get();
}

std::vector<_ShopItemConfig*> ShopManager::getShopList() const
{
    std::vector<_ShopItemConfig*> list;
    for (const auto& [id, item] : mItems) {
        if (item == mOnlinePack.get() || id == mOnlinePack->id)
            continue;
        // A pack that has reached its limit drops off the list: the starter pack, limit 1, goes
        // after its first grant. Other types would stay listed at their limit.
        if (item->type == _ShopItemConfig::kPack && item->limit >= 1 && item->grantCount >= item->limit)
            continue;
        list.push_back(item);
    }
    std::sort(list.begin(), list.end(),
              [](const _ShopItemConfig* a, const _ShopItemConfig* b) { return a->order < b->order; });
    return list;
}

_ShopItemConfig* ShopManager::getShopItem(const std::string& id) const
{
    // Tested first, so the pack can be found by its id before it has joined mItems.
    if (id == mOnlinePack->id)
        return mOnlinePack.get();
    const auto found = mItems.find(id);
    return found == mItems.end() ? nullptr : found->second;
}

void ShopManager::onPurchaseSucc(const std::string& id)
{
    const auto found = mItems.find(id);
    if (found == mItems.end())
        return;
    _ShopItemConfig& item = *found->second;
    // Items without a limit are not counted. A first starter pack goes from 0 to 1, is stored
    // under its own id, and then adds 15 to the rotate number below.
    if (item.limit > 0) {
        ++item.grantCount;
        if (item.id == kShopStarterPackId)
            UserDefault::getInstance().setIntegerForKey(kShopStarterPackId, item.grantCount);
    }
    if (item.rewardKind == _ShopItemConfig::kRewardRotate)
        GameData::getInstance()->addRotateNum(item.amount);
}
