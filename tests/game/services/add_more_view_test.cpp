/*
 * Shows the promotion bubble with prepared new and hot app lists and checks what its three slots
 * display and which store page a tap opens. A test fills the lists, adds a bubble, starts it with
 * play_anim and steps the clock before it reads the node tree. Slots, names and buttons stand in
 * separate containers and belong together by tag, so the helpers go from slot index to tag to
 * label. Taps are judged by the store calls recorded once the gate has been answered.
 */
#include "game/services/add_more_view.h"

#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/services/app_icon_helper.h"
#include "game/stage/main_layer.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

class AddMoreViewTest : public testing_support::PromotionTest {
protected:
    // Leaves play_anim to the caller, so a test can look at the bubble while it is still hidden.
    // The main layer holds the bubble from here on, so a test that adds several takes each one off
    // itself.
    AddMoreView* addBubble() {
        AddMoreView* view = AddMoreView::create();
        view->setPosition(200, 300);
        MainLayer::getInstance()->addChild(view);
        settle();
        return view;
    }
    // The index counts children in order, 0 to 2 in these tests, and is not checked against their
    // number.
    engine::Node* slot(AddMoreView* view, int i) const {
        return findByPath(view, "root")->getChildren()[static_cast<std::size_t>(i)];
    }
    std::string label(AddMoreView* view, int i) const {
        engine::Node* names = findByPath(view, "name_root");
        // Goes through the slot's tag, so the order of the children in name_root does not matter.
        return dynamic_cast<engine::Label*>(names->getChildByTag(slot(view, i)->getTag()))->getString();
    }
    int shownSlots(AddMoreView* view) const { return visibleChildren(findByPath(view, "root")); }
};

TEST_F(AddMoreViewTest, FillsANewAppThenTwoHotOnesAndWobblesOnlyWhenAllThreeAreIn) {
    struct Case {
        int newApps;
        int hotApps;
        int shown;
        bool wobbles;
    };
    // The first slot takes a new app and the other two take hot ones. So 3 new and 1 hot fill two
    // slots, and 0 new with 5 hot fill none: hot apps do not stand in for the missing new one.
    for (const Case c : {Case{3, 5, 3, true}, Case{3, 1, 2, false}, Case{0, 5, 0, false}}) {
        giveNewList(c.newApps);
        giveHotList(c.hotApps);
        AddMoreView* view = addBubble();
        EXPECT_FALSE(view->isVisible()) << "hidden until play_anim";
        view->play_anim();
        step(1);
        EXPECT_EQ(shownSlots(view), c.shown) << c.newApps << "/" << c.hotApps;
        bool turned = false;
        // A wobble swings back through 0, so one look at the end could miss it. Every frame is
        // sampled, and one turned slot in any of them is enough.
        for (int frame = 0; frame < 240; ++frame) {
            step(kFrameSeconds);
            for (int k = 0; k < 3; ++k) turned = turned || slot(view, k)->getRotation() != 0;
        }
        EXPECT_EQ(turned, c.wobbles) << c.newApps << "/" << c.hotApps;
        view->removeFromParent();
    }
}

// With no app (the service down, failing or answering nothing usable) a slot shows no "get" button; each
// filled slot shows its own, and every name fits its slot.
TEST_F(AddMoreViewTest, OnlyAFilledSlotShowsItsGetButtonAndNamesFitTheirSlots) {
    struct Case {
        int newApps;
        int hotApps;
        int buttons;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, 5, 0}, Case{3, 1, 2}, Case{3, 5, 3}}) {
        // The 0/0 case hands over no list at all, as when no answer has come, while 0/5 delivers a
        // new list that is empty.
        if (c.newApps + c.hotApps > 0) {
            giveNewList(c.newApps);
            giveHotList(c.hotApps);
            // The long name makes the hot slots need cutting; otherwise the width check below
            // would have little to prove.
            for (APP_TYPE& app : apps()->huobaoApps) app.app_name = "Bubble Bath Party Rainbow Garden";
        }
        AddMoreView* view = addBubble();
        view->play_anim();
        step(1);
        engine::Node* buttons = findByPath(view, "anzhuang_root");
        EXPECT_EQ(visibleChildren(buttons), c.buttons) << c.newApps << "/" << c.hotApps;
        for (engine::Node* button : buttons->getChildren()) {
            engine::Node* slotOf = findByPath(view, "root")->getChildByTag(button->getTag());
            // Equality works both ways: no button over an empty slot, and no filled slot without
            // its button.
            EXPECT_EQ(button->isVisible(), slotOf->isVisible()) << "tag " << button->getTag();
        }
        // The filled slots are the first children, so the button count also bounds the slots whose
        // names can be measured.
        for (int k = 0; k < c.buttons; ++k) {
            auto* name = dynamic_cast<engine::Label*>(
                findByPath(view, "name_root")->getChildByTag(slot(view, k)->getTag()));
            // The content size leaves out the label's own scale, so the scale is multiplied in
            // before comparing.
            EXPECT_LE(name->getContentSize().width * name->getScaleX(), slot(view, k)->getContentSize().width)
                << label(view, k);
        }
        view->removeFromParent();
    }
}

TEST_F(AddMoreViewTest, WaitsHiddenForBothLists) {
    giveNewList(2);
    AddMoreView* view = addBubble();
    view->play_anim();
    step(2);
    EXPECT_EQ(shownSlots(view), 0);
    giveHotList(2);
    // There is no second play_anim: the bubble started earlier picks up the late list by itself,
    // then shows one new and two hot apps.
    step(0.2);
    EXPECT_EQ(shownSlots(view), 3);
}

TEST_F(AddMoreViewTest, NamesAreCutAt18BytesOnACharacterBoundaryAndTapsOpenTheShownEntry) {
    giveNewList(1);
    giveHotList(2);
    apps()->xinApps[0].app_name = "Hot 0";  // the hot list's first name too, with another link
    apps()->huobaoApps[0].app_name = "Nineteen bytes long";
    apps()->huobaoApps[1].app_name =
        "Kitty Ballet Soir\xC3\xA9"
        "e";  // a two-byte letter across byte 18
    AddMoreView* view = addBubble();
    view->play_anim();
    step(1);
    // Slots 1 and 2 may hold the two hot entries in either order, so the checks accept either
    // name.
    for (int k = 1; k < 3; ++k) {
        const std::string shown = label(view, k);
        // Cut at 18 bytes, then further with an ellipsis where the slot is narrower than that.
        const std::string ellipsis = AppIconHelper::kEllipsis;
        const bool cutMore = shown.size() >= ellipsis.size() &&
                             shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        const std::string kept = cutMore ? shown.substr(0, shown.size() - ellipsis.size()) : shown;
        EXPECT_LE(kept.size(), AddMoreView::kNameBytes);
        // A prefix is enough, because a narrow slot may shorten the name below the byte limit. The
        // second name is cut to 17 bytes, as its two-byte letter would fill bytes 18 and 19.
        const auto startsCut = [&](const std::string& cut) { return cut.compare(0, kept.size(), kept) == 0; };
        EXPECT_TRUE(startsCut("Nineteen bytes lon") || startsCut("Kitty Ballet Soir")) << shown;
    }
    tap(centreOf(slot(view, 0)));
    ASSERT_TRUE(answerGate());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{apps()->xinApps[0].app_link}))
        << "the first slot opens its own new-list entry, not a hot one of the same name";

    const engine::Vec2 area =
        centreOf(findByPath(view, "anzhuang_root")->getChildByTag(slot(view, 1)->getTag()));
    tap(area);
    ASSERT_TRUE(answerGate());
    // The recorded calls add up over the test, so this second tap brings the count to 2.
    ASSERT_EQ(storeCalls().size(), 2u) << "a touch area counts as its slot";
    const std::string full = slot(view, 1)->getName();
    EXPECT_TRUE(full == apps()->huobaoApps[0].app_name || full == apps()->huobaoApps[1].app_name)
        << "the slot keeps the full name: " << full;
}

TEST_F(AddMoreViewTest, AHiddenBubbleClaimsNoTouch) {
    giveNewList(1);
    giveHotList(2);
    // play_anim is left out on purpose: both lists are in and the slot has its place, yet the tap
    // there must open nothing.
    AddMoreView* view = addBubble();
    step(1);
    tap(centreOf(slot(view, 0)));
    EXPECT_TRUE(storeCalls().empty());
}

TEST_F(AddMoreViewTest, TheIconIsScaledByItsSizePlusOne) {
    giveNewList(1);
    giveHotList(2);
    AddMoreView* view = addBubble();
    step(1);
    engine::Node* first = slot(view, 0);
    engine::Node* icon = nullptr;
    for (engine::Node* child : first->getChildren()) {
        // The icon is told from the slot's other children by its z order of -1.
        if (child->getLocalZOrder() == -1) icon = child;
    }
    ASSERT_NE(icon, nullptr);
    // As an example, an icon of 99 pixels in a slot 200 wide gets the scale 200 / 100 = 2 and
    // covers 198, a little less than the slot.
    EXPECT_FLOAT_EQ(icon->getScaleX(), first->getContentSize().width / (kIconPixels + 1));
}

}  // namespace
