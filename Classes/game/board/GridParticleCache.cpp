/*
 * Lends out particle systems and layout nodes by file name and takes them back for reuse. A burst
 * starts in restartGridParticle(), which picks the colour's texture, gets a system from the pool
 * or loads one, and restarts it at the wanted place. When it finishes, its callback hides it and
 * queues it under its node name, which is why that name must stay the file name. Layout nodes move
 * between mCsbPool and mCsbLent, and their callers must hand them back through putGameCsbByName().
 */
#include "game/board/GridParticleCache.h"

#include <cstdio>

#include "core/Log.h"
#include "framework/helper/CSBManager.h"
#include "framework/ui/SceneZOrder.h"
#include "render/ParticleSystemQuad.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "storage/FileUtils.h"

using namespace k2d;

GridParticleCache* GridParticleCache::getInstance()
{
    static GridParticleCache instance;
    return &instance;
}

// The layer counts only while it hangs in the running scene; otherwise particleLayer() replaces it
// with one of its own.
void GridParticleCache::setParticleLayer(Node* layer)
{
    mParticleLayer = layer;
}

Node* GridParticleCache::particleLayer()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (mParticleLayer && mParticleLayer->getParent() && mParticleLayer->getScene() == scene)
        return mParticleLayer.get();
    if (!scene)
        return nullptr;
    Node* layer = Node::create();
    layer->setName("mParticleLayer");
    scene->addChild(layer, SceneZOrder::kParticles);
    mParticleLayer = layer;
    return layer;
}

ParticleSystemQuad* GridParticleCache::getGameParticleByName(const std::string& file)
{
    Node* layer = particleLayer();
    auto& pool = mParticlePool[file];
    // A system left over from an earlier layer would not be drawn in this one, so it is popped and
    // dropped until one with the right parent turns up.
    while (!pool.empty()) {
        RefPtr<ParticleSystemQuad> system = pool.front();
        pool.pop_front();
        if (system->getParent() == layer)
            return system.get();
    }
    if (!layer || !FileUtils::getInstance().isFileExist(file))
        return nullptr;
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    if (!system)
        return nullptr;
    system->setFinishedCallback([this](ParticleSystemQuad* done) { gameParticleFinishCallback(done); });
    system->setName(file);
    layer->addChild(system);
    return system;
}

void GridParticleCache::gameParticleFinishCallback(ParticleSystemQuad* system)
{
    system->stopSystem();
    system->setVisible(false);
    mParticlePool[system->getName()].push_back(system);
}

Node* GridParticleCache::getGameCsbByName(const std::string& file)
{
    auto& pool = mCsbPool[file];
    if (!pool.empty()) {
        // The reference the pool took when it made the node goes out with it.
        Node* node = pool.front().get();
        // The raw pointer is taken first because the move empties the pool's entry, which is then
        // popped.
        mCsbLent[node] = std::move(pool.front());
        pool.pop_front();
        return node;
    }
    if (!FileUtils::getInstance().isFileExist(file))
        return nullptr;
    Node* node = CSBManager::getInstance()->createNode(file);
    if (!node)
        return nullptr;
    node->setName(file);
    // The pool holds the node from the start, so a caller may take it out of its parent
    // before handing it back.
    mCsbLent[node] = RefPtr<Node>(node);
    return node;
}

// The node keeps its parent and visibility, so the caller deals with both. It should come back
// once per loan: without a loan on record it is queued as a newcomer.
void GridParticleCache::putGameCsbByName(Node* node)
{
    if (!node)
        return;
    auto& pool = mCsbPool[node->getName()];
    const auto lent = mCsbLent.find(node);
    if (lent == mCsbLent.end()) {
        // A node the pool did not make: it holds it from now on.
        pool.emplace_back(node);
        return;
    }
    pool.push_back(std::move(lent->second));
    mCsbLent.erase(lent);
}

// Only waiting entries go. Nodes out on loan, burst textures and the layer stay, and a system
// still playing joins a new queue when it finishes.
void GridParticleCache::releaseAll()
{
    mParticlePool.clear();
    mCsbPool.clear();
}

Texture2D* GridParticleCache::burstTexture(int colour)
{
    const auto found = mBurstTextures.find(colour);
    if (found != mBurstTextures.end())
        return found->second.get();
    char name[48];
    std::snprintf(name, sizeof name, "particle/jewel_fall_%d.png", colour);
    Texture2D* texture =
        FileUtils::getInstance().isFileExist(name) ? TextureCache::getInstance().addImage(name) : nullptr;
    if (!texture)
        logWarn("GridParticleCache", "no burst texture %s", name);
    // A missing texture is stored as null too, so each colour is looked up and warned about once.
    mBurstTextures[colour] = texture;
    return texture;
}

ParticleSystemQuad* GridParticleCache::restartGridParticle(int colour, const Vec2& position, int order)
{
    // The texture is settled before a system is taken, since a system popped for a colour without
    // one would not find its way back to the pool.
    Texture2D* texture = burstTexture(colour);
    if (!texture)
        return nullptr;
    ParticleSystemQuad* system = getGameParticleByName(kBurstFile);
    if (!system)
        return nullptr;
    system->setVisible(true);
    system->resetSystem();
    system->setPosition(system->getParent()->convertToNodeSpace(position));
    if (system->getTexture() != texture)
        system->setTexture(texture);
    system->getParent()->reorderChild(system, order);
    return system;
}

// find() leaves the map alone, where operator[] would add an empty queue for an unknown file.
size_t GridParticleCache::pooledCount(const std::string& file) const
{
    const auto found = mParticlePool.find(file);
    return found == mParticlePool.end() ? 0 : found->second.size();
}
