/*
 * Checks that a Runtime takes over process-wide state for its lifetime and gives it back when it
 * ends. Graphics device, audio device, device input and services are each looked at before, during
 * and after a scoped Runtime. The inner braces in the tests are essential, because the checks
 * after them rely on the destructor having run.
 */
#include "engine/runtime/Runtime.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>& Ended() {
    // A function-local static exists from its first use, so the service destructors below can
    // write to it. It is shared by the whole process, which is why the test clears it first.
    static std::vector<std::string> ended;
    return ended;
}

struct FirstService {
    ~FirstService() { Ended().push_back("first"); }
};
struct SecondService {
    ~SecondService() { Ended().push_back("second"); }
};

} // namespace

TEST(Runtime, InstallsItsDeviceAndPutsTheOuterOneBack) {
    GraphicsDevice* outer = &GraphicsDevice::Current();
    {
        Runtime runtime;
        EXPECT_EQ(Runtime::Current(), &runtime);
        EXPECT_NE(&GraphicsDevice::Current(), outer) << "a headless device of its own";
        EXPECT_EQ(&runtime.Device(), &GraphicsDevice::Current());
        {
            Runtime inner;
            EXPECT_EQ(Runtime::Current(), &inner);
        }
        // Runtimes nest: the end of the inner one makes the outer one current again, not null.
        EXPECT_EQ(Runtime::Current(), &runtime);
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(&GraphicsDevice::Current(), outer);
}

TEST(Runtime, EndsWithNothingLeftOnItsDevice) {
    // Declared outside the inner scope so that it also catches errors logged while the runtime is
    // being destroyed.
    LogCapture log;
    {
        Runtime runtime;
        // Cached by the resources, the shader library and the atlas: all made on this device.
        ASSERT_NE(Resources::Load<Material>("Materials/Stone"), nullptr);
        ASSERT_NE(ShaderLibrary::Find("Shaders/UI"), nullptr);
        // This handle is declared after the runtime and so is released before it. What remains
        // then is held by the caches, which the runtime has to empty before its device goes.
        auto atlas = UiFonts::DefaultAtlas();
        ASSERT_NE(atlas, nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no device object outlived the runtime's device";
}

TEST(Runtime, StartsAndEndsWithFreshDeviceInput) {
    // Pressed on the input outside the runtime; the key must not be seen inside.
    DeviceInput::Current().PressKey(KeyCode::A);
    {
        Runtime runtime;
        EXPECT_FALSE(DeviceInput::Current().GetKey(KeyCode::A));
        DeviceInput::Current().PressKey(KeyCode::B);
    }
    EXPECT_FALSE(DeviceInput::Current().GetKey(KeyCode::B));
}

TEST(Runtime, ServicesArePerRuntimeAndEndNewestFirst) {
    Ended().clear();
    // The address serves as identity: a different one inside the runtime shows a separate set of
    // services, and the same one afterwards shows that the outer set survived.
    int* processCount = &Runtime::Services().Get<int>();
    {
        Runtime runtime;
        // Get creates a service on first use, so these two calls fix the order of creation that
        // the end has to reverse.
        Runtime::Services().Get<FirstService>();
        Runtime::Services().Get<SecondService>();
        EXPECT_NE(&Runtime::Services().Get<int>(), processCount);
        EXPECT_TRUE(Ended().empty());
    }
    EXPECT_EQ(Ended(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(&Runtime::Services().Get<int>(), processCount) << "the process's own again";
}

TEST(Runtime, InstallsItsAudioDeviceAndPutsTheOuterOneBack) {
    AudioDevice* outer = &AudioDevice::Current();
    {
        RuntimeOptions options;
        auto recording = std::make_unique<RecordingAudioDevice>();
        // The address is taken before ownership moves away, since the unique_ptr is empty
        // afterwards. It is only compared while the runtime lives.
        AudioDevice* mine = recording.get();
        options.audio = std::move(recording);
        Runtime runtime(std::move(options));
        EXPECT_EQ(&AudioDevice::Current(), mine);
    }
    EXPECT_EQ(&AudioDevice::Current(), outer);
}
