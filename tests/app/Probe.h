// Probe: a plain node that the app tests put on the game's running scene to see what
// reaches it through the real dispatch: every touch inside its box (phase, finger, and
// where in its own space) and every key, pressed or released.
#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/KeyCode.h"
#include "input/Touch.h"
#include "scene/Node.h"

namespace korvane::test {

struct Felt {
    char phase; // 'b'egan, 'm'oved, 'e'nded
    int finger;
    k2d::Vec2 local;
};

struct Pressed {
    k2d::KeyCode key;
    bool down;
    bool operator==(const Pressed&) const = default;
};

class Probe : public k2d::Node {
public:
    static Probe* create(const std::string& name, k2d::Size size)
    {
        Probe* probe = new Probe();
        probe->init(name, size);
        probe->autorelease();
        return probe;
    }

    bool init(const std::string& name, k2d::Size size)
    {
        setName(name);
        setContentSize(size);
        auto* touches = k2d::EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](k2d::Touch* touch, k2d::Event*) {
            const k2d::Vec2 local = convertTouchToNodeSpace(touch);
            if (!k2d::Rect({}, getContentSize()).containsPoint(local)) {
                return false;
            }
            felt.push_back({'b', touch->getID(), local});
            return true;
        };
        touches->onTouchMoved = [this](k2d::Touch* touch, k2d::Event*) {
            felt.push_back({'m', touch->getID(), convertTouchToNodeSpace(touch)});
        };
        touches->onTouchEnded = [this](k2d::Touch* touch, k2d::Event*) {
            felt.push_back({'e', touch->getID(), convertTouchToNodeSpace(touch)});
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

        auto* keys = k2d::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](k2d::KeyCode key, k2d::Event*) { pressed.push_back({key, true}); };
        keys->onKeyReleased = [this](k2d::KeyCode key, k2d::Event*) { pressed.push_back({key, false}); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

    // The phases and fingers in order, e.g. "b0 m0 e0".
    [[nodiscard]] std::string phases() const
    {
        std::string out;
        for (const Felt& f : felt) {
            out += (out.empty() ? "" : " ") + std::string(1, f.phase) + std::to_string(f.finger);
        }
        return out;
    }

    std::vector<Felt> felt;
    std::vector<Pressed> pressed;
};

} // namespace korvane::test
