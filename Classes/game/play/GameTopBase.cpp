/*
 * Routes a tap by the sender's name: settings open here, back goes to the handler each concrete
 * bar supplies, and other names do nothing.
 */
#include "game/play/GameTopBase.h"

#include "app/GameData.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "home/SettingDialog.h"

namespace {

// The settings dialog opened from a game (the hub opens it with -1).
constexpr int kSettingFromGame = 1;

} // namespace

// Pure virtual yet defined, because every derived destructor calls it.
GameTopBase::~GameTopBase() = default;

void GameTopBase::onBtnClicked(k2d::Node* sender)
{
    if (!GameData::getInstance()->getIsToturialGuided() || GameLayerData::getIntance()->getIsGameOver() ||
        mIsSuccess)
        return;
    const std::string& name = sender->getName();
    if (name == "btn_menu")
        DialogMgr::getInstance()->show(SettingDialog::kName, kSettingFromGame);
    else if (name == "btn_back")
        onClickBackBtn();
}
