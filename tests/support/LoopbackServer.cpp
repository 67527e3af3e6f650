/*
 * Runs a cpp-httplib server on its own thread and sends each request through Handle(), which
 * records it, wakes waiters, picks an answer and then sends it or breaks the connection. Pick()
 * takes the next scripted answer for the method and path, else the route's handler, else a 404.
 * Routes, scripts, the record, the connection list and the stopping flag are shared between test
 * and server threads under mutex_. The changed_ condition serves both WaitForRequests() and the
 * delays that Stop() must cut short.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testsupport {

namespace {

// Header names ignore case in HTTP. The sizes are compared first because this form of std::equal
// reads as many characters of b as a has. The unsigned char parameters keep bytes above 127 from
// reaching tolower as negative values, which is undefined.
bool NamesEqual(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Ports are stored in network byte order: the bytes 0x1F 0x90 mean 8080, but would read as 36895
// on a little-endian machine without ntohs.
int PortOf(const sockaddr_in& address) {
    return ntohs(address.sin_port);
}

// The server-side socket of the connection a request came on. cpp-httplib does not hand the
// socket to handlers; the faults that must break the protocol (a silent drop, bytes that are
// not HTTP) find it by its two port numbers, which are unique on the loopback interface.
int ConnectionSocket(int localPort, int remotePort) {
    // Tries the process's descriptors from 3, after the standard streams. A client in the same
    // process holds the other end with the ports swapped: with the server on 5000 and the client
    // on 40000, only the server's socket has 5000 as its local port. The listening socket has it
    // too, but no peer, so getpeername rules it out.
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof(local);
        socklen_t peerSize = sizeof(peer);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            local.sin_family != AF_INET || PortOf(local) != localPort) {
            continue;
        }
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
            PortOf(peer) == remotePort) {
            return fd;
        }
    }
    return -1;
}

// Shuts the connection down without closing the descriptor, which httplib still owns and closes
// itself; closing it here could hit an unrelated socket that took over the number. A connection
// already gone is not found, and nothing happens.
void DropConnection(int localPort, int remotePort, const std::string& bytesFirst) {
    const int fd = ConnectionSocket(localPort, remotePort);
    if (fd < 0) {
        return;
    }
    // MSG_NOSIGNAL makes a send to a client that has hung up return an error instead of raising
    // SIGPIPE, which would end the test process.
    if (!bytesFirst.empty()) {
        (void)::send(fd, bytesFirst.data(), bytesFirst.size(), MSG_NOSIGNAL);
    }
    ::shutdown(fd, SHUT_RDWR);
}

void DropConnection(const httplib::Request& request, const std::string& bytesFirst) {
    DropConnection(request.local_port, request.remote_port, bytesFirst);
}

}  // namespace

// Gives the first match when a header repeats. A missing header and one with an empty value both
// give an empty string; HasHeader() tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (NamesEqual(key, name)) {
            return value;
        }
    }
    return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return NamesEqual(header.first, name); });
}

ScriptedAnswer ScriptedAnswer::Json(std::string body, int status) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

ScriptedAnswer ScriptedAnswer::Text(int status, std::string body) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = "text/plain";
    return answer;
}

ScriptedAnswer ScriptedAnswer::Bytes(std::string bytes, std::string contentType) {
    ScriptedAnswer answer;
    answer.body = std::move(bytes);
    answer.contentType = std::move(contentType);
    return answer;
}

// The body stays empty; the reason becomes the text after the code in the status line.
ScriptedAnswer ScriptedAnswer::Status(int status, std::string reason) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.reason = std::move(reason);
    answer.contentType = "text/plain";
    return answer;
}

// For Close, Garbage and Stall the other fields except the delay have no effect, because Handle()
// returns before it reads them.
ScriptedAnswer ScriptedAnswer::Of(Kind kind) {
    ScriptedAnswer answer;
    answer.kind = kind;
    return answer;
}

// Callable only on a temporary, so it chains onto a factory, as in Json("{}").After(wait), and
// moves the answer out.
ScriptedAnswer ScriptedAnswer::After(std::chrono::milliseconds wait) && {
    delay = wait;
    return std::move(*this);
}

LoopbackServer::LoopbackServer(int port)
    : server_(std::make_unique<httplib::Server>()), scheme_("http") {
    Start(port);
}

LoopbackServer::LoopbackServer(const TlsFiles& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(),
                                                   tls.privateKeyFile.c_str())),
      scheme_("https") {
    // Checked before Start(), so unusable certificate files are reported by name rather than as a
    // failure to listen.
    if (!server_->is_valid()) {
        throw std::runtime_error("the TLS loopback server cannot use " + tls.certificateFile);
    }
    Start(0);
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

// The order matters: stopping_ first ends delayed and stalled answers, then the open connections
// are shut down, and only then can the join finish quickly. A second call, such as the
// destructor's after an explicit Stop(), finds no connections and no thread to join.
void LoopbackServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Kept-alive connections would hold the server's threads until their idle time-out.
    std::vector<std::pair<int, int>> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (const auto& [local, remote] : connections) {
        DropConnection(local, remote, {});
    }
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackServer::Start(int port) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(&request, &response);
    };
    // One pattern catches every path for these methods, so the choice of answer is left to Pick()
    // and unknown paths are recorded as well.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    // Thrown before the thread exists: a constructor that fails with a running thread would end
    // the program when thread_ is destroyed.
    if (port_ <= 0) {
        throw std::runtime_error("the loopback server could not listen on 127.0.0.1");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib's stop() does nothing until the server is running, so a Stop() right after
    // construction would otherwise wait forever in join.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackServer::baseUrl() const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_);
}

// Matches the exact method and path, without the query, and replaces an earlier handler. It may be
// called while the server runs.
void LoopbackServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

// Answers queue per method and path; each serves one request, in the order added, and needs no
// route.
void LoopbackServer::Script(const std::string& method, const std::string& path,
                            ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    scripts_[{method, path}].push_back(std::move(answer));
}

// Routes are kept, so requests fall back to their standing answers.
void LoopbackServer::ClearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return record_;
}

std::vector<RecordedRequest> LoopbackServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    std::copy_if(record_.begin(), record_.end(), std::back_inserter(out),
                 [&](const RecordedRequest& r) { return r.path == path; });
    return out;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return record_.size();
}

std::size_t LoopbackServer::requestCount(const std::string& path) const {
    return requests(path).size();
}

// Counts everything since the last ClearRecord(), not new arrivals: with 3 on record, waiting for
// one more takes a count of 4. True means the request arrived, not that its answer was sent.
bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return record_.size() >= count; });
}

// The connection list is kept, because Stop() still needs it to shut down open connections.
void LoopbackServer::ClearRecord() {
    std::lock_guard lock(mutex_);
    record_.clear();
}

int LoopbackServer::RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("no free loopback port");
    }
    // Bound but never listening, then released: nothing accepts on it.
    ::close(fd);
    return PortOf(address);
}

ScriptedAnswer LoopbackServer::Pick(const RecordedRequest& recorded) {
    std::unique_lock lock(mutex_);
    const std::pair<std::string, std::string> key{recorded.method, recorded.path};
    if (auto it = scripts_.find(key); it != scripts_.end() && !it->second.empty()) {
        // Moved out before pop_front destroys the queue's element.
        ScriptedAnswer answer = std::move(it->second.front());
        it->second.pop_front();
        return answer;
    }
    Handler handler;
    if (auto it = routes_.find(key); it != routes_.end()) {
        // Copied under the lock, so a Route() call that replaces the handler cannot pull it away
        // while it runs.
        handler = it->second;
    }
    // A handler may use the server (its record, its scripts): it runs outside the lock.
    lock.unlock();
    return handler ? handler(recorded) : ScriptedAnswer::Status(404, "Not Found");
}

// True when the full wait passed, false when the server is stopping. Notifications for new
// requests wake it too, but the predicate sends it back to wait for the rest of the time.
bool LoopbackServer::Sleep(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, wait, [&] { return stopping_; });
}

void LoopbackServer::Handle(const void* rawRequest, void* rawResponse) {
    const auto& request = *static_cast<const httplib::Request*>(rawRequest);
    auto& response = *static_cast<httplib::Response*>(rawResponse);
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // Taken from the raw target, so escapes stay as the client sent them: "/goods?pageNum=1" gives
    // "pageNum=1".
    const std::size_t question = request.target.find('?');
    recorded.query = question == std::string::npos ? "" : request.target.substr(question + 1);
    for (const auto& [name, value] : request.headers) {
        recorded.headers.emplace_back(name, value);
    }
    recorded.body = request.body;
    recorded.arrival = std::chrono::steady_clock::now();
    recorded.clientPort = request.remote_port;
    {
        // Recorded before an answer is picked, so a handler finds its own request in the record,
        // and requests that end in a fault are counted.
        std::lock_guard lock(mutex_);
        record_.push_back(recorded);
        const std::pair<int, int> connection{request.local_port, request.remote_port};
        // A kept-alive connection brings many requests on the same pair of ports and is listed
        // once.
        if (std::find(connections_.begin(), connections_.end(), connection) == connections_.end()) {
            connections_.push_back(connection);
        }
    }
    changed_.notify_all();

    const ScriptedAnswer answer = Pick(recorded);
    // The delay comes before any kind of answer, faults included. If Stop() interrupts it, the
    // connection is dropped without a response.
    if (answer.delay.count() > 0 && !Sleep(answer.delay)) {
        DropConnection(request, {});
        return;
    }
    switch (answer.kind) {
        case ScriptedAnswer::Kind::Close:
            DropConnection(request, {});
            return;
        case ScriptedAnswer::Kind::Garbage:
            DropConnection(request, "\x01\x02 this is not HTTP \xff\xfe\r\n\r\n");
            return;
        case ScriptedAnswer::Kind::Stall:
            // Holds the request open without a byte sent until Stop() wakes it; the hour is only
            // an upper limit.
            Sleep(std::chrono::hours(1));
            DropConnection(request, {});
            return;
        case ScriptedAnswer::Kind::Respond:
        case ScriptedAnswer::Kind::Chunked:
            break;
    }
    response.status = answer.status;
    response.reason = answer.reason;
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name, value);
    }
    if (answer.kind == ScriptedAnswer::Kind::Chunked) {
        // The provider runs after Handle() has returned and answer is gone, so it needs a body of
        // its own.
        const std::string body = answer.body;
        response.set_chunked_content_provider(
            answer.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                // Two writes make the body arrive in separate chunks: 5 bytes go out as 2 and 3.
                const std::size_t half = body.size() / 2;
                sink.write(body.data(), half);
                sink.write(body.data() + half, body.size() - half);
                sink.done();
                return true;
            });
        return;
    }
    response.set_content(answer.body, answer.contentType);
}

}  // namespace testsupport
