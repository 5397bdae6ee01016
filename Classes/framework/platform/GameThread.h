// The one hand-off from the platform's threads to the game: a task given here runs on the
// game (GL) thread at the engine scheduler's next pass, after every task queued before it.
// Java threads, the download workers and the game thread itself may all call it.
#pragma once

#include <functional>

void runOnGameThread(std::function<void()> task);
