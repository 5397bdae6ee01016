// EventArchive: an event's content packed as the archive the game downloads, a zip whose
// entries sit at its root and are extracted into "activity/" of the writable directory.
// The source folder holds the event's files as the game names them: its level files
// (event_<id>.bin, eventFixed_<id>.txt) and the sources of its art (badge_<id>.sheet/,
// lang_title_<id>.sheet/, picture_<id>.sheet/, pop_img_event_<id>.svg). Sheets and
// pictures are compiled as the build compiles them; every other file goes in as it is.
#pragma once

#include <filesystem>

#include "assetc/BuildError.h"

namespace assetc {

// The archive `zip` of the event whose sources are in `folder`; it fails on a folder
// without a level file or with a source the compiler refuses.
Failure packEvent(const std::filesystem::path& folder, const std::filesystem::path& zip);

} // namespace assetc
