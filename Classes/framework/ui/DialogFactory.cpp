/*
 * Maps class names to plain maker functions in two tables, one for dialogs and one for layers.
 * Registration writes an entry; a lookup passes its table to build, which runs the maker and
 * stamps the new instance with its name and back-key flag.
 */
#include "framework/ui/DialogFactory.h"

#include <map>

#include "framework/ui/TipsDialog.h"

namespace {

template <typename Maker>
struct Entry {
    Maker make = nullptr;
    bool closeWithKeyBoard = true;
};

std::map<std::string, Entry<DialogFactory::DialogMaker>>& dialogs()
{
    // A static inside the function is built on the first call, so code that registers during
    // static initialisation elsewhere still finds a ready table.
    static std::map<std::string, Entry<DialogFactory::DialogMaker>> table{
        {TipsDialog::kName, {[]() -> BasicDialog* { return k2d::makeNode<TipsDialog>(); }, true}},
    };
    return table;
}

std::map<std::string, Entry<DialogFactory::LayerMaker>>& layers()
{
    static std::map<std::string, Entry<DialogFactory::LayerMaker>> table;
    return table;
}

template <typename T, typename Table>
T* build(const Table& table, const std::string& name)
{
    const auto found = table.find(name);
    if (found == table.end() || !found->second.make)
        return nullptr;
    T* made = found->second.make();
    if (!made)
        return nullptr;
    // DialogMgr::close compares dialogs by this name.
    made->setName(name);
    made->setCloseWithKeyBoard(found->second.closeWithKeyBoard);
    return made;
}

} // namespace

BasicDialog* DialogFactory::getDialogByName(const std::string& name)
{
    return build<BasicDialog>(dialogs(), name);
}

BasicLayer* DialogFactory::getLayerByName(const std::string& name)
{
    return build<BasicLayer>(layers(), name);
}

void DialogFactory::registerDialog(const std::string& name, DialogMaker make, bool closeWithKeyBoard)
{
    dialogs()[name] = {make, closeWithKeyBoard};
}

void DialogFactory::registerLayer(const std::string& name, LayerMaker make, bool closeWithKeyBoard)
{
    layers()[name] = {make, closeWithKeyBoard};
}
