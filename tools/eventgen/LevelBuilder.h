// LevelBuilder: makes one event level from its curriculum entry (Curriculum.h), the
// event's theme and the generator's random source. It draws the board from a motif in
// the event's colours, lays the lesson row of a lesson level with the opening pieces that
// complete it, places the specials and the ice in mirrored pairs, mends any full row or
// column, and sets goals that the board can meet: never more bubbles than lie on it, a
// basket's four jewels at most, no bubble under a basket or a squirrel.
#pragma once

#include <array>

#include "eventgen/Curriculum.h"
#include "eventgen/EventLevel.h"
#include "levelgen/LevelRandom.h"
#include "levelgen/PieceSupply.h"

namespace eventgen {

class LevelBuilder {
public:
    LevelBuilder(int eventId, int level, levelgen::LevelRandom& rng);
    EventLevel build();

private:
    void drawMotif();
    void layLessonRow();
    void placeBaskets(int count);
    void placeSquirrels(int count);
    void placeBubbles(int count);
    void placeJewels(int kinds, int perKind);
    void placeIce(int cells);
    void mendFullLines();
    void setGoals();

    [[nodiscard]] bool occupied(int cell) const;
    [[nodiscard]] bool plain(int cell) const; // a colour jewel that may change
    void clearCell(int cell);
    [[nodiscard]] static int mirror(int cell) { return cell - cell % kSide + (kSide - 1 - cell % kSide); }

    int difficulty_;
    uint16_t features_;
    bool bubbles_ = false;
    bool squirrels_ = false;
    bool baskets_ = false;
    int goals_ = 0; // how many targets share the level
    levelgen::LevelRandom& rng_;
    EventLevel out_;
    std::array<int8_t, 4> colours_{};
    std::array<bool, kCells> basketCell_{}; // the four cells of every basket
    std::array<bool, kCells> locked_{};     // cells that must stay as laid
    std::array<int8_t, 3> gemKinds_{};
    int gemKindCount_ = 0;
    int bubbleCount_ = 0;
    int basketCount_ = 0;
};

// The 80 levels of one built-in event, their goals sized by trial games with the event
// mode's piece supply; the same for a given id and supply on every machine. `won` gets
// the trial games won of each level, when given.
std::vector<EventLevel> buildEvent(int eventId, const levelgen::PieceSupply& supply,
                                   std::vector<int>* won = nullptr);

} // namespace eventgen
