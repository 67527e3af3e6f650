#pragma once
#include <cstdint>

namespace CrossPromotion::Utils {

// Which rule a delivery-profile field is checked against.
enum class InputCheckType : std::int32_t { None = 0, Email = 1, Phone = 2 };

}  // namespace CrossPromotion::Utils
