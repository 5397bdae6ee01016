// Test servers on 127.0.0.1 only: a small HTTP server whose paths each behave in one way
// (a file, a missing one, a cut connection, a redirect, a stall, a body without end),
// and an HTTPS server
// (openssl s_server) over a folder, with a certificate from a test authority made here.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace platformtest {

class HttpServer {
public:
    // Endless: no length, and the body repeated until the client goes (or kEndlessBytes).
    enum class Reply { File, NoLength, Status, Cut, Redirect, Stall, Endless };
    static constexpr size_t kEndlessBytes = size_t(64) << 20;
    struct Route {
        Reply reply = Reply::File;
        std::string body; // the file, or the redirect's target
        int status = 200;
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void route(const std::string& path, Route route) { routes_[path] = std::move(route); }
    [[nodiscard]] std::string url(const std::string& path) const;

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::map<std::string, Route> routes_;
    std::thread thread_;
};

// openssl s_server -WWW over `folder`, its certificate for 127.0.0.1 signed by a test
// authority whose certificate is caFile(). Null url() when openssl is missing.
class HttpsServer {
public:
    explicit HttpsServer(const std::string& folder);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    [[nodiscard]] bool running() const { return pid_ > 0; }
    [[nodiscard]] std::string url(const std::string& path) const;
    [[nodiscard]] const std::string& caFile() const { return caFile_; }

private:
    std::string caFile_;
    int port_ = 0;
    int pid_ = -1;
};

} // namespace platformtest
