/*
 * Wires the form's input fields to change handlers and keeps the profile in step with them. Text
 * flows from the archive into the core's UserInfo and from there into the fields; an edit travels
 * back through its handler, SaveIfValid, ValidateAll and StoreDetails. The validators answer with
 * a message, and an empty one means valid, which decides both the marking and whether anything is
 * stored. The fields hold the working text, so ValidateAll reads them afresh.
 */
#include "cross_promotion/ui/NetProfit_ProfilePanel.h"

#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/core/UtilsManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Strings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

namespace {

using Listener = engine::Delegate<void(const std::string&)>;

// Fills a field without raising its change event. Start has already attached the handlers by then,
// so a notifying write would run SaveIfValid while later fields still wait for their values.
void Show(engine::InputField* field, const std::string& value) {
    if (field) {
        field->SetTextWithoutNotify(value);
    }
}

}  // namespace

void NetProfit_ProfilePanel::Start() {
    if (engine::InputField* field = emailField.get()) {
        field->onValueChanged().AddListener(
            Listener::Bind(this, &NetProfit_ProfilePanel::OnEmailChanged));
    }
    if (engine::InputField* field = phoneField.get()) {
        field->onValueChanged().AddListener(
            Listener::Bind(this, &NetProfit_ProfilePanel::OnPhoneChanged));
    }
    if (engine::InputField* field = nameField.get()) {
        field->onValueChanged().AddListener(
            Listener::Bind(this, &NetProfit_ProfilePanel::OnNameChanged));
    }
    if (engine::InputField* field = nationField.get()) {
        field->onValueChanged().AddListener(
            Listener::Bind(this, &NetProfit_ProfilePanel::OnNationChanged));
    }
    Core::CrossPromotionCore* core = Core::CrossPromotionCore::Instance();
    const Archive::ArchiveManager* archive = Archive::ArchiveManager::Instance();
    // Without a loaded archive the core's UserInfo stays as it is, and the form shows what the
    // core already holds.
    if (core && archive && archive->data()) {
        core->UserInfo() = archive->LoadUserInfo();
    }
    // A copy, so the form can also be filled without a core: the fields then become blank.
    const ::UserInfo shown = core ? core->UserInfo() : ::UserInfo{};
    Show(nameField.get(), shown.name);
    Show(phoneField.get(), shown.phone);
    Show(nationField.get(), shown.nation);
    Show(addressField.get(), shown.address);
    Show(emailField.get(), shown.email);
    // Marks the fields straight away but stores nothing. A form with no saved details therefore
    // opens with its four tested fields already flagged as empty.
    ValidateAll();
}

void NetProfit_ProfilePanel::OnDestroy() {
    // The address field is absent because Start gives it no listener.
    for (const engine::Handle<engine::InputField>* field :
         {&emailField, &phoneField, &nameField, &nationField}) {
        if (engine::InputField* live = field->get()) {
            live->onValueChanged().RemoveAllListeners();
        }
    }
}

// The returned view points at a string constant of the class, so it stays valid after the call.
std::string_view NetProfit_ProfilePanel::RequiredMessage(const std::string& value) {
    return engine::Strings::IsNullOrWhiteSpace(value) ? EmptyInput : std::string_view();
}

std::string_view NetProfit_ProfilePanel::EmailMessage(const std::string& value) {
    // Blank text is tested first, so a value of spaces only reports EmptyInput, not
    // IncorrectFormat. Other text goes to the format check as typed; trimming happens only in
    // StoreDetails.
    if (engine::Strings::IsNullOrWhiteSpace(value)) {
        return EmptyInput;
    }
    return Utils::UtilsManager::IsValidInput(Utils::InputCheckType::Email, value)
               ? std::string_view()
               : IncorrectFormat;
}

std::string_view NetProfit_ProfilePanel::PhoneMessage(const std::string& value) {
    if (engine::Strings::IsNullOrWhiteSpace(value)) {
        return EmptyInput;
    }
    return Utils::UtilsManager::IsValidInput(Utils::InputCheckType::Phone, value)
               ? std::string_view()
               : IncorrectFormat;
}

// A missing field reads as empty text, so a tested field that is not bound counts as empty and
// keeps the form from being stored.
std::string NetProfit_ProfilePanel::TextOf(const engine::Handle<engine::InputField>& field) {
    const engine::InputField* live = field.get();
    return live ? live->text() : std::string();
}

// Shows or clears one field's error from the message alone. The error line and the input are
// handled separately, so either may be unbound and the other still updates. An empty message hides
// the line, blanks its label and restores the normal colour.
void NetProfit_ProfilePanel::SetErrorState(const engine::Handle<engine::InputField>& field,
                                           const engine::Handle<engine::GameObject>& errorLine,
                                           std::string_view message) {
    const bool wrong = !message.empty();
    if (engine::GameObject* line = errorLine.get()) {
        line->SetActive(wrong);
        if (auto* label = line->GetComponentInChildren<engine::Text>(true)) {
            label->setText(std::string(message));
        }
    }
    if (engine::InputField* live = field.get()) {
        if (engine::Text* text = live->textComponent().get()) {
            text->setColor(wrong ? _errorColor : _normalColor);
        }
    }
}

bool NetProfit_ProfilePanel::ValidateAll() {
    // All four messages are worked out and shown before the result is combined. Joining the checks
    // with && directly would stop at the first wrong field and leave the later ones with outdated
    // marks.
    const std::string_view name = RequiredMessage(TextOf(nameField));
    const std::string_view nation = RequiredMessage(TextOf(nationField));
    const std::string_view email = EmailMessage(TextOf(emailField));
    const std::string_view phone = PhoneMessage(TextOf(phoneField));
    SetErrorState(nameField, nameErrorInputMessage, name);
    SetErrorState(nationField, nationErrorInputMessage, nation);
    SetErrorState(emailField, emailErrorInputMessage, email);
    SetErrorState(phoneField, phoneErrorInputMessage, phone);
    return name.empty() && nation.empty() && email.empty() && phone.empty();
}

// The result tells whether the tested fields passed; StoreDetails reports nothing back.
bool NetProfit_ProfilePanel::SaveIfValid() {
    if (!ValidateAll()) {
        return false;
    }
    StoreDetails();
    return true;
}

// Marks this field from the passed value, then SaveIfValid checks the whole form again. With a
// name typed but the phone still blank, the phone is flagged and nothing is stored; the edit that
// makes the last field valid stores all five values.
void NetProfit_ProfilePanel::OnNameChanged(const std::string& value) {
    SetErrorState(nameField, nameErrorInputMessage, RequiredMessage(value));
    SaveIfValid();
}

void NetProfit_ProfilePanel::OnNationChanged(const std::string& value) {
    SetErrorState(nationField, nationErrorInputMessage, RequiredMessage(value));
    SaveIfValid();
}

void NetProfit_ProfilePanel::OnEmailChanged(const std::string& value) {
    SetErrorState(emailField, emailErrorInputMessage, EmailMessage(value));
    SaveIfValid();
}

void NetProfit_ProfilePanel::OnPhoneChanged(const std::string& value) {
    SetErrorState(phoneField, phoneErrorInputMessage, PhoneMessage(value));
    SaveIfValid();
}

// Expects validated fields, as it makes no checks of its own. The core's profile is changed in
// place through the reference and then handed to the archive; without an archive the details live
// only in the core, and without a core nothing is written.
void NetProfit_ProfilePanel::StoreDetails() {
    Core::CrossPromotionCore* core = Core::CrossPromotionCore::Instance();
    if (!core) {
        return;
    }
    ::UserInfo& profile = core->UserInfo();
    profile.name = engine::Strings::Trim(TextOf(nameField));
    profile.phone = engine::Strings::Trim(TextOf(phoneField));
    profile.nation = engine::Strings::Trim(TextOf(nationField));
    profile.email = engine::Strings::Trim(TextOf(emailField));
    profile.address = engine::Strings::Trim(TextOf(addressField));
    if (Archive::ArchiveManager* archive = Archive::ArchiveManager::Instance()) {
        archive->SaveUserInfo(&profile);
    }
}

}  // namespace CrossPromotion::UI
