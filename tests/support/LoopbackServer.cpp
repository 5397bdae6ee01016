/*
 * Answers a test's downloads over real sockets on the loopback interface, in plain HTTP and over
 * TLS. The HTTP side runs inside the test process: one thread accepts, and each connection gets a
 * thread of its own that reads one request, looks its path up and plays the reply chosen for it.
 * The stop flag is shared by those threads and ends the long replies early. The TLS side makes its
 * keys with the openssl program, forks it as a child over the folder and waits until its port
 * takes connections.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RealTimeWait.h"

namespace platformtest {

namespace {

int listenOnLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0: the system picks a free one. A failed bind leaves port 0, which no request reaches.
    (void)bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The port chosen by the system is known only after the bind, so it is read back from the
    // socket, in network byte order.
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& data)
{
    for (size_t sent = 0; sent < data.size();) {
        // One send may take only part of the data, so the loop goes on from what was accepted.
        // MSG_NOSIGNAL turns a client that has hung up into an error return; without it SIGPIPE
        // would end the test process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool connects(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

} // namespace

HttpServer::HttpServer()
{
    listener_ = listenOnLoopback(port_);
    // Listening starts before the thread does, so a request sent as soon as the constructor
    // returns waits in the backlog until it is accepted.
    listen(listener_, 16);
    thread_ = std::thread([this] { serve(); });
}

HttpServer::~HttpServer()
{
    // The flag goes up first so that stalled and endless replies stop at their next check. The
    // shutdown then wakes the accept that serve() is blocked in, which lets the join return.
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
}

std::string HttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::serve()
{
    while (!stopping_) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        // A thread for each client keeps a stalled or endless reply from holding up the other
        // requests.
        std::thread([this, client] {
            answer(client);
            close(client);
        }).detach();
    }
}

void HttpServer::answer(int client)
{
    std::string request;
    char buffer[2048];
    // The request is read until the blank line that ends its headers, which may arrive over
    // several reads. A client that leaves earlier gets no answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // The path lies between the first two spaces: in "GET /a.zip HTTP/1.1" start is 4 and the next
    // space is at 10, which gives the 6 characters "/a.zip". A query string stays part of it and
    // must be in the route's key too.
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const auto found = routes_.find(path);
    if (found == routes_.end()) {
        sendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    const Route& r = found->second;
    const std::string length = "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    switch (r.reply) {
    case Reply::File:
        sendAll(client, "HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n" + r.body);
        break;
    case Reply::NoLength:
        // With no length given, the close in serve() after this returns is what marks the end of
        // the body.
        sendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + r.body);
        break;
    case Reply::Status:
        sendAll(client, "HTTP/1.1 " + std::to_string(r.status) + " Other\r\n" + length +
                            "Connection: close\r\n\r\n" + r.body);
        break;
    case Reply::Cut:
        // The length promised is more than a short body holds, so the close that follows looks to
        // the client like a connection lost midway.
        sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + r.body);
        break;
    case Reply::Redirect:
        sendAll(client, "HTTP/1.1 302 Found\r\nLocation: " + r.body + "\r\nContent-Length: 0\r\n\r\n");
        break;
    case Reply::Endless: {
        // An empty body is replaced by 64 KiB of filler, since adding a chunk of size 0 would not
        // bring the loop nearer its limit. With the filler, 64 MiB takes 1024 sends.
        const std::string chunk = r.body.empty() ? std::string(64 * 1024, 'x') : r.body;
        bool open = sendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        for (size_t sent = 0; open && !stopping_ && sent < kEndlessBytes; sent += chunk.size())
            open = sendAll(client, chunk);
        break;
    }
    case Reply::Stall:
        sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + r.body);
        // The connection stays open with the body unfinished for up to 300 x 100 ms, about 30
        // seconds, in steps short enough to notice the server stopping.
        for (int i = 0; i < 300 && !stopping_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        break;
    }
}

HttpsServer::HttpsServer(const std::string& folder)
{
    namespace fs = std::filesystem;
    // The keys go beside the served folder, not into it, so they are not among the files it
    // offers.
    const std::string keys = folder + "/../tls";
    fs::create_directories(keys);
    caFile_ = keys + "/ca.pem";
    const std::string make =
        "cd '" + keys + "' && " +
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=korvane-test-ca -keyout ca.key -out "
        "ca.pem "
        ">/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key -out server.csr "
        ">/dev/null 2>&1 && "
        "printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext "
        "-out server.pem >/dev/null 2>&1";
    // The commands are joined with &&, so any one failing ends here with pid_ still -1, and
    // running() is false.
    if (std::system(make.c_str()) != 0)
        return;
    // This socket only finds a free port number; it is closed so that openssl can bind the port
    // itself.
    const int probe = listenOnLoopback(port_);
    close(probe);
    pid_ = fork();
    if (pid_ == 0) {
        // -WWW serves files relative to the current directory. The certificate and key paths are
        // opened after this change, so `folder` has to be absolute.
        if (chdir(folder.c_str()) != 0)
            _exit(1);
        const std::string port = std::to_string(port_);
        const std::string cert = keys + "/server.pem";
        const std::string key = keys + "/server.key";
        execlp("openssl", "openssl", "s_server", "-quiet", "-WWW", "-accept", ("127.0.0.1:" + port).c_str(),
               "-cert", cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
        // Reached only when openssl could not be run. _exit skips the exit handlers and stream
        // buffers copied from the test process.
        _exit(1);
    }
    // openssl listens once it has read its keys.
    korvane::test::waitInRealTime([this] { return connects(port_); }, [] {},
                                  {.tries = 100, .pause = std::chrono::milliseconds(50)});
}

HttpsServer::~HttpsServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Collects the ended child, which would otherwise stay as a zombie until the test process
        // ends.
        waitpid(pid_, nullptr, 0);
    }
}

std::string HttpsServer::url(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

} // namespace platformtest
