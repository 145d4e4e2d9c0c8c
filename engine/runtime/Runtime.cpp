/*
 * Installs or resets the process-wide services through small step members, whose destructors put
 * back or clear what their constructors set up. Runtimes form a stack in which each remembers the
 * one that was current before it, so they must end in the reverse order of their making.
 */
#include "engine/runtime/Runtime.h"

#include "engine/platform/DeviceInput.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

Runtime*& Innermost() {
    static Runtime* current = nullptr;
    return current;
}

} // namespace

// A vector does not promise the order in which it destroys its elements, so they are popped one by
// one.
RuntimeServices::~RuntimeServices() {
    while (!objects.empty()) objects.pop_back(); // newest first
}

// Install returns the device it displaces, which is held here until the destructor puts it back.
Runtime::DeviceStep::DeviceStep(std::unique_ptr<GraphicsDevice> device)
    : previous(GraphicsDevice::Install(device ? std::move(device) : std::make_unique<HeadlessDevice>())) {}
Runtime::DeviceStep::~DeviceStep() { GraphicsDevice::Install(std::move(previous)); }

Runtime::AudioStep::AudioStep(std::unique_ptr<AudioDevice> device)
    : previous(AudioDevice::Install(device ? std::move(device) : std::make_unique<SilentAudioDevice>())) {}
Runtime::AudioStep::~AudioStep() { AudioDevice::Install(std::move(previous)); }

Runtime::ResourcesStep::ResourcesStep(const std::filesystem::path& assetsRoot) {
    // An empty path leaves the current root as it is.
    if (!assetsRoot.empty()) Resources::SetAssetsRoot(assetsRoot);
    Resources::RestoreAll();
}
Runtime::ResourcesStep::~ResourcesStep() { Resources::RestoreAll(); }

Runtime::ShaderLibraryStep::ShaderLibraryStep() { ShaderLibrary::Forget(); }
Runtime::ShaderLibraryStep::~ShaderLibraryStep() { ShaderLibrary::Forget(); }

Runtime::FontsStep::FontsStep() { UiFonts::Release(); }
Runtime::FontsStep::~FontsStep() { UiFonts::Release(); }

Runtime::InputStep::InputStep() { DeviceInput::Current().Reset(); }
Runtime::InputStep::~InputStep() { DeviceInput::Current().Reset(); }

Runtime::Runtime(RuntimeOptions options)
    : outer(Innermost()), device(std::move(options.device)), audio(std::move(options.audio)),
      resources(options.assetsRoot) {
    // Runs after the members are built, so Current still answers the outer runtime during the
    // steps above.
    Innermost() = this;
}

// Runs before the members are destroyed, so a service's destructor that calls Services already
// gets the outer runtime's.
Runtime::~Runtime() { Innermost() = outer; }

Runtime* Runtime::Current() { return Innermost(); }

RuntimeServices& Runtime::Services() {
    static RuntimeServices process;
    Runtime* r = Innermost();
    return r ? r->services : process;
}

} // namespace engine
