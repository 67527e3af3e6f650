/*
 * Translates a native-ad request into the engine's form, sends it from the main thread and
 * translates the result back. Send converts the request on the calling thread, then either sends
 * it directly or posts it to the main thread; both ways end in SendOnMainThread. With no engine
 * running, the completion gets an error at once, on the calling thread.
 */
#include "ads/native/PlatformHttpTransport.h"

#include <chrono>

#include "platform/async/MainThread.h"
#include "platform/engine/Runtime.h"
#include "platform/net/HttpClient.h"

namespace RavoAds {

namespace {

engine::HttpRequest ToPlatform(const NativeHttpRequest& in) {
    engine::HttpRequest out;
    // The comparison is exact: every method text other than "POST" goes out as GET.
    out.method = in.method == "POST" ? engine::HttpMethod::Post : engine::HttpMethod::Get;
    out.url = in.url;
    for (const auto& [name, value] : in.headers) {
        out.headers.Set(name, value);
    }
    // A POST sets its body even when that is empty; a GET does so only when there is something to
    // send.
    if (!in.body.empty() || in.method == "POST") {
        out.SetBody(in.body);
    }
    out.requestTimeout = std::chrono::milliseconds(in.timeoutMs);
    out.stallTimeout = std::chrono::milliseconds(in.readWriteTimeoutMs);
    // Zero leaves the engine's own buffer size in force.
    if (in.readChunkSize > 0) {
        out.readBufferSize = in.readChunkSize;
    }
    if (!in.keepAlive) {
        out.freshConnection = true;
        out.headers.Set("Connection", "close");
    }
    // A server that compresses uninvited still gets read; nothing asks it to.
    out.decodeContent = true;
    if (in.tls) {
        // Equal lower and upper limits leave TLS 1.2 as the only choice; without the flag the
        // engine's own range stands.
        if (in.tls->tls12Only) {
            out.tls.minimum = engine::TlsVersion::Tls12;
            out.tls.maximum = engine::TlsVersion::Tls12;
        }
        out.tls.caFile = in.tls->caFile;
        if (in.tls->checkRevocation) {
            out.tls.crlFile = in.tls->crlFile;
        }
    }
    return out;
}

NativeHttpResult FromPlatform(const engine::HttpResult& in) {
    NativeHttpResult out;
    if (!in.response) {
        // A failure without a message still gets a text, so error is not empty when the response
        // is missing.
        out.error = in.errorMessage.empty() ? "no answer" : in.errorMessage;
        return out;
    }
    NativeHttpResponse response;
    response.status = in.response->status;
    response.reason = in.response->reason;
    response.headers = in.response->headers.entries();
    response.body = in.response->Text();
    out.response = std::move(response);
    return out;
}

void SendOnMainThread(engine::HttpRequest request, std::optional<TlsSettings> tls,
                      NativeHttpTransport::Completion done) {
    engine::HttpClient& client = engine::HttpClient::Current();
    if (tls) {
        // From the first https request on, for the rest of the run.
        client.settings().maxConnectionsPerHost = tls->maxConnectionsPerHost;
    }
    client.Send(std::move(request),
                [done](const engine::HttpRequest&, const engine::HttpResult& result) {
                    done(FromPlatform(result));
                });
}

}  // namespace

void PlatformHttpTransport::Send(NativeHttpRequest request, Completion done) {
    engine::HttpRequest platform = ToPlatform(request);
    if (engine::OnMainThread()) {
        SendOnMainThread(std::move(platform), request.tls, std::move(done));
        return;
    }
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) {
        done(NativeHttpResult{std::nullopt, "no engine running"});
        return;
    }
    // Send returns before this runs, so the lambda owns the request, the settings and the
    // completion.
    runtime->mainThread().Post(
        [platform = std::move(platform), tls = request.tls, done = std::move(done)]() mutable {
            SendOnMainThread(std::move(platform), std::move(tls), std::move(done));
        });
}

}  // namespace RavoAds
