#pragma once
// The native-ad client's transport on the engine's HTTP client (libcurl): requests run on the
// client's network thread and complete on the main thread. Requests started on another thread
// (the blocking size check) are handed to the main thread first, as the client asks.
#include "ads/native/NativeHttpTransport.h"

namespace RavoAds {

class PlatformHttpTransport : public NativeHttpTransport {
  public:
    void Send(NativeHttpRequest request, Completion done) override;
};

}  // namespace RavoAds
