// ShowcaseScene: what the game shows at launch until its splash and home screens exist:
// a still of the home screen made of the packaged art (the forest, the title jewels and
// title, a board with a few pieces on it, the play button), so that the window already
// belongs to the game's family.
#pragma once

#include "scene/Scene.h"

class ShowcaseScene : public k2d::Scene {
public:
    static ShowcaseScene* create();
    bool init();
};
