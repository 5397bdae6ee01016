#include "game/play/NewGameOverLayer.h"

#include <string>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/ActionTextFromTo.h"
#include "home/HomeUi.h"
#include "home/RatePolicy.h"
#include "home/ShopManager.h"
#include "render/ParticleSystemQuad.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kRecordSound = "audio/overNewRecord.mp3";
constexpr const char* kCountSound = "audio/scoreUpdate.mp3";
constexpr const char* kEventEnter = "game_enter_settle";
constexpr const char* kLightPath = "title_node/light_node";
constexpr const char* kLightAnimation = "light";
constexpr const char* kScorePath = "score_view/num_score";
constexpr const char* kBestPath = "score_view/num_best";
constexpr const char* kRecordParticle = "Particle_2";
constexpr float kRecordParticleDelay = 1.f / 6.f;
constexpr int kViewBgZ = 0; // the backdrop, under the layout

bool isNewRecord()
{
    return GameData::getInstance()->getIsNewRecord();
}

} // namespace

NewGameOverLayer* NewGameOverLayer::create()
{
    return makeNode<NewGameOverLayer>();
}

NewGameOverLayer::NewGameOverLayer()
{
    // Only the record's look needs its sheet; both show the panel (the record's through
    // its layout).
    if (isNewRecord())
        mArt.add(ResLease::sheet(kRecordSheet));
    mArt.add(ResLease::image(kPanelImage));
}

NewGameOverLayer::~NewGameOverLayer()
{
    // No game-service answer reaches a screen that has gone.
    GameCenterPlatform* games = GameCenterPlatform::getInstance();
    games->setLeaderboardShowed({});
    games->setConnected({});
}

bool NewGameOverLayer::init()
{
    return BasicLayer::init();
}

void NewGameOverLayer::submitScore()
{
    if (!isNewRecord())
        return;
    const int best = GameData::getInstance()->getBestScoreNum();
    GameCenterPlatform::getInstance()->submitScore(PlatformConfig::leaderboardId(best), best);
}

void NewGameOverLayer::initData()
{
    submitScore();
    PlatformHelper::getInstance()->doEventByName(kEventEnter);
    // Pending downloads, not in the run that finished the tutorial: the event's content
    // first, the shop pack's when the event has nothing to fetch.
    if (!GameData::getInstance()->getIsFirstOpen() && !ActivityConfigMgr::getInstance()->download())
        ShopManager::getInstance()->download();
}

void NewGameOverLayer::initView()
{
    createViewBg(kViewBgZ);
    GameData* data = GameData::getInstance();
    const bool record = isNewRecord();
    const char* layout = record ? kLayoutRecord : kLayoutPlain;
    bindViewCsb(layout);
    // Each button's caption keeps to the space right of its icon in every language.
    homeui::fitWidth(getMapNode("btn_play/lan_play"), kPlayCaptionWidth);
    homeui::fitWidth(getMapNode("btn_home/lan_home"), kHomeCaptionWidth);
    if (Node* root = getRootNode())
        CSBManager::getInstance()->runOnceActionByCsb(root, layout, [this] { onTitleShown(); });
    if (record) {
        Audio::getInstance()->playEffect(kRecordSound);
        if (auto* burst = getMapNode<ParticleSystemQuad>(kRecordParticle)) {
            burst->stopSystem();
            burst->runAction(
                sequence(delay(kRecordParticleDelay), callFunc([burst] { burst->resetSystem(); })));
        }
    } else if (auto* best = getMapNode<TextBMFont>(kBestPath)) {
        best->setString(std::to_string(data->getBestScoreNum()));
    }

    auto* score = getMapNode<TextBMFont>(kScorePath);
    if (!score)
        return;
    score->setString("0");
    score->runAction(sequence(delay(kCountDelay),
                              callFunc([] { Audio::getInstance()->playEffect(kCountSound); }),
                              ActionTextFromTo::create(kCountSeconds, 0, data->getCurScoreNum(), "")));
}

void NewGameOverLayer::onTitleShown()
{
    // The light's tracks name their nodes from the layout's root, so its loop runs there;
    // the range holds the intro's end, so nothing else moves.
    if (getMapNode(kLightPath) && getRootNode())
        CSBManager::getInstance()->runLoopActionByCsb(getRootNode(), getCsbName(), kLightAnimation);
    tryShowRate(false);
}

void NewGameOverLayer::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_play") {
        GameData::getInstance()->setReviveBeforeScore(0);
        GameData::getInstance()->setReviveLaterAddScore(0);
        SceneManager::getInstance().gotoScene(kSceneClassicGame, true);
    } else if (name == "btn_home") {
        SceneManager::getInstance().gotoScene(kSceneHome, true);
    }
}
