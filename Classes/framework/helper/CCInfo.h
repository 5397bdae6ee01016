// CCInfo: the payload of the game's notifications: an integer, a text, a flag and a 3-D
// position, each constructor setting one of them. A poster owns it (usually a local
// object) for the length of the post; observers read the fields directly.
#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"

class CCInfo : public k2d::Ref {
public:
    explicit CCInfo(int v) : value(v) {}
    explicit CCInfo(const k2d::Vec3& p) : position(p) {}
    explicit CCInfo(bool f) : flag(f) {}
    ~CCInfo() override = default;

    int value = 0;
    std::string text;
    bool flag = false;
    k2d::Vec3 position;
};
