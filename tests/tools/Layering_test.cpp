// The build's include-direction check (cmake/Layering.cmake) run on small trees of its
// own: each platform header is accepted where a phone port would replace the file and
// refused, naming the file, everywhere else; the game never includes the desktop back
// end; a path that climbs is refused everywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TempFolder.h"

namespace {

using korvane::test::TempFolder;

struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun check(const TempFolder& tree)
{
    const std::string command = std::string(KORVANE_CMAKE) + " -DROOT=" + tree.root().string() + " -P " +
                                KORVANE_SOURCE_DIR "/cmake/Layering.cmake 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

// One line in one file of a tree of its own, and whether the check lets it pass.
struct LineCase {
    const char* file;
    const char* line;
    bool allowed;
};

// The check passes the tree of `c.file` holding `text` when the case allows it, and else
// refuses it, naming the file.
void expectVerdict(const LineCase& c, const std::string& text)
{
    TempFolder tree;
    tree.write(c.file, text + "\n");
    const CheckRun run = check(tree);
    EXPECT_EQ(run.status == 0, c.allowed) << run.output;
    if (!c.allowed) {
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
    }
}

TEST(Layering, PlatformHeadersPassOnlyWhereAPortReplacesTheFile)
{
    // Each line a header, or a whole include line.
    const LineCase cases[] = {
        {"engine/desktop/GLWindowSdl.cpp", "<SDL2/SDL.h>", true},
        {"engine/text/TextRasterPango.cpp", "<pango/pangocairo.h>", true},
        {"engine/storage/FileSystemPosix.cpp", "<sys/stat.h>", true},
        {"engine/render/Renderer.cpp", "<GLES2/gl2.h>", true},
        {"engine/java/JniHelper.h", "<jni.h>", true},
        {"Classes/framework/platform/PlatformHelper.cpp", "<jni.h>", true},
        {"Classes/app/AppDelegate.cpp", "\"storage/FileUtils.h\"", true},
        {"engine/render/Texture2D.cpp", "<SDL2/SDL_image.h>", false},
        {"engine/storage/FileUtils.cpp", "<unistd.h>", false},
        {"engine/desktop/Application.h", "<pthread.h>", false},
        {"Classes/game/play/GameScene.cpp", "<SDL.h>", false},
        {"Classes/home/ShopView.cpp", "<GLES2/gl2.h>", false},
        {"Classes/app/AppDelegate.cpp", "<cairo.h>", false},
        {"Classes/app/AppDelegate.cpp", "  #  include <dirent.h>", false},
        {"Classes/app/SplashScene.cpp", "<jni.h>", false},
        {"engine/core/Log.cpp", "<jni.h>", false},
        {"Classes/app/AppDelegate.h", "\"desktop/Application.h\"", false},
        {"Classes/framework/platform/JavaNatives.cpp", "<desktop/HostOverlay.h>", false},
        {"Classes/app/AppDelegate.h", "\"app/Application.h\"", true},
        {"engine/desktop/HostOverlay.cpp", "\"app/Application.h\"", true},
        {"engine/desktop/RunDesktop.cpp", "\"desktop/GLWindow.h\"", true},
        {"engine/scene/Director.cpp", "\"../../Classes/app/AppDelegate.h\"", false},
        {"Classes/app/AppDelegate.cpp", "\"core/../../Classes/home/HomeLayer.h\"", false},
        {"Classes/app/AppDelegate.cpp", "\"app/..Names.h\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.line);
        const std::string header = c.line;
        expectVerdict(c, header.find("include") == std::string::npos ? "#include " + header : header);
    }
}

TEST(Layering, OnlyTheModeObjectsAndTheFactoryAskForTheGameMode)
{
    const LineCase cases[] = {
        {"Classes/game/mode/EventMode.cpp", "return data->getGameMode() == kind();", true},
        {"Classes/game/play/GameFactory.cpp", "switch (GameData::getInstance()->getGameMode()) {", true},
        {"Classes/app/SceneManager.cpp", "GameData::getInstance()->setGameMode(screen->gameMode);", true},
        {"Classes/game/board/TouchBoard.cpp", "if (data->getGameMode() == GameData::kModeEvent)", false},
        {"Classes/home/SettingDialog.h", "const int mode = data->getGameMode ();", false},
        {"Classes/game/play/GameFactoryHelp.cpp", "return data->getGameMode();", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.line);
        expectVerdict(c, c.line);
    }
}

} // namespace
