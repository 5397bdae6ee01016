/*
 * Builds the goal bar, times two particle bursts and waits for the layout's action to end before
 * it asks for the ad and closes itself. setData has to run before initView, which hands the goals
 * to the bar. A second initView does nothing.
 */
#include "activity/ActivityFinishDialog.h"

#include "activity/TopTargetNode.h"
#include "app/SceneManager.h"
#include "framework/helper/CSBManager.h"
#include "render/ParticleSystemQuad.h"

using namespace k2d;

namespace {

constexpr float kFirstBurst = 1.f / 12.f;
constexpr float kSecondBurst = 2.f / 15.f;

} // namespace

ActivityFinishDialog* ActivityFinishDialog::create()
{
    return makeNode<ActivityFinishDialog>();
}

ActivityFinishDialog::~ActivityFinishDialog() = default;

bool ActivityFinishDialog::init()
{
    return BasicDialog::init();
}

void ActivityFinishDialog::initView()
{
    if (mBuilt)
        return;
    mBuilt = true;
    bindCsb(kLayout);
    if (Node* holder = getMapNode("root/target_node")) {
        TopTargetNode* bar = TopTargetNode::create();
        bar->setData(mTargets, TopTargetNode::kWide);
        holder->addChild(bar);
        bar->initView();
        bar->runFinish();
    }
    for (const auto& [name, wait] :
         {std::pair{"root/Particle_1_0", kFirstBurst}, {"root/Particle_1_1", kSecondBurst}})
        if (auto* burst = getMapNode<ParticleSystemQuad>(name)) {
            // Stopped here and restarted after its wait, 1/12 s (about 0.083) or 2/15 s (about
            // 0.133), so that the bursts come one after the other.
            burst->stopSystem();
            delayTodo(wait, [burst] { burst->resetSystem(); });
        }
    CSBManager::getInstance()->runOnceActionByCsb(getRootNode(), kLayout, [this] {
        SceneManager& scenes = SceneManager::getInstance();
        scenes.setFullADInfo("gameover", "");
        scenes.showFullAD(kShowEventOver, false, true);
        close();
    });
}
