// TipsDialog: the game's one yes/no confirmation (leave a game, restart it, quit). It
// shows a localised question and sends the analytics event of the button pressed; yes
// hands navigation to the scene manager's interstitial policy with its parameter, a
// ShowFullLocation, or quits for 7. Opened through DialogMgr::showTips.
#pragma once

#include <string>

#include "framework/ui/BasicDialog.h"

class TipsDialog : public BasicDialog {
public:
    static constexpr const char* kName = "TipsDialog";
    static constexpr const char* kLayout = "ui/dialog/TipsDialog.csb";
    // The parameter that quits the application on yes.
    static constexpr int kQuit = 7;

    static TipsDialog* create() { return k2d::makeNode<TipsDialog>(); }
    TipsDialog() = default;

    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void onOkClick();
    void onNoClick();
    void onCloseClick();

    virtual bool getRecordTime() { return mRecordTime; }
    virtual void setRecordTime(bool record) { mRecordTime = record; }
    virtual std::string getDescKey() { return mDescKey; }
    virtual void setDescKey(std::string key) { mDescKey = std::move(key); }
    virtual std::string getYesEventKey() { return mYesEventKey; }
    virtual void setYesEventKey(std::string key) { mYesEventKey = std::move(key); }
    virtual std::string getNoEventKey() { return mNoEventKey; }
    virtual void setNoEventKey(std::string key) { mNoEventKey = std::move(key); }
    virtual std::string getCloseEventKey() { return mCloseEventKey; }
    virtual void setCloseEventKey(std::string key) { mCloseEventKey = std::move(key); }

private:
    bool mRecordTime = false;
    std::string mDescKey;
    std::string mYesEventKey;
    std::string mNoEventKey;
    std::string mCloseEventKey;
};
