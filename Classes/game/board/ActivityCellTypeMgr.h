// ActivityCellTypeMgr: the piece generator of the timed event (game mode 2), "db/typesActivity.json". It is
// the common generator with its own file; one instance, made on first use, lives for the whole run.
#pragma once

#include "game/board/BaseCellTypeMgr.h"

class ActivityCellTypeMgr : public BaseCellTypeMgr {
public:
    static ActivityCellTypeMgr* getInstance()
    {
        static ActivityCellTypeMgr instance;
        return &instance;
    }
    ~ActivityCellTypeMgr() override = default;
};
