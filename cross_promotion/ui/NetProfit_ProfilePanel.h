#pragma once
// The delivery profile form ("Personal Center"): name, phone, nation, address and e-mail. It
// fills itself from the local archive, checks each tested field as the player types (a wrong
// field turns red with a message under it), and whenever all tested fields are valid stores
// the trimmed details in the module's profile and in the archive. The address is optional and
// untested; editing only the address stores nothing until a tested field changes.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Color.h"

namespace engine {
class InputField;
}

namespace CrossPromotion::UI {

class NetProfit_ProfilePanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.NetProfit_ProfilePanel";
    static constexpr std::string_view EmptyInput = "Input cannot be empty";
    static constexpr std::string_view IncorrectFormat = "Incorrect formatting";

    // Editor fields.
    engine::Handle<engine::InputField> nameField;
    engine::Handle<engine::InputField> phoneField;
    engine::Handle<engine::InputField> nationField;
    engine::Handle<engine::InputField> addressField;
    engine::Handle<engine::InputField> emailField;
    engine::Handle<engine::GameObject> nameErrorInputMessage;
    engine::Handle<engine::GameObject> phoneErrorInputMessage;
    engine::Handle<engine::GameObject> nationErrorInputMessage;
    engine::Handle<engine::GameObject> emailErrorInputMessage;
    engine::Color _normalColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color _errorColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Validates all fields and stores the details when they are valid; true when stored.
    bool SaveIfValid();
    bool AutoSaveIfValid() { return SaveIfValid(); }

    void Start() override;
    void OnDestroy() override;

  private:
    // The message of a wrong value ("" for a valid one).
    static std::string_view RequiredMessage(const std::string& value);
    static std::string_view EmailMessage(const std::string& value);
    static std::string_view PhoneMessage(const std::string& value);
    static std::string TextOf(const engine::Handle<engine::InputField>& field);

    void OnNameChanged(const std::string& value);
    void OnPhoneChanged(const std::string& value);
    void OnNationChanged(const std::string& value);
    void OnEmailChanged(const std::string& value);
    void SetErrorState(const engine::Handle<engine::InputField>& field,
                       const engine::Handle<engine::GameObject>& errorLine,
                       std::string_view message);
    bool ValidateAll();
    void StoreDetails();
};

}  // namespace CrossPromotion::UI
