#pragma once
// The owner of what the whole process shares. A runtime builds these in this order and takes them
// down in the reverse order, so nothing made on the device outlives it:
//
//   1. the graphics device: installed           (end: the previous device is put back, this one destroyed)
//   2. the audio device: installed               (end: the same)
//   3. resources: the cache starts empty         (end: the cache, with its shaders, textures, meshes
//                                                 and clips, dropped before the devices)
//   4. the shader library: starts empty          (end: forgotten)
//   5. the UI's font and glyph atlas             (end: released; the atlas pages go before the device)
//   6. the device input: reset                   (end: reset)
//   7. services of the layers above: made on first use, destroyed first, newest first
//
// Code keeps using the static accessors (GraphicsDevice::Current(), AudioDevice::Current(),
// Resources::Load, ShaderLibrary::Find, UiFonts::DefaultAtlas(), DeviceInput::Current()); a runtime
// decides what they
// answer while it lives. Runtimes nest (a test inside a program); one made inside another restores
// the outer device when it ends. Without any runtime the accessors answer a headless device and
// the defaults. The window or GL context that a device draws with must outlive the runtime.
// Main thread only.

#include "engine/audio/AudioDevice.h"
#include "engine/render/GraphicsDevice.h"

#include <filesystem>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

struct RuntimeOptions {
    std::unique_ptr<GraphicsDevice> device; // null: a headless device
    std::unique_ptr<AudioDevice> audio;     // null: a silent device
    std::filesystem::path assetsRoot;       // empty: Resources' own choice
};

// Objects that upper layers keep per run, by type (the input library's settings, ...).
class RuntimeServices {
public:
    RuntimeServices() = default;
    ~RuntimeServices();
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    // The T of this run, default-constructed on first use.
    template <typename T>
    T& Get() {
        for (auto& [type, object] : objects)
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(object.get());
        auto made = std::make_shared<T>();
        T& ref = *made;
        objects.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }

private:
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> objects;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The innermost runtime alive, or null.
    static Runtime* Current();
    // The current runtime's services, or the process's own when no runtime lives.
    static RuntimeServices& Services();

    GraphicsDevice& Device() const { return GraphicsDevice::Current(); }

private:
    // One member per step above, in that order: C++ destroys them in reverse.
    struct DeviceStep {
        explicit DeviceStep(std::unique_ptr<GraphicsDevice> device);
        ~DeviceStep();
        std::unique_ptr<GraphicsDevice> previous;
    };
    struct AudioStep {
        explicit AudioStep(std::unique_ptr<AudioDevice> device);
        ~AudioStep();
        std::unique_ptr<AudioDevice> previous;
    };
    struct ResourcesStep {
        explicit ResourcesStep(const std::filesystem::path& assetsRoot);
        ~ResourcesStep();
    };
    struct ShaderLibraryStep {
        ShaderLibraryStep();
        ~ShaderLibraryStep();
    };
    struct FontsStep {
        FontsStep();
        ~FontsStep();
    };
    struct InputStep {
        InputStep();
        ~InputStep();
    };

    Runtime* outer = nullptr;
    DeviceStep device;
    AudioStep audio;
    ResourcesStep resources;
    ShaderLibraryStep shaders;
    FontsStep fonts;
    InputStep input;
    RuntimeServices services;
};

} // namespace engine
