/*
 * Checks the camera's screen conversions and its choice of what to draw. A shared scene holds a
 * world, a render target of 200 by 100 and a camera aimed at a fixed point on the plane z = 0. The
 * conversion tests use that point as a known answer, one of them through a physics raycast. The
 * drawing test fills the world with renderers that differ in one respect each and counts the draws
 * in the pass.
 */
#include "engine/scene/Camera.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CameraScene {
    World world;
    RenderTexture target{TextureDesc{200, 100, TextureFormat::RGBA8, false, false, FilterMode::Bilinear,
                                     WrapMode::Clamp, true}};
    Camera* camera = nullptr;

    CameraScene() {
        target.Create();
        auto& o = world.CreateObject("Camera");
        o.transform.SetPosition({0.3f, -1.2f, 1.5f});
        // The object owns the component, so this pointer is good only as long as the camera object
        // exists in the world.
        camera = &o.AddComponent<Camera>();
        camera->target = &target;
        camera->LookAt({0.3f, 0.1f, 0.0f});
    }
};

} // namespace

TEST(Camera, RayThroughTheScreenCentreHitsWhatTheCameraLooksAt) {
    CameraScene s;
    auto& board = s.world.CreateObject("Board");
    board.transform.SetPosition({0.3f, 0.1f, 0.0f});
    // With no thickness in z the box is a flat square at z = 0, so the hit has to lie at exactly
    // the height the camera looks at.
    board.AddComponent<BoxCollider>(Vec3{}, Vec3(1, 1, 0));
    // The middle of the 200 by 100 target.
    const Ray ray = s.camera->ScreenPointToRay({100, 50, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-4f);
    EXPECT_EQ(hit.Object(), &board);
    EXPECT_NEAR(hit.distance, (hit.point - ray.origin).Magnitude(), 1e-4f);
}

TEST(Camera, WorldToScreenPointIsTheInverseOfTheScreenRay) {
    CameraScene s;
    const Vec3 centre = s.camera->WorldToScreenPoint({0.3f, 0.1f, 0.0f});
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    // The offset is (0, 1.3, -1.5), so the depth is the root of 1.69 + 2.25, about 1.985.
    EXPECT_NEAR(centre.z, (Vec3(0.3f, 0.1f, 0) - Vec3(0.3f, -1.2f, 1.5f)).Magnitude(), 1e-4f) << "distance in front";
    const Vec3 p = s.camera->WorldToScreenPoint({0.5f, 0.3f, 0.0f});
    const Ray r = s.camera->ScreenPointToRay(p);
    // Solves origin.z + t * direction.z = 0 for t, which gives the point where the ray meets the
    // plane z = 0 that p came from.
    const Vec3 onRay = r.GetPoint(-r.origin.z / r.direction.z);
    EXPECT_NEAR(onRay.x, 0.5f, 1e-4f);
    EXPECT_NEAR(onRay.y, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(s.camera->Aspect(), 2.0f) << "the target's shape";
}

TEST(Camera, DrawsVisibleRenderersOnLayersItSees) {
    CameraScene s;
    auto mesh = std::make_shared<Mesh>(MeshShapes::Plane());
    auto shader = std::make_shared<Shader>(ShaderSource{"Test", "uniform vec4 _Color;\n"});
    auto material = std::make_shared<Material>(shader);
    auto add = [&](const char* name, int layer, int order) -> SceneObject& {
        auto& o = s.world.CreateObject(name);
        o.SetLayer(layer);
        o.AddComponent<MeshHolder>(mesh);
        o.AddComponent<MeshRenderer>(material).SetSortingOrder(order);
        return o;
    };
    add("a", 0, 5);
    add("b", 3, 0);
    add("c", 0, 1);
    SceneObject& hidden = add("hidden", 0, 0);
    hidden.SetActive(false);
    SceneObject& dying = add("dying", 0, 0);
    // No world update follows, so the object must already count as gone once Destroy has been
    // called.
    s.world.Destroy(dying);
    add("noMaterial", 0, 0).GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);

    RenderPass pass;
    // Clears bit 3 alone, which hides "b" on layer 3 and leaves "a" and "c".
    s.camera->cullingMask = ~(1 << 3);
    s.camera->BuildPass(pass);
    ASSERT_EQ(pass.Draws().size(), 2u) << "layer 3, inactive, dying and material-less renderers are left out";
    EXPECT_EQ(pass.target, &s.target);
    s.camera->cullingMask = Layers::All;
    // The same pass is filled again. With "b" visible there are 3 draws and not 2 + 3 = 5, so
    // BuildPass replaces the earlier draws.
    s.camera->BuildPass(pass);
    EXPECT_EQ(pass.Draws().size(), 3u);
}
