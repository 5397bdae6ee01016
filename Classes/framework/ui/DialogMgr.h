// DialogMgr: every pop-up goes through it, on the running scene: one remembered top
// dialog (z 101), one remembered full-screen layer (z 100) that hides the screen under
// it, the modal loading view (z 102) and the confirmation dialog. A screen's back key
// asks it first (closeTop, closeFullTop) and acts itself only when both say no.
//
// It remembers pop-ups without owning them (the scene graph does) and forgets one the
// moment it leaves the scene (or is destroyed), whether it closed itself, the screen was
// rebuilt or the running scene changed, so it never holds a pointer to a node that has gone.
#pragma once

#include <string>
#include <vector>

namespace k2d {
class Scene;
}

class BasicDialog;
class BasicLayer;
class TipsDialog;

class DialogMgr {
public:
    static DialogMgr* getInstance();

    // Makes the dialog by class name, sets its parameter and shows it; null for an
    // unknown name (nothing shown).
    BasicDialog* show(const std::string& name, int param = -1);
    // Remembers it as the top dialog (an earlier one stays on screen, forgotten), centres
    // it, pops it in and adds it to the running scene.
    void show(BasicDialog* dialog);
    // Forgets the top dialog when it has the same name, and removes `dialog`.
    bool close(BasicDialog* dialog);
    // The back key's step for pop-ups: false without a top dialog; otherwise true, having
    // closed it only when it lets the back key close it.
    bool closeTop();
    [[nodiscard]] bool hasDialog() const { return mTopDialog != nullptr; }

    // Adds the layer made by class name and hides the screen under it; null when unknown.
    BasicLayer* showFullLayer(const std::string& name);
    void hideFullLayer(BasicLayer* layer);
    // The back key's step for full-screen layers: true while loading (nothing closes);
    // false without a layer; otherwise true, having closed it when it lets the key.
    bool closeFullTop();
    [[nodiscard]] bool hasFullLayer() const { return mFullLayer != nullptr; }

    // The yes/no confirmation: yes continues to ShowFullLocation `param` (7 quits).
    // Empty keys stay unset.
    TipsDialog* showTips(int param, bool recordTime, const std::string& descKey, const std::string& yesEvent,
                         const std::string& noEvent, const std::string& closeEvent);
    // True adds a loading view that gives up after 8 s; false removes the first one.
    void setLoadVisible(bool visible);

    // Forgets the remembered pointers when the running scene is not the one bound;
    // returns the running scene.
    k2d::Scene* verifyCurrentScene();
    // These two, with the list that nothing fills, belong to the manager's interface even
    // though no screen needs them: the mask under dialogs keeps its own state, and erase
    // removes an entry of the list by index when there is one.
    void updateMaskBgState() {}
    void erase(int index);
    // A pop-up left the scene: it is no longer remembered.
    void forget(const BasicLayer* layer);
    // A layer is being destroyed, perhaps without ever having entered a scene (one
    // shown on a scene that was already on its way out): forgotten too. Creates nothing.
    static void layerDestroyed(const BasicLayer* layer);
    // The screen is being switched: every dialog and full-screen layer on the running
    // scene goes (also earlier ones that a later dialog covered). The game switches
    // screens on its own timers too, and a pop-up opened in the meantime (the settings,
    // tapped between a game's last move and the clear that ends it) would otherwise stay
    // over the game-over screen, taking the touches meant for it, with buttons for a game
    // that has gone. The loading view and toasts stay.
    void dropPopups();

    DialogMgr(const DialogMgr&) = delete;
    DialogMgr& operator=(const DialogMgr&) = delete;

private:
    DialogMgr();

    std::vector<BasicDialog*> mDialogs; // emptied with every re-binding
    k2d::Scene* mBoundScene = nullptr;  // compared, never followed
    BasicDialog* mTopDialog = nullptr;
    BasicLayer* mFullLayer = nullptr;
};
