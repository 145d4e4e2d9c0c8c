/*
 * Keeps a two-step history per key by moving pooled records along, so steady posting reuses
 * records.
 */
#include "tesselinput/Entry.h"

#include <fmt/format.h>

namespace TesselInput {

ObjectPool<DataRef>& Entry::Pool() {
    static ObjectPool<DataRef> pool(
        [] { return std::make_shared<Data>(); },
        [](DataRef& d) {
            d->value = InputValue();
            d->frame = Data::InvalidFrame;
            d->state = InputState::Release;
        },
        {}, {}, true, 200, 10000);
    return pool;
}

void Entry::Update(InputState state, InputValue value, std::int32_t frame) {
    if (data && data->frame == frame) return;
    // Must come before the move below, which would overwrite preData without returning its record.
    // Posts stamped 5, 6 and 9 leave 6 in preData and 9 in data; 5 went back.
    if (preData) Pool().Release(std::move(preData));
    preData = std::move(data);
    data = Pool().Get();
    data->value = std::move(value);
    data->state = state;
    data->frame = frame;
}

std::string Entry::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}", "preData", preData ? preData->ToString() : std::string(), "data",
                       data ? data->ToString() : std::string());
}

} // namespace TesselInput
