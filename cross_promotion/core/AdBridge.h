#pragma once
// STAND-IN for the gem half of the module's host bridge until the module's bridge is built (it
// replaces this file and its .cpp, adding the rewarded-ad hook). The host lends the module a
// gem grant; the module asks for gems through it and never calls the game directly.
#include "platform/engine/Delegate.h"

namespace CrossPromotion {

class AdBridge {
  public:
    using AddDiamondsHandler = engine::Delegate<void(int)>;

    AdBridge() = delete;

    // Stores the host's gem grant; the last call wins.
    static void ConfigureAddDiamonds(AddDiamondsHandler handler);
    // Asks the host for `amount` gems (nothing for 0 or less); a failing grant is logged.
    static void AddDiamonds(int amount);

    static void ResetForTests();

  private:
    static AddDiamondsHandler& Provider();
};

}  // namespace CrossPromotion
