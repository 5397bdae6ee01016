/*
 * Runs the whole game inside a test, on clocks that move only when the test says so and in a
 * window that is never shown. The constructor resets the engine's singletons, points file access
 * at a temporary folder and the package, then launches the app; the destructor takes this down
 * again. All ways of passing time end in step(), which moves both clocks and then, while the game
 * is running, turns the director's main loop once. Taps and drags enter through the event
 * dispatcher as touches. The singletons are shared, so one harness lives at a time.
 */
#include "GameHarness.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "NodePath.h"
#include "RealTimeWait.h"
#include "app/AppDelegate.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "desktop/GLWindow.h"
#include "input/EventDispatcher.h"
#include "input/KeyCode.h"
#include "render/FrameDrawer.h"
#include "render/GLDevice.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/Device.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;
using namespace k2d;

namespace korvane::test {

namespace {

// The harness that owns the singletons now. The destructor compares it with `this`, so a harness
// that was refused takes nothing down.
GameHarness* gLive = nullptr;

constexpr int64_t kNanosPerSecond = 1'000'000'000;
// A sixtieth of a second rounded up: 60 frames make 1,000,000,020 ns, so the wall clock turns its
// second on the 60th frame. Rounded down, they would fall 40 ns short and it would turn on the
// 61st.
constexpr int64_t kFrameNanos = 16'666'667;
// The real pause between the frames of a wait for a Java answer.
constexpr std::chrono::milliseconds kAnswerPause{4};

// The one window of the test program, made when the first harness starts and kept to
// the end: textures and programs belong to its context. It is as large as any window a
// test asks for, and each frame is drawn into its bottom-left corner at the size the
// test chose.
struct Canvas {
    // Declared before the renderer so that it is destroyed after it, while the context still
    // exists.
    std::unique_ptr<GLWindow> window;
    Renderer renderer;
};

// Makes the canvas on the first call and returns the same one from then on. `attrs` therefore
// counts only that first time, and a failure is kept too: later calls get null again without
// another try.
Canvas* canvas(const GLContextAttrs& attrs)
{
    // The caches the context's objects live in are made first, so that they outlive it.
    GLDevice::instance();
    ShaderCache::instance();
    TextureCache::getInstance();
    SpriteFrameCache::getInstance();
    static const std::unique_ptr<Canvas> made = [&] {
        auto fresh = std::make_unique<Canvas>();
        WindowOptions options;
        options.width = GameHarness::kMaxWidth;
        options.height = GameHarness::kMaxHeight;
        options.resizable = false;
        options.attrs = attrs;
        fresh->window = GLWindow::create(options);
        if (!fresh->window || !fresh->renderer.init()) {
            fresh.reset();
        }
        return fresh;
    }();
    return made.get();
}

// Reads the date in the machine's local time zone. std::tm counts years from 1900 and months from
// 0, so March 2024 goes in as 124 and 2; the -1 lets mktime work out whether summer time applies.
int64_t localSeconds(const Date& date)
{
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = date.second;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// Looked up on each call, since every harness resets the director and a kept reference could
// outlive it.
EventDispatcher& input()
{
    return *Director::getInstance()->getEventDispatcher();
}

} // namespace

// Each failed step adds a test failure and returns early. started_ is set only on the last line,
// so after such a failure step() still moves the clocks but never runs the main loop.
GameHarness::GameHarness(const HarnessOptions& options) : width_(options.width), height_(options.height)
{
    if (gLive) {
        ADD_FAILURE() << "a GameHarness is already running; one lives at a time";
        return;
    }
    // There is no app yet, so this only checks the size and stores it; the view below is created
    // from it.
    if (const auto fits = resize(width_, height_); !fits) {
        ADD_FAILURE() << fits.message();
        return;
    }
    gLive = this;
    // The window is never shown and the game is never heard.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 keeps a value the environment already has, so a driver chosen outside
    // the test wins. Both are set before the window is made.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    Director::resetInstance();
    NotificationCenter::getInstance().clear();
    Clock::setSteadyManual(true);
    // Set before the app exists, so that its launch already sees the test's date.
    setDate(options.date);
    writable_ = std::make_unique<TempFolder>();
    writableDir_ = writable_->path();
    if (!fs::is_directory(writableDir_)) {
        ADD_FAILURE() << "no temporary writable directory";
        return;
    }
    // Copied in before the launch, so the game's first read finds the restored files.
    if (!options.restoreFrom.empty()) {
        std::error_code error;
        fs::copy(options.restoreFrom, writableDir_, fs::copy_options::recursive, error);
        if (error) {
            ADD_FAILURE() << "cannot restore " << options.restoreFrom << ": " << error.message();
            return;
        }
    }
    if (!fs::is_directory(packageDir())) {
        ADD_FAILURE() << "no package at " << packageDir() << " (the assets target builds it)";
        return;
    }
    FileUtils& files = FileUtils::getInstance();
    // Kept for the destructor, which puts both back.
    previousWritable_ = files.getWritablePath();
    previousSearchPaths_ = files.getSearchPaths();
    files.setWritablePath(writableDir_);
    files.setSearchPaths({packageDir()});
    // The listener holds `this`; the destructor has to remove it before the harness is gone.
    files.setMissingFileListener([this](const std::string& name) { assetMissing(name); });
    // Dropped after the writable path has changed, so that no instance made under the earlier path
    // lives on into this game.
    UserDefault::destroyInstance();
    AudioEngine::end();
    Device::clearVibrations();
    app_ = std::make_unique<AppDelegate>();
    // Seeded between building the app and launching it: whatever the launch draws starts from the
    // given seeds, and numbers drawn while building do not shift it.
    seed(options.seed, options.cSeed);
    GLContextAttrs attrs;
    app_->initGLContextAttrs(attrs);
    Canvas* screen = canvas(attrs);
    if (!screen) {
        ADD_FAILURE() << "no offscreen GL context (SDL_VIDEODRIVER=offscreen)";
        return;
    }
    Director* director = Director::getInstance();
    director->setView(View::create("Korvane", {static_cast<float>(width_), static_cast<float>(height_)}));
    director->setRenderer(&screen->renderer);
    // The main loop calls this for its scene, and drawing_ decides whether anything is rendered.
    // This is how frames() runs the game without the cost of drawing.
    director->setSceneDrawer([this, screen](Scene& running) {
        if (drawing_) {
            drawFrame(screen->renderer, running, Director::getInstance()->getView(), width_, height_);
        }
    });
    if (!app_->applicationDidFinishLaunching()) {
        ADD_FAILURE() << "the application did not launch";
        return;
    }
    if (!scene()) {
        ADD_FAILURE() << "the application launched without a scene";
        return;
    }
    started_ = true;
}

GameHarness::~GameHarness()
{
    if (gLive != this) {
        return;
    }
    // The loader thread posts to the director's queue: it stops before the director goes.
    TextureCache::getInstance().stopLoader();
    Director::resetInstance();
    NotificationCenter::getInstance().clear();
    app_.reset();
    // Objects still waiting in the pool are released before the frame and texture caches are
    // emptied.
    AutoreleasePool::current().drain();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    AudioEngine::end();
    UserDefault::destroyInstance();
    Device::clearVibrations();
    FileUtils& files = FileUtils::getInstance();
    files.setMissingFileListener(nullptr);
    files.clearMissingFiles();
    files.setWritablePath(previousWritable_);
    files.setSearchPaths(previousSearchPaths_);

    // Real time returns for whatever runs between two harnesses.
    Clock::setWallOverride(std::nullopt);
    Clock::setSteadyManual(false);
    writable_.reset();
    gLive = nullptr;
}

bool GameHarness::ended() const
{
    return Director::getInstance()->hasEnded();
}

std::string GameHarness::packageDir()
{
    return KORVANE_PACKAGE_ASSETS "/";
}

// --- time ---

void GameHarness::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        step(kFrameNanos, false);
    }
}

void GameHarness::drawFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        step(kFrameNanos, true);
    }
}

// Asks before each frame and once more at the end, so with maxFrames 0 it only asks. `done` is
// called again after it has said yes and must give the same answer twice.
bool GameHarness::framesUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int frame = 0; frame < maxFrames && !done(); ++frame)
        frames(1);
    return done();
}

// As framesUntil, in larger steps: 0.5 seconds and 20 steps give up after 10 seconds of game time.
bool GameHarness::advanceUntil(const std::function<bool()>& done, double stepSeconds, int maxSteps)
{
    for (int taken = 0; taken < maxSteps && !done(); ++taken)
        advance(stepSeconds);
    return done();
}

// The step is zero long: the main loop runs and draws, but neither clock moves.
void GameHarness::drawStill(int count)
{
    for (int i = 0; i < count; ++i) {
        step(0, true);
    }
}

// `seconds` and `pause` are real time, yet each turn also passes one frame of game time. With a
// pause of 4 ms, 2 real seconds can hold up to about 500 frames, some 8 seconds for the game.
bool GameHarness::drawUntil(const std::function<bool()>& done, double seconds,
                            std::chrono::milliseconds pause)
{
    const auto limit =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    return waitInRealTime(done, [this] { drawFrames(1); }, {.limit = limit, .pause = pause});
}

bool GameHarness::answeredWithin(const std::function<bool()>& done, double seconds)
{
    return drawUntil(done, seconds, kAnswerPause);
}

void GameHarness::advance(double seconds)
{
    // Whole frames, then one shorter frame for what is left, so the total is exact.
    for (int64_t left = std::llround(seconds * 1e9); left > 0; left -= kFrameNanos) {
        // One second becomes 59 whole frames and a last one of 16,666,647 ns. Zero or negative
        // seconds run no step.
        step(std::min(left, kFrameNanos), false);
    }
}

void GameHarness::step(int64_t nanos, bool draw)
{
    // Time is counted in whole nanoseconds so that the wall clock turns its seconds
    // exactly when the frames add up to them.
    elapsedNanos_ += nanos;
    const double seconds = static_cast<double>(nanos) * 1e-9;
    // Both clocks move before the main loop runs, so the game's code sees the time at the end of
    // the frame.
    Clock::advanceSteady(seconds);
    Clock::setWallOverride(wallStart_ + elapsedNanos_ / kNanosPerSecond);
    Director* director = Director::getInstance();
    // The clocks have moved already: time spent in the background passes for the game, which finds
    // it gone by when it returns.
    if (!started_ || background_ || director->hasEnded()) {
        return;
    }
    drawing_ = draw;
    director->mainLoop(static_cast<float>(seconds));
    drawing_ = false;
}

void GameHarness::setDate(const Date& date)
{
    setWallClock(localSeconds(date));
}

// Clearing the elapsed time makes the new date start on a full second. The steady clock is left
// alone, so a change of date does not count as time passed there.
void GameHarness::setWallClock(int64_t secondsSince1970)
{
    wallStart_ = secondsSince1970;
    elapsedNanos_ = 0;
    Clock::setWallOverride(secondsSince1970);
}

void GameHarness::seed(uint32_t seed, unsigned cSeed)
{
    Random::seed(seed);
    Random::seedC(cSeed);
}

// --- nodes ---

Scene* GameHarness::scene() const
{
    return Director::getInstance()->getRunningScene();
}

Node* GameHarness::find(std::string_view path, Node* root) const
{
    return findNode(root ? root : scene(), path);
}

// The centre is taken in the node's own space and then converted, so the position and scale of its
// parents are accounted for.
Vec2 GameHarness::centreOf(const Node& node)
{
    const Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// --- input ---

::testing::AssertionResult GameHarness::tap(std::string_view path, Node* root)
{
    if (Node* node = find(path, root)) {
        return tap(node);
    }
    return ::testing::AssertionFailure()
           << "cannot tap '" << path << "': " << describeMissing(root ? root : scene(), path);
}

::testing::AssertionResult GameHarness::tap(Node* node)
{
    const std::string name = node && !node->getName().empty() ? "'" + node->getName() + "'" : "the node";
    if (!node || !node->isRunning()) {
        return ::testing::AssertionFailure() << "cannot tap " << name << ": it is not in the running scene";
    }
    if (!node->isVisibleInTree()) {
        return ::testing::AssertionFailure() << "cannot tap " << name << ": it is hidden";
    }
    const Vec2 centre = centreOf(*node);
    // The bounds are checked in window pixels, as the dispatcher gets them: 0 is still inside, the
    // width and the height are already outside.
    const Vec2 screen = toScreen(centre);
    if (screen.x < 0.f || screen.y < 0.f || screen.x >= width_ || screen.y >= height_) {
        return ::testing::AssertionFailure() << "cannot tap " << name << ": its centre (" << centre.x << ", "
                                             << centre.y << ") is off the screen";
    }
    // Success means that the touch was sent. Another node lying on top may still take it, since
    // the dispatcher decides who gets it.
    tapAt(centre);
    return ::testing::AssertionSuccess();
}

// Down and up arrive with no frame between them; what the game does over time after a tap needs
// frames from the caller.
void GameHarness::tapAt(Vec2 point, int finger)
{
    touchDown(finger, point);
    touchUp(finger, point);
}

// Frames pass before each move but not between the last move and the release. Three points with
// framesBetween 2 run 4 frames; a single point is a tap, and no points do nothing.
void GameHarness::drag(const std::vector<Vec2>& points, int finger, int framesBetween)
{
    if (points.empty()) {
        return;
    }
    touchDown(finger, points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        frames(framesBetween);
        touchMove(finger, points[i]);
    }
    touchUp(finger, points.back());
}

void GameHarness::touchDown(int finger, Vec2 point)
{
    input().dispatchTouchBegan(finger, toScreen(point));
}

void GameHarness::touchMove(int finger, Vec2 point)
{
    input().dispatchTouchMoved(finger, toScreen(point));
}

void GameHarness::touchUp(int finger, Vec2 point)
{
    input().dispatchTouchEnded(finger, toScreen(point));
}

// Game points have y going up, window points have it going down. Without a view only the flip is
// done: at height 960, y 100 becomes 860.
Vec2 GameHarness::toScreen(Vec2 point) const
{
    const View* view = Director::getInstance()->getView();
    return view ? view->convertToFrame(point) : Vec2{point.x, static_cast<float>(height_) - point.y};
}

void GameHarness::pressBack()
{
    input().dispatchKey(KeyCode::Back, true);
}

void GameHarness::releaseBack()
{
    input().dispatchKey(KeyCode::Back, false);
}

void GameHarness::back()
{
    pressBack();
    releaseBack();
}

::testing::AssertionResult GameHarness::resize(int width, int height)
{
    // The limit is the size of the one shared window, which never grows. A refused size leaves the
    // current one as it was.
    if (width < 1 || height < 1 || width > kMaxWidth || height > kMaxHeight) {
        return ::testing::AssertionFailure()
               << "a window of " << width << " x " << height << " pixels does not fit the harness (at most "
               << kMaxWidth << " x " << kMaxHeight << ")";
    }
    width_ = width;
    height_ = height;
    if (app_) {
        app_->applicationScreenSizeChanged(width, height);
    }
    return ::testing::AssertionSuccess();
}

// As the desktop loop does it: the loop stops, then the game hears of it; on the way back
// the game hears first.
void GameHarness::enterBackground()
{
    // A second call is ignored, so the app hears of each change once.
    if (background_) {
        return;
    }
    background_ = true;
    Director::getInstance()->pause();
    app_->applicationDidEnterBackground();
}

void GameHarness::enterForeground()
{
    if (!background_) {
        return;
    }
    background_ = false;
    app_->applicationWillEnterForeground();
    Director::getInstance()->resume();
}

// --- the device ---

const std::vector<AudioRequest>& GameHarness::audioRequests() const
{
    return AudioEngine::getInstance().getRequests();
}

// Keeps the order of the requests and any repeats; requests other than PlayEffect are left out.
std::vector<std::string> GameHarness::sounds() const
{
    std::vector<std::string> played;
    for (const AudioRequest& request : audioRequests()) {
        if (request.call == AudioCall::PlayEffect) {
            played.push_back(request.file);
        }
    }
    return played;
}

std::vector<float> GameHarness::vibrations() const
{
    return Device::getVibrations();
}

// --- the screen ---

Image GameHarness::capture()
{
    // In a started harness the canvas exists already, so the empty attributes have no effect.
    Canvas* screen = canvas({});
    Scene* running = scene();
    if (!screen || !running) {
        return {};
    }
    // Draws the scene directly, outside the main loop, so a capture passes no time and runs no
    // game code through step().
    drawFrame(screen->renderer, *running, Director::getInstance()->getView(), width_, height_);
    return screen->renderer.readPixels(0, 0, width_, height_);
}

std::string GameHarness::screenshot(const std::string& name)
{
    // With an error code the call does not throw; a folder that cannot be made shows up as a
    // failed save and an empty path.
    std::error_code error;
    fs::create_directories(KORVANE_SCREENSHOTS, error);
    const std::string path = KORVANE_SCREENSHOTS "/" + name + ".png";
    return capture().savePNG(path) ? path : std::string{};
}

// --- missing assets ---

void GameHarness::expectMissing(const std::string& path)
{
    // The path must match the reported one exactly and be announced before the game asks for the
    // file, as the check is made at that moment.
    const std::lock_guard lock(missingMutex_);
    expectedMissing_.insert(path);
}

std::vector<std::string> GameHarness::missingAssets() const
{
    // Returns a copy made under the lock, so the caller can walk it while further reports come in.
    const std::lock_guard lock(missingMutex_);
    return missing_;
}

void GameHarness::assetMissing(const std::string& path)
{
    // A save that was never written is not an asset: the game reads its absence.
    if (path.starts_with(writableDir_)) {
        return;
    }
    const std::lock_guard lock(missingMutex_);
    // Expected files are listed too; being expected only spares the test the failure.
    missing_.push_back(path);
    if (!expectedMissing_.contains(path)) {
        ADD_FAILURE() << "the game asked for a missing file: " << path;
    }
}

} // namespace korvane::test
