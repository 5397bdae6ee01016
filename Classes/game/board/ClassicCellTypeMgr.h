// ClassicCellTypeMgr: the piece generator of classic games (game mode 0), whose file the
// remote value "Types_cfg" names. It is the common generator with its own file; one
// instance, made on first use, lives for the whole run.
#pragma once

#include "game/board/BaseCellTypeMgr.h"

class ClassicCellTypeMgr : public BaseCellTypeMgr {
public:
    static ClassicCellTypeMgr* getInstance()
    {
        static ClassicCellTypeMgr instance;
        return &instance;
    }
    ~ClassicCellTypeMgr() override = default;
};
