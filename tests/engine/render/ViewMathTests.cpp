/*
 * Checks the conversions between world space, screen space and rays. Each test builds a viewport,
 * a view matrix and a projection matrix, and passes the same three to the functions under test.
 * Expected values follow from the geometry of the camera, and a round trip ties the two directions
 * together.
 */
#include "engine/render/ViewMath.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

} // namespace

TEST(ViewMath, ScreenCentreRayRunsAlongTheViewAxis) {
    const Viewport vp{0, 0, 800, 600};
    const glm::mat4 view = ViewMath::LookAt({0, -4, 6}, {0, 0, 0}, {0, 0, 1});
    const glm::mat4 proj = ViewMath::Perspective(60.0f, vp.Aspect(), 0.1f, 100.0f);
    const Ray ray = ViewMath::ScreenPointToRay({400, 300}, vp, view, proj);
    // The camera looks from (0, -4, 6) to the origin, so the axis is the difference (0, 4, -6)
    // brought to length one.
    ExpectNear(ray.direction, Vec3(0, 4, -6).Normalized(), 1e-5f, "direction");
    EXPECT_NEAR((ray.origin - Vec3(0, -4, 6)).Magnitude(), 0.1f, 1e-4f) << "the ray starts on the near plane";
}

TEST(ViewMath, WorldToScreenAndBackAgree) {
    // The offset of 10 and 20 matters: a conversion that ignored the viewport's corner would pass
    // with an offset of zero.
    const Viewport vp{10, 20, 640, 480};
    const glm::mat4 view = ViewMath::LookAt({1, -3, 5}, {0.2f, 0.1f, 0}, {0, 0, 1});
    const glm::mat4 proj = ViewMath::Perspective(45.0f, vp.Aspect(), 0.3f, 50.0f);
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(0.5f, -0.5f, 0), Vec3(-0.4f, 0.45f, 0.2f)}) {
        const Vec3 screen = ViewMath::WorldToScreenPoint(world, vp, view, proj);
        const Ray ray = ViewMath::ScreenPointToRay({screen.x, screen.y}, vp, view, proj);
        // Projecting onto the unit direction gives the point of the ray nearest to the world
        // point. The two coincide only if the ray really passes through it.
        const float along = Vec3::Dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 1e-4f, "the ray through a point's screen position hits it");
    }
    const Vec3 centre = ViewMath::WorldToScreenPoint({0.2f, 0.1f, 0}, vp, view, proj);
    // The point looked at lands in the middle: 10 + 640 / 2 = 330 across and 20 + 480 / 2 = 260
    // up.
    EXPECT_NEAR(centre.x, 10 + 320, 1e-3f);
    EXPECT_NEAR(centre.y, 20 + 240, 1e-3f);
    EXPECT_NEAR(centre.z, (Vec3(1, -3, 5) - Vec3(0.2f, 0.1f, 0)).Magnitude(), 1e-4f) << "z is the view distance";
}

TEST(ViewMath, ScreenYGrowsUpwards) {
    const Viewport vp{0, 0, 100, 100};
    const glm::mat4 view = ViewMath::LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    const glm::mat4 proj = ViewMath::Perspective(60.0f, 1.0f, 0.1f, 10.0f);
    // The middle is 50, so a point above the target has to come out higher and one to its right
    // further right.
    EXPECT_GT(ViewMath::WorldToScreenPoint({0, 1, 0}, vp, view, proj).y, 50.0f);
    EXPECT_GT(ViewMath::WorldToScreenPoint({1, 0, 0}, vp, view, proj).x, 50.0f);
}
