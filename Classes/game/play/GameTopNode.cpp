/*
 * Keeps a running total beside a reference number and turns each scoring move into events, flags
 * and a label animation. initData seeds both numbers from the saved game or the day's level and
 * subscribes to the notifications; initView prints them, so it has to run second. From then on
 * onScoreUpdated moves the total and mirrors it into GameData, while the reference stays as it was
 * loaded. The labels only display: no decision reads them back.
 */
#include "game/play/GameTopNode.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "challenge/ChallengeDates.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "framework/ui/ActionTextFromTo.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/mode/GameMode.h"
#include "game/play/PlayNotify.h"
#include "widgets/Button.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kNewRecordSound = "audio/newRecord.mp3";
constexpr const char* kBackToChallengeEvent = "game_back_challengehome";
constexpr const char* kBackChallengeTip = "back_challenge_tip";
constexpr int kDebugQuickYear = 2022;
constexpr int kDebugQuickTarget = 100;

// The bar serves a classic game, played against the best, and the daily challenge,
// played against the day's goal.
bool isClassic()
{
    return GameLayerData::getIntance()->mode().playsForBest();
}

bool isChallenge()
{
    return GameLayerData::getIntance()->mode().playsForDayGoal();
}

// Shrinks a label uniformly when it is wider than `limit`.
void fitWidth(Node* label, float limit)
{
    // The content width ignores scale, so it is multiplied for the test but used bare for the new
    // scale: 370 wide at scale 1 with a limit of 185 becomes 0.5. Narrower labels keep their
    // layout scale.
    const float width = label->getContentSize().width;
    if (width * label->getScaleX() > limit)
        label->setScale(limit / width);
}

} // namespace

GameTopNode* GameTopNode::create()
{
    return makeNode<GameTopNode>();
}

bool GameTopNode::init()
{
    return Node::init();
}

void GameTopNode::initData()
{
    GameData* data = GameData::getInstance();
    if (isChallenge()) {
        DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
        const std::string& key = data->getChallengeKey();
        const ChallengeInfo* level = challenge->getChallengeInfo(key);
        mCurScore = challenge->getLevelCache()->score;
        // A day without level info gets target 0, which getGameProgress must guard against.
        mRefScore = level ? level->score : 0;
        // A debug build makes the first two years quick to win.
        const int year = CLG_Str_To_Vec(key)[0] / 100;
        // Integer division leaves the year: a first element of 202203 gives 2022. Only 2022 and
        // 2023 match.
        if (data->getDebugMode() && (year == kDebugQuickYear || year == kDebugQuickYear + 1))
            mRefScore = kDebugQuickTarget;
    } else {
        mCurScore = GameLayerData::getIntance()->getSavedGameScore();
        mRefScore = data->getBestScoreNum();
    }
    // A resumed game already above the stored best starts flagged, without a fanfare.
    mIsNewRecord = mCurScore > mRefScore;
    // Seeds the previous total that the first move's events will read.
    data->setCurScoreNum(mCurScore);
    data->setIsNewRecord(mIsNewRecord);

    NotificationCenter& centre = NotificationCenter::getInstance();
    centre.addObserver(this, kMsgAddScore, [this](Ref* payload) { onScoreUpdated(payload); });
    centre.addObserver(this, kMsgToturialFinish, [this](Ref* payload) { onToturialFinishNotified(payload); });
}

void GameTopNode::initView()
{
    bindNodeCsb(isChallenge() ? kChallengeLayout : kClassicLayout);
    if (!GameData::getInstance()->getIsToturialGuided())
        setButtonsTouchable(false);
    mScoreLabel = getMapNode<TextBMFont>("root/font_score");
    mBestLabel = getMapNode<TextBMFont>("root/font_best");
    if (mScoreLabel)
        mScoreLabel->setString(std::to_string(mCurScore));
    if (mBestLabel)
        mBestLabel->setString(std::to_string(mRefScore));
    // Fitted after the text is set, since the width depends on the digits.
    if (isClassic()) {
        if (mBestLabel)
            fitWidth(mBestLabel, kBestWidth);
        if (mScoreLabel)
            fitWidth(mScoreLabel, kScoreWidth);
    }
}

void GameTopNode::setButtonsTouchable(bool on)
{
    // A button missing from the bound layout is skipped.
    for (const char* path : {"root/btn_back", "root/btn_menu"}) {
        if (auto* button = getMapNode<Widget>(path))
            button->setTouchEnabled(on);
    }
}

void GameTopNode::onToturialFinishNotified(Ref* /*payload*/)
{
    setButtonsTouchable(true);
}

// A payload that is null or not a CCInfo changes nothing.
void GameTopNode::onScoreUpdated(Ref* payload)
{
    const auto* info = dynamic_cast<const CCInfo*>(payload);
    if (!info)
        return;
    GameData* data = GameData::getInstance();
    SendEventMgr* events = SendEventMgr::getInstance();
    const int gain = info->value;
    const int before = mCurScore;
    const int after = before + gain;
    // Both read the previous total from GameData, so they go before it is stored.
    events->send_Classic_Plays();
    if (isClassic())
        events->send_Classic_Score(after);
    mCurScore = after;
    data->setCurScoreNum(after);

    if (isClassic() && data->getIsToturialGuided()) {
        // The reference stays at the best loaded on entry, so the flag is what limits the fanfare
        // to one. With a best of 500, going from 480 to 510 fires it; the next move to 530 only
        // updates the record. Equalling the best is not enough, and a best of 0 gives no fanfare.
        if (!mIsNewRecord && mRefScore > 0 && after > mRefScore) {
            mIsNewRecord = true;
            data->setIsNewRecord(true);
            Audio::getInstance()->playEffect(kNewRecordSound);
            NotificationCenter::getInstance().postNotification(kMsgNewBest);
        }
        data->updateBestScore(after);
    }
    // Unlike a record, reaching the target exactly wins. The test against 0 stops a scoreless move
    // from winning when the target is 0.
    if (isChallenge() && after >= mRefScore && after > 0) {
        mIsSuccess = true;
        data->setChallengeFinish(true);
    }

    // Totals and flags are already settled, so a missing label costs only the animation.
    if (!mScoreLabel)
        return;
    // A new move restarts the count from where the last one ended, so the label never
    // lags by more than one move.
    mScoreLabel->stopAllActions();
    // 30 points count up in 0.48 s; from 63 points on the one-second cap applies.
    const float seconds = std::min(static_cast<float>(gain) * kCountSecondsPerPoint, kCountSecondsMax);
    mScoreLabel->runAction(ActionTextFromTo::create(seconds, before, after, ""));
}

void GameTopNode::onClickBackBtn()
{
    if (!isChallenge())
        return;
    // Runs before either way out, with or without points. Only a game with points goes through the
    // tip; at 0 the scene changes at once.
    DailyChallengeMgr::getInstance()->toSync(GameData::getInstance()->getChallengeKey());
    if (mCurScore <= 0) {
        SceneManager::getInstance().gotoScene(kSceneHomeChallenge, true);
        PlatformHelper::getInstance()->doEventByName(kBackToChallengeEvent);
        return;
    }
    SceneManager::getInstance().setFullADInfo("gameScene", "");
    DialogMgr::getInstance()->showTips(kShowChallengeHome, true, kBackChallengeTip, kBackToChallengeEvent, "",
                                       "");
}

float GameTopNode::getGameProgress()
{
    if (mRefScore <= 0)
        return 0.f;
    // Converted before dividing, or 50 of 200 would truncate to 0 instead of giving 25.
    return static_cast<float>(mCurScore) / static_cast<float>(mRefScore) * 100.f;
}
