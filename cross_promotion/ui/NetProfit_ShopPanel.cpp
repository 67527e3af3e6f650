/*
 * Turns a country into a request parameter, then pages through the goods and builds a cell for
 * each. OnEnable resolves the country, sets the language and starts Reload, which clears the state
 * and asks LoadNextPage for page 1; scrolling asks for the rest. The flags _isLoading and _hasMore
 * decide whether a request may start. The counter _reloadSeq ties a request to the reload it
 * belongs to, so an answer that arrives late cannot touch the newer state.
 */
#include "cross_promotion/ui/NetProfit_ShopPanel.h"

#include <exception>
#include <utility>

#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/CountryTable.h"
#include "cross_promotion/ui/ProductItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Strings.h"
#include "platform/engine/World.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"
#include "platform/ui/ScrollRect.h"

namespace CrossPromotion {

namespace {

constexpr const char* kDefaultCountry = "US";

// Country codes are two ASCII letters; other scripts' letters are names, read further down.
bool IsTwoLetters(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // The size counts bytes, so a single two-byte UTF-8 character also has size 2; the letter test
    // turns it away.
    return text.size() == 2 && letter(text[0]) && letter(text[1]);
}

// Asks Java's default locale for its region. A locale may have none, which gives an empty string,
// and the Java call may throw; both end in the default country.
std::string DeviceCountry() {
    try {
        const engine::java::JavaObject locale =
            engine::java::JavaClass("java.util.Locale")
                .CallStatic<engine::java::JavaObject>("getDefault");
        const std::string country =
            engine::Strings::ToUpperInvariant(locale.Call<std::string>("getCountry"));
        return country.empty() ? kDefaultCountry : country;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(
            std::string("[NetProfit_ShopPanel] 获取安卓地区失败，使用默认US: ") + error.what());
        return kDefaultCountry;
    }
}

}  // namespace

std::string NetProfit_ShopPanel::NormalizeCountry(std::string_view value) {
    try {
        if (value.empty()) {
            return kDefaultCountry;
        }
        const std::string trimmed = engine::Strings::Trim(value);
        // The shape is tested, not whether such a country exists: "th" gives "TH", but "xx" would
        // also pass as "XX".
        if (IsTwoLetters(trimmed)) {
            return engine::Strings::ToUpperInvariant(trimmed);
        }
        if (trimmed.find_first_of("-_") != std::string::npos) {
            // The last part is taken as the region, so "en_PH" gives "PH" and "zh-Hans-CN" gives
            // "CN". With "zh-Hans" the last part is too long, and the whole text goes on to the
            // table lookup, which also serves hyphenated names.
            const std::vector<std::string> parts = engine::Strings::Split(
                trimmed, "-_", engine::Strings::SplitOptions::RemoveEmptyEntries);
            if (!parts.empty() && IsTwoLetters(parts.back())) {
                return engine::Strings::ToUpperInvariant(parts.back());
            }
        }
        if (const auto table = UI::CountryTable::Shipped()) {
            if (std::optional<std::string> code = table->CodeOf(trimmed)) {
                return *code;
            }
        }
        return kDefaultCountry;
    } catch (const std::exception&) {
        return kDefaultCountry;
    }
}

// Without culture the upper-cased country itself is the parameter: "br" gives "BR". With culture
// "th" gives "th-TH", and a country outside the table, such as "BR", gives "en-US".
std::string NetProfit_ShopPanel::LanguageParameter(std::string_view country, bool culture) {
    std::string code = engine::Strings::ToUpperInvariant(country);
    if (code.empty()) {
        code = kDefaultCountry;
    }
    if (!culture) {
        return code;
    }
    static constexpr std::pair<std::string_view, std::string_view> kCultures[] = {
        {"TH", "th-TH"}, {"PH", "tl-PH"}, {"MY", "ms-MY"}, {"ID", "id-ID"},
        {"IN", "hi-IN"}, {"VN", "vi-VN"}, {"CN", "zh-CN"},
    };
    for (const auto& [region, parameter] : kCultures) {
        if (code == region) {
            return std::string(parameter);
        }
    }
    return "en-US";
}

std::string NetProfit_ShopPanel::ResolveCountry() {
    Archive::ArchiveManager* archive = Archive::ArchiveManager::Existing();
    std::string country = archive ? archive->UserNation() : std::string();
    if (country.empty()) {
        country = DeviceCountry();
    }
    const std::string normalized = NormalizeCountry(country);
    // Writes only when normalising changed the value: a stored "th" is replaced by "TH", which
    // then matches itself next time. An unreadable stored value is replaced by "US". A device
    // country that is already in normal form is not written, so the device is asked again next
    // time.
    if (archive && normalized != country) {
        archive->SetUserNation(normalized);
        archive->SaveArchiveData();
    }
    return normalized.empty() ? kDefaultCountry : normalized;
}

// ---- life cycle ----

void NetProfit_ShopPanel::Awake() {
    // Missing bindings are only logged. The later code tests each handle again, so the panel keeps
    // running without that part.
    if (!shopRoot) {
        engine::Debug::LogError("[NetProfit_ShopPanel] 未绑定 shopRoot");
    }
    if (!scrollRect) {
        engine::Debug::LogError("[NetProfit_ShopPanel] 未绑定 scrollRect");
    }
    if (!productItemTemplate) {
        engine::Debug::LogError("[NetProfit_ShopPanel] 未绑定 productItemPrefab");
    }
}

void NetProfit_ShopPanel::OnEnable() {
    if (engine::ScrollRect* scroll = scrollRect.get()) {
        const auto listener = engine::Delegate<void(engine::Vector2)>::Bind(
            this, &NetProfit_ShopPanel::OnScrollValueChanged);
        // Removing first keeps a single registration, even if the listener is still attached from
        // before.
        scroll->onValueChanged().RemoveListener(listener);
        scroll->onValueChanged().AddListener(listener);
    }
    // Must come before Reload, because the page requests send _language. Resolving it on every
    // enable picks up a country changed in the meantime.
    _language = LanguageParameter(ResolveCountry(), useCultureCode);
    Reload().BindTo(*this).Forget();
}

void NetProfit_ShopPanel::OnDisable() {
    if (engine::ScrollRect* scroll = scrollRect.get()) {
        scroll->onValueChanged().RemoveListener(engine::Delegate<void(engine::Vector2)>::Bind(
            this, &NetProfit_ShopPanel::OnScrollValueChanged));
    }
}

engine::Task<> NetProfit_ShopPanel::Reload() {
    // Raised before anything else, so a request still waiting from an earlier reload no longer
    // matches.
    ++_reloadSeq;
    _currentPage = 1;
    // An older request may have left this true. Without the reset LoadNextPage would return at
    // once and page 1 would never be asked for.
    _isLoading = false;
    _hasMore = true;
    _loadedProducts.clear();
    if (engine::GameObject* root = shopRoot.get()) {
        // Goes backwards so the remaining indexes hold even if a child leaves the list at once.
        // Every child of shopRoot is destroyed, so the cell template must not be placed under it.
        for (int i = root->childCount() - 1; i >= 0; --i) {
            engine::Destroy(*root->child(i));
        }
    }
    co_await LoadNextPage();
}

// ---- paging ----

engine::Task<> NetProfit_ShopPanel::LoadNextPage() {
    if (_isLoading || !_hasMore) {
        co_return;
    }
    // Set before the wait, since scrolling can call this again while the answer is on its way; the
    // same page would otherwise be requested twice.
    _isLoading = true;
    const int seq = _reloadSeq;
    std::optional<std::vector<ProductInfo>> page;
    try {
        if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
            page = co_await server->GetProductList(_language, _currentPage, pageSize);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[NetProfit_ShopPanel] 拉取商品列表异常: ") +
                                error.what());
        page.reset();
    }
    // Leaves _isLoading alone as well, because by now the flag belongs to the newer reload's
    // request.
    if (seq != _reloadSeq) {
        co_return;  // a page of an earlier reload: the shop has started over since
    }
    // A failure, a missing server and an empty page all end the paging until the next Reload.
    if (!page || page->empty()) {
        _hasMore = false;
    } else {
        _loadedProducts.insert(_loadedProducts.end(), page->begin(), page->end());
        MakeCells(*page);
        ++_currentPage;
        // A full page suggests there is more. With nine a page, 13 goods arrive as 9 and 4 and
        // stop there; 18 goods need a third, empty answer to stop.
        _hasMore = static_cast<int>(page->size()) >= pageSize;
    }
    _isLoading = false;
}

void NetProfit_ShopPanel::OnScrollValueChanged(engine::Vector2) {
    const engine::ScrollRect* scroll = scrollRect.get();
    // The position falls towards 0 at the bottom, so 0.3 does nothing and 0.04 asks for the next
    // page. The event's own argument is not used.
    if (!scroll || _isLoading || !_hasMore || scroll->verticalNormalizedPosition() > kLoadMoreAt) {
        return;
    }
    LoadNextPage().BindTo(*this).Forget();
}

void NetProfit_ShopPanel::MakeCells(const std::vector<ProductInfo>& page) {
    engine::GameObject* root = shopRoot.get();
    const engine::GameObject* source = productItemTemplate.get();
    // The goods are already in _loadedProducts at this point, so without a root or template the
    // list grows while no cells appear.
    if (!root || !source) {
        return;
    }
    for (std::size_t i = 0; i < page.size(); ++i) {
        engine::GameObject* cell = engine::Instantiate(*source, &root->transform());
        if (!cell) {
            continue;
        }
        cell->SetActive(true);
        auto* item = cell->GetComponent<UI::ProductItem>();
        if (!item) {
            item = cell->AddComponent<UI::ProductItem>();
        }
        item->Bind(page[i], nullptr);
        // The index restarts with each page, so at nine a page the 1st, 10th and 19th goods get
        // the flag.
        item->SetIsFirstProduct(i == 0);
    }
}

}  // namespace CrossPromotion
