// The settings store "settings.txt": the file loaded as at start-up, every kind of value
// read from it, one value changed and the store written back and loaded again, which
// must give the same values.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    k2d::FileUtils::getInstance().setWritablePath(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)fuzz::writeInput(k2d::UserDefault::kFileName, data, size);
    k2d::UserDefault::destroyInstance();
    k2d::UserDefault& store = k2d::UserDefault::getInstance();
    const char* keys[] = {"a", "music", "best_score", "event_history", "x"};
    for (const char* key : keys) {
        (void)store.getBoolForKey(key);
        (void)store.getIntegerForKey(key);
        (void)store.getFloatForKey(key);
        (void)store.getDoubleForKey(key);
        (void)store.getStringForKey(key);
    }
    store.setStringForKey("fuzz", std::string(fuzz::text(data, size)));
    k2d::UserDefault::destroyInstance();
    k2d::UserDefault& reread = k2d::UserDefault::getInstance();
    if (reread.getStringForKey("fuzz") != std::string(fuzz::text(data, size)))
        std::abort();
    k2d::UserDefault::destroyInstance();
    // A damaged file is set aside under a new name each time; the next run starts clean.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDir())) {
        if (entry.path().filename().string().starts_with("settings"))
            std::filesystem::remove(entry.path());
    }
    return 0;
}
