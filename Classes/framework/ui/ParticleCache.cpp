/*
 * Plays particle effects from a pool of finished systems keyed by file name. A request takes the
 * system that has waited longest, or builds one whose finished callback passes it to put. Nothing
 * here limits how many systems wait.
 */
#include "framework/ui/ParticleCache.h"

#include "render/ParticleSystemQuad.h"

using namespace k2d;

ParticleCache* ParticleCache::getInstance()
{
    static ParticleCache* instance = new ParticleCache();
    return instance;
}

ParticleSystemQuad* ParticleCache::make(const std::string& file)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    if (!system)
        return nullptr;
    // The name is the pool key: put files the system under getName(), so a renamed system would
    // land in another queue.
    system->setName(file);
    system->setAutoRemoveOnFinish(true);
    system->setFinishedCallback([this](ParticleSystemQuad* finished) { put(finished); });
    return system;
}

ParticleSystemQuad* ParticleCache::add(const std::string& file, Node* parent, Vec2 position, int z)
{
    auto& queue = mPool[file];
    if (!queue.empty()) {
        // Held by a RefPtr because pop_front drops the pool's reference before the parent takes
        // its own.
        const RefPtr<ParticleSystemQuad> system = queue.front();
        queue.pop_front();
        system->setPosition(position);
        if (parent)
            parent->addChild(system, z);
        system->setVisible(true);
        system->resetSystem();
        return system;
    }
    ParticleSystemQuad* system = make(file);
    if (!system)
        return nullptr;
    system->setPosition(position);
    if (parent)
        parent->addChild(system, z);
    return system;
}

RefPtr<ParticleSystemQuad> ParticleCache::get(const std::string& file)
{
    auto found = mPool.find(file);
    if (found == mPool.end() || found->second.empty())
        return make(file);
    // It comes out as put left it, stopped and hidden; only add shows and restarts a waiting
    // system.
    RefPtr<ParticleSystemQuad> system = found->second.front();
    found->second.pop_front();
    return system;
}

void ParticleCache::put(ParticleSystemQuad* system)
{
    if (!system)
        return;
    system->stopSystem();
    system->setVisible(false);
    mPool[system->getName()].push_back(system);
}

size_t ParticleCache::waiting(const std::string& file) const
{
    const auto found = mPool.find(file);
    return found == mPool.end() ? 0 : found->second.size();
}
