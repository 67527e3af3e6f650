/*
 * Keeps the in-use mark of the skin list consistent, looks entries up by position and reads an
 * entry from JSON. Positions count from 0 and are checked against the list's size before use.
 */
#include "levels/ui/BallSkinInfo.h"

void BallSkinInfo::ResetAllBall() {
    for (BallSkinData& skin : ballSkinList) {
        skin.isUsing = false;
    }
}

void BallSkinInfo::SetUsingBallSkinID(int id) {
    ResetAllBall();
    // The id is a position in the list, not the entry's own id field; one out of range is still
    // stored but marks no entry.
    usingBallSkinID = id;
    if (id >= 0 && id < static_cast<int>(ballSkinList.size())) {
        ballSkinList[static_cast<std::size_t>(id)].isUsing = true;
    }
}

void BallSkinInfo::ResetData() {
    // Starts at 1, so the first entry keeps its unlocked flag as it is.
    for (std::size_t i = 1; i < ballSkinList.size(); ++i) {
        ballSkinList[i].isUnlocked = false;
        ballSkinList[i].isUsing = false;
    }
    SetUsingBallSkinID(0);
}

const BallSkinInfo::BallSkinData* BallSkinInfo::Entry(int index) const {
    if (index < 0 || index >= static_cast<int>(ballSkinList.size())) {
        return nullptr;
    }
    // Points into the vector, so it must not be kept across a change of the list's size.
    return &ballSkinList[static_cast<std::size_t>(index)];
}

void engine::FieldCodec<BallSkinInfo::BallSkinData>::Read(const nlohmann::json& j,
                                                          BallSkinInfo::BallSkinData& out,
                                                          LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a skin entry {\"id\", \"isUsing\", \"isUnlocked\", ...}");
    }
    // Back to defaults first, so a key absent from the JSON leaves no old value behind.
    out = BallSkinInfo::BallSkinData{};
    if (j.contains("id")) {
        FieldCodec<int>::Read(j.at("id"), out.id, ctx);
    }
    if (j.contains("isUsing")) {
        FieldCodec<bool>::Read(j.at("isUsing"), out.isUsing, ctx);
    }
    if (j.contains("isUnlocked")) {
        FieldCodec<bool>::Read(j.at("isUnlocked"), out.isUnlocked, ctx);
    }
    if (j.contains("ballImage")) {
        FieldCodec<std::shared_ptr<Sprite>>::Read(j.at("ballImage"), out.ballImage, ctx);
    }
    if (j.contains("ballMesh")) {
        FieldCodec<std::shared_ptr<Mesh>>::Read(j.at("ballMesh"), out.ballMesh, ctx);
    }
}
