/*
 * Turns a recorded frame into two texts: how often each kind of change came between neighbouring
 * batches, and the batches in order with like neighbours joined. The first needs nothing but the
 * frame. The second turns GL names into readable ones through the engine's texture and shader
 * caches, so it has to run while those still hold what the frame used.
 */
#include "BatchBreaks.h"

#include <cstring>
#include <unordered_map>

#include "render/ShaderCache.h"
#include "render/ShaderProgram.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "render/TexturePages.h"

namespace bench {

namespace {

enum Cause { kTexture, kProgram, kBlend, kMatrix, kAlpha, kPrimitive, kStateCall, kNothing, kCauses };

// Indexed by Cause, so the order has to follow the enum.
constexpr const char* kCauseNames[kCauses] = {
    "texture", "program", "blend", "matrix", "alpha test", "primitive", "stencil/mask/clear", "nothing"};

constexpr std::pair<k2d::BuiltinProgram, const char*> kProgramNames[] = {
    {k2d::BuiltinProgram::PositionTextureColor, "textured"},
    {k2d::BuiltinProgram::PositionColor, "colour"},
    {k2d::BuiltinProgram::Grey, "grey"},
    {k2d::BuiltinProgram::PositionTextureColorAlphaTest, "textured alpha-test"},
    {k2d::BuiltinProgram::PositionColorAlphaTest, "colour alpha-test"},
};

// What sets batch `i` apart from the one before it; a state call between them counts alone.
void causesAt(const RecordedFrame& frame, size_t i, bool stateBetween, int (&counts)[kCauses])
{
    const RecordedBatch& a = frame.batches[i - 1];
    const RecordedBatch& b = frame.batches[i];
    bool any = false;
    // One boundary can count under several causes: a new texture together with a new blend adds
    // one to each, so the figures may add up to more than the number of boundaries.
    const auto count = [&](bool differs, Cause cause) {
        if (differs) {
            ++counts[cause];
            any = true;
        }
    };
    count(stateBetween, kStateCall);
    count(a.texture != b.texture, kTexture);
    count(a.program != b.program, kProgram);
    count(a.blendSource != b.blendSource || a.blendDestination != b.blendDestination, kBlend);
    // Compares bits, not values, so a matrix that differs by a rounding error counts as changed.
    count(std::memcmp(a.mvp, b.mvp, sizeof a.mvp) != 0, kMatrix);
    count(a.alpha != b.alpha, kAlpha);
    count(a.mode != b.mode || a.indexed != b.indexed, kPrimitive);
    // Has to come last, since `any` is complete only after the other checks.
    count(!any, kNothing);
}

std::string textureName(uint32_t texture, const std::unordered_map<uint32_t, std::string>& files)
{
    if (texture == 0)
        return "untextured";
    const auto found = files.find(texture);
    if (found == files.end())
        return (k2d::TexturePages::instance().isPage(texture) ? "page#" : "text/render#") +
               std::to_string(texture);
    const std::string& key = found->second;
    const size_t slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

std::string programName(uint32_t program)
{
    for (const auto& [which, name] : kProgramNames)
        if (const k2d::ShaderProgram* engine = k2d::ShaderCache::instance().get(which);
            engine && engine->getName() == program)
            return name;
    return "program#" + std::to_string(program);
}

} // namespace

std::string breakCauses(const RecordedFrame& frame)
{
    int counts[kCauses] = {};
    // Kept across the turns of the loop, so that a state call is charged to one boundary only.
    // This relies on the states being sorted by `before`.
    auto state = frame.states.begin();
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        bool stateBetween = false;
        // A clear colour is stepped over without counting, as setting it draws nothing and changes
        // no batch. Calls ahead of batch 0 are used up at i = 0, where there is no boundary to
        // charge.
        for (; state != frame.states.end() && state->before <= i; ++state)
            stateBetween = stateBetween || state->call != RecordedState::Call::ClearColor;
        if (i > 0)
            causesAt(frame, i, stateBetween, counts);
    }
    std::string line;
    for (int cause = 0; cause < kCauses; ++cause) {
        if (counts[cause] == 0)
            continue;
        line += (line.empty() ? "" : ", ") + std::string(kCauseNames[cause]) + " " +
                std::to_string(counts[cause]);
    }
    return line.empty() ? "one batch" : line;
}

std::string batchSequence(const RecordedFrame& frame)
{
    std::unordered_map<uint32_t, std::string> files;
    k2d::TextureCache& cache = k2d::TextureCache::getInstance();
    // Files placed on a shared page are left out, so that a page is shown as page# and not under
    // the name of one of its files.
    for (const std::string& key : cache.getTextureKeys())
        if (const k2d::Texture2D* texture = cache.getTextureForKey(key);
            texture && !texture->getPagePlace().placed())
            files[texture->getName()] = key;
    const uint32_t textured = [] {
        const k2d::ShaderProgram* p =
            k2d::ShaderCache::instance().get(k2d::BuiltinProgram::PositionTextureColor);
        // With no such program loaded this is 0, and then batches get their program's name written
        // out.
        return p ? p->getName() : 0u;
    }();
    std::string sequence;
    std::string previous;
    int run = 0;
    const auto flush = [&] {
        if (run == 0)
            return;
        sequence += (sequence.empty() ? "" : " > ") + previous + (run > 1 ? " x" + std::to_string(run) : "");
    };
    for (const RecordedBatch& batch : frame.batches) {
        std::string name = textureName(batch.texture, files);
        if (batch.program != textured)
            name += " (" + programName(batch.program) + ")";
        // Runs are joined by label alone: neighbours that differ only in blend or matrix still
        // merge. The labels a, a, b give "a x2 > b".
        if (name == previous) {
            ++run;
            continue;
        }
        flush();
        previous = name;
        run = 1;
    }
    // A run is written when the next one starts, so the last has to be written here.
    flush();
    return sequence;
}

} // namespace bench
