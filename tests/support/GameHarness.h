// GameHarness: the real game, started in the test's own process. It builds the
// application object (AppDelegate) as a phone would, on the packaged assets of the build
// and a fresh writable directory, with a real GL context that nobody sees (an offscreen
// window), and then hands the test the frame loop: the test steps virtual time with or
// without drawing, sets the date and the random seeds, taps and drags nodes through the
// real touch dispatch, presses the back key, resizes the window and sends the game to
// the background, reads the sounds and vibrations the game asked for and saves what the
// screen shows.
//
// An asset that the game asks for and that is missing (a name found neither in the
// writable directory nor in the package) fails the running test at once, unless the test
// said beforehand that it expects it to be missing. Saves the game reads by their full
// path in the writable directory may be absent.
//
// One harness lives at a time: the engine and the game keep singletons. The engine's are
// reset when the harness ends; the game's managers live until the process ends, as on a
// phone, so a test that needs them new runs in a program of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "audio/AudioEngine.h"
#include "core/Geometry.h"
#include "render/Image.h"

class AppDelegate;

namespace k2d {
class Node;
class Scene;
} // namespace k2d

namespace korvane::test {

// A local date and time, as the player's phone shows it.
struct Date {
    int year = 2024;
    int month = 6;
    int day = 15;
    int hour = 12;
    int minute = 0;
    int second = 0;
};

struct HarnessOptions {
    // The window's size in pixels; the default is the desktop's.
    int width = 432;
    int height = 768;
    // The wall clock starts here and moves only with the harness's virtual time.
    Date date;
    // The shared Mersenne-Twister engine and the C library's rand(), seeded after the
    // application object was made (it seeds rand() from the clock).
    uint32_t seed = 1;
    unsigned cSeed = 1;
    // The same install started again: the files of this folder (an earlier run's writable
    // directory) are copied into the fresh writable directory before the game starts.
    std::string restoreFrom;
};

class GameHarness {
public:
    // One frame of virtual time.
    static constexpr float kFrameSeconds = 1.f / 60.f;
    // The largest window a test may ask for, in pixels.
    static constexpr int kMaxWidth = 1280;
    static constexpr int kMaxHeight = 1920;

    // Starts the game: the first scene is running when this returns, and no frame has run.
    explicit GameHarness(const HarnessOptions& options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The application launched (a failure has been reported otherwise).
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] AppDelegate& app() const { return *app_; }
    // The game ended its director (the quit confirmation); no frame runs after it.
    [[nodiscard]] bool ended() const;
    [[nodiscard]] const std::string& writableDir() const { return writableDir_; }
    // The compiled package the game reads.
    [[nodiscard]] static std::string packageDir();

    // --- time ---
    // Frames of kFrameSeconds: undrawn, drawn into the window, or as many as fill the
    // given seconds (the last one shorter). The wall clock and the steady clock move with
    // them. In the background time passes but no frame runs, as on a phone.
    void frames(int count);
    void drawFrames(int count);
    // Undrawn frames until `done` holds, `maxFrames` at the most; whether it holds then.
    bool framesUntil(const std::function<bool()>& done, int maxFrames);
    // Drawn frames in which no time passes: the scheduler runs with a zero step, so the
    // scene draws again just as it stands (to time how a screen draws without moving on).
    void drawStill(int count);
    // Drawn frames with `pause` of real time after each, for answers that come from the
    // Java side's or the downloads' own threads, until `done` holds; false when it still
    // does not after `seconds` of real time.
    bool drawUntil(const std::function<bool()>& done, double seconds = 20.0,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(2));
    // drawUntil with the pause of the play tests' waits for a Java answer (a video
    // loaded, a consent form's reply): false when `done` still fails after `seconds`.
    bool answeredWithin(const std::function<bool()>& done, double seconds);
    void advance(double seconds);
    // advance(stepSeconds) until `done` holds, `maxSteps` at the most; whether it holds then.
    bool advanceUntil(const std::function<bool()>& done, double stepSeconds, int maxSteps);
    void setDate(const Date& date);
    void setWallClock(int64_t secondsSince1970);
    void seed(uint32_t seed, unsigned cSeed);

    // --- nodes ---
    [[nodiscard]] k2d::Scene* scene() const;
    // By "/"-joined names from the running scene, or from `root` when given; null if absent.
    [[nodiscard]] k2d::Node* find(std::string_view path, k2d::Node* root = nullptr) const;
    // A node's centre in design points (y up), where a tap on it lands.
    [[nodiscard]] static k2d::Vec2 centreOf(const k2d::Node& node);

    // --- input (design points, y up; no frame runs unless said) ---
    // A finger lands on the node's centre and lifts at once. Fails, touching nothing, when
    // the node is absent, hidden, not running or off the screen.
    ::testing::AssertionResult tap(std::string_view path, k2d::Node* root = nullptr);
    ::testing::AssertionResult tap(k2d::Node* node);
    void tapAt(k2d::Vec2 point, int finger = 0);
    // Down on the first point, a move to each next one with `framesBetween` undrawn frames
    // before it, up on the last.
    void drag(const std::vector<k2d::Vec2>& points, int finger = 0, int framesBetween = 1);
    // One finger at a time, for a second finger or a touch held across frames.
    void touchDown(int finger, k2d::Vec2 point);
    void touchMove(int finger, k2d::Vec2 point);
    void touchUp(int finger, k2d::Vec2 point);
    void pressBack();
    void releaseBack();
    void back();
    // The size the platform reports once a resize has settled. Fails above kMaxWidth x kMaxHeight.
    ::testing::AssertionResult resize(int width, int height);
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    void enterBackground();
    void enterForeground();
    [[nodiscard]] bool inBackground() const { return background_; }

    // --- what the game asked of the device since it started ---
    // Every request to the audio engine, in order (effects, music, stops).
    [[nodiscard]] const std::vector<k2d::AudioRequest>& audioRequests() const;
    // The files of the effects it played, in order.
    [[nodiscard]] std::vector<std::string> sounds() const;
    // The length of each vibration, in seconds, in order.
    [[nodiscard]] std::vector<float> vibrations() const;

    // --- the screen ---
    // Draws the running scene as it stands (no time passes) and reads it back, top row first.
    [[nodiscard]] k2d::Image capture();
    // Saves capture() as <build>/screenshots/<name>.png; the path, or empty on failure.
    std::string screenshot(const std::string& name);

    // --- missing assets ---
    // The game may ask for this path (as the game names it) without failing the test.
    void expectMissing(const std::string& path);
    // Every missing file the game asked for so far, expected or not, in order.
    [[nodiscard]] std::vector<std::string> missingAssets() const;

private:
    void step(int64_t nanos, bool draw);
    k2d::Vec2 toScreen(k2d::Vec2 point) const;
    void assetMissing(const std::string& path);

    std::unique_ptr<AppDelegate> app_;
    // A fresh folder under the system's temporary folder, removed once the engine is reset.
    std::unique_ptr<TempFolder> writable_;
    std::string writableDir_;
    std::string previousWritable_;
    std::vector<std::string> previousSearchPaths_;
    int width_ = 0;
    int height_ = 0;
    int64_t wallStart_ = 0;
    int64_t elapsedNanos_ = 0;
    bool started_ = false;
    bool drawing_ = false;
    bool background_ = false;
    // A file may be missed on the texture loader's thread.
    mutable std::mutex missingMutex_;
    std::set<std::string> expectedMissing_;
    std::vector<std::string> missing_;
};

} // namespace korvane::test
