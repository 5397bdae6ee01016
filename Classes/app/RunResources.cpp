/*
 * Fills one run-long lease from several sides: a fixed set at the start, the language's sheet and
 * the event badges handed over later. The preload list is only built here; its caller does the
 * loading. loadAtStart has to come before the other additions, because it forgets what the lease
 * holds.
 */
#include "app/RunResources.h"

namespace {

// The names are string literals, so the table can be constexpr; the lease gets an entry's kind and
// name as a pair.
struct Kept {
    ResLease::Kind kind;
    const char* name;
};
constexpr Kept kAtStart[] = {
    {ResLease::Kind::kImage, "textures/bg/bg_game.jpg"},
    {ResLease::Kind::kSheet, "anim/block_bubble.plist"},
    {ResLease::Kind::kSheet, "textures/game_effect.plist"},
};

struct Preload {
    int type;
    const char* path;
};
// The order here is the load order. For kDataSet the second column is the name of a set, not a
// file path.
constexpr Preload kPreloads[] = {
    {_ResInfo::kSheet, "textures/common_ui.plist"},
    {_ResInfo::kSheet, "textures/game_ui.plist"},
    {_ResInfo::kSound, "audio/blockExplode0.mp3"},
    {_ResInfo::kSound, "audio/blockExplode1.mp3"},
    {_ResInfo::kSound, "audio/blockExplode2.mp3"},
    {_ResInfo::kSound, "audio/blockExplode3.mp3"},
    {_ResInfo::kSound, "audio/blockExplode4.mp3"},
    {_ResInfo::kSound, "audio/blockplace.mp3"},
    {_ResInfo::kSound, "audio/blockwrong.mp3"},
    {_ResInfo::kSound, "audio/box_open.mp3"},
    {_ResInfo::kSound, "audio/challenge_failed.mp3"},
    {_ResInfo::kSound, "audio/click.mp3"},
    {_ResInfo::kSound, "audio/effectAmazing.mp3"},
    {_ResInfo::kSound, "audio/effectGood.mp3"},
    {_ResInfo::kSound, "audio/effectGreat.mp3"},
    {_ResInfo::kSound, "audio/effectPerfect.mp3"},
    {_ResInfo::kSound, "audio/newGame.mp3"},
    {_ResInfo::kSound, "audio/newRecord.mp3"},
    {_ResInfo::kSound, "audio/over.mp3"},
    {_ResInfo::kSound, "audio/overNewRecord.mp3"},
    {_ResInfo::kSound, "audio/prop_magnet.mp3"},
    {_ResInfo::kSound, "audio/scoreUpdate.mp3"},
    {_ResInfo::kSound, "audio/select_date.mp3"},
    {_ResInfo::kSound, "audio/spin_get.mp3"},
    {_ResInfo::kSound, "audio/starAdd0.mp3"},
    {_ResInfo::kSound, "audio/starAdd1.mp3"},
    {_ResInfo::kSound, "audio/starAdd2.mp3"},
    {_ResInfo::kSound, "audio/starAdd3.mp3"},
    {_ResInfo::kSound, "audio/starAdd4.mp3"},
    {_ResInfo::kSound, "audio/starAdd5.mp3"},
    {_ResInfo::kDataSet, "classic"},
    {_ResInfo::kDataSet, "challenge"},
    {_ResInfo::kDataSet, "activity"},
    {_ResInfo::kDataSet, "language"},
};
// Kept out of kPreloads because it depends on the tutorial: a player still in it starts in the
// classic game, not in the hub.
constexpr const char* kHubSheet = "textures/home_ui.plist";

// The language's word goes between the two parts: "english" gives textures/language/english.plist.
constexpr const char* kLanguageSheetFolder = "textures/language/";
constexpr const char* kLanguageSheetEnd = ".plist";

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
    // Forgetting must come first; after the loop it would drop the entries just added.
    lease().forget();
    for (const Kept& kept : kAtStart)
        lease().add({kept.kind, kept.name});
}

std::vector<_ResInfo> preloadList(bool tutorialDone)
{
    std::vector<_ResInfo> list;
    for (const Preload& entry : kPreloads)
        list.push_back({entry.type, entry.path});
    // Appended last, so the positions of the entries before it are the same with or without the
    // tutorial done.
    if (tutorialDone)
        list.push_back({_ResInfo::kSheet, kHubSheet});
    return list;
}

void keepLanguageSheet(const std::string& language)
{
    lease().add(ResLease::sheet(kLanguageSheetFolder + language + kLanguageSheetEnd));
}

void keepRunningEventBadges(ResLease&& sheets)
{
    // The sheets move into the run's lease, so they stay held when the view that showed them goes;
    // the caller's lease is given up.
    lease().take(std::move(sheets));
}

} // namespace RunResources
