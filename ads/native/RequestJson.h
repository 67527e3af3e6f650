#pragma once
// The bid request the game sends to the Ravo exchange: OpenRTB 2.x with a native request of
// version 1.1 inside it. Every member is always written, in the order declared here; a text,
// list or record without a value is written as null, numbers that were not set as 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RavoAds::RequestJson {

namespace JsonTemplet {

using Text = std::optional<std::string>;
using TextList = std::optional<std::vector<std::string>>;
using IntList = std::optional<std::vector<std::int64_t>>;

struct NativeTitle {
    std::int64_t len = 0;
};

struct NativeImage {
    std::int64_t type = 0;
    std::int64_t w = 0;
    std::int64_t h = 0;
    std::int64_t wmin = 0;
    std::int64_t hmin = 0;
    TextList mimes;
};

// Never sent with a value; they exist so that the asset keeps its OpenRTB shape.
struct NativeVideo {};
struct NativeData {};
struct User {};

struct Asset {
    std::int64_t id = 0;
    std::int64_t required = 0;
    std::optional<NativeTitle> title;
    std::optional<NativeImage> img;
    std::optional<NativeVideo> video;
    std::optional<NativeData> data;
};

struct NativeRequestBody {
    std::optional<std::vector<Asset>> assets;
    Text ver;
};

struct NativeRequest {
    std::optional<NativeRequestBody> native;
};

struct Native {
    // The native request, itself written as JSON text and sent as a string.
    Text request;
    Text ver;
    IntList api;
    IntList batter;
};

struct Imp {
    Text id;
    Text tagid;
    std::optional<Native> native;
    float bidfloor = 0.0f;
    std::int64_t instl = 0;
    Text bidfloorcur;
};

struct App {
    Text id;
    Text bundle;
    Text ver;
    std::int64_t versionCode = 0;
    Text name;
    Text storeurl;
    TextList cat;
    std::int64_t paid = 0;
    std::int64_t privacypolicy = 0;
    Text keyWords;
};

struct Geo {
    Text region;
    Text country;
    float lat = 0.0f;
    float lon = 0.0f;
};

struct Device {
    struct Ext {
        Text sdkVersion;
        Text androidVersion;
    };

    Text ifa;
    std::optional<Geo> geo;
    Text make;
    Text ip;
    Text model;
    Text ua;
    Text ipv6;
    std::int64_t h = 0;
    std::int64_t w = 0;
    Text os;
    Text osv;
    std::int64_t devicetype = 0;
    Text language;
    std::int64_t connectiontype = 0;
    std::int64_t lmt = 0;
    std::int64_t dnt = 0;
    Text hwv;
    std::int64_t ppi = 0;
    float pxratio = 0.0f;
    std::int64_t ppa = 0;
    std::int64_t js = 0;
    std::int64_t geofetch = 0;
    Text carrier;
    Text didmd5;
    Text dpidmd5;
    std::optional<Ext> ext;
};

struct BidRequest2_X {
    Text id;
    std::optional<std::vector<Imp>> imp;
    std::optional<Device> device;
    std::optional<App> app;
    std::optional<User> user;
    TextList badv;
    TextList bcat;
    std::int64_t at = 0;
    std::int64_t tmax = 0;
    TextList cur;
    TextList bapp;
    std::int64_t test = 0;
};

}  // namespace JsonTemplet

// The compact JSON text of a record, by the rules above.
std::string ToJson(const JsonTemplet::BidRequest2_X& request);
std::string ToJson(const JsonTemplet::NativeRequest& request);

}  // namespace RavoAds::RequestJson
