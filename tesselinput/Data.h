#pragma once
// One applied post of the registry: the value exactly as posted, the registry frame at which it
// was applied, and the state that came with it. Records are pooled (Entry::Pool).

#include "tesselinput/InputState.h"
#include "tesselinput/InputValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TesselInput {

class Data {
public:
    // The frame of a record just taken from the pool, before it is filled.
    static constexpr std::int32_t InvalidFrame = -114514;

    InputValue value;
    std::int32_t frame = InvalidFrame;
    InputState state = InputState::Release;

    // "value: True, frame: 3, state: Input"
    std::string ToString() const;
};

// Records are shared handles so the pool can tell one record from another.
using DataRef = std::shared_ptr<Data>;

} // namespace TesselInput
