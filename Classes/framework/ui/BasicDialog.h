// BasicDialog: the base of every pop-up. A BasicLayer with one dark mask under its
// layout, an integer parameter that whoever opens it sets before it enters the scene
// (so initData and initView can read it), and show and close through the dialog manager.
#pragma once

#include <string>

#include "framework/ui/BasicLayer.h"

class BasicDialog : public BasicLayer {
public:
    ~BasicDialog() override = 0;

    virtual void setIntParam(int param) { mIntParam = param; }
    [[nodiscard]] int getIntParam() const { return mIntParam; }
    // A fresh mask in place of the old one, then the layout bound to the screen.
    virtual void bindCsb(const std::string& csb);

    // The mask replacement alone; returns the new mask.
    k2d::Node* initMaskNode();
    // Pops in as the top dialog on the running scene.
    void show();
    void close();

protected:
    BasicDialog() = default;

    k2d::Node* mMaskNode = nullptr; // a child of the dialog
    int mIntParam = -1;
};
