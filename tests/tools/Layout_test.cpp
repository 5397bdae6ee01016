// Layouts are packaged only when everything they name is in the package: the compiler
// hands the engine's validator its view of the sources and the compiled tree.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "assetc/AssetSteps.h"
#include "assetc/Plist.h"

using namespace assetc;

namespace {

using korvane::test::TempFolder;

// A package with one sheet holding one frame, a bitmap font and an English string table;
// the sources hold a shared frame piece that layouts include.
class LayoutStep : public ::testing::Test {
protected:
    // Lays the package out by hand instead of running the other compile steps, so a failure in
    // these tests comes from the layout step.
    void SetUp() override
    {
        // Plists nest here as frames, then frame name, then an empty entry: the name is all a
        // layout has to match it by.
        Plist frames;
        frames.set("img/common/panel.png", Plist());
        Plist sheet;
        sheet.set("frames", frames);
        temp_.write("package/textures/common.plist", writePlist(sheet));
        temp_.write("package/atlas/title.fnt", "info face=\"Lato\"\n");
        temp_.write("package/db/language/english.xml",
                    R"(<string><item key="title" value="Title"/></string>)");
        temp_.write("src/ui/common/Frame.csb",
                    R"({"sheets": ["textures/common.plist"],
                        "root": {"type": "ImageView", "name": "frame", "frame": "img/common/panel.png"}})");
    }

    // Source and output paths are the same on each call. Includes are named from the src folder,
    // while sheets and bitmap fonts are named from the package folder.
    Failure compile(const std::string& layout)
    {
        const auto source = temp_.write("src/ui/Dialog.csb", layout);
        return compileLayout(source, package() / "ui/Dialog.csb", temp_.root() / "src", package());
    }
    [[nodiscard]] fs::path package() const { return temp_.root() / "package"; }

    // The fixture is built anew for each test, but the cases looped over inside one test share
    // this folder.
    TempFolder temp_;
};

// The child goes in as raw text after a comma, so it must hold at least one JSON object; several
// are joined by commas, as the passing test does.
std::string dialog(const std::string& child)
{
    return R"({"sheets": ["textures/common.plist"], "root": {"name": "root", "children": [
        {"include": "ui/common/Frame.csb", "name": "panel"}, )" +
           child + "]}}";
}

} // namespace

TEST_F(LayoutStep, ALayoutNamingOnlyWhatThePackageHoldsIsCopied)
{
    const auto failure =
        compile(dialog(R"({"type": "Text", "name": "title", "key": "title", "font": "Lato Black"},
                          {"type": "TextBMFont", "name": "score", "font": "atlas/title.fnt"})"));
    // The message is evaluated only when the assertion fails, and then failure does hold a value
    // to print.
    ASSERT_EQ(failure, std::nullopt) << failure->text();
    EXPECT_TRUE(fs::exists(package() / "ui/Dialog.csb"));
}

TEST_F(LayoutStep, ALayoutNamingWhatIsMissingFailsWithItsFileAndTheMissingName)
{
    // The sheet and included piece cases write out their whole layout, because dialog always names
    // a good sheet and a good include.
    const struct {
        const char* name;
        std::string layout;
        const char* missing;
    } cases[] = {
        {"frame", dialog(R"({"type": "ImageView", "name": "gem", "frame": "img/cells/gem.png"})"),
         "img/cells/gem.png"},
        {"sheet", R"({"sheets": ["textures/none.plist"], "root": {"name": "root"}})", "textures/none.plist"},
        {"bitmap font", dialog(R"({"type": "TextBMFont", "name": "n", "font": "atlas/none.fnt"})"),
         "atlas/none.fnt"},
        {"font family", dialog(R"({"type": "Text", "name": "t", "font": "No Such Face"})"), "No Such Face"},
        {"string key", dialog(R"({"type": "Text", "name": "t", "key": "no_such_key"})"), "no_such_key"},
        {"included piece", R"({"root": {"include": "ui/common/None.csb"}})", "ui/common/None.csb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Failure failure = compile(c.layout);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, (temp_.root() / "src/ui/Dialog.csb").string());
        EXPECT_NE(failure->text().find(c.missing), std::string::npos) << failure->text();
        // The package is shared by the cases, so a layout written by one refused case would also
        // fail this check in the cases after it.
        EXPECT_FALSE(fs::exists(package() / "ui/Dialog.csb"));
    }
}
