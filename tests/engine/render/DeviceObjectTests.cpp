/*
 * Checks the tie between textures and the graphics device they were made on.
 * GraphicsDevice::Install makes a device current and returns the one it replaces, so a test can
 * make a texture, switch devices and expect its use to throw an error naming the devices. The last
 * test covers a material's link to its texture, which reads null once the texture is destroyed.
 */
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Installs a fresh headless device for the test and puts the previous one back.
struct FreshDevice {
    // Install hands over ownership of the replaced device, which has to be kept alive here until
    // it goes back.
    FreshDevice() : previous(GraphicsDevice::Install(std::make_unique<HeadlessDevice>())) {}
    // The headless device that Install returns here is not kept, so it is destroyed at once.
    ~FreshDevice() { GraphicsDevice::Install(std::move(previous)); }
    std::unique_ptr<GraphicsDevice> previous;
};

// Gives the message of an InvalidOperationError. Other exceptions pass through and fail the test,
// and the text returned when nothing is thrown matches no expected message.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InvalidOperationError& e) {
        return e.what();
    }
    return "(no InvalidOperationError)";
}

} // namespace

TEST(DeviceObject, UseWithAnotherDeviceThrowsNamingBoth) {
    FreshDevice fresh;
    Texture2D texture(2, 2, TextureFormat::RGBA8);
    const auto made = GraphicsDevice::Current().Id();
    // Holding the maker in first keeps it alive, so the error is about a wrong device and not a
    // destroyed one.
    auto first = GraphicsDevice::Install(std::make_unique<HeadlessDevice>());
    const auto other = GraphicsDevice::Current().Id();
    EXPECT_EQ(ErrorOf([&] { texture.ReadPixels8(); }),
              fmt::format("A texture read back was made on graphics device #{}, not on #{} (headless) that uses it.",
                          made, other));
    EXPECT_EQ(ErrorOf([&] { texture.Apply(); }),
              fmt::format("A texture uploaded was made on graphics device #{}, not on #{} (headless) that uses it.",
                          made, other));
    GraphicsDevice::Install(std::move(first));
    EXPECT_NO_THROW(texture.ReadPixels8()) << "its own device again";
}

TEST(DeviceObject, UseAfterItsDeviceIsGoneThrowsAndTheDeviceSaysSo) {
    FreshDevice fresh;
    LogCapture log;
    // Held by pointer so that the test can destroy the texture at a chosen moment, after its
    // device.
    auto texture = std::make_unique<Texture2D>(2, 2, TextureFormat::RGBA8);
    const auto made = GraphicsDevice::Current().Id();
    GraphicsDevice::Install(std::make_unique<HeadlessDevice>()).reset(); // the maker goes
    EXPECT_EQ(log.Count(LogLevel::Error, fmt::format("Graphics device #{} was destroyed while 1 objects", made)), 1);
    EXPECT_EQ(ErrorOf([&] { texture->ReadPixels8(); }),
              fmt::format("A texture read back was made on graphics device #{}, which has been destroyed.", made));
    EXPECT_NO_THROW(texture.reset()) << "destroying it afterwards is safe";
}

TEST(DeviceObject, CopyBetweenDevicesIsRefused) {
    FreshDevice fresh;
    Texture2D a(2, 2, TextureFormat::RGBA8);
    auto first = GraphicsDevice::Install(std::make_unique<HeadlessDevice>());
    Texture2D b(2, 2, TextureFormat::RGBA8);
    // The second device is current during the copy, so b belongs to it and the source a is the one
    // refused.
    EXPECT_NE(ErrorOf([&] { Graphics::CopyTexture(a, b); }).find("The source texture of a copy was made on graphics device"),
              std::string::npos);
    GraphicsDevice::Install(std::move(first));
}

TEST(TextureLink, AMaterialsTextureReadsAbsentOnceTheTextureIsDestroyed) {
    Material m(std::make_shared<Shader>(ShaderSource{"Test", "uniform sampler2D _MainTex;"}));
    auto texture = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA8);
    m.SetMainTexture(texture.get());
    Material copy = m;
    EXPECT_EQ(m.MainTexture(), texture.get());
    texture.reset();
    EXPECT_EQ(m.MainTexture(), nullptr);
    EXPECT_EQ(copy.MainTexture(), nullptr) << "an instance made before shares the link";
}
