/*
 * Keeps one mask under a pop-up's layout by replacing it ahead of each bind, and hands showing and
 * closing to the shared dialog manager.
 */
#include "framework/ui/BasicDialog.h"

#include "framework/ui/DialogMgr.h"
#include "render/Scale9Sprite.h"

BasicDialog::~BasicDialog() = default;

k2d::Node* BasicDialog::initMaskNode()
{
    if (mMaskNode)
        mMaskNode->removeFromParent();
    mMaskNode = createMaskBg();
    return mMaskNode;
}

void BasicDialog::bindCsb(const std::string& csb)
{
    initMaskNode();
    bindViewCsb(csb);
}

void BasicDialog::show()
{
    DialogMgr::getInstance()->show(this);
}

void BasicDialog::close()
{
    DialogMgr::getInstance()->close(this);
}
