#pragma once

#include <utility>
#include <variant>

#include "desktop/store/StoreError.h"

namespace hexstars {

// What a store call gives: its value, or the StoreError saying why there is none.
template <class T>
class StoreResult {
public:
    StoreResult(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    StoreResult(StoreError error) : outcome_(std::in_place_index<1>, std::move(error)) {}

    // True when the call gave its value.
    explicit operator bool() const { return outcome_.index() == 0; }
    // The value; only when there is one.
    T& operator*() { return std::get<0>(outcome_); }
    const T& operator*() const { return std::get<0>(outcome_); }
    T* operator->() { return &std::get<0>(outcome_); }
    const T* operator->() const { return &std::get<0>(outcome_); }
    // Why there is no value; only when there is none.
    const StoreError& error() const { return std::get<1>(outcome_); }
    // The value moved out, or an empty one (a null pointer) when there is none.
    T take() { return *this ? std::move(std::get<0>(outcome_)) : T{}; }

private:
    std::variant<T, StoreError> outcome_;
};

}  // namespace hexstars
