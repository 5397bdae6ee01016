// An application for the desktop loop's tests: it shows an empty 720 x 1280 scene, calls
// onFrame on every frame so a test can feed the loop input, and writes down what reaches
// the game (touches in design units, keys, the lifecycle hooks) as lines of text.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/Application.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/View.h"

namespace k2d {

class EventRecorder : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            log.push_back("began " + where(t));
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { log.push_back("moved " + where(t)); };
        touches->onTouchEnded = [this](Touch* t, Event*) { log.push_back("ended " + where(t)); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, Event*) {
            log.push_back("key " + std::to_string(int(code)));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        scene->schedule([this](float) { onFrame(++frames); }, "feed");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    // The hook runs before the loop resumes the Director.
    void applicationWillEnterForeground() override
    {
        log.push_back(std::string("foreground, paused ") +
                      (Director::getInstance()->isPaused() ? "yes" : "no"));
    }
    void applicationScreenSizeChanged(int width, int height) override
    {
        log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }

    std::vector<std::string> log;
    int frames = 0;

protected:
    // The first frame is 1.
    virtual void onFrame(int frame) = 0;

private:
    static std::string where(Touch* t)
    {
        return std::to_string(std::lround(t->getLocation().x)) + "," +
               std::to_string(std::lround(t->getLocation().y));
    }
};

} // namespace k2d
