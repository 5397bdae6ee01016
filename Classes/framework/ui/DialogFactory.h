// DialogFactory: pop-ups and full-screen layers made from their class names, so that
// screens open them by name and never construct them. Each such class spells its name
// once, as its `kName` (the string stays the class's name: saved state, logs and tests
// know it), and everything that makes, shows or finds it uses that constant. The tables
// start with the framework's own confirmation dialog; every other pop-up and layer joins
// them in the game's one table (App_Init), with whether the back key may close it:
//
//     DialogFactory::registerDialog<ReviveDialog>(DialogFactory::BackKey::Stays);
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

    // Whether the back key may close a pop-up or layer.
    enum class BackKey { Closes, Stays };

    // A class made by the engine's create pattern, under its own kName.
    template <typename T>
    static void registerDialog(BackKey backKey = BackKey::Closes)
    {
        registerDialog<T>(T::kName, backKey == BackKey::Closes);
    }
    template <typename T>
    static void registerLayer(BackKey backKey = BackKey::Closes)
    {
        registerLayer<T>(T::kName, backKey == BackKey::Closes);
    }
    // A new instance of a registered class, by its type; null as getDialogByName.
    template <typename T>
    static T* makeDialog()
    {
        return dynamic_cast<T*>(getDialogByName(T::kName));
    }

    // The same under any name, for a class made by the engine's create pattern.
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
