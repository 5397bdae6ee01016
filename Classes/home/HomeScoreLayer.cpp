/*
 * Shows four stored records and opens either a classic game or the leaderboard. The records are
 * read once, while the view is built, through a table that pairs each text node with its getter.
 * The leaderboard request goes in steps: connect if needed, put up the loading sign, set the
 * result hook, then ask for the board after a short delay; the hook takes the sign down again.
 */
#include "home/HomeScoreLayer.h"

#include <string>

#include "app/GameData.h"
#include "app/SceneManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeUi.h"
#include "home/SettingDialog.h"

using namespace k2d;

namespace {

constexpr const char* kEventClassic = "classichome_classic_entry";
constexpr const char* kNetworkError = "network_error";

// A further record needs just one more row: its node's path and a const GameData getter that
// returns int.
struct Record {
    const char* path;
    int (GameData::*read)() const;
};
constexpr Record kRecords[] = {
    {"CRoot1/font_best", &GameData::getBestScoreNum},
    {"CRoot2/font_today", &GameData::getBestTodayScore},
    {"CRoot2/font_week", &GameData::getBestWeekScore},
    {"CRoot2/font_month", &GameData::getBestMonthScore},
};

} // namespace

HomeScoreLayer::~HomeScoreLayer()
{
    // The hook set by showRankBoard is held by the platform singleton, not by this tab, so it is
    // dropped here with the tab.
    GameCenterPlatform::getInstance()->setLeaderboardShowed(nullptr);
}

void HomeScoreLayer::initView()
{
    bindViewCsb(kLayout);
    adapterTRoot();
    for (const char* caption : {"CRoot2/row_today/lan", "CRoot2/row_week/lan", "CRoot2/row_month/lan"})
        homeui::fitWidth(getMapNode(caption), kRowCaptionWidth);
    for (const char* caption : {"CRoot3/btn_rank/lan", "CRoot3/btn_classic/lan"})
        homeui::fitWidth(getMapNode(caption), kButtonCaptionWidth);
    GameData* data = GameData::getInstance();
    for (const Record& record : kRecords)
        homeui::setText(getMapNode(record.path), std::to_string((data->*record.read)()));
}

void HomeScoreLayer::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_seting") {
        DialogMgr::getInstance()->show(SettingDialog::kName, -1);
    } else if (name == "btn_rank") {
        showRankBoard();
    } else if (name == "btn_classic") {
        PlatformHelper::getInstance()->doEventByName(kEventClassic);
        SceneManager::getInstance().gotoScene(kSceneClassicGame);
    }
}

void HomeScoreLayer::showRankBoard()
{
    GameCenterPlatform* service = GameCenterPlatform::getInstance();
    if (!service->isConnected())
        service->connectForcely();
    const std::string board = PlatformConfig::leaderboardId(GameData::getInstance()->getBestScoreNum());
    DialogMgr::getInstance()->setLoadVisible(true);
    // Set before the request is scheduled, so that even a quick answer finds it. The loading sign
    // goes on success and failure alike; failure also brings the network alert.
    service->setLeaderboardShowed([](bool shown) {
        if (!shown)
            PlatformHelper::getInstance()->doAlert(getLocalString(kNetworkError));
        DialogMgr::getInstance()->setLoadVisible(false);
    });
    // The board id is captured by value, because the call runs after this method has returned.
    scheduleOnce([board](float) { GameCenterPlatform::getInstance()->showLeaderboard(board); },
                 kLeaderboardDelay, kLeaderboardKey);
}
