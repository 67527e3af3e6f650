/*
 * Offers the amount to the installed payer first; only a payer that returns true keeps it from
 * being added to the stored balance.
 */
#include "ads/IconRewardPayment.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"

void IconRewardPayment::Install(Payer payer) {
    Installed() = std::move(payer);
}

void IconRewardPayment::Pay(int amount) {
    if (const Payer& payer = Installed(); payer && payer(amount)) {
        return;
    }
    const int balance = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum, balance + amount);
}

IconRewardPayment::Payer& IconRewardPayment::Installed() {
    // Created on first use, so Install also works during static initialisation.
    static Payer payer;
    return payer;
}
