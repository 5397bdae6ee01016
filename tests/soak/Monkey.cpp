#include "Monkey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "PlatformJvm.h"
#include "RealTimeWait.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "desktop/HostOverlay.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/TipsDialog.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/ToturialLayer.h"
#include "game/play/GameTopBase.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "widgets/Widget.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#define KORVANE_MONKEY_DEATH_NOTE 1
#endif

using namespace k2d;

namespace korvane::test {

namespace {

// The design area is 720 x 1280; taps also land a little outside it, in the letterbox.
constexpr float kDesignWidth = 720.f;
constexpr float kDesignHeight = 1280.f;
constexpr float kOutside = 60.f;
constexpr size_t kRecentKept = 24;
// Events between two lines of progress.
constexpr long kProgressEvery = 5000;
// Events between two looks at the screens and dialogs that stand.
constexpr long kSampleEvery = 20;

// Bounds of the checks: virtual seconds for the touch gate to open, steps to the hub, and
// real time for the Java side to answer.
constexpr double kGateSeconds = 30.0;
constexpr double kGateStep = 0.5;
constexpr int kHubSteps = 60;
constexpr double kHubStepSeconds = 0.6;
constexpr std::chrono::milliseconds kHubStepPause{40};
constexpr auto kJavaPatience = std::chrono::seconds(8);
// Steps of the way out through the hub's quit confirmation: each answers a message over
// the game, opens the confirmation or taps its yes.
constexpr int kQuitSteps = 60;
// The rows and columns of the board, for the tutorial's one accepted place.
constexpr int kBoardSide = 10;

// Window shapes: the desktop's, the tall phone, the tablet, and odd ones.
constexpr std::array<std::array<int, 2>, 10> kWindows{{{432, 768},
                                                       {360, 800},
                                                       {1024, 1280},
                                                       {720, 1280},
                                                       {720, 1600},
                                                       {1280, 400},
                                                       {300, 1900},
                                                       {1, 1},
                                                       {1280, 1920},
                                                       {577, 1003}}};

// What the stand-ins answer: the video's outcome (viewed, cancelled, never loads) and
// whether the consent form is asked for.
struct Answer {
    const char* key;
    const char* value;
};
constexpr std::array<Answer, 5> kAnswers{{{"ads", "viewed"},
                                          {"ads", "cancelled"},
                                          {"ads", "never"},
                                          {"consent.region", "inside"},
                                          {"consent.region", "outside"}}};

// The buttons that lead back towards the hub, tried in this order. A confirmation's yes
// comes before its close, which would only put the question off; a level's end offers
// only the next level or a replay, whose screen has a way back.
constexpr std::array<const char*, 7> kWayHome{"btn_back",   "btn_home",   "btn_yes", "btn_close",
                                              "btn_resume", "btn_replay", "btn_play"};

void collect(Node* node, std::vector<Node*>& out, bool (*keep)(Node*))
{
    if (!node || !node->isVisible())
        return;
    if (keep(node))
        out.push_back(node);
    for (const auto& child : node->getChildren())
        collect(child.get(), out, keep);
}

bool isButton(Node* node)
{
    const auto* widget = dynamic_cast<Widget*>(node);
    return widget && widget->isTouchEnabled() && node->isRunning();
}

HostOverlay* overlayOn(Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* overlay = dynamic_cast<HostOverlay*>(child.get()))
            return overlay;
    }
    return nullptr;
}

std::vector<Node*> overlayButtons(HostOverlay* overlay)
{
    // Its first label is the message; each button's title follows.
    std::vector<Node*> out;
    if (overlay) {
        for (const auto& child : overlay->getChildren()) {
            if (dynamic_cast<Label*>(child.get()))
                out.push_back(child.get());
        }
    }
    if (!out.empty())
        out.erase(out.begin());
    return out;
}

Node* findVisible(Node* root, const std::string& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->getName() == name)
        return root;
    for (const auto& child : root->getChildren()) {
        if (Node* found = findVisible(child.get(), name))
            return found;
    }
    return nullptr;
}

// Every node below root, shown or not.
void everyNode(Node* node, std::vector<Node*>& out)
{
    if (!node)
        return;
    out.push_back(node);
    for (const auto& child : node->getChildren())
        everyNode(child.get(), out);
}

// Whether a finger landing there would press the yes of a quit confirmation (any of them,
// shown or on its way in or out): the one way out of the game, which a soak keeps shut.
bool onQuitYes(Scene* scene, Vec2 point)
{
    std::vector<Node*> all;
    everyNode(scene, all);
    for (Node* node : all) {
        const auto* tips = dynamic_cast<TipsDialog*>(node);
        if (!tips || tips->getIntParam() != TipsDialog::kQuit)
            continue;
        std::vector<Node*> inside;
        everyNode(node, inside);
        for (Node* button : inside) {
            const auto* widget = dynamic_cast<Widget*>(button);
            if (widget && button->getName() == "btn_yes" && widget->hitTest(point))
                return true;
        }
    }
    return false;
}

bool quitOpen(Scene* scene)
{
    std::vector<Node*> all;
    everyNode(scene, all);
    return std::any_of(all.begin(), all.end(), [](Node* node) {
        const auto* tips = dynamic_cast<TipsDialog*>(node);
        return tips && tips->getIntParam() == TipsDialog::kQuit;
    });
}

// What silences a play screen's back key and its back button: a held piece, the game-over
// flag, a won level (whose finish and result come on their own, through an interstitial
// whose close the Java side answers).
std::string playState()
{
    GameLayerData* registry = GameLayerData::getIntance();
    GameTopBase* top = registry->getCurTopBoard();
    return std::string("a piece held ") + (GameLayerData::GameTouching ? "yes" : "no") + ", game over " +
           (registry->getIsGameOver() ? "yes" : "no") + ", level won " +
           (top && top->getIsSuccess() ? "yes" : "no");
}

// Whether a pop-up other than the quit confirmation stands.
bool besideTheQuit(Scene* scene)
{
    std::vector<Node*> dialogs;
    collect(scene, dialogs, [](Node* node) { return dynamic_cast<BasicDialog*>(node) != nullptr; });
    return std::any_of(dialogs.begin(), dialogs.end(), [](Node* node) {
        const auto* tips = dynamic_cast<TipsDialog*>(node);
        return !tips || tips->getIntParam() != TipsDialog::kQuit;
    });
}

// The names of the screens and dialogs on the running scene, bottom first.
std::string standing()
{
    std::vector<Node*> layers;
    collect(Director::getInstance()->getRunningScene(), layers,
            [](Node* node) { return dynamic_cast<BasicLayer*>(node) != nullptr; });
    std::string out;
    for (Node* layer : layers)
        out += (out.empty() ? "" : ", ") +
               (layer->getName().empty() ? std::string("(unnamed)") : layer->getName());
    return out;
}

bool atHub()
{
    const int type = SceneManager::getInstance().getCurSceneType();
    return type >= kSceneHome && type <= kSceneHomeEvent && !DialogMgr::getInstance()->hasDialog() &&
           !DialogMgr::getInstance()->hasFullLayer();
}

bool inGame()
{
    GameLayerData* registry = GameLayerData::getIntance();
    return registry->getCurGameBoard() && registry->getCurTouchBoard() && !registry->getIsGameOver();
}

// The tutorial's guide while it points at a move: the back key and the play screen's
// buttons do nothing until its moves are made.
ToturialLayer* tutorialGuide(Scene* scene)
{
    if (GameData::getInstance()->getIsToturialGuided())
        return nullptr;
    std::vector<Node*> guides;
    collect(scene, guides, [](Node* node) { return dynamic_cast<ToturialLayer*>(node) != nullptr; });
    return guides.empty() ? nullptr : static_cast<ToturialLayer*>(guides.front());
}

// The move the guide's hand shows: the tray piece in its first window, to the one head
// cell that the board accepts at this step.
BotMove guidedMove(const ToturialLayer& guide)
{
    GameBoardBase* board = GameLayerData::getIntance()->getCurGameBoard();
    if (!board)
        return {};
    for (int slot = 0; slot < Bot::kParkedSlot; ++slot) {
        Cell* piece = Bot::pieceOf(slot);
        if (!piece || !piece->getParent() ||
            !guide.firstWindow().containsPoint(piece->getParent()->convertToWorldSpace(piece->getPosition())))
            continue;
        for (int row = 0; row < kBoardSide; ++row) {
            for (int col = 0; col < kBoardSide; ++col) {
                if (!board->tutorialRefuses({row, col, nullptr}))
                    return {BotMove::Kind::Place, slot, row, col};
            }
        }
    }
    return {};
}

#ifdef KORVANE_MONKEY_DEATH_NOTE
const Monkey* gDying = nullptr;
void deathNote()
{
    if (gDying)
        std::fprintf(stderr, "%s\n", gDying->replayNote().c_str());
}
#endif

} // namespace

// The sum of the weights picks the event; a bot stretch outside a game becomes a tap.
const std::array<Monkey::Event, Monkey::kEventKinds> Monkey::kEvents{{{&Monkey::tapButton, 30},
                                                                      {&Monkey::tapAnywhere, 10},
                                                                      {&Monkey::dragAnywhere, 5},
                                                                      {&Monkey::dragTrayPiece, 10},
                                                                      {&Monkey::secondFinger, 3},
                                                                      {&Monkey::backKey, 8},
                                                                      {&Monkey::resize, 1},
                                                                      {&Monkey::background, 1},
                                                                      {&Monkey::jumpClock, 1},
                                                                      {&Monkey::changeAnswers, 1},
                                                                      {&Monkey::wait, 5},
                                                                      {&Monkey::botStretch, 25}}};

Monkey::Monkey(GameHarness& game, uint32_t seed, long firstEvent, uint32_t replaySeed)
    : game_(game), seed_(seed), replaySeed_(firstEvent > 0 ? replaySeed : seed), random_(seed),
      bot_(game, Bot::Policy::LookAhead, seed), randomBot_(game, Bot::Policy::Random, seed + 1),
      event_(firstEvent)
{
    NotificationCenter::getInstance().addObserver(this, kMsgTouchBegin, [this](Ref*) { ++touchBegins_; });
#ifdef KORVANE_MONKEY_DEATH_NOTE
    gDying = this;
    __sanitizer_set_death_callback(deathNote);
#endif
}

::testing::AssertionResult Monkey::quit()
{
    note("quit through the hub's quit confirmation");
    if (const std::string stuck = hubIsReachable(); !stuck.empty())
        return ::testing::AssertionFailure() << stuck << "\n" << replayNote();
    // The Java side may still answer something asked before (an ad, the consent form): its
    // message comes over the game in real time and takes every touch, the yes's too, until
    // it is answered, as a player answers it first.
    for (int step = 0; step < kQuitSteps && !game_.ended(); ++step) {
        if (clearOverlay()) {
            if (!overlayStuck_.empty())
                return ::testing::AssertionFailure() << overlayStuck_ << "\n" << replayNote();
            continue;
        }
        // What the hub opens by itself (the event's news, the sign-in) may come over the
        // confirmation: it is closed first, as a player closes it.
        if (besideTheQuit(game_.scene()) || DialogMgr::getInstance()->hasFullLayer()) {
            if (const std::string stuck = hubIsReachable(); !stuck.empty())
                return ::testing::AssertionFailure() << stuck << "\n" << replayNote();
            continue;
        }
        Node* yes = nullptr;
        std::vector<Node*> all;
        everyNode(game_.scene(), all);
        for (Node* node : all) {
            const auto* tips = dynamic_cast<TipsDialog*>(node);
            if (tips && tips->getIntParam() == TipsDialog::kQuit) {
                yes = findVisible(node, "btn_yes");
                break;
            }
        }
        if (yes && yes->isRunning()) {
            note("tap the quit confirmation's yes");
            (void)game_.tap(yes);
        } else {
            note("back for the quit confirmation");
            game_.back();
        }
        game_.advance(kHubStepSeconds);
        std::this_thread::sleep_for(kHubStepPause);
    }
    if (!game_.ended())
        return ::testing::AssertionFailure()
               << "the quit confirmation's yes did not end the game (standing: " << standing() << ")\n"
               << replayNote();
    return ::testing::AssertionSuccess();
}

Monkey::~Monkey()
{
    NotificationCenter::getInstance().removeAllObservers(this);
#ifdef KORVANE_MONKEY_DEATH_NOTE
    gDying = nullptr;
#endif
}

std::string Monkey::seenNote() const
{
    std::string out = "monkey: screens and dialogs seen (samples):";
    for (const auto& [name, count] : seen_)
        out += " " + name + " " + std::to_string(count);
    return out;
}

std::string Monkey::replayNote() const
{
    std::string out = "monkey: seed " + std::to_string(seed_) + ", event " + std::to_string(event_) +
                      " (replay: KORVANE_MONKEY_SEED=" + std::to_string(replaySeed_) +
                      " KORVANE_MONKEY_EVENTS=" + std::to_string(event_ + 1) + "); the last events:";
    for (const std::string& what : recent_)
        out += "\n  " + what;
    return out;
}

void Monkey::note(std::string what)
{
    recent_.push_back(std::to_string(event_) + ": " + std::move(what));
    if (recent_.size() > kRecentKept)
        recent_.pop_front();
}

::testing::AssertionResult Monkey::run(long events)
{
    const long end = event_ + events;
    const auto started = std::chrono::steady_clock::now();
    while (event_ < end) {
        const long before = event_;
        step();
        if (::testing::Test::HasFailure())
            return ::testing::AssertionFailure() << "the game test failed\n" << replayNote();
        if (game_.ended())
            return ::testing::AssertionFailure() << "the game ended\n" << replayNote();
        // A bot stretch counts several events at once: a check is due when its multiple
        // was passed.
        const bool last = event_ >= end;
        const auto due = [&](long every) { return event_ / every != before / every || last; };
        if (due(kProgressEvery)) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("monkey: seed %u: %ld events so far, %.0f s, %.0f events/s\n", replaySeed_, event_,
                        seconds, seconds > 0 ? double(event_ - (end - events)) / seconds : 0.0);
            std::fflush(stdout);
        }
        if (due(kTouchCheckEvery)) {
            if (const std::string stuck = touchIsAnswered(); !stuck.empty())
                return ::testing::AssertionFailure() << stuck << "\n" << replayNote();
        }
        if (due(kHubCheckEvery)) {
            if (const std::string stuck = hubIsReachable(); !stuck.empty())
                return ::testing::AssertionFailure() << stuck << "\n" << replayNote();
        }
    }
    return ::testing::AssertionSuccess();
}

void Monkey::step()
{
    int total = 0;
    for (const Event& e : kEvents)
        total += e.weight;
    int pick = below(total);
    for (const Event& e : kEvents) {
        if (pick < e.weight) {
            (this->*e.act)();
            break;
        }
        pick -= e.weight;
    }
    ++event_;
    if (event_ % kSampleEvery == 0) {
        std::vector<Node*> layers;
        collect(game_.scene(), layers, [](Node* node) { return dynamic_cast<BasicLayer*>(node) != nullptr; });
        for (Node* layer : layers)
            ++seen_[layer->getName().empty() ? "(unnamed)" : layer->getName()];
    }
    // A held back key comes up a few events later.
    if (backHeld_ && below(4) == 0) {
        game_.releaseBack();
        backHeld_ = false;
        note("back released");
    }
    // While the Java side shows something the frames are drawn: a timed message runs out
    // as it draws, as on the desktop.
    if (overlayOn(game_.scene()))
        game_.drawFrames(1 + below(12));
    else
        game_.frames(below(4));
}

// --- the events ---

void Monkey::tapButton()
{
    std::vector<Node*> buttons = overlayButtons(overlayOn(game_.scene()));
    // A message over the game is mostly watched to its end, sometimes answered.
    if (!buttons.empty() && below(3) != 0) {
        note("watch the message over the game");
        return;
    }
    if (buttons.empty())
        collect(game_.scene(), buttons, isButton);
    if (buttons.empty()) {
        tapAnywhere();
        return;
    }
    Node* button = buttons[size_t(below(int(buttons.size())))];
    const Vec2 at = GameHarness::centreOf(*button);
    note("tap '" + button->getName() + "' at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    if (down(0, at))
        up(0, at);
}

void Monkey::tapAnywhere()
{
    const Vec2 at = randomPoint();
    note("tap at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    if (down(0, at))
        up(0, at);
}

void Monkey::dragAnywhere()
{
    const int points = 2 + below(6);
    note("drag of " + std::to_string(points) + " points");
    Vec2 at = randomPoint();
    if (!down(0, at))
        return;
    for (int i = 1; i < points; ++i) {
        game_.frames(below(3));
        at = randomPoint();
        move(0, at);
    }
    up(0, at);
}

void Monkey::dragTrayPiece()
{
    const int slot = below(Bot::kParkedSlot + 1);
    Cell* piece = Bot::pieceOf(slot);
    GameBoardBase* board = GameLayerData::getIntance()->getCurGameBoard();
    if (!piece || !board || !piece->getParent() || !piece->isRunning()) {
        dragAnywhere();
        return;
    }
    // Onto the board, near its middle or anywhere on it, or off it.
    const Vec2 from = piece->getParent()->convertToWorldSpace(piece->getPosition());
    const Vec2 centre = GameHarness::centreOf(*board);
    const int where = below(3);
    const Vec2 to = where == 2 ? randomPoint()
                               : Vec2{centre.x + uniform(-300.f, 300.f), centre.y + uniform(-300.f, 300.f)};
    note("drag tray piece " + std::to_string(slot) + (where == 2 ? " anywhere" : " to the board"));
    if (!down(0, from))
        return;
    const int steps = 2 + below(6);
    for (int i = 1; i <= steps; ++i) {
        game_.frames(below(2));
        const float t = float(i) / float(steps);
        move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    if (below(5) == 0)
        game_.frames(1 + below(30)); // held a while over the board
    up(0, to);
}

void Monkey::secondFinger()
{
    Cell* piece = Bot::pieceOf(below(3));
    const Vec2 first = piece && piece->getParent() && piece->isRunning()
                           ? piece->getParent()->convertToWorldSpace(piece->getPosition())
                           : randomPoint();
    const Vec2 second = randomPoint();
    note("second finger during a drag");
    if (!down(0, first))
        return;
    move(0, {first.x, first.y + 80.f});
    game_.frames(1);
    if (!down(1, second)) {
        up(0, first);
        return;
    }
    move(1, randomPoint());
    move(0, {first.x + 40.f, first.y + 200.f});
    game_.frames(below(3));
    // Either finger may lift first; sometimes the second stays down for a while.
    if (below(2) == 0) {
        up(1, second);
        up(0, first);
    } else {
        up(0, first);
        if (below(3) != 0)
            up(1, second);
    }
}

void Monkey::backKey()
{
    if (backHeld_)
        return;
    if (below(8) == 0) {
        note("back held");
        game_.pressBack();
        backHeld_ = true;
        return;
    }
    // Keep the quit confirmation: its back key just closes it, which is fine.
    note("back");
    game_.back();
}

void Monkey::resize()
{
    const auto& size = kWindows[size_t(below(int(kWindows.size())))];
    note("resize to " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
    releaseAll();
    EXPECT_TRUE(game_.resize(size[0], size[1]));
    game_.frames(1);
}

void Monkey::background()
{
    note("background");
    releaseAll();
    game_.enterBackground();
    game_.advance(uniform(0.1f, 3.f));
    if (below(3) == 0)
        jumpClock();
    game_.enterForeground();
    game_.frames(1);
}

void Monkey::jumpClock()
{
    constexpr int64_t kHour = 3600;
    constexpr int64_t kDay = 24 * kHour;
    const int64_t now = Clock::now();
    int64_t to = now;
    std::string what;
    switch (below(5)) {
    case 0:
        to = now + (1 + below(12)) * kHour;
        what = "hours on";
        break;
    case 1:
        to = now + (1 + below(3)) * kDay;
        what = "days on";
        break;
    case 2: {
        // A few seconds before the next local midnight.
        const std::tm local = Clock::localTime(now);
        to = now + (kDay - (local.tm_hour * kHour + local.tm_min * 60 + local.tm_sec)) - (1 + below(20));
        what = "to midnight";
        break;
    }
    case 3:
        to = now - (1 + below(6)) * kHour;
        what = "hours back";
        break;
    default:
        to = now - (1 + below(2)) * kDay;
        what = "days back";
        break;
    }
    note("clock " + what);
    game_.setWallClock(to);
}

void Monkey::changeAnswers()
{
    const Answer& answer = kAnswers[size_t(below(int(kAnswers.size())))];
    note(std::string("the Java side answers ") + answer.key + "=" + answer.value);
    platformtest::PlatformJvm::set(answer.key, answer.value);
}

void Monkey::wait()
{
    switch (below(4)) {
    case 0:
        note("draw");
        game_.drawFrames(1 + below(2));
        break;
    case 1:
        // The Java side's threads get a moment to answer.
        note("real pause");
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + below(30)));
        game_.frames(1);
        break;
    default:
        note("wait");
        game_.advance(uniform(0.05f, 4.f));
        break;
    }
}

void Monkey::botStretch()
{
    if (!inGame()) {
        tapButton();
        return;
    }
    // The look-ahead keeps games going deep; the random player, much cheaper, ends them.
    Bot& bot = below(2) == 0 ? randomBot_ : bot_;
    const int moves = 1 + below(12);
    note("bot plays up to " + std::to_string(moves) + " moves");
    for (int i = 0; i < moves && inGame(); ++i) {
        const BotMove chosen = bot.choose();
        if (chosen.kind == BotMove::Kind::None)
            break;
        bot.play(chosen);
        if (::testing::Test::HasFailure() || game_.ended())
            return;
        if (i + 1 < moves)
            ++event_;
    }
}

// --- touches ---

bool Monkey::down(int finger, Vec2 point)
{
    if (onQuitYes(game_.scene(), point)) {
        note("kept off the quit confirmation's yes");
        return false;
    }
    if (fingersDown_.contains(finger))
        up(finger, point);
    fingersDown_.insert(finger);
    game_.touchDown(finger, point);
    return true;
}

void Monkey::move(int finger, Vec2 point)
{
    if (fingersDown_.contains(finger))
        game_.touchMove(finger, point);
}

void Monkey::up(int finger, Vec2 point)
{
    if (fingersDown_.erase(finger))
        game_.touchUp(finger, point);
}

void Monkey::releaseAll()
{
    const std::set<int> fingers = fingersDown_;
    for (const int finger : fingers)
        up(finger, {-kOutside, -kOutside});
    if (backHeld_) {
        game_.releaseBack();
        backHeld_ = false;
    }
}

// --- checks ---

bool Monkey::clearOverlay()
{
    HostOverlay* overlay = overlayOn(game_.scene());
    if (!overlay)
        return false;
    const std::vector<Node*> buttons = overlayButtons(overlay);
    if (!buttons.empty()) {
        const std::string title = static_cast<Label*>(buttons.front())->getString();
        note("answer the message over the game with '" + title + "'");
        game_.tapAt(GameHarness::centreOf(*buttons.front()));
    }
    // Its answer goes to Java and comes back on a Java thread; a timed one runs out as
    // it draws.
    waitInRealTime([&] { return overlayOn(game_.scene()) != overlay; }, [this] { game_.drawFrames(1); },
                   {.limit = kJavaPatience, .pause = std::chrono::milliseconds(2)});
    if (overlayOn(game_.scene()) == overlay)
        overlayStuck_ = "stuck: the message over the game does not go when answered";
    return true;
}

std::string Monkey::touchIsAnswered()
{
    releaseAll();
    for (double waited = 0; waited <= kGateSeconds; waited += kGateStep) {
        clearOverlay();
        if (!overlayStuck_.empty())
            return overlayStuck_;
        if (GameLayerData::GameTouching) {
            game_.advance(kGateStep);
            continue;
        }
        // A touch in the letterbox corner reaches the touch gate and nothing else.
        const int before = touchBegins_;
        const Vec2 corner{-kOutside / 2, -kOutside / 2};
        game_.touchDown(0, corner);
        game_.touchUp(0, corner);
        if (touchBegins_ > before)
            return {};
        game_.advance(kGateStep);
    }
    return GameLayerData::GameTouching ? "stuck: a piece is still held with every finger up"
                                       : "stuck: no touch reaches the game (the touch gate stays shut)";
}

std::string Monkey::hubIsReachable()
{
    releaseAll();
    for (int i = 0; i < kHubSteps; ++i) {
        if (clearOverlay()) {
            if (!overlayStuck_.empty())
                return overlayStuck_;
            continue;
        }
        if (atHub()) {
            note("at the hub after " + std::to_string(i) + " steps");
            return {};
        }
        // The tutorial is left only by its own moves, made as its hand shows them.
        if (ToturialLayer* guide = tutorialGuide(game_.scene())) {
            const BotMove move = guidedMove(*guide);
            note("to the hub: the tutorial's move, slot " + std::to_string(move.slot) + " to " +
                 std::to_string(move.row) + "," + std::to_string(move.col));
            if (move.kind != BotMove::Kind::None)
                bot_.play(move);
            else
                game_.advance(kHubStepSeconds); // the guide aims its windows a moment later
            continue;
        }
        // The way home on the layer on top (a dialog's before the screen's), the names tried
        // in their order.
        Node* way = nullptr;
        if (i % 3 != 0) {
            const bool quitting = quitOpen(game_.scene());
            std::vector<Node*> layers;
            collect(game_.scene(), layers,
                    [](Node* node) { return dynamic_cast<BasicLayer*>(node) != nullptr; });
            for (auto layer = layers.rbegin(); layer != layers.rend() && !way; ++layer) {
                for (const char* name : kWayHome) {
                    Node* found = findVisible(*layer, name);
                    if (found && found->isRunning() && !(quitting && std::string(name) == "btn_yes")) {
                        way = found;
                        break;
                    }
                }
            }
        }
        note(std::string("to the hub: ") + (way ? "tap '" + way->getName() + "'" : "back") +
             " on screen type " + std::to_string(SceneManager::getInstance().getCurSceneType()) +
             (DialogMgr::getInstance()->hasDialog() ? " with a dialog" : ""));
        if (way)
            (void)game_.tap(way);
        else
            game_.back();
        game_.advance(kHubStepSeconds);
        // The Java side answers in real time (an interstitial's overlay and its close come
        // from its threads), so the way home leaves it real time to answer too.
        std::this_thread::sleep_for(kHubStepPause);
    }
    const std::string picture =
        game_.screenshot("monkey-stuck-" + std::to_string(replaySeed_) + "-" + std::to_string(event_));
    return "stuck: the hub is not reached in " + std::to_string(kHubSteps) + " steps (" + picture +
           "; screen type " + std::to_string(SceneManager::getInstance().getCurSceneType()) +
           "; standing: " + standing() + "; " + playState() + ")";
}

// --- randomness ---

Vec2 Monkey::randomPoint()
{
    return {uniform(-kOutside, kDesignWidth + kOutside), uniform(-kOutside, kDesignHeight + kOutside)};
}

float Monkey::uniform(float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(random_);
}

int Monkey::below(int n)
{
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
}

} // namespace korvane::test
