// The compile steps, one per kind of source. The build (assets/CMakeLists.txt) decides from
// a source's name which step makes which packaged file; each step reads its source, checks
// it, and writes its outputs whole, or names the file at fault and why.
#pragma once

#include <filesystem>

#include "assetc/BuildError.h"

namespace assetc {

namespace fs = std::filesystem;

// A `<name>.sheet` folder of SVG frames to `<name>.plist` and its page `<name>.png` beside.
Failure compileSheet(const fs::path& folder, const fs::path& plist);
// One SVG to a PNG, or to a real JPEG when `out` ends in ".jpg" (opaque art only).
Failure compileImage(const fs::path& svg, const fs::path& out);
// A font recipe to `<name>.fnt` and its page `<name>.png` beside.
Failure compileFont(const fs::path& recipe, const fs::path& fnt);
// A sound recipe to an MP3, decoded again to prove its length and that it never clips.
Failure compileSound(const fs::path& recipe, const fs::path& mp3);
// A particle file, checked, then copied; `packageRoot` holds the compiled textures.
Failure compileParticle(const fs::path& source, const fs::path& out, const fs::path& packageRoot);
// A layout, checked by the engine's layout validator against the package (every sheet,
// frame, font, particle file and string key it names must be there), then copied.
// Layouts it includes are read from `sourceRoot`.
Failure compileLayout(const fs::path& source, const fs::path& out, const fs::path& sourceRoot,
                      const fs::path& packageRoot);
// A string table, checked against the reference table `english` (the same keys, each once,
// the same placeholders in each text), then copied.
Failure compileStringTable(const fs::path& source, const fs::path& out, const fs::path& english);
// The language list, checked (each language it takes has a table in `tableFolder`), then
// copied.
Failure compileLanguageList(const fs::path& source, const fs::path& out, const fs::path& tableFolder);

// How far a decoded sound may run past its recipe's length: the decoder may keep part of
// the encoder's last frame.
inline constexpr double kSoundLengthSlackSeconds = 0.03;

} // namespace assetc
