#include "framework/platform/CDownAsset.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/RefPtr.h"
#include "framework/platform/GameThread.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "storage/FileSystem.h"
#include "storage/FileUtils.h"
#include "storage/ZipExtractor.h"

namespace {

constexpr const char* kTag = "CDownAsset";
constexpr const char* kAllowedProtocols = "http,https";
constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 15;
constexpr long kConnectSeconds = 15;
constexpr auto kQuitWait = std::chrono::seconds(5);

// The workers of this process. Never destroyed: a worker may outlive every static.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::atomic<bool> quitting{false};
};

Workers& workers()
{
    static Workers* const all = new Workers();
    return *all;
}

// Made with the first request, so it goes before the statics the workers use: at the
// process's exit it aborts the transfers and waits for their threads.
struct QuitGuard {
    ~QuitGuard() { CDownAsset::stopAllWorkers(); }
};

bool quitting()
{
    return workers().quitting.load();
}

// The open archive and what has gone into it; past the cap the transfer is aborted.
struct Sink {
    FILE* file;
    curl_off_t written = 0;
    bool overLong = false;
};

size_t writeToFile(char* data, size_t size, size_t count, void* to)
{
    auto* sink = static_cast<Sink*>(to);
    const auto bytes = static_cast<curl_off_t>(size * count);
    if (bytes > CDownAsset::kMaxArchiveBytes - sink->written) {
        sink->overLong = true;
        return 0; // fewer than given: the transfer stops with a write error
    }
    sink->written += bytes;
    return std::fwrite(data, size, count, sink->file);
}

int onProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    if (quitting())
        return 1;
    if (static_cast<double>(total) > 1e-6)
        static_cast<CDownAsset*>(self)->upDatePro(
            static_cast<int>(static_cast<double>(received) / static_cast<double>(total) * 100.0));
    return 0;
}

// The transfer of `url` into the sink: web protocols only, redirects followed, the
// length capped, the progress reported to `self`, stalled or unverified peers refused.
void setTransferOptions(CURL* curl, const char* url, Sink& sink, CDownAsset* self, const std::string& caFile)
{
    curl_easy_setopt(curl, CURLOPT_URL, url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A server that announces more is refused before the body; one that sends no length
    // is stopped by the write callback.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, CDownAsset::kMaxArchiveBytes);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, self);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
}

// What a performed transfer comes to: the transfer library's failure, a write error when
// the file could not be flushed and closed, kReported for an answer other than 200 (told
// to `self`), else the code of reading the received length.
int transferResult(CDownAsset& self, CURL* curl, CURLcode performed, bool saved)
{
    if (performed != CURLE_OK) {
        k2d::logWarn(kTag, "CDownAsset ------> Notify: fail: downfile-curl_easy_perform-faild res:%d",
                     performed);
        return performed;
    }
    if (!saved) {
        k2d::logWarn(kTag, "CDownAsset ------> Notify: fail: downfile-curl_easy_perform-faild res:%d",
                     CURLE_WRITE_ERROR);
        return CURLE_WRITE_ERROR;
    }
    long status = 0;
    const CURLcode read = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (read != CURLE_OK || status != 200) {
        k2d::logWarn(kTag, "CDownAsset ------> Notify: fail: downfile-http-faild res:%d code:%ld", read,
                     status);
        self.Notify(CDownAsset::kTransferSetupFailed, CDownAsset::kTransferSetupFailed);
        return CDownAsset::kReported;
    }
    curl_off_t length = -1;
    const CURLcode measured = curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (measured == CURLE_OK && length > 0)
        k2d::logInfo(kTag, "CDownAsset ------> Notify: succ: downfile ok downsize is %ld",
                     static_cast<long>(length));
    else
        k2d::logInfo(kTag, "CDownAsset ------> Notify: fail: downfile_warn res:%d downsize is %ld", measured,
                     static_cast<long>(length));
    return measured;
}

// What a step says, by kind; "%d" takes the reported value.
struct KindNames {
    const char* prefix;
    const char* succeeded;
    const char* failed;
};
constexpr KindNames kEventNames{"e_event_", kMsgEventUpdateSucc, kMsgEventUpdateFail};
constexpr KindNames kShopNames{"e_shop_", kMsgShopUpdateSucc, kMsgShopUpdateFail};

enum class Outcome { None, Succeeded, Failed };
struct Step {
    int code;
    int attempt; // -1: either
    const char* event;
    bool withValue;
    Outcome outcome;
};
constexpr Step kSteps[] = {
    {CDownAsset::kStart, 0, "download1_start", false, Outcome::None},
    {CDownAsset::kStart, 1, "download2_start", false, Outcome::None},
    {CDownAsset::kReceived, 0, "download1_success", false, Outcome::None},
    {CDownAsset::kReceived, 1, "download2_success", false, Outcome::None},
    {CDownAsset::kUnzipStart, -1, "unzip_start", false, Outcome::None},
    {CDownAsset::kFinished, -1, "unzip_success", false, Outcome::Succeeded},
    {CDownAsset::kTransferFailed, 0, "download1_fail_%d", true, Outcome::None},
    {CDownAsset::kTransferFailed, 1, "download2_fail_%d", true, Outcome::Failed},
    {CDownAsset::kUnzipFailed, -1, "unzip_fail_%d", true, Outcome::Failed},
    {CDownAsset::kSaveFolderFailed, -1, "other_fail_%d", true, Outcome::Failed},
    {CDownAsset::kOutputFileFailed, -1, "other_fail_%d", true, Outcome::Failed},
    {CDownAsset::kTransferSetupFailed, -1, "other_fail_%d", true, Outcome::Failed},
};

} // namespace

void CDownAsset::DownFile(int kind, const char* url, const char* fallbackUrl, const char* zipName,
                          const char* saveDir, const char* unzipDir)
{
    DownFile(kind, url, fallbackUrl, zipName, saveDir, unzipDir, {});
}

void CDownAsset::DownFile(int kind, const char* url, const char* fallbackUrl, const char* zipName,
                          const char* saveDir, const char* unzipDir, k2d::ZipExtractor::Check check)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    static QuitGuard guard;

    // The worker holds the only reference and gives it back on the game thread; when no
    // game runs to take it, it is dropped on the worker, which then has it alone.
    k2d::RefPtr<CDownAsset> node =
        k2d::makeOwned<CDownAsset>(kind, url, fallbackUrl, zipName, saveDir, unzipDir);
    if (!node)
        return;
    node->mCaFile = PlatformConfig::caFile();
    node->mCheck = std::move(check);
    {
        const std::lock_guard lock(workers().mutex);
        ++workers().running;
    }
    std::thread([keep = std::move(node)]() mutable {
        keep->DownRun();
        runOnGameThread([last = std::move(keep)] {});
        const std::lock_guard lock(workers().mutex);
        --workers().running;
        workers().ended.notify_all();
    }).detach();
}

bool CDownAsset::init(int kind, const char* url, const char* fallbackUrl, const char* zipName,
                      const char* saveDir, const char* unzipDir)
{
    mKind = kind;
    mUrl = url ? url : "";
    mFallbackUrl = fallbackUrl ? fallbackUrl : "";
    mZipName = zipName ? zipName : "";
    mSaveDir = saveDir ? saveDir : "";
    mUnzipDir = unzipDir ? unzipDir : "";
    return true;
}

void CDownAsset::stopAllWorkers()
{
    Workers& all = workers();
    all.quitting.store(true);
    std::unique_lock lock(all.mutex);
    all.ended.wait_for(lock, kQuitWait, [&all] { return all.running == 0; });
}

std::string CDownAsset::archivePath(const std::string& saveDir, const std::string& zipName)
{
    if (!saveDir.empty() && saveDir.back() == '/')
        return saveDir + zipName;
    return saveDir + "/" + zipName;
}

bool CDownAsset::isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

void CDownAsset::DownRun()
{
    k2d::logInfo(kTag, "CDownAsset ------> start");
    Notify(kStart, 0);
    if (!k2d::FileUtils::getInstance().createDirectory(mSaveDir)) {
        k2d::logWarn(kTag, "CDownAsset ------> fail: download savepath create failed [%s]", mSaveDir.c_str());
        Notify(kSaveFolderFailed, kSaveFolderFailed);
        return;
    }
    const std::string path = archivePath(mSaveDir, mZipName);
    // An archive name that would leave the save folder is an output file never made.
    const auto transfer = [&](const std::string& url) {
        if (isPlainFileName(mZipName))
            return DownFile(url.c_str(), path.c_str());
        k2d::logWarn(kTag, "CDownAsset ------> fail: create outfile failed [%s]", path.c_str());
        Notify(kOutputFileFailed, kOutputFileFailed);
        return kReported;
    };
    int result = transfer(mUrl);
    if (result != 0 && !mFallbackUrl.empty() && !quitting()) {
        if (result != kReported)
            Notify(kTransferFailed, result);
        k2d::logInfo(kTag, "CDownAsset ------> second time : [%s]", mFallbackUrl.c_str());
        mAttempt = 1;
        Notify(kStart, 0);
        result = transfer(mFallbackUrl);
    }
    if (result != 0) {
        Notify(kTransferFailed, result);
        return;
    }
    Notify(kReceived, 0);
    Notify(kUnzipStart, 0);
    if (mUnzipDir.empty()) {
        Notify(kFinished, 0);
        return;
    }
    k2d::logInfo(kTag, "CDownAsset ------> Notify: need unzip");
    const int unzipped = k2d::ZipExtractor::extract(path, mUnzipDir, mCheck);
    k2d::FileUtils::getInstance().removeFile(path);
    if (unzipped == 0) {
        k2d::logInfo(kTag, "CDownAsset ------> Notify: succ unzip");
        Notify(kFinished, 0);
    } else {
        Notify(kUnzipFailed, unzipped);
    }
}

int CDownAsset::DownFile(const char* url, const char* path)
{
    const std::string target = path ? path : "";
    // A new file each time: what stood at the name (a link among it) is removed, not followed.
    FILE* file = k2d::FileSystem::createFresh(target);
    if (!file) {
        k2d::logWarn(kTag, "CDownAsset ------> fail: create outfile failed [%s]", target.c_str());
        Notify(kOutputFileFailed, kOutputFileFailed);
        return kReported;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        k2d::logWarn(kTag, "CDownAsset ------> fail: _curl is null");
        std::fclose(file);
        Notify(kTransferSetupFailed, kTransferSetupFailed);
        return kReported;
    }
    Sink sink{file};
    setTransferOptions(curl, url, sink, this, mCaFile);

    CURLcode performed = curl_easy_perform(curl);
    // A full disk may show only when the last bytes are flushed.
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // Too long, announced or not, is one failure; what arrived of it goes.
    if (sink.overLong)
        performed = CURLE_FILESIZE_EXCEEDED;
    if (performed == CURLE_FILESIZE_EXCEEDED) {
        k2d::logWarn(kTag, "CDownAsset ------> fail: the archive is longer than %lld bytes",
                     static_cast<long long>(kMaxArchiveBytes));
        k2d::FileUtils::getInstance().removeFile(target);
    }
    const int result = transferResult(*this, curl, performed, flushed && closed);
    curl_easy_cleanup(curl);
    return result;
}

void CDownAsset::upDatePro(int percent)
{
    if (percent == mProgress.load())
        return;
    mProgress.store(percent);
    if (percent == 1 || percent == 100)
        k2d::logInfo(kTag, "CDownAsset ------> Notify: %d__%d", kProgress, percent);
}

void CDownAsset::Notify(int code, int value)
{
    if (quitting())
        return;
    k2d::logInfo(kTag, "CDownAsset ------> Notify: %d__%d", code, value);
    if (code == kProgress)
        return;
    if (mKind == kKindEvent)
        Notify_Event(code, value);
    else if (mKind == kKindShop)
        Notify_Shop(code, value);
}

void CDownAsset::Notify_Event(int code, int value)
{
    report(code, value, kEventNames.prefix, kEventNames.succeeded, kEventNames.failed);
}

void CDownAsset::Notify_Shop(int code, int value)
{
    report(code, value, kShopNames.prefix, kShopNames.succeeded, kShopNames.failed);
}

// Only copies travel: the task may run after the node is gone.
void CDownAsset::report(int code, int value, const char* prefix, const char* succeeded, const char* failed)
{
    runOnGameThread([code, value, attempt = mAttempt, prefix, succeeded, failed] {
        for (const Step& step : kSteps) {
            if (step.code != code || (step.attempt != -1 && step.attempt != attempt))
                continue;
            std::string name = std::string(prefix) + step.event;
            if (step.withValue) {
                char filled[96];
                std::snprintf(filled, sizeof filled, name.c_str(), value);
                name = filled;
            }
            PlatformHelper::getInstance()->doEventByName(name);
            if (step.outcome != Outcome::None)
                k2d::NotificationCenter::getInstance().postNotification(
                    step.outcome == Outcome::Succeeded ? succeeded : failed);
            return;
        }
    });
}
