/*
 * Loads groups of piece ids and weighted rules from JSON, then draws a group by score. A rule's
 * weights match the groups by position: weight k belongs to mIdGroups[k]. The forced and the
 * ordinary draw both take the first fitting rule that yields a group, through getRandomIds; an
 * empty group means no result and sends the search on to the next rule.
 */
#include "game/board/BaseCellTypeMgr.h"

#include <cfloat>
#include <cmath>
#include <random>

#include "core/Log.h"
#include "core/Random.h"
#include "framework/platform/PlatformHelper.h"
#include "rapidjson/document.h"
#include "storage/FileUtils.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "BaseCellTypeMgr";

// Serves the log lines only; -1 marks a weight the rule does not have.
int weightAt(const std::vector<int>& weights, size_t i)
{
    return i < weights.size() ? weights[i] : -1;
}

std::vector<int> intArray(const rapidjson::Value& object, const char* key)
{
    std::vector<int> out;
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsArray())
        return out;
    for (const auto& v : found->value.GetArray()) {
        // Entries that are not integers are dropped and the later ones move up: 5, "x", 7 becomes
        // 5, 7, so the 7 then weighs group 1 instead of group 2.
        if (v.IsInt())
            out.push_back(v.GetInt());
    }
    return out;
}

// A missing key or a value of another type leaves `out` as it was, so the struct's defaults stand;
// readBool works the same way.
void readInt(const rapidjson::Value& object, const char* key, int& out)
{
    const auto found = object.FindMember(key);
    if (found != object.MemberEnd() && found->value.IsInt())
        out = found->value.GetInt();
}

void readBool(const rapidjson::Value& object, const char* key, bool& out)
{
    const auto found = object.FindMember(key);
    if (found != object.MemberEnd() && found->value.IsBool())
        out = found->value.GetBool();
}

} // namespace

namespace cell_types {

long weightSum(const std::vector<int>& weights)
{
    long sum = 0;
    for (const int w : weights)
        sum += w;
    return sum;
}

// Expects r from 1 to the sum of the weights and walks it down. With weights 10, 0, 30, r = 10
// picks 0, while r = 11 leaves 1, passes the zero weight and picks 2. A pick beyond the known
// groups is logged and ends in -1.
int pickWeighted(const std::vector<int>& weights, int r, size_t groupCount)
{
    long remainder = r;
    for (size_t k = 0; k < weights.size(); ++k) {
        if (remainder > weights[k]) {
            remainder -= weights[k];
            continue;
        }
        if (k < groupCount)
            return int(k);
        logWarn(kTag, "config error !!!");
    }
    return -1;
}

} // namespace cell_types

// Empties the three tables because loading appends to them. The star rate and version are not
// reset and keep their values if the new file lacks them. The path is stored even when loading
// fails, so getCanRandomIds can try again.
void BaseCellTypeMgr::init(const std::string& path)
{
    mIdGroups.clear();
    mLevels.clear();
    mForces.clear();
    mFilePath = path;
    initWithFile(path);
}

void BaseCellTypeMgr::initWithFile(const std::string& path)
{
    FileUtils& files = FileUtils::getInstance();
    // A missing file is passed over silently and the tables stay as they are.
    if (!files.isFileExist(path))
        return;
    initWithData(files.getStringFromFile(path));
}

void BaseCellTypeMgr::initWithData(const std::string& text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // Checked before any table is touched, so broken text adds no partial rules. Past this point
    // each section is optional and a malformed entry is skipped by itself.
    if (doc.HasParseError() || !doc.IsObject()) {
        logWarn(kTag, "configuration does not parse");
        return;
    }
    const auto groups = doc.FindMember("id_groups");
    if (groups != doc.MemberEnd() && groups->value.IsArray()) {
        for (const auto& g : groups->value.GetArray()) {
            if (!g.IsArray())
                continue;
            IdGroup group;
            for (const auto& id : g.GetArray()) {
                if (id.IsInt())
                    group.push_back(id.GetInt());
            }
            mIdGroups.push_back(std::move(group));
        }
    }
    const auto levels = doc.FindMember("levels");
    if (levels != doc.MemberEnd() && levels->value.IsArray()) {
        for (const auto& l : levels->value.GetArray()) {
            if (!l.IsObject())
                continue;
            LevelInfo level;
            readInt(l, "min", level.min);
            readInt(l, "max", level.max);
            level.group_weights = intArray(l, "group_weights");
            mLevels.push_back(std::move(level));
        }
    }
    const auto forces = doc.FindMember("force");
    if (forces != doc.MemberEnd() && forces->value.IsArray()) {
        for (const auto& f : forces->value.GetArray()) {
            if (!f.IsObject())
                continue;
            ForceInfo force;
            const auto desc = f.FindMember("desc");
            if (desc != f.MemberEnd() && desc->value.IsString())
                force.desc = desc->value.GetString();
            readBool(f, "need_revive", force.need_revive);
            readInt(f, "need_revive_times", force.need_revive_times);
            readBool(f, "is_all", force.is_all);
            readInt(f, "min", force.min);
            readInt(f, "max", force.max);
            force.group_weights = intArray(f, "group_weights");
            mForces.push_back(std::move(force));
        }
    }
    const auto rate = doc.FindMember("star_rate");
    // An integer such as 1 is not a double to rapidjson and leaves the rate unchanged; 0.5 is
    // taken.
    if (rate != doc.MemberEnd() && rate->value.IsDouble()) {
        const double v = rate->value.GetDouble();
        // Converting a double beyond float's range is undefined, so such values are refused first.
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX)
            mStarRate = float(v);
    }
    readInt(doc, "version", mVersion);
}

IdGroup BaseCellTypeMgr::getRandomIds(const std::vector<int>& weights)
{
    const long sum = cell_types::weightSum(weights);
    // The distribution needs an upper bound of at least 1; missing or all-zero weights end here
    // with an empty group.
    if (sum < 1)
        return {};
    // Both ends are included, which matches the 1 to sum range pickWeighted expects.
    std::uniform_int_distribution<long> pick(1, sum);
    const int r = int(pick(Random::engine()));
    const int k = cell_types::pickWeighted(weights, r, mIdGroups.size());
    if (k < 0)
        return {};
    logInfo(kTag, "BaseCellTypeMgr::getRandomIds rand_weight:%d, toindex:%d", r, k);
    return mIdGroups[size_t(k)];
}

IdGroup BaseCellTypeMgr::getCanRandomIds(int score)
{
    // An empty level table means nothing usable was loaded, so the file is read once more before
    // drawing; without a stored path there is nothing to read and the result is empty.
    if (mLevels.empty()) {
        if (mFilePath.empty()) {
            logError(kTag, "BaseCellTypeMgr:getCanRandomIds error!!!!!!!");
            return {};
        }
        initWithFile(mFilePath);
        PlatformHelper::getInstance()->doAlert("Current Version: " + std::to_string(mVersion));
    }
    for (const LevelInfo& level : mLevels) {
        if (!cell_types::inRange(score, level.min, level.max))
            continue;
        IdGroup group = getRandomIds(level.group_weights);
        // A level in range whose draw fails does not end the search, so a later overlapping range
        // can still serve the score.
        if (group.empty())
            continue;
        const auto& w = level.group_weights;
        logInfo(kTag,
                "BaseCellTypeMgr.getCanRandomIds cur_score:%d, range:(%d, %d), weights(%d, %d, %d ,%d, %d)",
                score, level.min, level.max, weightAt(w, 0), weightAt(w, 1), weightAt(w, 2), weightAt(w, 3),
                weightAt(w, 4));
        return group;
    }
    // When no level yields a group the first one is dealt, so the result is empty only if that
    // group is empty or there are none.
    return mIdGroups.empty() ? IdGroup{} : mIdGroups.front();
}

// Unlike the ordinary draw this has no fallback: an empty result means that no forced rule
// applied.
IdGroup BaseCellTypeMgr::getForceRandomIds(int alredyScore, int newScore, int retainReviveTime)
{
    for (const ForceInfo& force : mForces) {
        // A rule asking for 1 revive time is skipped at a retainReviveTime of 0. At exactly 2,
        // rules marked need_revive are skipped as well.
        if (force.need_revive_times > retainReviveTime || (retainReviveTime == 2 && force.need_revive))
            continue;
        // With 500 scored before and 120 new, an is_all rule tests 620 against its range and any
        // other rule tests 120.
        const int c = newScore + (force.is_all ? alredyScore : 0);
        if (!cell_types::inRange(c, force.min, force.max))
            continue;
        IdGroup group = getRandomIds(force.group_weights);
        if (group.empty())
            continue;
        const auto& w = force.group_weights;
        logInfo(kTag,
                "BaseCellTypeMgr.getForceRandomIds alredyScore:%d, newScore:%d, retainReviveTime:%d, "
                "range:(%d, %d), "
                "weights(%d, %d, %d, %d, %d)",
                alredyScore, newScore, retainReviveTime, force.min, force.max, weightAt(w, 0), weightAt(w, 1),
                weightAt(w, 2), weightAt(w, 3), weightAt(w, 4));
        return group;
    }
    return {};
}
