// The fixture of the engine's scene-level tests: a fresh director with an empty running
// scene, frames stepped by hand, and everything torn down after each test.
#pragma once

#include <gtest/gtest.h>

#include "core/NotificationCenter.h"
#include "core/Ref.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace k2d {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::resetInstance();
        scene = Scene::create();
        director()->runWithScene(scene);
    }

    void TearDown() override
    {
        Director::resetInstance();
        NotificationCenter::getInstance().clear();
        AutoreleasePool::current().drain();
    }

    static Director* director() { return Director::getInstance(); }

    static void step(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(dt);
        }
    }

    Scene* scene = nullptr;
};

} // namespace k2d
