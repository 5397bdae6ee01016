// ChallengeCellTypeMgr: the piece generator of the daily challenge (game mode 1), "db/typesChallenge.json".
// It is the common generator with its own file; one instance, made on first use, lives for the whole run.
#pragma once

#include "game/board/BaseCellTypeMgr.h"

class ChallengeCellTypeMgr : public BaseCellTypeMgr {
public:
    static ChallengeCellTypeMgr* getInstance()
    {
        static ChallengeCellTypeMgr instance;
        return &instance;
    }
    ~ChallengeCellTypeMgr() override = default;
};
