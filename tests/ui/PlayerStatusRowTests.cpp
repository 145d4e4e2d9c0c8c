/*
 * Checks one player's row in the status display: how a share of the board becomes a whole
 * percentage, and how the row's setters reach the objects it refers to. The row is built by hand
 * from separate scene objects, and its references must be set before the setters are called.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/PlayerStatusRow.h"

#include <gtest/gtest.h>

using game::PlayerStatusRow;

TEST(PlayerStatusRow, WholePercentRoundsHalvesToEven) {
    struct Case {
        float share;
        int percent;
    };
    // 0.125 gives 12.5 and goes down to 12, while 0.135 gives 13.5 and goes up to 14: a half goes
    // to the even neighbour. For the same reason 0.005 becomes 0, not 1.
    for (const Case& c : {Case{0.125f, 12}, Case{0.135f, 14}, Case{0.0f, 0}, Case{0.115f, 12}, Case{0.005f, 0},
                          Case{0.994f, 99}, Case{1.0f, 100}})
        EXPECT_EQ(PlayerStatusRow::WholePercent(c.share), c.percent) << c.share;
}

TEST(PlayerStatusRow, PropertiesWriteThroughTheirReferences) {
    engine::World world;
    world.Start();
    auto& rect = engine::RectTransform::CreateObject(world, "Row");
    auto& swatch = engine::RectTransform::CreateObject("Swatch", rect).Owner().AddComponent<engine::UiImage>();
    auto& name = engine::RectTransform::CreateObject("Name", rect).Owner().AddComponent<engine::Text>();
    auto& area = engine::RectTransform::CreateObject("Area", rect).Owner().AddComponent<engine::Text>();
    auto& marker = engine::RectTransform::CreateObject("Marker", rect).Owner();
    auto& row = rect.Owner().AddComponent<PlayerStatusRow>();
    row.colorGraphic = &swatch;
    row.nameText = &name;
    row.areaValueText = &area;
    row.currentTurnIndicator = &marker;

    row.SetAreaValue(0.125f);
    EXPECT_EQ(area.GetText(), "12%");
    // Only the text is rounded; reading the value back from "12%" would give 0.12.
    EXPECT_FLOAT_EQ(row.AreaValue(), 0.125f) << "the share is kept as given";
    row.SetName("白方");
    EXPECT_EQ(name.GetText(), "白方");
    row.SetColor({1, 0.5f, 0, 1});
    EXPECT_EQ(swatch.Color(), (engine::Rgba{1, 0.5f, 0, 1}));
    row.SetIsCurrent(false);
    // The row shows whose turn it is by switching the marker object itself on or off.
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_FALSE(row.IsCurrent());
    row.SetIsCurrent(true);
    EXPECT_TRUE(row.IsCurrent());
}
