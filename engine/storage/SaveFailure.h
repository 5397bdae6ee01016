// SaveFailure: the one policy for a player's file that the disk refuses: the settings
// store (which also keeps the downloads' records), the classic game, the event level, the
// daily challenge's progress and level files, the sign-in record.
//
// Each of them is written whole beside its place and renamed over it
// (FileSystem::writeFileAtomic), so a refused write leaves the last whole file where it
// was: the player never loses what was saved before. The game goes on with what it holds
// in memory and writes it again at the next save. Of the failures in a row only the first
// is logged, as an error, so that a full disk does not flood the log on every move; the
// next write that succeeds ends the row. Each writer keeps one of these for its file and
// tells it the outcome of every write.
#pragma once

namespace k2d {

class SaveFailure {
public:
    // The outcome of one write, handed back. On the first failure of a row the message
    // (printf-style) is logged under the writer's tag.
    bool note(bool written, const char* tag, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
    // The last write failed.
    [[nodiscard]] bool failing() const { return failing_; }

private:
    bool failing_ = false;
};

} // namespace k2d
