/*
 * Runs layout passes over small trees of rectangles and checks their order, the positions they
 * give and what a change causes to be rebuilt. A test-made column group places its children and
 * writes the name of each pass to a shared log. Changes mark a group and the rebuild happens in
 * the next Frame, so the tests change something, run a frame and then look at the log or the
 * positions.
 */
#include "UiTestScene.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_ui::UiScene;

namespace {

// Shared by the columns of a test. The fixture points it at its own log and clears it again; a
// Column writes through it without a check, so no pass may run without the fixture.
std::vector<std::string>* passLog = nullptr;

// A column: children top to bottom, 10 units apart, after the top padding; writes down its passes.
class Column : public LayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        passLog->push_back(Owner().Name() + " size x");
    }
    void CalculateLayoutInputVertical() override { passLog->push_back(Owner().Name() + " size y"); }
    void SetLayoutHorizontal() override {
        passLog->push_back(Owner().Name() + " place x");
        for (RectTransform* c : RectChildren()) SetChildAlongAxis(*c, 0, padding.left);
    }
    void SetLayoutVertical() override {
        passLog->push_back(Owner().Name() + " place y");
        // y is measured downwards from the group's top edge. With a top padding of 20 and children
        // 30 high, the tops lie at 20, 60 and 100.
        float y = padding.top;
        for (RectTransform* c : RectChildren()) {
            SetChildAlongAxis(*c, 1, y);
            y += c->SizeDelta().y + 10;
        }
    }
};

} // namespace

struct LayoutTest : ::testing::Test {
    UiScene scene;
    std::vector<std::string> log;
    LayoutTest() { passLog = &log; }
    // The log goes away with the fixture, so the pointer must not keep its address.
    ~LayoutTest() override { passLog = nullptr; }
};

TEST_F(LayoutTest, SizePassGoesChildrenFirstAndPlacementParentsFirstOneAxisAtATime) {
    RectTransform& outer = scene.Rect("Outer", {300, 300}, {200, 400}, nullptr, false);
    outer.Owner().AddComponent<Column>();
    RectTransform& inner = RectTransform::CreateObject("Inner", outer);
    inner.SetSizeDelta({100, 100});
    inner.Owner().AddComponent<Column>();
    scene.Frame();
    // A group's size may depend on its children's sizes, so sizes go upwards; a child's place
    // depends on its parent, so placement goes downwards. The x axis is finished for the whole
    // tree before y starts, which lets a height depend on a width already set.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner size x", "Outer size x", "Outer place x", "Inner place x", "Inner size y",
                                             "Outer size y", "Outer place y", "Inner place y"}));
    log.clear();
    scene.Frame();
    EXPECT_TRUE(log.empty()) << "nothing is rebuilt while nothing changed";
}

TEST_F(LayoutTest, ChildrenInSiblingOrderWithPaddingLeavingOutIgnoredAndInactiveOnes) {
    RectTransform& group = scene.Rect("Group", {300, 300}, {200, 400}, nullptr, false);
    auto& column = group.Owner().AddComponent<Column>();
    // Left is 5 and top is 20, as the positions below show.
    column.SetPadding({5, 0, 20, 0});
    RectTransform* kids[4];
    for (int i = 0; i < 4; ++i) {
        kids[i] = &RectTransform::CreateObject("Kid" + std::to_string(i), group);
        kids[i]->SetSizeDelta({50, 30});
    }
    kids[1]->Owner().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    kids[2]->Owner().SetActive(false);
    scene.Frame();
    ASSERT_EQ(column.RectChildren().size(), 2u);
    // The anchored position is the child's centre, half of 50 by 30 further in: 5 + 25 = 30 and
    // -(20 + 15) = -35. The next child in the column starts at 20 + 30 + 10 = 60, so its centre is
    // at -75.
    EXPECT_EQ(kids[0]->AnchoredPosition(), (Vec2{30, -35})) << "5 from the left, 20 below the top, by its centre";
    EXPECT_EQ(kids[3]->AnchoredPosition(), (Vec2{30, -75}));
    EXPECT_EQ(kids[0]->AnchorMin(), (Vec2{0, 1})) << "anchored at the group's top-left corner";

    kids[2]->Owner().SetActive(true); // a change of children marks the group
    scene.Frame();
    // Kid2 takes the place that Kid3 had, and Kid3 moves down by 30 + 10 to -115.
    EXPECT_EQ(kids[2]->AnchoredPosition(), (Vec2{30, -75}));
    EXPECT_EQ(kids[3]->AnchoredPosition(), (Vec2{30, -115}));
}

TEST_F(LayoutTest, MarkingAChildRebuildsFromTheOutermostGroupAbove) {
    RectTransform& outer = scene.Rect("Outer", {300, 300}, {200, 400}, nullptr, false);
    outer.Owner().AddComponent<Column>();
    RectTransform& inner = RectTransform::CreateObject("Inner", outer);
    inner.Owner().AddComponent<Column>();
    RectTransform& leaf = RectTransform::CreateObject("Leaf", inner);
    auto& element = leaf.Owner().AddComponent<LayoutElement>();
    scene.Frame();
    // Forgets the first build, so that the entries checked below come from the rebuild alone.
    log.clear();
    element.SetPreferredSize(10, 10);
    // The mark goes to the top of the chain of groups. Inner needs none of its own, because
    // rebuilding Outer covers it.
    EXPECT_TRUE(LayoutRebuilder::IsMarked(outer));
    EXPECT_FALSE(LayoutRebuilder::IsMarked(inner));
    scene.Frame();
    // Inner comes first although the rebuild starts at Outer, since sizes are worked out from the
    // children upwards.
    EXPECT_EQ(log.front(), "Inner size x");
    EXPECT_FALSE(LayoutRebuilder::IsMarked(outer));
}
