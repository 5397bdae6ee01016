#include "game/board/GridParticleCache.h"

#include <cstdio>

#include "core/Log.h"
#include "framework/helper/CSBManager.h"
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
    scene->addChild(layer, kParticleLayerZ);
    mParticleLayer = layer;
    return layer;
}

ParticleSystemQuad* GridParticleCache::getGameParticleByName(const std::string& file)
{
    Node* layer = particleLayer();
    auto& pool = mParticlePool[file];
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
        // Handed out for the frame, as a new node would be; the caller's parent keeps it.
        Node* node = pool.front().get();
        node->retain();
        node->autorelease();
        pool.pop_front();
        return node;
    }
    if (!FileUtils::getInstance().isFileExist(file))
        return nullptr;
    Node* node = CSBManager::getInstance()->createNode(file);
    if (node)
        node->setName(file);
    return node;
}

void GridParticleCache::putGameCsbByName(Node* node)
{
    if (node)
        mCsbPool[node->getName()].push_back(node);
}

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
    mBurstTextures[colour] = texture;
    return texture;
}

ParticleSystemQuad* GridParticleCache::restartGridParticle(int colour, const Vec2& position, int order)
{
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

size_t GridParticleCache::pooledCount(const std::string& file) const
{
    const auto found = mParticlePool.find(file);
    return found == mParticlePool.end() ? 0 : found->second.size();
}
