/*
 * Checks how layout JSON is parsed into a LayoutSpec and how a layout's references are validated
 * against the available assets. The layouts are strings held here, and readFixture hands them out
 * by name, both to parseLayout for includes and to the validator's resolver. The parser tests
 * cover a merged include and the reason given for each malformed input. The validator test then
 * reuses the same dialog with a resolver that knows only a few assets.
 */
#include <gtest/gtest.h>

#include <map>

#include "layout/LayoutParser.h"
#include "layout/LayoutValidator.h"

namespace k2d {
namespace {

// A dialog built from a shared frame piece, with one animated button.
const std::map<std::string, std::string> kFiles{
    {"ui/common/Frame.csb", R"({
        "sheets": ["textures/common.plist"],
        "root": {"type": "Panel", "name": "frame", "size": [600, 400], "frame": "img/common/frame.png",
                 "capInsets": [20, 20, 560, 360],
                 "children": [{"type": "Button", "name": "btn_close", "frame": "img/common/close.png"}]}
    })"},
    {"ui/Dialog.csb", R"({
        "sheets": ["textures/dialog.plist", "textures/common.plist"],
        "root": {"name": "root", "children": [
            {"include": "ui/common/Frame.csb", "name": "panel", "position": [360, 640],
             "children": [{"type": "Text", "name": "title", "key": "dialog_title", "font": "Lato Black",
                           "fontSize": 40}]}
        ]},
        "timeline": {"animations": {"in": [0, 20]},
                     "tracks": [{"node": "panel/btn_close", "property": "scale",
                                 "keys": [{"frame": 0, "value": 0.5, "ease": "backOut"},
                                          {"frame": 20, "value": 1}]}]}
    })"},
    {"ui/Loop.csb", R"({"root": {"include": "ui/Loop.csb"}})"},
};

// An unknown name gives nullopt, which is how the "ui/Missing.csb" case below becomes an include
// that cannot be read.
std::optional<std::string> readFixture(const std::string& name)
{
    const auto it = kFiles.find(name);
    return it == kFiles.end() ? std::nullopt : std::optional<std::string>(it->second);
}

TEST(LayoutParserTest, IncludeIsMergedWithOverridesAndChildren)
{
    const auto result = parseLayout(kFiles.at("ui/Dialog.csb"), "ui/Dialog.csb", readFixture);
    ASSERT_TRUE(result.spec) << result.error;
    const LayoutSpec& spec = *result.spec;
    // The dialog's own sheets come first and the piece's are added without duplicates:
    // common.plist is listed by both files but appears once.
    EXPECT_EQ(spec.sheets, (std::vector<std::string>{"textures/dialog.plist", "textures/common.plist"}));

    // The include is replaced by the merged node itself, with no wrapper around it.
    ASSERT_EQ(spec.root.children.size(), 1u);
    const NodeSpec& panel = spec.root.children[0];
    EXPECT_EQ(panel.name, "panel"); // the includer's name wins over the piece's
    // The dialog gives no type or cap insets for this node, so both come from the piece, while the
    // position is the dialog's.
    EXPECT_EQ(panel.type, LayoutNodeType::Panel);
    EXPECT_EQ(panel.position, Vec2(360, 640));
    ASSERT_TRUE(panel.capInsets);
    EXPECT_EQ(*panel.capInsets, Rect(20, 20, 560, 360));
    ASSERT_EQ(panel.children.size(), 2u); // the piece's children first
    EXPECT_EQ(panel.children[0].name, "btn_close");
    EXPECT_EQ(panel.children[1].key, "dialog_title");

    ASSERT_EQ(spec.timeline.tracks.size(), 1u);
    const Track& track = spec.timeline.tracks[0];
    EXPECT_EQ(track.property, TimelineProperty::Scale);
    // A single number sets both axes of a scale: 0.5 becomes (0.5, 0.5).
    EXPECT_EQ(track.keys[0].value, Vec2(0.5f, 0.5f));
    EXPECT_EQ(track.keys[0].ease.kind, Easing::BackOut);
    // The last key and the end of "in" are both at frame 20, so this value does not tell which of
    // them sets the duration.
    EXPECT_EQ(spec.timeline.duration, 20);
}

TEST(LayoutParserTest, MalformedFilesGiveNoSpecAndOneReason)
{
    // Each reason is only a fragment that the error must contain, so the wording around it may
    // change. The "ui/Loop.csb" case enters the loop from outside: the top file includes a piece
    // that includes itself, so a check against the top file's name alone would not find it.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {"{\"root\": {", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"sheets\": []}", "no root"},
        {R"({"root": {"type": "Slider"}})", "unknown node type \"Slider\""},
        {R"({"root": {"children": [{"name": "a", "position": [1]}]}})", "\"a\": \"position\" is not a pair"},
        {R"({"root": {"opacity": 300}})", "\"opacity\""},
        {R"({"root": {"colour": [1, 2, 3]}})", "unknown key \"colour\""},
        {R"({"root": {"include": "ui/Missing.csb"}})", "\"ui/Missing.csb\" cannot be read"},
        {R"({"root": {"include": "ui/Loop.csb"}})", "includes itself"},
        {R"({"root": {}, "timeline": {"tracks": [{"node": "", "property": "scale",
            "keys": [{"frame": 5, "value": 1}, {"frame": 2, "value": 1}]}]}})",
         "not in frame order"},
        {R"({"root": {}, "timeline": {"tracks": [{"node": "", "property": "opacity",
            "keys": [{"frame": 0, "value": 1, "ease": "wobble"}]}]}})",
         "unknown ease"},
    };
    for (const auto& c : cases) {
        const auto result = parseLayout(c.json, "ui/Bad.csb", readFixture);
        EXPECT_FALSE(result.spec) << c.json;
        // The requested file is named even when the fault lies in an included piece, as in the
        // loop case.
        EXPECT_NE(result.error.find("ui/Bad.csb: "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

// Runs one resolver over four layouts: one with nothing missing, the dialog with one unknown
// sheet, one with five separate faults, and one that is not JSON.
TEST(LayoutValidatorTest, NamesEveryMissingFrameFontSheetAndKey)
{
    const std::map<std::string, std::vector<std::string>> sheets{
        {"textures/common.plist", {"img/common/frame.png", "img/common/close.png"}},
    };
    // The resolver's callbacks stand in for the packaged assets. sheetFrames captures the map by
    // reference, so the map must outlive the resolver; it answers nullopt for an unknown sheet,
    // which differs from a known sheet without frames.
    LayoutResolver resolver;
    resolver.readFile = readFixture;
    resolver.sheetFrames = [&](const std::string& sheet) -> std::optional<std::vector<std::string>> {
        const auto it = sheets.find(sheet);
        return it == sheets.end() ? std::nullopt : std::optional(it->second);
    };
    resolver.hasFile = [](const std::string& file) { return file == "atlas/num.fnt"; };
    resolver.hasFontFamily = [](const std::string& family) { return family == "Lato Black"; };
    resolver.hasStringKey = [](const std::string& key) { return key == "dialog_title"; };

    // A TextBMFont's font is looked up as a file, a Text's font as a family: "atlas/num.fnt"
    // passes here though hasFontFamily knows only "Lato Black".
    EXPECT_TRUE(validateLayout(R"({"sheets": ["textures/common.plist"],
        "root": {"children": [{"type": "TextBMFont", "name": "n", "font": "atlas/num.fnt"}]}})",
                               "ui/Good.csb", resolver)
                    .empty());

    // Only textures/dialog.plist is unknown. The piece's two frames are found in common.plist, the
    // font and the key are known, and the track's path "panel/btn_close" exists once the include
    // is merged, so exactly one problem remains.
    const auto problems = validateLayout(kFiles.at("ui/Dialog.csb"), "ui/Dialog.csb", resolver);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "ui/Dialog.csb");
    EXPECT_NE(problems[0].reason.find("textures/dialog.plist"), std::string::npos);

    // Unlike the parser, which stops with one reason, the validator goes on and collects all the
    // faults: a frame, a font family, a string key, a font file and a track whose node does not
    // exist.
    const auto more = validateLayout(R"({"sheets": ["textures/common.plist"], "root": {"children": [
        {"type": "ImageView", "name": "icon", "frame": "img/common/gone.png"},
        {"type": "Text", "name": "t", "font": "Comic", "key": "no_such_key"},
        {"type": "TextBMFont", "name": "n", "font": "atlas/gone.fnt"}]},
        "timeline": {"tracks": [{"node": "ghost", "property": "visible", "keys": [{"frame": 0, "value": true}]}]}})",
                                     "ui/Bad.csb", resolver);
    // The reasons are joined so that their order does not matter; the count of five rules out
    // extra ones.
    std::string all;
    for (const auto& p : more)
        all += p.reason + "\n";
    EXPECT_EQ(more.size(), 5u) << all;
    for (const char* needle : {"img/common/gone.png", "\"Comic\"", "no_such_key", "atlas/gone.fnt", "ghost"})
        EXPECT_NE(all.find(needle), std::string::npos) << needle;

    // A parse failure comes back as the single problem, carrying the parser's reason.
    const auto broken = validateLayout("{", "ui/Broken.csb", resolver);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].reason.find("not JSON"), std::string::npos);
}

} // namespace
} // namespace k2d
