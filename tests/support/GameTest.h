// GameTest: the fixture of most game tests: the game started with the default options
// before each test (432 x 768, a fixed date and fixed seeds) and ended after it. A test
// that needs other options makes its own GameHarness instead.
#pragma once

#include <gtest/gtest.h>

#include "GameHarness.h"

namespace korvane::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.started()); }

    GameHarness game;
};

} // namespace korvane::test
