// ContactSheet: the screens of one language and window shape side by side in one picture,
// each shrunk to a thumbnail with its name beneath, so that a reader takes in a whole
// language at a glance.
#pragma once

#include <string>
#include <vector>

#include "render/Image.h"

namespace korvane::test {

class ContactSheet {
public:
    static constexpr int kColumns = 8;
    static constexpr int kShrink = 4; // a thumbnail is a quarter of the screen each way

    void add(const std::string& name, const k2d::Image& screen);
    // False when there is nothing to save or the file cannot be written.
    [[nodiscard]] bool save(const std::string& path) const;

private:
    struct Thumb {
        std::string name;
        k2d::Image image;
    };
    std::vector<Thumb> thumbs_;
};

} // namespace korvane::test
