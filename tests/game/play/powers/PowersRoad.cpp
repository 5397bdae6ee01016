/*
 * Prepares an install on disk for the harness to restore, then drives and inspects the running
 * game. Settings and an optional encoded save are written to a folder before the game starts;
 * afterwards the helpers read either the live node tree or the files in the writable directory.
 * The tree lookups share one walk down from the running scene and keep nothing between calls, so
 * an answer holds only for the moment it was asked.
 */
#include "PowersRoad.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PlatformJvm.h"
#include "app/SceneManager.h"
#include "desktop/HostOverlay.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/ShapeTable.h"
#include "scene/Scene.h"
#include "text/Label.h"

namespace fs = std::filesystem;

namespace powers {

namespace {

constexpr int kSide = 10;

// Depth first, each parent ahead of its children; a null root gives an empty list. The pointers
// are borrowed from the tree, so use them before a frame can change it.
std::vector<k2d::Node*> allBelow(k2d::Node* root)
{
    std::vector<k2d::Node*> out;
    if (!root)
        return out;
    out.push_back(root);
    for (const auto& child : root->getChildren()) {
        const std::vector<k2d::Node*> more = allBelow(child.get());
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

k2d::HostOverlay* overlayOf(GameHarness& game)
{
    for (k2d::Node* node : allBelow(game.scene())) {
        if (auto* overlay = dynamic_cast<k2d::HostOverlay*>(node))
            return overlay;
    }
    return nullptr;
}

} // namespace

void Install::writeTo(const std::string& folder) const
{
    fs::create_directories(folder);
    // The settings store's own file: a version line, key=value lines in byte order, "end".
    std::ofstream out(folder + "/settings.txt");
    out << "korvane-settings 1\n";
    // std::map iterates its keys in sorted order, which gives the byte order without a separate
    // sort.
    for (const auto& [key, value] : settings)
        out << key << '=' << value << '\n';
    out << "end\n";
    // Without a game no save file is written, and one already in the folder is left as it was.
    if (game) {
        const auto bytes = classic_save::encode(*game);
        std::ofstream save(folder + "/" + GameLayerData::kSaveFile, std::ios::binary);
        save.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}

Install playedInstall(int games)
{
    Install install;
    install.settings["toturialGuided"] = "true";
    install.settings["playTimes"] = std::to_string(games);
    return install;
}

classic_save::Record gameInProgress(const BoardRows& rows, int score, const std::array<TrayPiece, 3>& tray)
{
    classic_save::Record record;
    for (int line = 0; line < kSide; ++line) {
        const int row = kSide - 1 - line;
        for (int col = 0; col < kSide; ++col) {
            const char c = rows[size_t(line)][col];
            // '.' and any character outside the two ranges stay 0, an empty square; 'c' becomes
            // colour 3 with a star.
            uint8_t byte = 0;
            if (c >= '1' && c <= '7')
                byte = classic_save::encodeSquare(c - '0', false);
            else if (c >= 'a' && c <= 'g')
                byte = classic_save::encodeSquare(c - 'a' + 1, true);
            record.board[size_t(row * kSide + col)] = byte;
        }
    }
    record.score = score;
    for (size_t slot = 0; slot < tray.size(); ++slot) {
        // Skipping leaves the slot at the record's own defaults; casting -1 to uint8_t would store
        // 255 as a type.
        if (tray[slot].type < 0)
            continue;
        classic_save::TraySlot& saved = record.tray[slot];
        saved.type = uint8_t(tray[slot].type);
        saved.colour = uint8_t(tray[slot].colour);
        saved.direction = uint8_t(tray[slot].direction);
        // Counted from the shape itself, so the saved count agrees with the type and direction
        // beside it.
        saved.count = uint8_t(shapes::squares(tray[slot].type, tray[slot].direction).size());
        saved.star = classic_save::kNoStar;
    }
    return record;
}

bool inAProcessOfItsOwn(const std::function<void()>& road)
{
    return platformtest::inAChildProcess(road);
}

bool waitFor(GameHarness& game, const std::function<bool()>& done, double seconds)
{
    return game.answeredWithin(done, seconds);
}

bool toastShowing(GameHarness& game, const std::string& text)
{
    for (k2d::Node* node : allBelow(game.scene())) {
        auto* label = dynamic_cast<k2d::Label*>(node);
        if (label && label->getString() == text)
            return true;
    }
    return false;
}

bool overlayShown(GameHarness& game)
{
    return overlayOf(game) != nullptr;
}

::testing::AssertionResult answerOverlay(GameHarness& game, const std::string& button)
{
    k2d::HostOverlay* overlay = overlayOf(game);
    if (!overlay)
        return ::testing::AssertionFailure() << "no message over the game";
    // Only direct children of the overlay are searched, and the title must match exactly.
    for (const auto& child : overlay->getChildren()) {
        auto* label = dynamic_cast<k2d::Label*>(child.get());
        if (label && label->getString() == button)
            return game.tap(label);
    }
    return ::testing::AssertionFailure() << "the message has no button '" << button << "'";
}

void openClassicGame(GameHarness& game)
{
    // The hub settles first (it keeps touches shut while it changes tabs), and the player
    // closes what it opened over itself with the back key.
    game.advance(6.0);
    // At most three pop-ups are closed, with half a second after each back key; the loop ends
    // early once none is open.
    for (int tries = 0; tries < 3 && DialogMgr::getInstance()->hasDialog(); ++tries) {
        game.back();
        game.advance(0.5);
    }
    ASSERT_FALSE(DialogMgr::getInstance()->hasDialog()) << "a pop-up of the hub stays open";
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(2);
    ASSERT_NE(game.find("GameLayer"), nullptr) << "the classic play screen";
    game.advance(1.0);
}

bool waitForVideo(GameHarness& game)
{
    return waitFor(game, [] { return AdmobManager::getInstance()->isVideoAdLoaded(); });
}

std::string storedSetting(const GameHarness& game, const std::string& key)
{
    std::ifstream in(game.writableDir() + "settings.txt");
    for (std::string line; std::getline(in, line);) {
        // The "=" keeps a key from matching a longer one that starts the same way, and a value may
        // itself contain "=". A missing file yields no lines and so the empty result.
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

std::string savedBoardPicture(const GameHarness& game)
{
    std::ifstream in(game.writableDir() + GameLayerData::kSaveFile, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::optional<classic_save::Record> record = classic_save::decode(bytes);
    return record ? boardPicture(record->board, korvane::test::PictureRows::AsShown) : "";
}

std::vector<std::string> eventsNamed(const std::vector<std::string>& events, const std::string& name)
{
    std::vector<std::string> out;
    for (const std::string& line : events) {
        // A line is the bare name or the name followed by a tab, so asking for "rotate_Use" does
        // not pick up "rotate_UseFinish".
        if (line == name || line.rfind(name + "\t", 0) == 0)
            out.push_back(line);
    }
    return out;
}

} // namespace powers
