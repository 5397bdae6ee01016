// AnimationFactory: the board's one-shot effects that outlive the square that started
// them: the flights that carry a collected event target to its icon in the top bar, the
// bubble burst, and the score and praise effect after a clear. Every effect is built on
// the main scene's effect layer and removes itself when done; leaving a screen empties the
// layer, which ends running effects without their arrival.
//
// Every flight ends the same way: a counting sound that climbs with the flight's index
// and kMsgEventCollectTarget with the target id, which the event top bar counts.
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

namespace k2d {
class Node;
}

// Posted when a collected target lands on its icon; a CCInfo payload carries its id.
inline constexpr const char* kMsgEventCollectTarget = "msg_event_collectTarget";

class AnimationFactory : public k2d::Ref {
public:
    static AnimationFactory* getInstance();
    void init() {}

    // Positions are world points, except the score effect's, which is one of the effect layer.
    void playCollectCoinAnim(k2d::Vec2 from, k2d::Vec2 to, int kind, int fileNum, float scale, float wait,
                             int index);
    void playCollectSquirrelAnim(k2d::Vec2 from, k2d::Vec2 to, int kind, int col, int index);
    void playCollectBubbleAnim(k2d::Vec2 from, k2d::Vec2 to, int kind, float wait, int index);
    void playCollectEggAnim(k2d::Vec2 from, k2d::Vec2 to, float scale, int kind, int index);
    void playBlastBubbleAnim(k2d::Vec2 position);
    // The praise from two lines on (with its sound), and the score of the clear when
    // showScore is set, kept 10 points inside the screen's sides. `bonus` is not used.
    void showScoreEffect(int bonus, int lines, int colour, bool showScore, k2d::Vec2 position);

    // The sound a flight of this index lands with: the six of the series in turn.
    static int arrivalSound(int index);

    ~AnimationFactory() override = default;

private:
    AnimationFactory() = default;
    // The end of every flight.
    static void arrive(int kind, int index);
};
