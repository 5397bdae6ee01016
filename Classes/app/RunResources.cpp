#include "app/RunResources.h"

namespace {

struct Kept {
    ResLease::Kind kind;
    const char* name;
};
constexpr Kept kAtStart[] = {
    {ResLease::Kind::kImage, "textures/bg/bg_game.jpg"},
    {ResLease::Kind::kSheet, "anim/block_bubble.plist"},
    {ResLease::Kind::kSheet, "textures/game_effect.plist"},
};

} // namespace

namespace RunResources {

ResLease& lease()
{
    // Never destroyed: nothing lets go of it, not even at exit, when no frame follows.
    static ResLease* run = new ResLease();
    return *run;
}

void loadAtStart()
{
    lease().forget();
    for (const Kept& kept : kAtStart)
        lease().add({kept.kind, kept.name});
}

} // namespace RunResources
