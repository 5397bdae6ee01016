// CDownAsset: one content archive, fetched on a worker thread of its own from a primary
// address and, when that fails, once from a fallback; stored in a save folder, extracted
// into a content folder of the writable directory and deleted. Every step is reported on
// the game thread as an analytics event and, at the end, as a notification without
// payload ("event_update_succ" / "event_update_fail" for kind 1, "shop_update_succ" /
// "shop_update_fail" for kind 2). The request is fire-and-forget.
//
// Only HTTP and HTTPS are followed, also in redirects; the server certificate and host
// name are verified; the archive name cannot leave the save folder; the archive is always
// a new file, never one reached through a link; a write or close that fails is a failed
// transfer, and so is an archive longer than kMaxArchiveBytes. The archive lands whole
// or not at all, and a caller may look at its content before it is accepted (a refused
// one is a failed extraction, code 8 with 10400). Quitting the process while a transfer
// runs aborts it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "storage/ZipExtractor.h"

// Notifications of the outcome, by kind.
inline constexpr const char* kMsgEventUpdateSucc = "event_update_succ";
inline constexpr const char* kMsgEventUpdateFail = "event_update_fail";
inline constexpr const char* kMsgShopUpdateSucc = "shop_update_succ";
inline constexpr const char* kMsgShopUpdateFail = "shop_update_fail";

// A reference-counted object, not a scene node: it is never attached to a scene, and the worker
// may drop the last reference on its own thread when no game runs to take it back (before the
// first frame, or as the game closes). A node's destructor reaches the director's scheduler,
// action manager and event dispatcher, which that thread must never touch.
class CDownAsset : public k2d::Ref {
public:
    static constexpr int kKindEvent = 1;
    static constexpr int kKindShop = 2;

    // The steps reported through Notify.
    enum Code : int {
        kStart = 0,
        kProgress = 1,
        kReceived = 3,
        kSaveFolderFailed = 4,
        kOutputFileFailed = 5,
        kTransferSetupFailed = 6,
        kTransferFailed = 7,
        kUnzipFailed = 8,
        kUnzipStart = 9,
        kFinished = 10,
    };
    // A transfer result meaning "already reported"; the transfer library never returns it.
    static constexpr int kReported = 93;
    // The longest archive taken: one that the extraction accepts (2 MiB of entries, even
    // stored uncompressed) with room for its records. The largest real pack is 423 KB.
    // A longer one fails as a transfer with the library's "too large" code (63), and the
    // part that arrived is removed.
    static constexpr int64_t kMaxArchiveBytes =
        static_cast<int64_t>(k2d::ZipExtractor::kMaxTotalBytes) + 256 * 1024;

    // Starts the request on its own thread and returns at once (game thread).
    static void DownFile(int kind, const char* url, const char* fallbackUrl, const char* zipName,
                         const char* saveDir, const char* unzipDir);
    // The same, with the caller's check of the unpacked entries (run on the worker).
    static void DownFile(int kind, const char* url, const char* fallbackUrl, const char* zipName,
                         const char* saveDir, const char* unzipDir, k2d::ZipExtractor::Check check);

    // The worker's body.
    void DownRun();
    // One transfer of `url` into the file `path`: 0, kReported, or the transfer library's code.
    int DownFile(const char* url, const char* path);
    void Notify(int code, int value);
    void Notify_Event(int code, int value);
    void Notify_Shop(int code, int value);
    void upDatePro(int percent);

    // The archive's path: the save folder and the name, with one "/" between them.
    static std::string archivePath(const std::string& saveDir, const std::string& zipName);
    // A name that stays inside its folder: not empty, no "/", not "." or "..".
    static bool isPlainFileName(const std::string& name);

    // Waits (a bounded time) for the workers of this process to stop, after telling their
    // transfers to abort; the process's exit does it, and a test may.
    static void stopAllWorkers();

    // The create pattern's two halves (makeOwned).
    CDownAsset() = default;
    bool init(int kind, const char* url, const char* fallbackUrl, const char* zipName, const char* saveDir,
              const char* unzipDir);

private:
    void report(int code, int value, const char* prefix, const char* succeeded, const char* failed);

    int mKind = 0;
    std::string mUrl;
    std::string mFallbackUrl;
    std::string mSaveDir;
    std::string mZipName;
    std::string mUnzipDir;
    std::atomic<int> mProgress{0};
    int mAttempt = 0;
    std::string mCaFile;
    k2d::ZipExtractor::Check mCheck;
};
