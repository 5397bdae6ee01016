// ShopManager: the shop catalogue for the whole run: the built-in items (the free
// watch-video item, two packs and five bundles) and the one online pack that remote
// configuration announces and whose pictures arrive as a downloaded archive. It gives
// the shop list its items in display order, grants an item, and follows the online pack
// from announcement through the download; the downloaded pack joins the catalogue.
//
// It sits between the shop list and the screens that start the download (play screen,
// game over, challenge end, main scene) and the platform facade, the content download
// (CDownAsset) and the settings store.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "home/ShopItemConfig.h"

// The pack whose archive is present, "<id>-<version>", and the starter pack's grants.
inline constexpr const char* kKeyShopPackOnline = "shop_pack_online";
inline constexpr const char* kRemoteShopPack = "shop_pack_online2";

class ShopManager : public k2d::Ref {
public:
    static ShopManager* getInstance();

    // Once a run: the saved pack, the remote value, and a present pack into the catalogue.
    void init();
    // init, then, the first time in a run, the download of an announced pack. True when
    // this call started it.
    bool download();
    void downloadShopOnline(const std::string& packId, int version);

    [[nodiscard]] std::vector<_ShopItemConfig*> getShopList() const;
    [[nodiscard]] _ShopItemConfig* getShopItem(const std::string& id) const;
    // Grants a catalogue item; an id outside the catalogue does nothing. Posts nothing.
    void onPurchaseSucc(const std::string& id);

    [[nodiscard]] _ShopItemConfig* getOnlinePack() const { return mOnlinePack.get(); }
    [[nodiscard]] const std::string& getSavedPackId() const { return mSavedId; }
    [[nodiscard]] int getSavedPackVersion() const { return mSavedVersion; }
    // The archive's address on a host, and the folder it is extracted into.
    [[nodiscard]] static std::string packUrl(const std::string& host, const std::string& packId, int version);
    [[nodiscard]] static std::string unzipFolder(const std::string& writablePath);

    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;

private:
    ShopManager();
    ~ShopManager() override;

    void parseRemote(const std::string& remote);
    void addOnlinePack(int order);
    void replaceShopOnline();
    void replaceShopOffline();
    void stopObserving();

    bool mInited = false;
    bool mDownloadStarted = false;
    std::string mSavedId;
    int mSavedVersion = 0;
    std::map<std::string, _ShopItemConfig*> mItems; // by id; the items below own them
    std::vector<std::unique_ptr<_ShopItemConfig>> mBuiltIns;
    std::unique_ptr<_ShopItemConfig> mOnlinePack;
};
