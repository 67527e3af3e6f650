#pragma once

namespace engine::ui {

// A base-class field as a field of the derived class, for registering inherited editor fields
// (the registry deduces the class from the member pointer).
template <class Derived, class Base, class M>
constexpr M Derived::*MemberOf(M Base::*member) {
    return static_cast<M Derived::*>(member);
}

}  // namespace engine::ui
