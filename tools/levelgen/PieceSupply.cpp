// The piece supply of the trial games, read as leniently as the game reads it: members
// of the wrong type are passed over, so the trials meet the pieces a player meets.
#include "levelgen/PieceSupply.h"

#include <rapidjson/document.h>

#include "assetc/FileIo.h"
#include "game/board/ShapeTable.h"

namespace levelgen {
namespace {

// The fallback also stands in for a number written as 2.0, which RapidJSON holds as a double and
// not as an int.
int intMember(const rapidjson::Value& object, const char* key, int fallback)
{
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

// Only a JSON true counts; an absent member, 1 or "true" in quotes gives false.
bool boolMember(const rapidjson::Value& object, const char* key)
{
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

std::vector<int> intList(const rapidjson::Value& object, const char* key)
{
    std::vector<int> list;
    const auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsArray())
        for (const auto& v : it->value.GetArray())
            if (v.IsInt())
                list.push_back(v.GetInt());
    return list;
}

} // namespace

// The uniform supply: one group of all the shapes and no ranges, a state in which next() goes
// straight to that group.
PieceSupply::PieceSupply()
{
    groups_.emplace_back();
    for (int type = 0; type < shapes::kTypeCount; ++type)
        groups_.back().push_back(type);
}

assetc::Result<PieceSupply> PieceSupply::fromFile(const std::filesystem::path& file)
{
    auto text = assetc::readWholeFile(file);
    if (!text)
        return text.error();
    return fromText(*text, file.string());
}

assetc::Result<PieceSupply> PieceSupply::fromText(std::string_view text, const std::string& file)
{
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject())
        return assetc::BuildError{file, "is not a piece configuration (a JSON object)"};
    PieceSupply supply;
    // Drops the constructor's group of all shapes, which would otherwise stay as group 0 and shift
    // every weight by one group.
    supply.groups_.clear();
    if (const auto it = document.FindMember("id_groups"); it != document.MemberEnd() && it->value.IsArray()) {
        for (const auto& group : it->value.GetArray()) {
            if (!group.IsArray())
                continue;
            std::vector<int> ids;
            for (const auto& id : group.GetArray())
                if (id.IsInt() && shapes::isValidType(id.GetInt()))
                    ids.push_back(id.GetInt());
            // Stored even when no id was valid, because a weight finds its group by position.
            // Draws that land on an empty group are sent to group 0 by next().
            supply.groups_.push_back(std::move(ids));
        }
    }
    const auto readRanges = [&](const char* key, bool forced) {
        const auto it = document.FindMember(key);
        if (it == document.MemberEnd() || !it->value.IsArray())
            return;
        for (const auto& entry : it->value.GetArray()) {
            if (!entry.IsObject())
                continue;
            // A daily challenge has both of its revives left and none used, so a rule
            // that needs a revive never applies there.
            if (forced && (boolMember(entry, "need_revive") || intMember(entry, "need_revive_times", 0) > 2))
                continue;
            supply.ranges_.push_back({intMember(entry, "min", 0), intMember(entry, "max", 0), forced,
                                      boolMember(entry, "is_all"), intList(entry, "group_weights")});
        }
    };
    // The order matters: next() stops at the first range that yields a group, so the forced rules
    // are asked before the score levels.
    readRanges("force", true);
    readRanges("levels", false);
    // next() takes groups_.front() without asking, so a supply with no group must not be handed
    // out.
    if (supply.groups_.empty() || supply.ranges_.empty())
        return assetc::BuildError{file, "names no shape groups or no score ranges"};
    return supply;
}

const std::vector<int>* PieceSupply::draw(const Range& range, LevelRandom& random) const
{
    int total = 0;
    for (const int w : range.weights)
        total += w > 0 ? w : 0;
    if (total < 1)
        return nullptr;
    // The number is walked down the weights: with {3, 0, 5} the total is 8, 1 to 3 picks group 0
    // and 4 to 8 picks group 2. A 4 becomes 1 after the first weight, passes the zero and stops at
    // the 5.
    int remainder = random.range(1, total);
    for (size_t k = 0; k < range.weights.size(); ++k) {
        const int w = range.weights[k] > 0 ? range.weights[k] : 0;
        if (remainder > w) {
            remainder -= w;
            continue;
        }
        // A weight past the last group can be drawn too; the loop then runs out and the null
        // result makes next() try the following range.
        if (k < groups_.size())
            return &groups_[k];
    }
    return nullptr;
}

int PieceSupply::next(int score, LevelRandom& random) const
{
    const std::vector<int>* group = ranges_.empty() ? &groups_.front() : nullptr;
    for (const Range& range : ranges_) {
        if (group)
            break;
        // The tray of a daily challenge asks the forced rules with no score gained since
        // a revive, so only an is_all rule sees the score.
        const int measured = range.forced && !range.allScore ? 0 : score;
        // Both ends are included, and a max of -1 leaves the range open at the top.
        if (range.min <= measured && (range.max == -1 || measured <= range.max))
            group = draw(range, random);
    }
    // Group 0 serves scores that no range covers and draws that hit an empty group. If it is empty
    // itself, the result is type 0, the shape playTrial also puts into a tray that fits nowhere.
    if (!group || group->empty())
        group = &groups_.front();
    if (group->empty())
        return 0;
    // Ids are not made unique on reading, so one listed twice in a group comes up twice as often.
    return (*group)[random.below(static_cast<uint32_t>(group->size()))];
}

} // namespace levelgen
