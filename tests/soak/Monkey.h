// Monkey: a seeded stream of everything a player, a phone and the ad network can throw at
// the game at once, through the real harness: taps (mostly on the buttons that stand on
// the screen), drags (tray pieces onto the board and off it), a second finger during a
// drag, back keys (some held), window resizes, trips to the background, clock jumps,
// changes of what the stand-in ads and consent form answer, and stretches of the bot's
// play so that games get deep (revives, game over, the daily and event levels).
//
// Every few hundred events it checks that the game is not stuck: with every finger up, a
// touch reaches the game (the touch gate is open, no piece is left held), and now and then
// that the hub can be reached by back keys and the screens' own home and close buttons
// within a bound (the tutorial, which no back key leaves, by the moves its hand shows). A failure names the
// seed, the event number and the last events.
//
// It sits between a soak test and GameHarness, Bot and the platform tests' JVM (the Java
// side's stand-in ads and consent form answer on their own threads).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>

#include "Bot.h"
#include "GameHarness.h"
#include "core/Geometry.h"

namespace k2d {
class Node;
}

namespace korvane::test {

class Monkey {
public:
    // Events between the touch checks and between the trips to the hub.
    static constexpr long kTouchCheckEvery = 250;
    static constexpr long kHubCheckEvery = 2000;

    // The events are numbered from `firstEvent` on: a run that goes on in a new start of
    // the game, which a replay reaches with the run's own seed, `replaySeed`.
    Monkey(GameHarness& game, uint32_t seed, long firstEvent = 0, uint32_t replaySeed = 0);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Quits as a player does, through the hub and its quit confirmation's yes, answering
    // first whatever comes over it (a message from the Java side, the hub's own news); the
    // game has ended when this succeeds.
    ::testing::AssertionResult quit();

    // Runs that many events and the checks; the failure says how to replay it.
    ::testing::AssertionResult run(long events);
    // The events run so far, bot moves included.
    [[nodiscard]] long eventsRun() const { return event_; }

    // The screens and dialogs that stood at the samples, by name, and how often.
    [[nodiscard]] std::string seenNote() const;
    // What a failure prints: the seed, the event number and the last events.
    [[nodiscard]] std::string replayNote() const;

private:
    // The events and how often each comes, out of the sum of the weights.
    struct Event {
        void (Monkey::*act)();
        int weight;
    };
    static constexpr size_t kEventKinds = 12;
    static const std::array<Event, kEventKinds> kEvents;

    void step();
    void note(std::string what);

    // The events.
    void tapButton();
    void tapAnywhere();
    void dragAnywhere();
    void dragTrayPiece();
    void secondFinger();
    void backKey();
    void resize();
    void background();
    void jumpClock();
    void changeAnswers();
    void wait();
    void botStretch();

    // Touch input that keeps clear of the quit confirmation's yes (the only way out).
    bool down(int finger, k2d::Vec2 point);
    void move(int finger, k2d::Vec2 point);
    void up(int finger, k2d::Vec2 point);
    void releaseAll();

    // The checks; an empty string when all is well, else what is wrong.
    std::string touchIsAnswered();
    std::string hubIsReachable();
    // Answers whatever the Java side shows over the game (an ad, the consent form).
    bool clearOverlay();

    [[nodiscard]] k2d::Vec2 randomPoint();
    [[nodiscard]] float uniform(float low, float high);
    [[nodiscard]] int below(int n);

    GameHarness& game_;
    uint32_t seed_;
    uint32_t replaySeed_;
    std::mt19937 random_;
    Bot bot_;
    Bot randomBot_;
    long event_ = 0;
    std::deque<std::string> recent_;
    std::set<int> fingersDown_;
    bool backHeld_ = false;
    int touchBegins_ = 0;
    std::string overlayStuck_;
    std::map<std::string, long> seen_;
};

} // namespace korvane::test
