// ParticleCache: reuses finished particle systems by file name, so that a short effect
// played again and again (the ice break of a board square) reads its particle file only
// while no finished system of it is waiting. A system from the pool runs once under any
// parent, hands itself back when it has finished and waits, stopped and hidden and with
// no parent, for the next use.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "core/Geometry.h"
#include "core/RefPtr.h"

namespace k2d {
class Node;
class ParticleSystemQuad;
} // namespace k2d

class ParticleCache {
public:
    static ParticleCache* getInstance();

    // Plays the file's effect under the parent at the position and z; the parent owns it.
    k2d::ParticleSystemQuad* add(const std::string& file, k2d::Node* parent, k2d::Vec2 position, int z);
    // A system of the file, not attached: a waiting one, which leaves the pool, or a new one.
    k2d::RefPtr<k2d::ParticleSystemQuad> get(const std::string& file);
    // Takes the system back; null does nothing.
    void put(k2d::ParticleSystemQuad* system);
    void releaseAll() {}

    // Systems of the file waiting in the pool.
    [[nodiscard]] size_t waiting(const std::string& file) const;

    ParticleCache(const ParticleCache&) = delete;
    ParticleCache& operator=(const ParticleCache&) = delete;

private:
    ParticleCache() = default;
    k2d::ParticleSystemQuad* make(const std::string& file);

    std::map<std::string, std::deque<k2d::RefPtr<k2d::ParticleSystemQuad>>> mPool;
};
