/*
 * Takes the ornament screen through its stages: choose an ornament, glue its slots, set a gem in
 * each, pick a box and close it. The helpers follow that order, and makeOrnament runs them as far
 * as the box choice, so later tests start from there. Progress is mostly read from opacities,
 * which mark slots, gems and the glue bottle as well as fading them. Tools are moved by their
 * working point, which lies beside the finger, so the helpers turn a target into a finger
 * position. Two bars share the screen: one offers ornaments, the other boxes, and the second
 * appears when the last gem is set.
 */
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/salon/classic/step_end_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool1_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool_view.h"
#include "tests/game/salon/classic/design_ornament_fixture.h"
#include "tests/support/log_capture.h"

namespace {

/// Long enough for the ornament bar to slide in and both icons to pop in.
constexpr double kBarInSeconds = 2.4;
/// Long enough for a drag copy to slide back and go, so the next touch reaches the screen.
constexpr double kSlideBackSeconds = 0.35;
/// Long enough for a bar's slide.
constexpr double kSlideSeconds = 0.55;
constexpr float kTolerance = 1e-3f;

class ZhiZuoTouShiViewTest : public salon_testing::DesignOrnamentTest {
protected:
    void SetUp() override {
        DesignOrnamentTest::SetUp();
        // Hairstyle 1 offers ornaments 1 and 2, so here the number of an icon is also the number
        // of its ornament.
        DataManager::getInstance()->setSelectTouFa(kHairstyle);
    }

    // A test passes a shorter settle time to see the screen before the bar and its icons have
    // arrived.
    void enterScreen(double settle = kBarInSeconds) {
        enter(SCENE_ORNAMENT_MAKING);
        view_ = screenView<ZhiZuoTouShiView>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
        step(settle);
    }

    template <class T>
    T* bar() const {
        // Both bars are direct children of the view and are told apart by type alone.
        for (engine::Node* child : view_->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    engine::Node* ornamentIcon(const char* name) const {
        return findByPath(bar<ZhiZuoTouShiToolView>()->getUINode(), std::string("tool/tool1/") + name);
    }
    engine::Node* boxButton(const std::string& path) const {
        return findByPath(bar<ZhiZuoTouShiTool1View>()->getUINode(), "tool/tool1/" + path);
    }
    engine::Node* ui(const std::string& path) const { return findByPath(view_->getUINode(), path); }
    engine::Node* glue() const { return ui("jiaoshui"); }
    // Null until an ornament is chosen. slots and the helpers based on it use it unchecked, so
    // chooseOrnament must come first.
    engine::Node* ornament() const { return view_->getTouShi(); }
    // Child order matters: when the glue reaches several slots, the earliest one here is taken.
    std::vector<engine::Node*> slots() const { return ornament()->getChildren(); }
    std::vector<engine::Node*> gems() const { return ui("zhubao")->getChildren(); }
    engine::Node* offeredGem() const {
        for (engine::Node* gem : gems()) {
            // Waiting gems are hidden and placed ones carry their own opacity, so what remains is
            // the gem now in the tray. Null means that none is offered.
            if (gem->isVisible() && gem->getOpacity() != ZhiZuoTouShiView::kGemPlaced) return gem;
        }
        return nullptr;
    }
    // Reads the state of the whole ornament at once. The tests write 1 for an empty slot, 2 for a
    // glued one and 255 for a filled one.
    std::vector<int> slotOpacities() const {
        std::vector<int> opacities;
        for (engine::Node* slot : slots()) opacities.push_back(slot->getOpacity());
        return opacities;
    }

    /// Clicks the first (1) or second (2) ornament icon, starting that ornament.
    void chooseOrnament(int icon) {
        tapNode(ornamentIcon(icon == 1 ? "toushi1" : "toushi2"));
        ASSERT_NE(ornament(), nullptr);
    }

    // The drag copy's working points, as offsets from the finger (window pixels).
    static engine::Vec2 nozzleOffset() {
        // Needs a tool in hand, as there is no drag copy otherwise. Both parts are negative, so
        // the nozzle lies down and to the left of the finger; the gem's point below lies up and to
        // the left.
        const engine::Sprite* copy = dragCopy();
        // The size is unscaled, so it is multiplied by the copy's scale to give window pixels.
        const engine::Size size = copy->getContentSize();
        return {-ZhiZuoTouShiView::kNozzleShare * size.width * copy->getScaleX(),
                -ZhiZuoTouShiView::kNozzleShare * size.height * copy->getScaleY()};
    }
    static engine::Vec2 gemPointOffset() {
        const engine::Sprite* copy = dragCopy();
        const engine::Size size = copy->getContentSize();
        return {-ZhiZuoTouShiView::kGemPointShare * size.width * copy->getScaleX(),
                ZhiZuoTouShiView::kGemPointShare * size.height * copy->getScaleY()};
    }
    /// A point given in the shown ornament's own units, in window pixels.
    engine::Vec2 inOrnament(float x, float y) const { return ornament()->convertToWorldSpace({x, y}); }

    /// Takes the glue bottle; answers false when the screen refused it.
    bool pressGlue() {
        // The finger stays down whatever the answer, so a test that goes on must lift it.
        touchDown(centreOf(glue()));
        return dragCopy() != nullptr;
    }
    /// With a tool held, moves its working point (`offset` from the finger) to a window point.
    void moveWorkingPoint(const engine::Vec2& target, const engine::Vec2& offset) {
        touchMove(fingerFor(target, offset));
    }
    void release() {
        touchUp(centreOf(glue()));
        // Until the copy has slid back and gone, the next touch would not reach the screen.
        step(kSlideBackSeconds);
    }
    /// Glues every slot, one move a slot, and lifts the bottle.
    void glueAll() {
        ASSERT_TRUE(pressGlue());
        // A move glues one slot at most and skips glued ones, so a move for each slot is enough
        // even where two overlap.
        for (engine::Node* slot : slots()) moveWorkingPoint(centreOf(slot), nozzleOffset());
        release();
    }
    /// Drags the offered gem onto the first free slot of its kind and lifts it there.
    void placeOfferedGem() {
        engine::Node* gem = offeredGem();
        ASSERT_NE(gem, nullptr);
        // The gem slides into the tray first; its centre is read only after it has come to rest.
        step(0.6);
        touchDown(centreOf(gem));
        ASSERT_NE(dragCopy(), nullptr);
        for (engine::Node* slot : slots()) {
            // Slots of another kind refuse the gem, and filled ones are taken, so both are passed
            // over.
            if (slot->getTag() != gem->getTag() || slot->getOpacity() == ZhiZuoTouShiView::kSlotFilled)
                continue;
            // The move fills the slot; the lift after it only ends the drag and lets the next gem
            // come in.
            moveWorkingPoint(centreOf(slot), gemPointOffset());
            touchUp(centreOf(slot));
            step(kSlideBackSeconds);
            return;
        }
        FAIL() << "no free slot for gem " << gem->getTag();
    }
    void placeAllGems() {
        while (offeredGem() != nullptr) placeOfferedGem();
    }
    /// Chooses the second ornament and makes it up to the box choice.
    void makeOrnament() {
        chooseOrnament(2);
        glueAll();
        placeAllGems();
        // The box bar starts to slide in after the last gem, and its buttons can be hit reliably
        // only once it has stopped.
        step(kSlideSeconds);
    }

    static constexpr int kHairstyle = 1;
    ZhiZuoTouShiView* view_ = nullptr;
};

TEST_F(ZhiZuoTouShiViewTest, StartsChoosingWithTheGlueUnusableAndNothingShown) {
    // No time passes, so the ornament bar is still below the edge and the starting state can be
    // seen.
    enterScreen(0);
    EXPECT_EQ(glue()->getOpacity(), ZhiZuoTouShiView::kGlueUnusable);
    EXPECT_EQ(DataManager::getInstance()->getSelectTouShi(), 0);
    EXPECT_EQ(DataManager::getInstance()->getSelectHeZi(), 0);
    EXPECT_EQ(ornament(), nullptr);
    for (engine::Node* shown : ui("toushi")->getChildren())
        EXPECT_FALSE(shown->isVisible()) << shown->getName();
    EXPECT_FALSE(ui("hezi_kai")->isVisible());
    EXPECT_FALSE(ui("hezi_gaun")->isVisible());
    EXPECT_FALSE(bar<ZhiZuoTouShiTool1View>()->isVisible());
    EXPECT_FALSE(nextVisible());
    EXPECT_LT(bar<ZhiZuoTouShiToolView>()->getPositionY(), 0) << "the ornament bar slides in from below";
    // With no ornament chosen there is nothing to glue, and the bottle cannot be picked up.
    EXPECT_FALSE(pressGlue());
}

TEST_F(ZhiZuoTouShiViewTest, TheOrnamentBarOffersTheTwoOrnamentsOfTheHairstyle) {
    testing_support::LogCapture log;
    // An unknown hairstyle is offered the first one's ornaments.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {0, 1}, {7, 1}};
    for (const auto& [chosen, hairstyle] : cases) {
        SCOPED_TRACE(chosen);
        DataManager::getInstance()->setSelectTouFa(chosen);
        // The bar is built on its own without a screen, which is enough because its icons are only
        // looked at, not clicked.
        ZhiZuoTouShiToolView* tools = ZhiZuoTouShiToolView::create(nullptr);
        // Hairstyle h has ornaments 2h - 1 and 2h: 3 gives 5 and 6. For 0 and 7 the expected
        // hairstyle is 1, so they give 1 and 2.
        const std::pair<const char*, int> icons[] = {{"toushi1", 2 * hairstyle - 1},
                                                     {"toushi2", 2 * hairstyle}};
        for (const auto& [name, ornamentNumber] : icons) {
            auto* icon = dynamic_cast<engine::Sprite*>(
                findByPath(tools->getUINode(), std::string("tool/tool1/") + name));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->getTag(), ornamentNumber);
            EXPECT_EQ(icon->getPictureName(), "3/2/ui" + std::to_string(ornamentNumber) + ".png");
            EXPECT_EQ(icon->getScaleX(), 0);
        }
    }
    EXPECT_TRUE(log.contains("no ornaments for hairstyle 7"));
}

TEST_F(ZhiZuoTouShiViewTest, TheOrnamentBoxScaleCoversOneToTwelve) {
    // 0 and -1 probe below the range and 13 above it; all three answer a scale of 0.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0.74f}, {6, 0.35f}, {12, 0.83f}, {13, 0}, {-1, 0}};
    for (const auto& [number, scale] : cases)
        EXPECT_EQ(ZhiZuoTouShiView::getOrnamentBoxScale(number), scale) << number;
}

TEST_F(ZhiZuoTouShiViewTest, ChoosingAnOrnamentEmptiesItsSlotsAndFillsTheTrayWithWaitingGems) {
    enterScreen();
    chooseOrnament(2);
    EXPECT_EQ(DataManager::getInstance()->getSelectTouShi(), 2);
    EXPECT_TRUE(ornament()->isVisible());
    EXPECT_EQ(glue()->getOpacity(), ZhiZuoTouShiView::kGlueUsable);
    // The tray holds one gem for each slot, in the same order and of the same kind, so a finished
    // ornament uses up all gems.
    ASSERT_EQ(gems().size(), slots().size());
    for (std::size_t i = 0; i < slots().size(); ++i) {
        EXPECT_EQ(slots()[i]->getOpacity(), ZhiZuoTouShiView::kSlotEmpty);
        EXPECT_EQ(gems()[i]->getName(), "baoshi");
        EXPECT_EQ(gems()[i]->getTag(), slots()[i]->getTag());
        EXPECT_FALSE(gems()[i]->isVisible());
        EXPECT_EQ(gems()[i]->getOpacity(), ZhiZuoTouShiView::kGemWaiting);
    }
    // The other icon restarts everything with its ornament.
    glueAll();
    step(1.0);
    chooseOrnament(1);
    EXPECT_EQ(DataManager::getInstance()->getSelectTouShi(), 1);
    EXPECT_EQ(glue()->getOpacity(), ZhiZuoTouShiView::kGlueUsable);
    EXPECT_EQ(slotOpacities(), std::vector<int>(slots().size(), ZhiZuoTouShiView::kSlotEmpty));
    EXPECT_EQ(offeredGem(), nullptr);
}

TEST_F(ZhiZuoTouShiViewTest, AnEarlyClickLeavesNoIconUnpopped) {
    // At 1.7 s the first icon can already be clicked while the second still waits at scale 0.
    enterScreen(1.7);
    ASSERT_EQ(ornamentIcon("toushi2")->getScaleX(), 0);
    tapNode(ornamentIcon("toushi1"));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouShi(), 1);
    // A click that stopped the remaining pop-in would leave the second icon at scale 0, where it
    // could not be clicked at all.
    step(1.0);
    EXPECT_FLOAT_EQ(ornamentIcon("toushi1")->getScaleX(), 1);
    EXPECT_FLOAT_EQ(ornamentIcon("toushi2")->getScaleX(), 1);
    tapNode(ornamentIcon("toushi2"));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouShi(), 2);
}

TEST_F(ZhiZuoTouShiViewTest, TheGlueMarksAtMostOneSlotAMoveOnlyWithinTheSquare) {
    enterScreen();
    chooseOrnament(2);
    ASSERT_TRUE(pressGlue());
    // One marker for each empty slot, and all four are empty.
    EXPECT_EQ(guideMarkers(), 4);

    // Between the slots at (78, 158) and (94, 64) the square meets both: one is glued a move, the first
    // in child order first.
    const engine::Rect upper = slots()[0]->getBoundingBox();
    const engine::Rect lower = slots()[2]->getBoundingBox();
    // The middle of the gap between the lower edge of one slot and the upper edge of the other, so
    // that the square reaches both.
    const engine::Vec2 between = inOrnament(lower.getMidX(), (upper.getMinY() + lower.getMaxY()) / 2);
    moveWorkingPoint(between, nozzleOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_EQ(effectCount("dishui.mp3"), 1);
    EXPECT_EQ(guideMarkers(), 3) << "markers stay on the slots still empty";
    // The same point again: slot 0 is glued now, so the move goes to slot 2, the next one within
    // reach.
    moveWorkingPoint(between, nozzleOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 1, 2, 1}));
    moveWorkingPoint(between, nozzleOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 1, 2, 1})) << "glued slots take no more";
    EXPECT_EQ(effectCount("dishui.mp3"), 2);

    // The square reaches half its side beyond the nozzle, in the ornament's units.
    const engine::Rect right = slots()[1]->getBoundingBox();
    const float half = ZhiZuoTouShiView::kGlueSquareSide / 2;
    // One unit more than half a side beyond the slot's right edge leaves a gap of one unit; one
    // unit less, in the second move, makes square and slot overlap by one.
    moveWorkingPoint(inOrnament(right.getMaxX() + half + 1, right.getMidY()), nozzleOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 1, 2, 1})) << "just outside the square";
    moveWorkingPoint(inOrnament(right.getMaxX() + half - 1, right.getMidY()), nozzleOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 2, 2, 1})) << "the square meets the slot";

    // Slot 3 was never touched, so this lift must not end the gluing.
    release();
    EXPECT_EQ(guideMarkers(), 0);
    EXPECT_EQ(glue()->getOpacity(), ZhiZuoTouShiView::kGlueUsable) << "a slot is still empty";
    EXPECT_EQ(offeredGem(), nullptr);
}

TEST_F(ZhiZuoTouShiViewTest, TheGlueDropFallsOntoItsSlot) {
    enterScreen();
    chooseOrnament(2);
    ASSERT_TRUE(pressGlue());
    engine::Node* slot = slots()[3];
    moveWorkingPoint(centreOf(slot), nozzleOffset());
    ASSERT_EQ(slot->getOpacity(), ZhiZuoTouShiView::kSlotGlued);
    // Held, so that it can be asked after it has removed itself.
    engine::RefPtr<engine::Sprite> drop;
    // The drop has no name of its own here, so it is found by its picture among the UI node's
    // children.
    for (engine::Node* child : view_->getUINode()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getPictureName() == "3/shui.png") drop = sprite;
    }
    ASSERT_TRUE(drop);
    // Drop and slot have different parents; the slot's place is brought into the UI node's space
    // before the two are compared.
    const engine::Vec2 onSlot = view_->getUINode()->convertToNodeSpace(worldOf(slot));
    EXPECT_NEAR(drop->getPositionX(), onSlot.x, kTolerance);
    EXPECT_NEAR(drop->getPositionY(), onSlot.y + ZhiZuoTouShiView::kGlueDropHeight, kTolerance);
    step(ZhiZuoTouShiView::kGlueDropSeconds);
    EXPECT_NEAR(drop->getPositionY(), onSlot.y, kTolerance);
    // One more frame at 60 a second, for the drop to remove itself after landing.
    step(1.0 / 60);
    EXPECT_EQ(drop->getParent(), nullptr) << "gone once it has landed";
}

TEST_F(ZhiZuoTouShiViewTest, GluingEverySlotBringsInTheFirstGem) {
    enterScreen();
    chooseOrnament(2);
    glueAll();
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(glue()->getOpacity(), ZhiZuoTouShiView::kGlueUnusable);
    // The gem comes with the lift that ends the gluing, not with the last glued slot.
    engine::Node* gem = offeredGem();
    ASSERT_EQ(gem, gems().front());
    EXPECT_EQ(effectCount("daojuchuxian.mp3"), 1);
    step(0.6);
    EXPECT_NEAR(gem->getPositionX(), ZhiZuoTouShiView::kGemTrayPlace.x, kTolerance);
    EXPECT_FALSE(pressGlue()) << "the bottle is done";
}

TEST_F(ZhiZuoTouShiViewTest, GemsOnlyFillSlotsOfTheirKind) {
    enterScreen();
    chooseOrnament(2);
    glueAll();
    engine::Node* gem = offeredGem();
    // Slots 0 and 1 take gems of kind 1, and slot 2 belongs to another kind; the moves below rely
    // on this.
    ASSERT_EQ(gem->getTag(), 1);
    step(0.6);
    touchDown(centreOf(gem));
    ASSERT_NE(dragCopy(), nullptr);
    EXPECT_EQ(guideMarkers(), 2) << "on the two slots of its kind";
    moveWorkingPoint(centreOf(slots()[2]), gemPointOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 2, 2, 2})) << "a slot of another kind";
    touchUp(centreOf(slots()[2]));
    step(kSlideBackSeconds);
    EXPECT_EQ(offeredGem(), gem) << "back in the tray, still offered";
    EXPECT_EQ(gem->getOpacity(), ZhiZuoTouShiView::kGemWaiting);

    touchDown(centreOf(gem));
    // Goes to the second matching slot while the first is still free: the place decides, not the
    // order.
    moveWorkingPoint(centreOf(slots()[1]), gemPointOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 255, 2, 2}));
    EXPECT_FALSE(dragCopy()->isVisible());
    EXPECT_EQ(gem->getOpacity(), ZhiZuoTouShiView::kGemPlaced);
    // Slot 0 would suit this gem and is glued, but the gem was used up in the same drag, so it
    // stays open for the next one.
    moveWorkingPoint(centreOf(slots()[0]), gemPointOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{2, 255, 2, 2})) << "one gem, one slot";
    touchUp(centreOf(slots()[0]));
    step(kSlideBackSeconds);
    EXPECT_EQ(offeredGem(), gems()[1]) << "the next gem comes in";
}

TEST_F(ZhiZuoTouShiViewTest, OneGemFillsOneSlotWhereSlotsOfItsKindOverlap) {
    enterScreen();
    chooseOrnament(2);
    // Puts the two slots of the first gem's kind 8 units apart, so they overlap. It has to follow
    // the choice, as there are no slots to move before it.
    slots()[1]->setPosition(slots()[0]->getPosition() + engine::Vec2(8, 0));
    glueAll();
    engine::Node* gem = offeredGem();
    step(0.6);
    touchDown(centreOf(gem));
    // 4 units along is midway between the two, where the gem's point meets both slots.
    moveWorkingPoint(inOrnament(slots()[0]->getPositionX() + 4, slots()[0]->getPositionY()),
                     gemPointOffset());
    EXPECT_EQ(slotOpacities(), (std::vector<int>{255, 2, 2, 2}));
    touchUp(centreOf(gem));
    step(kSlideBackSeconds);
    // Had both slots been filled by the one gem, the next gem of that kind would have nowhere to
    // go.
    EXPECT_NE(offeredGem(), nullptr) << "the second gem of that kind still has its slot";
}

TEST_F(ZhiZuoTouShiViewTest, TheLastGemBringsTheBoxChoiceAndTheBoxIsArmedOnlyAfterSure) {
    enterScreen();
    makeOrnament();
    EXPECT_EQ(slotOpacities(), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_FALSE(bar<ZhiZuoTouShiToolView>()->isVisible());
    EXPECT_TRUE(bar<ZhiZuoTouShiTool1View>()->isVisible());
    EXPECT_NEAR(bar<ZhiZuoTouShiTool1View>()->getPositionY(), 0, kTolerance);

    // Choosing a box sets both pictures, but the closed one stays hidden until the box is shut.
    tapNode(boxButton("hezi#3"));
    EXPECT_EQ(DataManager::getInstance()->getSelectHeZi(), 3);
    auto* open = dynamic_cast<engine::Sprite*>(ui("hezi_kai"));
    auto* closed = dynamic_cast<engine::Sprite*>(ui("hezi_gaun"));
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->getPictureName(), "3/1/hezi3.png");
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(closed->getPictureName(), "3/1/guan3.png");
    // By then the ornament has shrunk to the scale that fits its number.
    step(0.4);
    EXPECT_NEAR(ornament()->getScaleX(), ZhiZuoTouShiView::getOrnamentBoxScale(2), kTolerance);

    // The trophy comes with closing the box, so its absence shows that this tap did nothing.
    tapNode(open);
    EXPECT_TRUE(open->isVisible()) << "not armed before sure";
    EXPECT_FALSE(trophyOpen(TrophyManager::kTrophyGiftBox));

    tapNode(boxButton("sure"));
    EXPECT_EQ(DataManager::getInstance()->getSelectHeZi(), 3);
    EXPECT_EQ(ornament()->getOpacity(), ZhiZuoTouShiView::kOrnamentConfirmed);
    EXPECT_TRUE(hasClickHead());
    EXPECT_TRUE(bar<ZhiZuoTouShiTool1View>()->getIsClose());
    // The bar is still sliding out and its buttons are in place, so the tap hits box 1; the closed
    // mark is what keeps the choice at 3.
    tapNode(boxButton("hezi#1"));
    EXPECT_EQ(DataManager::getInstance()->getSelectHeZi(), 3) << "the leaving bar takes no clicks";
    step(kSlideSeconds);
    EXPECT_LT(bar<ZhiZuoTouShiTool1View>()->getPositionY(), 0);
}

TEST_F(ZhiZuoTouShiViewTest, SureWithoutABoxPicksTheFirst) {
    enterScreen();
    makeOrnament();
    // No box was tapped, so sure has to make the choice itself and show box 1 as a tap would have
    // done.
    tapNode(boxButton("sure"));
    EXPECT_EQ(DataManager::getInstance()->getSelectHeZi(), ZhiZuoTouShiTool1View::kFirstBox);
    EXPECT_TRUE(ui("hezi_kai")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(ui("hezi_kai"))->getPictureName(), "3/1/hezi1.png");
}

TEST_F(ZhiZuoTouShiViewTest, ClosingTheBoxCelebratesWinsTrophyThreeAndShowsNext) {
    enterScreen();
    makeOrnament();
    tapNode(boxButton("hezi#2"));
    tapNode(boxButton("sure"));
    step(kSlideSeconds);
    // Making the ornament may already have started particles, so only those added by closing the
    // box are counted.
    const int particles = particleCount();

    tapNode(ui("hezi_kai"));
    EXPECT_FALSE(hasClickHead());
    EXPECT_FALSE(ui("hezi_kai")->isVisible());
    EXPECT_TRUE(ui("hezi_gaun")->isVisible());
    EXPECT_FALSE(ornament()->isVisible());
    EXPECT_EQ(effectCount("aixinfeichu.mp3"), 1);
    EXPECT_EQ(particleCount(), particles + 1 + 1) << "the hearts, and the next button's sparkle";
    bool celebrating = false;
    for (engine::Node* child : view_->getChildren())
        celebrating |= dynamic_cast<StepEndView*>(child) != nullptr;
    EXPECT_TRUE(celebrating);
    EXPECT_TRUE(trophyOpen(TrophyManager::kTrophyGiftBox));
    EXPECT_TRUE(nextVisible());
    EXPECT_EQ(DataManager::getInstance()->getSelectTouShi(), 2);
    EXPECT_EQ(DataManager::getInstance()->getSelectHeZi(), 2);

    // The closed box now lies where the open one was; a second tap must not celebrate again.
    tapNode(ui("hezi_gaun"));
    EXPECT_EQ(effectCount("aixinfeichu.mp3"), 1) << "nothing reacts any more";

    // Calls the handler of the next button directly, without a sender.
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->targetScene, SCENE_CUSTOMER_DRESSUP);
    EXPECT_TRUE(trophyPopupShown()) << "the new trophy is announced first";
}

TEST_F(ZhiZuoTouShiViewTest, AnOrnamentWithoutSlotsGoesStraightToTheBoxChoice) {
    enterScreen();
    // Done before the choice, because choosing an ornament sets up the tray from its slots.
    findByPath(view_->getUINode(), "toushi/#1")->removeAllChildren();
    chooseOrnament(1);
    ASSERT_TRUE(pressGlue());
    // No slot is empty, so the lift counts as the end of gluing; there is no gem to set either,
    // and the gem stage is passed over.
    release();
    EXPECT_EQ(glue()->getOpacity(), ZhiZuoTouShiView::kGlueUnusable);
    EXPECT_FALSE(bar<ZhiZuoTouShiToolView>()->isVisible());
    EXPECT_TRUE(bar<ZhiZuoTouShiTool1View>()->isVisible());
}

}  // namespace
