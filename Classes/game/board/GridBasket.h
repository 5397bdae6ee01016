// GridBasket: a basket of an event level (kind 53): it covers a 2 x 2 block of board cells
// and holds four jewels (GridBasketChild). Every clear that crosses it takes one jewel out,
// which flies to the top bar as target 54; once the fourth has gone the basket shrinks
// away and its cells are free. Its position is the centre of its block; the event board
// builds it from the level, tells it when a clear crossed it and removes finished ones.
#pragma once

#include <array>

#include "game/board/Grid.h"

class GridBasketChild;

class GridBasket : public Grid {
public:
    static constexpr int kJewels = 4;
    static constexpr int kTag = 100;

    static GridBasket* create(int underType, int kind, int collected);
    GridBasket() = default;
    ~GridBasket() override;

    void changeTempoFileNum(int colour) override;
    void cleanTempoFileNum() override;
    void setIsPlaceaAvailable(bool) override {}
    void playJewelCollectEffect(float delay, int index) override;
    void initView() override;

    void onCollectFinishNotified(k2d::Ref* payload);
    [[nodiscard]] bool isAllCollect() const;
    void setAllChildBelong();
    [[nodiscard]] GridBasketChild* getBasketChildByIdex(int index) const;
    [[nodiscard]] int getCollectNum() const;

private:
    std::array<GridBasketChild*, kJewels> mChildren{}; // children of this node; null once removed
};
