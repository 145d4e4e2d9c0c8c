/*
 * Gives each enable a higher stamp from one shared counter, so the view enabled last compares
 * greatest.
 */
#include "engine/cameras/VirtualCamera.h"

namespace engine {
namespace {
std::uint64_t lastStamp = 0;
} // namespace

void VirtualCamera::OnEnable() { enabledStamp = ++lastStamp; }

} // namespace engine
