// GridParticleCache: the pools behind the burst of every cleared square. A clear of six
// lines bursts some fifty squares at once, so finished particle systems are kept by file
// name and handed out again, re-textured for the square's colour, instead of being
// loaded anew; layout nodes are pooled by file name the same way, each held by the pool
// from the moment it is made, whether it waits in the pool or is out with a caller.
//
// The pooled systems live in the particle layer (z 1000 of the running scene, or the
// layer the main scene hands over), hidden while they wait. Game thread only.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "core/Geometry.h"
#include "core/RefPtr.h"

namespace k2d {
class Node;
class ParticleSystemQuad;
class Texture2D;
} // namespace k2d

class GridParticleCache {
public:
    static constexpr const char* kBurstFile = "particle/jewel_fall_1.plist";
    // Where the bursts stand in the particle layer: this base plus the square's colour.
    static constexpr int kBurstOrderBase = 1100;

    static GridParticleCache* getInstance();

    // The layer the pooled systems draw in; without one the running scene gets its own.
    void setParticleLayer(k2d::Node* layer);
    [[nodiscard]] k2d::Node* particleLayer();

    k2d::ParticleSystemQuad* getGameParticleByName(const std::string& file);
    void gameParticleFinishCallback(k2d::ParticleSystemQuad* system);
    k2d::Node* getGameCsbByName(const std::string& file);
    void putGameCsbByName(k2d::Node* node);
    void releaseAll();

    // The burst of a cleared square at a world point, drawn at `order` in the layer.
    k2d::ParticleSystemQuad* restartGridParticle(int colour, const k2d::Vec2& position, int order);

    // Systems waiting in the pool for a file (tests).
    [[nodiscard]] size_t pooledCount(const std::string& file) const;

    GridParticleCache(const GridParticleCache&) = delete;
    GridParticleCache& operator=(const GridParticleCache&) = delete;

private:
    GridParticleCache() = default;
    k2d::Texture2D* burstTexture(int colour);

    k2d::RefPtr<k2d::Node> mParticleLayer;
    // The pool keeps its systems alive itself, so a layer that went with its scene
    // leaves nothing dangling here.
    std::map<std::string, std::deque<k2d::RefPtr<k2d::ParticleSystemQuad>>> mParticlePool;
    std::map<std::string, std::deque<k2d::RefPtr<k2d::Node>>> mCsbPool;
    // The reference the pool took on each layout node it made, while the node is out.
    std::map<k2d::Node*, k2d::RefPtr<k2d::Node>> mCsbLent;
    std::map<int, k2d::RefPtr<k2d::Texture2D>> mBurstTextures;
};
