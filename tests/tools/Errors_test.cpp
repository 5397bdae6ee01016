// A source the compiler refuses fails its step with the file's name and the reason.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "assetc/AssetSteps.h"

using namespace assetc;

namespace {

using korvane::test::TempFolder;

// A particle source that compiles once its texture is in place. Three cases below spoil it with
// replaced, which finds its target by exact text and takes the first match, so entries such as
// <integer>30</integer> must keep their spelling and must not turn up earlier in the text under
// another key.
constexpr const char* kGoodParticle = R"(<plist version="1.0"><dict>
  <key>emitterType</key><integer>0</integer><key>maxParticles</key><integer>30</integer>
  <key>duration</key><real>0.2</real><key>particleLifespan</key><real>0.5</real>
  <key>particleLifespanVariance</key><real>0.1</real><key>angle</key><real>90</real>
  <key>angleVariance</key><real>180</real><key>sourcePositionVariancex</key><real>10</real>
  <key>sourcePositionVariancey</key><real>10</real><key>startParticleSize</key><real>20</real>
  <key>startParticleSizeVariance</key><real>5</real><key>finishParticleSize</key><real>4</real>
  <key>finishParticleSizeVariance</key><real>0</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceRed</key><real>0</real><key>startColorVarianceGreen</key><real>0</real>
  <key>startColorVarianceBlue</key><real>0</real><key>startColorVarianceAlpha</key><real>0</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
  <key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>
  <key>finishColorVarianceRed</key><real>0</real><key>finishColorVarianceGreen</key><real>0</real>
  <key>finishColorVarianceBlue</key><real>0</real><key>finishColorVarianceAlpha</key><real>0</real>
  <key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>771</integer>
  <key>gravityx</key><real>0</real><key>gravityy</key><real>-300</real>
  <key>speed</key><real>200</real><key>speedVariance</key><real>50</real>
  <key>radialAcceleration</key><real>0</real><key>tangentialAcceleration</key><real>0</real>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

// Swaps the first occurrence only. The text comes in by value, so the shared constant stays as it
// was for the next case.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The old text must be present: find gives npos when it is not, and replace then throws
    // std::out_of_range, so a stale case stops the test instead of compiling an unspoilt source.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// One JSON member without its braces. The sound cases put "{" before it and go on with a comma, so
// the tone is well formed and the fault lies in the notes alone.
constexpr const char* kTone = R"("tone": {"partials": [{"ratio": 1, "decay": 0.5}]})";

} // namespace

TEST(Errors, BadSourcesFailWithTheirFileAndReason)
{
    const struct {
        const char* name;
        const char* file;
        std::string text;
        // The compile steps take different parameters, so each case wraps its own in a lambda of
        // this one shape. A plain function pointer accepts only lambdas that capture nothing,
        // which is why both paths come in as arguments.
        Failure (*step)(const fs::path& source, const fs::path& root);
        // A piece of the expected reason, looked for anywhere in it, so the wording around it is
        // free to change.
        const char* reason;
    } cases[] = {
        {"svg cut short", "a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\"",
         [](const fs::path& s, const fs::path& r) { return compileImage(s, r / "a.png"); },
         "is not valid SVG"},
        {"svg without a size", "b.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>",
         [](const fs::path& s, const fs::path& r) { return compileImage(s, r / "b.png"); },
         "width and a height"},
        {"jpeg with holes", "c.jpg.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"2\" "
         "height=\"4\"/></svg>",
         [](const fs::path& s, const fs::path& r) { return compileImage(s, r / "c.jpg"); }, "opaque"},
        {"recipe that is not JSON", "d.sound.json", "{\"notes\": [\n  {\"pitch\": \"E6\",, }\n]}",
         [](const fs::path& s, const fs::path& r) { return compileSound(s, r / "d.mp3"); },
         "not valid JSON (line 2)"},
        {"misspelt field", "e.sound.json",
         std::string("{") + kTone + R"(, "notes": [{"pitch": "E6", "durtion": 1}]})",
         [](const fs::path& s, const fs::path& r) { return compileSound(s, r / "e.mp3"); },
         "'notes[0].durtion' is not a field"},
        {"unknown note", "f.sound.json",
         std::string("{") + kTone + R"(, "notes": [{"pitch": "H2", "duration": 1}]})",
         [](const fs::path& s, const fs::path& r) { return compileSound(s, r / "f.mp3"); },
         "'notes[0].pitch'"},
        {"note too short", "g.sound.json",
         std::string("{") + kTone + R"(, "notes": [{"pitch": "E6", "duration": 0.01}]})",
         [](const fs::path& s, const fs::path& r) { return compileSound(s, r / "g.mp3"); }, "shorter than"},
        {"font not installed", "h.font.json", R"({"family": "No Such Face", "size": 20})",
         [](const fs::path& s, const fs::path& r) { return compileFont(s, r / "h.fnt"); },
         "is not installed"},
        {"font size out of range", "i.font.json", R"({"family": "Lato Black", "size": 2000})",
         [](const fs::path& s, const fs::path& r) { return compileFont(s, r / "i.fnt"); }, "'size' is 2000"},
        {"font drawing a character it lacks", "o.font.json",
         R"({"family": "Lato Black", "size": 20, "chars": "x1", "drawAs": {"*": "x"}})",
         [](const fs::path& s, const fs::path& r) { return compileFont(s, r / "o.fnt"); },
         "'drawAs.*' must name one character"},
        {"particle key missing", "j.plist", replaced(kGoodParticle, "<key>speed</key>", "<key>sped</key>"),
         [](const fs::path& s, const fs::path& r) { return compileParticle(s, r / "j.plist", r); },
         "lacks the key 'speed'"},
        {"particle out of range", "k.plist",
         replaced(kGoodParticle, "<integer>30</integer>", "<integer>-3</integer>"),
         [](const fs::path& s, const fs::path& r) { return compileParticle(s, r / "k.plist", r); },
         "'maxParticles' is -3"},
        {"particle blend", "l.plist", replaced(kGoodParticle, "<integer>771</integer>", "<real>770.5</real>"),
         [](const fs::path& s, const fs::path& r) { return compileParticle(s, r / "l.plist", r); },
         "blend factor"},
        {"particle texture missing", "m.plist", kGoodParticle,
         [](const fs::path& s, const fs::path& r) { return compileParticle(s, r / "m.plist", r); },
         "'spark.png'"},
        {"layout that is not JSON", "n.csb", "{\"root\": ",
         [](const fs::path& s, const fs::path& r) {
             // The source's own folder stands as the root of the layout sources, and the output
             // folder as the package.
             return compileLayout(s, r / "n.csb", s.parent_path(), r);
         },
         "JSON"},
    };
    // A new folder for each case keeps one case's files from satisfying or spoiling the next. An
    // ASSERT that fails here ends the whole test, and the trace tells which case it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const auto source = temp.write(c.file, c.text);
        // Only a path: nothing here creates the folder, so whatever is found in it afterwards was
        // written by the step.
        const auto out = temp.root() / "out";
        const Failure failure = c.step(source, out);
        // Failure is empty on success, so it has to be checked before the lines below reach into
        // it.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, source.string());
        EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
        // A step may create the output folder before it refuses the source; only a folder with
        // something in it counts as output.
        EXPECT_FALSE(fs::exists(out) && !fs::is_empty(out)) << "a refused source wrote output";
    }
}

// The counterpart of the missing texture case above: the same particle text, this time with
// spark.png present.
TEST(Errors, ParticleWithItsTextureInThePackagePasses)
{
    TempFolder temp;
    const auto source = temp.write("src/j.plist", kGoodParticle);
    // The texture lies beside the compiled particle in the package, not beside the source in src.
    // Its content is just the three letters "png", so the step has to pass without a readable
    // image.
    temp.write("package/particle/spark.png", "png");
    EXPECT_EQ(compileParticle(source, temp.root() / "package/particle/j.plist", temp.root() / "package"),
              std::nullopt);
}

TEST(Errors, SheetFaultsNameTheFrameAtFault)
{
    const struct {
        const char* name;
        const char* file;
        const char* text;
        // When this is empty, the failure must name the sheet folder itself, as for a frame that
        // draws nothing.
        const char* culprit; // the file named, relative to the sheet
        const char* reason;
    } cases[] = {
        {"broken frame", "img/x.svg", "<svg", "img/x.svg", "is not valid SVG"},
        {"empty frame", "img/y.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)", "",
         "frame 'img/y.png' draws nothing"},
        {"stray file", "notes.txt", "hello", "notes.txt", "neither an SVG frame"},
        {"template hole", "g.frames.json", R"({"template": "g.svgt", "frames": {"g.png": {}}})", "g.svgt",
         "uses {{color}}, which frame 'g.png' does not set"},
    };
    // Each case gets a sheet of its own holding the shared template plus one file that brings in
    // the fault.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // The template is there in every case, but only the last one has a frame table that uses
        // it. That table gives g.png no values, so the {{color}} hole stays open and the template
        // is the file named. The other cases must blame their own file or the sheet, not this one.
        temp.write(
            "s.sheet/g.svgt",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect fill="{{color}}"/></svg>)");
        temp.write(std::string("s.sheet/") + c.file, c.text);
        const Failure failure = compileSheet(temp.root() / "s.sheet", temp.root() / "out/s.plist");
        ASSERT_TRUE(failure);
        // Joining a path with an empty name leaves a separator at its end, "s.sheet/" and not
        // "s.sheet", so the comparison below takes the plain folder path when no culprit is given.
        const fs::path culprit = temp.root() / "s.sheet" / c.culprit;
        EXPECT_EQ(failure->file,
                  std::string(c.culprit).empty() ? (temp.root() / "s.sheet").string() : culprit.string());
        EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
    }
}
