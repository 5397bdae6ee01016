// DialogFactory: pop-ups and full-screen layers made from their class names, so that
// screens open them by name and never construct them. The tables start with the
// framework's own confirmation dialog; every other pop-up and layer joins them when its
// screen is built, with whether the back key may close it:
//
//     DialogFactory::registerDialog<ReviveDialog>("ReviveDialog", false);
#pragma once

#include <string>

#include "core/RefPtr.h"
#include "framework/ui/BasicDialog.h"

class DialogFactory {
public:
    using DialogMaker = BasicDialog* (*)();
    using LayerMaker = BasicLayer* (*)();

    // A new, named, autoreleased instance; null for a name outside the table or when its
    // init fails.
    static BasicDialog* getDialogByName(const std::string& name);
    static BasicLayer* getLayerByName(const std::string& name);

    // A later registration under a name replaces the earlier one.
    static void registerDialog(const std::string& name, DialogMaker make, bool closeWithKeyBoard = true);
    static void registerLayer(const std::string& name, LayerMaker make, bool closeWithKeyBoard = true);

    // The same for a class made by the engine's create pattern.
    template <typename T>
    static void registerDialog(const std::string& name, bool closeWithKeyBoard = true)
    {
        registerDialog(
            name, []() -> BasicDialog* { return k2d::makeNode<T>(); }, closeWithKeyBoard);
    }
    template <typename T>
    static void registerLayer(const std::string& name, bool closeWithKeyBoard = true)
    {
        registerLayer(
            name, []() -> BasicLayer* { return k2d::makeNode<T>(); }, closeWithKeyBoard);
    }
};
