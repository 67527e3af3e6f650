#pragma once
#include <string>

// A letter of the main-thread message bus: an id and up to three values, filled by the
// producer and not changed afterwards.
template <class... Ts>
struct SimpleLetter;

template <>
struct SimpleLetter<> {
    std::string id;
};
template <class T1>
struct SimpleLetter<T1> {
    std::string id;
    T1 t1{};
};
template <class T1, class T2>
struct SimpleLetter<T1, T2> {
    std::string id;
    T1 t1{};
    T2 t2{};
};
template <class T1, class T2, class T3>
struct SimpleLetter<T1, T2, T3> {
    std::string id;
    T1 t1{};
    T2 t2{};
    T3 t3{};
};
