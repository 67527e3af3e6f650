#pragma once
// An HTTP/1.1 server on 127.0.0.1 for network tests, on cpp-httplib, with a TLS variant. It
// listens on a free port, takes several connections at once, answers each route from a script
// (answers consumed in order, then the route's standing handler) and records every request.
//
//   testsupport::LoopbackServer server;
//   server.Route("GET", "/ping", [](const auto&) { return ScriptedAnswer::Text(200, "pong"); });
//   server.Script("GET", "/ping", ScriptedAnswer::Status(503));   // the first call only
//   ... engine::HttpClient against server.baseUrl() + "/ping" ...
//   server.WaitForRequests(2, std::chrono::seconds(5));
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

struct RecordedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // raw, as sent (still escaped), without "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::steady_clock::time_point arrival;
    int clientPort = -1;  // the connection's port on the client side

    // The first value of a header (names without regard to case), "" when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// What the server does with one request.
struct ScriptedAnswer {
    enum class Kind {
        Respond,  // status line, headers and body (Content-Length framing)
        Chunked,  // the same with chunked framing, the body in two chunks
        Close,    // drops the connection without writing a byte
        Garbage,  // writes bytes that are not HTTP, then drops the connection
        Stall,    // never answers; the connection is dropped when the server stops
    };

    Kind kind = Kind::Respond;
    int status = 200;
    std::string reason;  // empty: the standard text of the status
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};  // waited before the answer (or the drop)

    static ScriptedAnswer Json(std::string body, int status = 200);
    static ScriptedAnswer Text(int status, std::string body);
    static ScriptedAnswer Bytes(std::string bytes, std::string contentType);
    static ScriptedAnswer Status(int status, std::string reason = {});
    static ScriptedAnswer Of(Kind kind);
    ScriptedAnswer After(std::chrono::milliseconds wait) &&;
};

class LoopbackServer {
  public:
    using Handler = std::function<ScriptedAnswer(const RecordedRequest&)>;

    struct TlsFiles {
        std::string certificateFile;  // PEM chain of the server
        std::string privateKeyFile;   // PEM key
    };

    // On a free port, or on `port` when it is not 0.
    explicit LoopbackServer(int port = 0);
    explicit LoopbackServer(const TlsFiles& tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Stops answering: closes the connections and returns once no handler runs any more (an
    // owner of handlers calls it before they die). The destructor calls it; once is enough.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https for the TLS variant), without a trailing "/".
    std::string baseUrl() const;

    // The standing answer of a route (method and exact path). Unknown routes answer 404.
    void Route(const std::string& method, const std::string& path, Handler handler);
    // Answers used before the standing one, one per request, in the order given.
    void Script(const std::string& method, const std::string& path, ScriptedAnswer answer);
    void ClearScripts();

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& path) const;
    std::size_t requestCount() const;
    std::size_t requestCount(const std::string& path) const;
    // Waits (wall clock) until at least `count` requests arrived; false on time-out.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    void ClearRecord();

    // A port of 127.0.0.1 on which nothing listens: connecting to it is refused.
    static int RefusingPort();

  private:
    void Start(int port);
    void Handle(const void* request, void* response);
    ScriptedAnswer Pick(const RecordedRequest& recorded);
    // Sleeps up to `wait`; false when the server is stopping.
    bool Sleep(std::chrono::milliseconds wait);

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::map<std::pair<std::string, std::string>, std::deque<ScriptedAnswer>> scripts_;
    std::vector<RecordedRequest> record_;
    std::vector<std::pair<int, int>> connections_;  // (server port, client port) seen
};

}  // namespace testsupport
