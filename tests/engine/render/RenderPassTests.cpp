/*
 * Checks the order in which a render pass hands out its draws, and what the headless device does
 * with a pass. The first test works on the pass alone and reads back submission numbers. The
 * second installs its own device, renders into a texture and then into the backbuffer, and finally
 * puts the previous device back.
 */
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderPass.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<Shader> AnyShader() { return std::make_shared<Shader>(ShaderSource{"Test", "uniform vec4 _Color;"}); }

glm::mat4 At(float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z)); }

} // namespace

TEST(RenderPass, OpaqueByQueueThenTransparentFarthestFirst) {
    auto shader = AnyShader();
    Mesh mesh = MeshShapes::Plane();
    Material opaque(shader);
    Material early(shader);
    early.SetRenderQueue(RenderQueue::Background);
    Material glass(shader);
    glass.MakeTransparent();
    Material overlay(shader);
    overlay.MakeTransparent();
    overlay.SetRenderQueue(RenderQueue::Overlay);

    RenderPass pass;
    pass.view = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10)); // camera at z = 10
    pass.Draw(mesh, overlay, At(-5));  // 0
    pass.Draw(mesh, glass, At(2));     // 1: near
    pass.Draw(mesh, opaque, At(0));    // 2
    pass.Draw(mesh, glass, At(-3));    // 3: far
    pass.Draw(mesh, early, At(0));     // 4
    pass.Draw(mesh, opaque, At(5));    // 5
    std::vector<int> order;
    for (const DrawCall* d : pass.SortedDraws()) order.push_back(d->submission);
    // Draw 4 has the lowest queue. Draws 2 and 5 share a queue and keep their submission order,
    // although 5 is nearer. The glass at distance 13 comes before the one at 8. The overlay is
    // last although it is farthest, at 15, because the queue counts before the distance.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 3, 1, 0}));
    EXPECT_EQ(pass.CameraPosition(), Vec3(0, 0, 10));
}

TEST(RenderPass, HeadlessDeviceClearsTheViewportAndCountsDraws) {
    auto previous = GraphicsDevice::Install(std::make_unique<HeadlessDevice>()); // a fresh device
    auto& device = static_cast<HeadlessDevice&>(GraphicsDevice::Current());
    TextureDesc d;
    d.width = 4;
    d.height = 2;
    RenderTexture target(d);
    ASSERT_TRUE(target.Create());
    RenderPass pass;
    pass.target = &target;
    pass.clearColorValue = Rgba(1, 0, 0, 1);
    GraphicsDevice::Current().Render(pass);
    // This covers columns 2 and 3 of the four, so the second clear must leave the left half red.
    pass.viewport = Viewport{2, 0, 2, 2};
    pass.clearColorValue = Rgba(0, 0, 1, 1);
    GraphicsDevice::Current().Render(pass);
    const std::vector<Rgba8> px = target.ReadPixels8();
    EXPECT_EQ(px[0], (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(px[3], (Rgba8{0, 0, 255, 255}));
    // Row 1, column 1, at a row width of 4: outside the second viewport.
    EXPECT_EQ(px[4 + 1], (Rgba8{255, 0, 0, 255}));

    device.SetBackbufferSize({3, 1});
    RenderPass screen;
    screen.clearColorValue = Rgba(0, 1, 0, 1);
    Mesh mesh = MeshShapes::Plane();
    auto shader = AnyShader();
    Material m(shader);
    screen.Draw(mesh, m);
    device.Render(screen);
    // The plane leaves no mark on the pixels: this device counts the draw but only the clear
    // colour reaches the buffer.
    EXPECT_EQ(device.ReadBackbuffer(), std::vector<Rgba8>(3, Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(device.DrawCount(), 1);
    GraphicsDevice::Install(std::move(previous));
}
