// EventArchiveCheck: what a downloaded event's content archive must hold before it takes
// the place of anything in "activity/": level files of its own event only (one of another
// number would shadow a packaged set for good), each of which parses, and its level file
// itself unless the event plays a packaged set drawn at random. A refused archive is
// logged with the reason and fails the download; the event then falls back as any failed
// download does.
#pragma once

#include <string>
#include <vector>

#include "storage/ZipExtractor.h"

namespace event_archive {

// The check of event `eventId`'s archive; `ownLevels` when it plays its own level set.
// It reads only the unpacked files, so it may run on the download worker.
k2d::ZipExtractor::Check checkFor(int eventId, bool ownLevels);

// The same check on unpacked entries: the folder they are in (ending in "/") and the
// names of the archive's file entries. An empty text when it is accepted, else why not.
std::string faultOf(int eventId, bool ownLevels, const std::string& folder,
                    const std::vector<std::string>& files);

} // namespace event_archive
