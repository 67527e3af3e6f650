/*
 * Turns the bid request and the native request into JSON text by walking their records field by
 * field. Each ToJson creates its own JsonWriter and passes it by reference down through the record
 * writers, so the output order is the order of the calls and nothing is shared between two
 * conversions. Keys are literals, so renaming a C++ member leaves the JSON unchanged. Optional
 * records and lists keep their key and get null when absent.
 */
#include "ads/native/RequestJson.h"

#include "ads/native/JsonWriter.h"

namespace RavoAds::RequestJson {

using namespace JsonTemplet;

namespace {

// Writes a record that may be absent: null, or the object that `body` fills.
template <class T, class F>
void WriteRecord(JsonWriter& w, const std::optional<T>& record, F body) {
    // The caller has already written the key, so an absent record must still produce a value;
    // returning without null would leave the key alone. The body writes only the keys and values
    // between the braces. A title with len 25 becomes {"len":25}, an empty one null.
    if (!record) {
        w.Null();
        return;
    }
    w.BeginObject();
    body(*record);
    w.EndObject();
}

// Absent and empty differ: no list gives null, a list without items gives []. The braces around
// each item are written here, so the body must not add its own.
template <class T, class F>
void WriteRecords(JsonWriter& w, const std::optional<std::vector<T>>& list, F body) {
    if (!list) {
        w.Null();
        return;
    }
    w.BeginArray();
    for (const T& item : *list) {
        w.BeginObject();
        body(item);
        w.EndObject();
    }
    w.EndArray();
}

// All four kinds of content are written for each asset, so one that holds only a title still
// carries img, video and data as null.
void WriteAsset(JsonWriter& w, const Asset& a) {
    w.Key("id");
    w.Int(a.id);
    w.Key("required");
    w.Int(a.required);
    w.Key("title");
    WriteRecord(w, a.title, [&](const NativeTitle& t) {
        w.Key("len");
        w.Int(t.len);
    });
    w.Key("img");
    WriteRecord(w, a.img, [&](const NativeImage& i) {
        w.Key("type");
        w.Int(i.type);
        w.Key("w");
        w.Int(i.w);
        w.Key("h");
        w.Int(i.h);
        w.Key("wmin");
        w.Int(i.wmin);
        w.Key("hmin");
        w.Int(i.hmin);
        w.Key("mimes");
        w.Strings(i.mimes);
    });
    w.Key("video");
    // The empty body makes a present video {} and an absent one null, so its presence alone is
    // passed on; data works the same way.
    WriteRecord(w, a.video, [](const NativeVideo&) {});
    w.Key("data");
    WriteRecord(w, a.data, [](const NativeData&) {});
}

void WriteImp(JsonWriter& w, const Imp& imp) {
    w.Key("id");
    w.String(imp.id);
    w.Key("tagid");
    w.String(imp.tagid);
    w.Key("native");
    WriteRecord(w, imp.native, [&](const Native& n) {
        // The request goes out as a JSON string, not as a nested object, so JSON text held in it
        // is quoted inside the outer document.
        w.Key("request");
        w.String(n.request);
        w.Key("ver");
        w.String(n.ver);
        w.Key("api");
        w.Ints(n.api);
        w.Key("batter");
        w.Ints(n.batter);
    });
    w.Key("bidfloor");
    w.Float(imp.bidfloor);
    w.Key("instl");
    w.Int(imp.instl);
    w.Key("bidfloorcur");
    w.String(imp.bidfloorcur);
}

// Only geo and ext are nested records here and can become null as a whole; switches such as lmt,
// dnt and js are written as numbers, not as true or false.
void WriteDevice(JsonWriter& w, const Device& d) {
    w.Key("ifa");
    w.String(d.ifa);
    w.Key("geo");
    WriteRecord(w, d.geo, [&](const Geo& g) {
        w.Key("region");
        w.String(g.region);
        w.Key("country");
        w.String(g.country);
        w.Key("lat");
        w.Float(g.lat);
        w.Key("lon");
        w.Float(g.lon);
    });
    w.Key("make");
    w.String(d.make);
    w.Key("ip");
    w.String(d.ip);
    w.Key("model");
    w.String(d.model);
    w.Key("ua");
    w.String(d.ua);
    w.Key("ipv6");
    w.String(d.ipv6);
    w.Key("h");
    w.Int(d.h);
    w.Key("w");
    w.Int(d.w);
    w.Key("os");
    w.String(d.os);
    w.Key("osv");
    w.String(d.osv);
    w.Key("devicetype");
    w.Int(d.devicetype);
    w.Key("language");
    w.String(d.language);
    w.Key("connectiontype");
    w.Int(d.connectiontype);
    w.Key("lmt");
    w.Int(d.lmt);
    w.Key("dnt");
    w.Int(d.dnt);
    w.Key("hwv");
    w.String(d.hwv);
    w.Key("ppi");
    w.Int(d.ppi);
    w.Key("pxratio");
    w.Float(d.pxratio);
    w.Key("ppa");
    w.Int(d.ppa);
    w.Key("js");
    w.Int(d.js);
    w.Key("geofetch");
    w.Int(d.geofetch);
    w.Key("carrier");
    w.String(d.carrier);
    w.Key("didmd5");
    w.String(d.didmd5);
    w.Key("dpidmd5");
    w.String(d.dpidmd5);
    w.Key("ext");
    WriteRecord(w, d.ext, [&](const Device::Ext& e) {
        w.Key("sdkVersion");
        w.String(e.sdkVersion);
        w.Key("androidVersion");
        w.String(e.androidVersion);
    });
}

// The caller opens and closes the object, as with the other writers that take a plain record, so
// this must run between BeginObject and EndObject.
void WriteApp(JsonWriter& w, const App& a) {
    w.Key("id");
    w.String(a.id);
    w.Key("bundle");
    w.String(a.bundle);
    w.Key("ver");
    w.String(a.ver);
    w.Key("versionCode");
    w.Int(a.versionCode);
    w.Key("name");
    w.String(a.name);
    w.Key("storeurl");
    w.String(a.storeurl);
    w.Key("cat");
    w.Strings(a.cat);
    w.Key("paid");
    w.Int(a.paid);
    w.Key("privacypolicy");
    w.Int(a.privacypolicy);
    w.Key("keyWords");
    w.String(a.keyWords);
}

}  // namespace

std::string ToJson(const BidRequest2_X& r) {
    JsonWriter w;
    w.BeginObject();
    w.Key("id");
    w.String(r.id);
    w.Key("imp");
    // The lambdas borrow the local writer, which is fine because WriteRecord and WriteRecords run
    // them before returning.
    WriteRecords(w, r.imp, [&](const Imp& imp) { WriteImp(w, imp); });
    w.Key("device");
    WriteRecord(w, r.device, [&](const Device& d) { WriteDevice(w, d); });
    w.Key("app");
    WriteRecord(w, r.app, [&](const App& a) { WriteApp(w, a); });
    w.Key("user");
    // No field of a user is written: a present one gives {}, an absent one null.
    WriteRecord(w, r.user, [](const User&) {});
    w.Key("badv");
    w.Strings(r.badv);
    w.Key("bcat");
    w.Strings(r.bcat);
    w.Key("at");
    w.Int(r.at);
    w.Key("tmax");
    w.Int(r.tmax);
    w.Key("cur");
    w.Strings(r.cur);
    w.Key("bapp");
    w.Strings(r.bapp);
    w.Key("test");
    w.Int(r.test);
    w.EndObject();
    return w.text();
}

// The argument's type selects this overload. The body sits under an outer "native" key, giving
// {"native":{"assets":[...],"ver":"..."}}, or {"native":null} without a body.
std::string ToJson(const NativeRequest& r) {
    JsonWriter w;
    w.BeginObject();
    w.Key("native");
    WriteRecord(w, r.native, [&](const NativeRequestBody& body) {
        w.Key("assets");
        WriteRecords(w, body.assets, [&](const Asset& a) { WriteAsset(w, a); });
        w.Key("ver");
        w.String(body.ver);
    });
    w.EndObject();
    return w.text();
}

}  // namespace RavoAds::RequestJson
