#pragma once
// A network for the native-ad tests without sockets: every request is recorded, and answered
// from the answers scripted for its URL (in order; the last one repeats), from a worker thread
// like a real transport, or held until the test releases it.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/native/NativeHttpTransport.h"

namespace nativetest {

struct ScriptedReply {
    RavoAds::NativeHttpResult result;
    bool hold = false;  // keep it until Release()

    static ScriptedReply Respond(int status, std::string body, RavoAds::HeaderList headers = {}) {
        ScriptedReply a;
        a.result.response = RavoAds::NativeHttpResponse{};
        a.result.response->status = status;
        a.result.response->body = std::move(body);
        a.result.response->headers = std::move(headers);
        return a;
    }
    static ScriptedReply Json(std::string body) {
        return Respond(200, std::move(body), {{"Content-Type", "application/json"}});
    }
    static ScriptedReply Fail(std::string error) {
        ScriptedReply a;
        a.result.error = std::move(error);
        return a;
    }
    ScriptedReply Held() && {
        hold = true;
        return std::move(*this);
    }
};

class ScriptedTransport : public RavoAds::NativeHttpTransport {
  public:
    ~ScriptedTransport() override {
        Release();
        for (std::thread& t : threads_) {
            t.join();
        }
    }

    // From now on `url` gets only this answer.
    void Set(const std::string& url, ScriptedReply answer) {
        std::lock_guard lock(mutex_);
        scripts_[url].clear();
        scripts_[url].push_back(std::move(answer));
    }

    // Adds an answer for requests whose URL is exactly `url`.
    void Script(const std::string& url, ScriptedReply answer) {
        std::lock_guard lock(mutex_);
        scripts_[url].push_back(std::move(answer));
    }

    void Send(RavoAds::NativeHttpRequest request, Completion done) override {
        ScriptedReply answer = ScriptedReply::Fail("Connection refused");
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            auto it = scripts_.find(request.url);
            if (it != scripts_.end() && !it->second.empty()) {
                answer = it->second.front();
                if (it->second.size() > 1) {
                    it->second.pop_front();
                }
            }
            if (answer.hold) {
                held_.push_back({std::move(answer.result), std::move(done)});
                return;
            }
            threads_.emplace_back(
                [result = std::move(answer.result), done = std::move(done)] { done(result); });
        }
    }

    // Completes the held requests, oldest first.
    void Release() {
        std::vector<Held> held;
        {
            std::lock_guard lock(mutex_);
            held.swap(held_);
        }
        for (Held& h : held) {
            h.done(std::move(h.result));
        }
    }

    std::vector<RavoAds::NativeHttpRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& r : requests()) {
            out.push_back(r.url);
        }
        return out;
    }
    std::size_t count(const std::string& url) const {
        std::size_t n = 0;
        for (const auto& r : requests()) {
            n += r.url == url ? 1 : 0;
        }
        return n;
    }

  private:
    struct Held {
        RavoAds::NativeHttpResult result;
        Completion done;
    };
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<ScriptedReply>> scripts_;
    std::vector<RavoAds::NativeHttpRequest> requests_;
    std::vector<Held> held_;
    std::vector<std::thread> threads_;
};

}  // namespace nativetest
