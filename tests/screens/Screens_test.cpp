// Every screen and dialog in the language of the desktop's locale, at one window shape or
// at all three the layouts must hold: no text on them has a glyph the fonts lack, shows a
// string key, is left in English, or is larger than its box, the screen or the button or
// panel that holds it. Each fault names the language, the shape, the screen, the node's
// path and the text.
//
// Set by the environment (test.cmake and `./check screens`):
//   KORVANE_SCREENS_LANGUAGE  the file word the locale must select ("german")
//   KORVANE_SCREENS_SHAPE     one shape ("720x1600"), or "all"; 720x1280 by default
//   KORVANE_SCREENS_OUT       when set, each screen is saved as
//                             <out>/<language>/<shape>/<screen>.png, with a contact sheet
//                             <out>/<language>-<shape>.png
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "GameHarness.h"
#include "ScreenTour.h"
#include "TextAudit.h"
#include "framework/helper/MultiLanguageManager.h"
#include "scene/Scene.h"

namespace korvane::test {
namespace {

struct Shape {
    int width, height;
    [[nodiscard]] std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

constexpr Shape kShapes[] = {{720, 1280}, {720, 1600}, {1024, 1280}};

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<Shape> shapesAsked()
{
    const std::string asked = env("KORVANE_SCREENS_SHAPE");
    if (asked == "all")
        return {std::begin(kShapes), std::end(kShapes)};
    for (const Shape& shape : kShapes)
        if (shape.name() == asked)
            return {shape};
    return {kShapes[0]};
}

TEST(Screens, EveryTextHasItsGlyphsIsTranslatedAndFitsItsBox)
{
    const std::string out = env("KORVANE_SCREENS_OUT");
    for (const Shape& shape : shapesAsked()) {
        GameHarness game({.width = shape.width, .height = shape.height});
        ASSERT_TRUE(game.started());
        const std::string language = MultiLanguageManager::getInstance()->getCurLanguageString();
        if (const std::string expected = env("KORVANE_SCREENS_LANGUAGE"); !expected.empty()) {
            ASSERT_EQ(language, expected) << "the locale did not select its language";
        }
        const TextAudit audit(language);
        ASSERT_GT(audit.keyCount(), 0u);

        const std::string dir = out + "/" + language + "/" + shape.name();
        if (!out.empty()) {
            std::filesystem::create_directories(dir);
        }
        ContactSheet sheet;
        std::set<std::string> reported; // a fault of a node that stays on screen is told once
        int screens = 0;
        tourScreens(game, [&](const std::string& screen) {
            ++screens;
            for (const TextFault& fault : audit.look(screen, game.scene())) {
                if (reported.insert(fault.path + "\n" + fault.text + "\n" + fault.what).second) {
                    ADD_FAILURE() << describe(language, shape.name(), fault);
                }
            }
            if (out.empty())
                return;
            const k2d::Image shot = game.capture();
            EXPECT_TRUE(shot.savePNG(dir + "/" + screen + ".png")) << screen;
            sheet.add(screen, shot);
        });
        EXPECT_GE(screens, 30) << "the tour broke off";
        if (!out.empty()) {
            EXPECT_TRUE(sheet.save(out + "/" + language + "-" + shape.name() + ".png"));
        }
    }
}

} // namespace
} // namespace korvane::test
