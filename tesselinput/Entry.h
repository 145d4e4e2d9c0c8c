#pragma once
// The registry's memory of one key: the latest applied post (data) and the one before it
// (preData, none until the second post). Records come from one pool shared by every entry.

#include "tesselinput/Data.h"
#include "tesselinput/ObjectPool.h"

#include <cstdint>
#include <string>

namespace TesselInput {

class Entry {
public:
    DataRef preData;
    DataRef data;

    // The records' pool: taking a record resets it (value none, frame InvalidFrame, state
    // Release); double returns are checked; room for 200, at most 10000 idle records kept.
    static ObjectPool<DataRef>& Pool();

    // Applies one post stamped with `frame`. The first post in a frame wins: a later one with
    // the same frame is dropped. Otherwise the oldest record goes back to the pool.
    void Update(InputState state, InputValue value, std::int32_t frame);

    // "preData: ..., data: ..." (an absent record is an empty text).
    std::string ToString() const;
};

} // namespace TesselInput
