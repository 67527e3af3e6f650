/*
 * Drives HTTP exchanges through one libcurl multi handle on a background thread. Enqueue puts a
 * transfer in the queue and wakes Run, which takes the queue over, sets up a Running for each
 * transfer, lets curl move data and turns finished or aborted handles into results. Finish takes a
 * handle out of curl, and Deliver posts its result to the main thread. The mutex guards the queue
 * and the stop flag, while the map of running transfers is worked on by the network thread without
 * a lock. An easy handle must leave the multi handle before its Running is destroyed.
 */
#include "platform/net/HttpClientWorker.h"

#include <curl/curl.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "platform/net/HttpResponse.h"

namespace engine {

namespace {

// The global setup is process-wide while workers may be several, so the once flag lets the first
// constructor do it and makes concurrent ones wait until it is done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl takes both bounds in one option: the minimum is a small number in the low bits and the
// maximum sits 16 bits higher, so OR joins them without a clash. A minimum of TLS 1.2 (6) and a
// maximum of TLS 1.3 (7 << 16) give 458758. Default adds no bound on its side.
long TlsVersionBits(const HttpTlsSettings& tls) {
    long bits = CURL_SSLVERSION_DEFAULT;
    switch (tls.minimum) {
        case TlsVersion::Tls12:
            bits = CURL_SSLVERSION_TLSv1_2;
            break;
        case TlsVersion::Tls13:
            bits = CURL_SSLVERSION_TLSv1_3;
            break;
        case TlsVersion::Default:
            break;
    }
    switch (tls.maximum) {
        case TlsVersion::Tls12:
            bits |= CURL_SSLVERSION_MAX_TLSv1_2;
            break;
        case TlsVersion::Tls13:
            bits |= CURL_SSLVERSION_MAX_TLSv1_3;
            break;
        case TlsVersion::Default:
            break;
    }
    return bits;
}

// Called for failures only; CollectFinished handles CURLE_OK itself. Codes without a case of their
// own, such as a connection lost halfway, count as Transport.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_URL_MALFORMAT:
            return HttpErrorKind::InvalidUrl;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpErrorKind::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpErrorKind::Tls;
        default:
            return HttpErrorKind::Transport;
    }
}

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// One transfer on the multi handle: the easy handle's buffers live here until it is removed.
struct HttpClientWorker::Running {
    // Shared ownership keeps the request alive during the exchange, since curl reads the body
    // straight from it.
    std::shared_ptr<detail::HttpTransferState> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. Both frees cope with
    // a Configure that stopped early: a null handle is skipped and a null list is accepted by
    // curl.
    ~Running() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& body = static_cast<Running*>(self)->response.body;
        body.insert(body.end(), data, data + size * count);
        // Returning anything but the full byte count tells curl to fail the transfer.
        return size * count;
    }

    // A status line starts a new answer (an interim 1xx answer is replaced by the final one);
    // every other non-empty line is a header field.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        HttpResponse& response = static_cast<Running*>(self)->response;
        const std::string_view line = Trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            response.headers = HttpHeaders();
            const std::size_t codeStart = line.find(' ');
            if (codeStart != std::string_view::npos) {
                // For "HTTP/1.1 404 Not Found" the rest is "404 Not Found", which gives status 404
                // and reason "Not Found". Without a second space the whole rest is the code and
                // the reason is empty.
                const std::string_view rest = line.substr(codeStart + 1);
                const std::size_t reasonStart = rest.find(' ');
                response.status = std::atoi(std::string(rest.substr(0, reasonStart)).c_str());
                response.reason = reasonStart == std::string_view::npos
                                      ? std::string()
                                      : std::string(Trim(rest.substr(reasonStart + 1)));
            }
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // The split is at the first colon, so a value may hold more of them: "Host: a:80"
            // gives "a:80". Add keeps repeated fields such as Set-Cookie apart. The blank line
            // that ends the headers has no colon and is skipped.
            response.headers.Add(std::string(Trim(line.substr(0, colon))),
                                 std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }

    // Returns false only if curl gives no handle. The string options set here are copied by curl,
    // but the error buffer, header list, body and callback pointers are not, so this object must
    // stay at its address until the handle is removed.
    bool Configure() {
        const HttpRequest& request = transfer->request;
        easy = curl_easy_init();
        if (!easy) {
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for its timeouts, which would not be sound off the main
        // thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate names the host; the peer check above covers
        // only the chain of trust.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, TlsVersionBits(request.tls));
        if (!request.tls.caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, request.tls.caFile.c_str());
        }
        if (!request.tls.crlFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CRLFILE, request.tls.crlFile.c_str());
        }
        if (request.connectTimeout) {
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(request.connectTimeout->count()));
        }
        if (request.requestTimeout) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(request.requestTimeout->count()));
        }
        if (request.stallTimeout) {
            // Curl counts whole seconds here, so the time is rounded up and is at least 1: 1500
            // gives 2, and 0 gives 1. Staying below one byte per second for that long ends the
            // transfer as a Timeout.
            const long seconds = std::max<long>(1, (request.stallTimeout->count() + 999) / 1000);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
        }
        if (request.freshConnection) {
            // Two halves of one rule: the first takes no pooled connection for this transfer, the
            // second closes its connection afterwards so that no other transfer gets it.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
        if (request.decodeContent) {
            // Enables the library's decoders; the header it would send is removed below.
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        }
        if (request.readBufferSize) {
            curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(*request.readBufferSize));
        }
        if (request.userAgent && !request.userAgent->empty()) {
            curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent->c_str());
        }
        ConfigureMethod(request);
        for (const auto& [name, value] : request.headers.entries()) {
            // "Name;" sends a field with an empty value; "Name:" would remove it.
            const std::string field = value.empty() ? name + ";" : name + ": " + value;
            headers = curl_slist_append(headers, field.c_str());
        }
        // The library's own additions are switched off: no "Expect: 100-continue" pause, and
        // no form content type for a POST the caller sent without one.
        headers = curl_slist_append(headers, "Expect:");
        if (request.decodeContent && !request.headers.Has("Accept-Encoding")) {
            headers = curl_slist_append(headers, "Accept-Encoding:");
        }
        if (!request.headers.Has("Content-Type")) {
            headers = curl_slist_append(headers, "Content-Type:");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Running::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Running::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        return true;
    }

    // GET and HEAD return before the body options, so a body on them is not sent. PUT, PATCH and
    // DELETE send one only if the request has it, while POST always states a size, 0 when there is
    // no body.
    void ConfigureMethod(const HttpRequest& request) {
        const auto* bodyData =
            request.body ? reinterpret_cast<const char*>(request.body->data()) : "";
        const auto bodySize =
            static_cast<curl_off_t>(request.body ? request.body->size() : std::size_t{0});
        switch (request.method) {
            case HttpMethod::Get:
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                return;
            case HttpMethod::Head:
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                return;
            case HttpMethod::Post:
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                break;
            case HttpMethod::Put:
            case HttpMethod::Patch:
            case HttpMethod::Delete:
                // This replaces only the method word. If a body follows, the options below make
                // curl run the exchange as a POST under that name.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                                 std::string(HttpMethodName(request.method)).c_str());
                if (!request.body) {
                    return;
                }
                break;
        }
        // With an explicit size a body may contain zero bytes; otherwise curl would measure it as
        // a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bodyData);
    }
};

HttpClientWorker::HttpClientWorker(std::shared_ptr<MainThreadPort> port) : port_(std::move(port)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

// Stop joins the thread when called from another one, so the loop has let go of its easy handles
// before the multi handle is freed.
HttpClientWorker::~HttpClientWorker() {
    Stop();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClientWorker::Enqueue(std::shared_ptr<detail::HttpTransferState> transfer) {
    // Counted before the transfer is visible to the network thread; otherwise Deliver could lower
    // the count first and wrap it below zero.
    ++live_;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            --live_;
            return;
        }
        queued_.push_back(std::move(transfer));
        // Checked under the mutex, so two first calls at once cannot both start a thread.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    Wake();
}

// Not lost if the thread is busy: curl then makes its next poll return at once.
void HttpClientWorker::Wake() {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClientWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    // The mutex is already released, as Run needs it to see the flag and joining under it would
    // deadlock. The id check keeps the network thread from joining itself, and a second Stop finds
    // nothing to join.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void HttpClientWorker::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::shared_ptr<detail::HttpTransferState>> queued;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            // Takes the whole batch and leaves an empty vector behind, so the lock is not held
            // while curl works.
            queued.swap(queued_);
        }
        if (const long limit = maxHostConnections_.load(); limit != appliedMaxHostConnections_) {
            curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, limit);
            appliedMaxHostConnections_ = limit;
        }
        StartQueued(queued);
        AbortFlagged();
        int active = 0;
        curl_multi_perform(multi, &active);
        CollectFinished();
        // Sleeps until a socket is ready, a curl timer is due or Wake is called, for one second at
        // most.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Detach first, then clear: destroying a Running cleans up its easy handle, which must no
    // longer belong to the multi handle.
    for (auto& [easy, running] : running_) {
        curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
    }
    running_.clear();
    std::lock_guard lock(mutex_);
    queued_.clear();
}

void HttpClientWorker::StartQueued(
    std::vector<std::shared_ptr<detail::HttpTransferState>>& queued) {
    for (auto& transfer : queued) {
        auto running = std::make_unique<Running>();
        running->transfer = transfer;
        // An abort that comes before the start costs no curl handle and never reaches the network.
        if (transfer->abortRequested()) {
            Deliver(transfer, HttpResult{std::nullopt, HttpErrorKind::Aborted, "aborted"});
            continue;
        }
        if (!running->Configure() ||
            curl_multi_add_handle(static_cast<CURLM*>(multi_), running->easy) != CURLM_OK) {
            Deliver(transfer, HttpResult{std::nullopt, HttpErrorKind::Transport,
                                         "the transfer could not be set up"});
            continue;
        }
        void* key = running->easy;
        // Keyed by the easy handle because curl's completion messages name only that.
        running_.emplace(key, std::move(running));
    }
    queued.clear();
}

void HttpClientWorker::AbortFlagged() {
    // Collected first because Finish erases from the map, which would invalidate the iterator of a
    // loop over it.
    std::vector<void*> aborted;
    for (const auto& [easy, running] : running_) {
        if (running->transfer->abortRequested()) {
            aborted.push_back(easy);
        }
    }
    for (void* easy : aborted) {
        Finish(easy, HttpResult{std::nullopt, HttpErrorKind::Aborted, "aborted"});
    }
}

void HttpClientWorker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto it = running_.find(message->easy_handle);
        if (it == running_.end()) {
            continue;
        }
        Running& running = *it->second;
        // Copied now, since the message is no longer valid once Finish removes the handle.
        const CURLcode code = message->data.result;
        HttpResult result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &status);
            running.response.status = static_cast<int>(status);
            result.response = std::move(running.response);
        } else {
            result.error = KindOf(code);
            // Curl's detailed text is preferred; the buffer can stay empty, and then the generic
            // text for the code is used. Body bytes received before the failure are not passed on.
            result.errorMessage = running.error[0] != '\0' ? std::string(running.error)
                                                           : std::string(curl_easy_strerror(code));
        }
        Finish(message->easy_handle, std::move(result));
    }
}

void HttpClientWorker::Finish(void* easy, HttpResult result) {
    const auto it = running_.find(easy);
    if (it == running_.end()) {
        return;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    // This copy keeps the transfer alive past the erase, which destroys the Running that held it.
    const std::shared_ptr<detail::HttpTransferState> transfer = it->second->transfer;
    running_.erase(it);
    Deliver(transfer, std::move(result));
}

void HttpClientWorker::Deliver(const std::shared_ptr<detail::HttpTransferState>& transfer,
                               HttpResult result) {
    // Lowered before posting, so the completion no longer finds its own transfer in the live
    // count.
    --live_;
    port_->Post([transfer, result = std::move(result)] {
        if (transfer->completion) {
            transfer->completion(transfer->request, result);
        }
    });
}

}  // namespace engine
