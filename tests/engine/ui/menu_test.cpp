/*
 * Checks which touches a menu claims, which item it activates and which picture that item shows
 * meanwhile. Touches go through the real dispatcher, and a listener behind the menu counts those
 * the menu lets through, so a test can tell a claimed touch from an ignored one. Item callbacks
 * append to a log or counter owned by the test body. Menus hang under a holder node, which lets
 * tests hide an ancestor or clear everything at once.
 */
#include "engine/ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/menu_item_sprite.h"
#include "tests/engine/ui/widget_scene.h"

namespace {

using engine::Event;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::Node;
using engine::Ref;
using engine::Vec2;

using Phase = Event::TouchPhase;

// The button pictures are 40 x 20; an item at (100, 100) covers x 80..120 and y 90..110 on the window.
const Vec2 kItemCentre(100, 100);
const Vec2 kOutside(200, 200);

class MenuTest : public widget_testing::WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        holder_ = Node::create();
        scene()->addChild(holder_);
        // Anything the menu does not swallow lands here.
        auto* below = engine::EventListenerTouchOneByOne::create();
        // Returning false means this listener counts the touch but does not claim it, so later
        // phases do not come here.
        below->onTouchBegan = [this](engine::Touch*, Event*) {
            ++unclaimed_;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }

    // The callback keeps a reference to log, so the vector must outlive taps on the item; the name
    // is copied into it.
    MenuItemImage* makeButton(std::vector<std::string>& log, const std::string& name) {
        auto* item = MenuItemImage::create("button_normal.png", "button_pressed.png", "button_disabled.png",
                                           [&log, name](Ref*) { log.push_back(name); });
        item->setPosition(kItemCentre);
        return item;
    }

    Node* holder_ = nullptr;
    int unclaimed_ = 0;
};

TEST_F(MenuTest, ClaimsAndActivatesOnlyAShownEnabledItemReleasedOverIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*prepare)(Node* holder, Menu* menu, MenuItem* item);
        Vec2 releaseAt;
        bool claimed;
        bool activated;
    };
    // In the edge case, (120, 110) is the very corner of the item's box, so the border counts as
    // inside. In the last case the touch is claimed when it begins, yet lifting elsewhere
    // activates nothing.
    const Case cases[] = {
        {"plain tap", [](Node*, Menu*, MenuItem*) {}, kItemCentre, true, true},
        {"edge of the box", [](Node*, Menu*, MenuItem*) {}, Vec2(120, 110), true, true},
        {"hidden item", [](Node*, Menu*, MenuItem* item) { item->setVisible(false); }, kItemCentre, false,
         false},
        {"hidden menu", [](Node*, Menu* menu, MenuItem*) { menu->setVisible(false); }, kItemCentre, false,
         false},
        {"hidden ancestor", [](Node* holder, Menu*, MenuItem*) { holder->setVisible(false); }, kItemCentre,
         false, false},
        {"disabled item", [](Node*, Menu*, MenuItem* item) { item->setEnabled(false); }, kItemCentre, false,
         false},
        {"disabled menu", [](Node*, Menu* menu, MenuItem*) { menu->setEnabled(false); }, kItemCentre, false,
         false},
        {"released outside", [](Node*, Menu*, MenuItem*) {}, kOutside, true, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fired;
        MenuItemImage* item = makeButton(fired, "button");
        Menu* menu = Menu::createWithArray({item});
        holder_->addChild(menu);
        c.prepare(holder_, menu, item);
        // The counter is shared through the fixture, so it must go back to zero before a case
        // sends its touch.
        unclaimed_ = 0;
        touch(Phase::Began, kItemCentre);
        touch(Phase::Ended, c.releaseAt);
        EXPECT_EQ(unclaimed_ == 0, c.claimed) << c.name;
        EXPECT_EQ(fired.size(), c.activated ? 1u : 0u) << c.name;
        // The menu and item are rebuilt for the next case, but the holder is kept, so the
        // visibility that "hidden ancestor" turned off has to be restored.
        holder_->removeAllChildren();
        holder_->setVisible(true);
    }
}

TEST_F(MenuTest, AnEmptyItemIsNeverHitEvenUnderTheFinger) {
    std::vector<std::string> fired;
    MenuItem* empty = MenuItem::create([&fired](Ref*) { fired.push_back("empty"); });
    empty->setPosition(kItemCentre);
    // Without a picture the item has no width, so even a touch exactly at its position misses and
    // falls through to the listener below.
    EXPECT_EQ(empty->getContentSize().width, 0);
    holder_->addChild(Menu::createWithArray({empty}));
    tap(kItemCentre);
    EXPECT_EQ(unclaimed_, 1);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, TheLaterItemWinsWhereItemsOverlap) {
    std::vector<std::string> fired;
    MenuItemImage* first = makeButton(fired, "first");
    MenuItemImage* second = makeButton(fired, "second");
    // Moved right by 10, the second item covers x 90 to 130, so a tap at x 100 lies in both boxes.
    second->setPosition(kItemCentre + Vec2(10, 0));
    holder_->addChild(Menu::createWithArray({first, second}));
    tap(kItemCentre);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(MenuTest, ShowsThePressedPictureOnlyWhileTheFingerIsOverTheItem) {
    std::vector<std::string> fired;
    MenuItemImage* item = makeButton(fired, "button");
    holder_->addChild(Menu::createWithArray({item}));
    // Asks for the pressed picture first, so "normal" also means that the pressed one is hidden.
    auto shown = [item] {
        if (item->getSelectedImage()->isVisible()) return std::string("pressed");
        return std::string(item->getNormalImage()->isVisible() ? "normal" : "none");
    };
    EXPECT_EQ(shown(), "normal");
    touch(Phase::Began, kItemCentre);
    EXPECT_EQ(shown(), "pressed");
    // Leaving the item drops the pressed look but not the touch: coming back presses it again, and
    // the release still fires once.
    touch(Phase::Moved, kOutside);
    EXPECT_EQ(shown(), "normal");
    touch(Phase::Moved, kItemCentre + Vec2(5, 5));
    EXPECT_EQ(shown(), "pressed");
    touch(Phase::Ended, kItemCentre);
    EXPECT_EQ(shown(), "normal");
    EXPECT_EQ(fired.size(), 1u);
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    Menu* menu = nullptr;
    int fired = 0;
    // The menu is captured by reference because it is created after the item and assigned before
    // the first tap.
    auto* item = MenuItemImage::create("button_normal.png", "", "", [&](Ref*) {
        ++fired;
        menu->removeFromParent();
    });
    item->setPosition(kItemCentre);
    menu = Menu::createWithArray({item});
    holder_->addChild(menu);
    step(0.1);  // the autorelease pool lets go of its references, leaving the holder as the only owner
    tap(kItemCentre);
    step(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(holder_->getChildrenCount(), 0u);
    // A second tap at the same place proves that the removed menu no longer receives touches.
    tap(kItemCentre);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, AMenuThatComesBackTakesTouchesAgain) {
    std::vector<std::string> fired;
    Menu* menu = Menu::createWithArray({makeButton(fired, "button")});
    // This reference keeps the menu alive while it has no parent, so it can be added again.
    engine::RefPtr<Menu> keep(menu);
    holder_->addChild(menu);
    menu->removeFromParent();
    tap(kItemCentre);
    EXPECT_TRUE(fired.empty());
    holder_->addChild(menu);
    tap(kItemCentre);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, ASpriteItemTakesItsNormalPicturesSize) {
    auto* item = engine::MenuItemSprite::create(engine::Sprite::create("button_normal.png"), nullptr, nullptr,
                                                nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 20));
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());  // no pressed picture: the normal one stays
}

}  // namespace
