#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/FieldCodec.h"

namespace engine {

// A named motion of an animator state or a legacy clip: how long one cycle lasts and whether it
// repeats. Written in data as a plain name, or {"name": ..., "length": ..., "loop": ...}.
struct MotionClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
};

template <>
struct FieldCodec<MotionClip> {
    static void Read(const nlohmann::json& j, MotionClip& out, LoadContext& ctx) {
        out = {};
        if (j.is_string()) {
            out.name = j.get<std::string>();
            return;
        }
        if (!j.is_object() || !j.contains("name") || !j.at("name").is_string()) {
            ctx.Fail("expected a name or {\"name\": ..., \"length\": ..., \"loop\": ...}");
        }
        out.name = j.at("name").get<std::string>();
        if (j.contains("length")) {
            FieldCodec<float>::Read(j.at("length"), out.length, ctx);
            if (!(out.length > 0.0f)) {
                ctx.Fail("a length must be above 0");
            }
        }
        if (j.contains("loop")) {
            FieldCodec<bool>::Read(j.at("loop"), out.loop, ctx);
        }
    }
};

}  // namespace engine
