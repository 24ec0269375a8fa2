/*
 * Drives views inside a built game: hit tests, shadow lookup, the gray layer, effect sounds,
 * touches, and popups opening and closing. Probe and popup views count the touches that reach
 * them. Popups enter and leave through the UI layer, and step() moves the game's time on, so that
 * a test can look shortly before and shortly after the moment at which an animation should end.
 */
#include "game/framework/base_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/sui_view.h"
#include "game/framework/ui_layer.h"
#include "game/framework/ui_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr float kTolerance = 1e-3f;

// A view that claims every touch and counts what reaches it.
class ProbeView final : public BaseView {
public:
    static ProbeView* create() { return engine::createAutoreleased<ProbeView>(); }
    ProbeView() = default;

    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }

    int began = 0;
    int ended = 0;
};

// A popup whose UI node holds `parts` children, each at scale 1.5 (the whole UI node at 2).
template <class Base>
class PopupView final : public Base {
public:
    static PopupView* create(int parts) { return engine::createAutoreleased<PopupView>(parts); }
    explicit PopupView(int parts) : parts_(parts) {}

    // The tests read getUINode() right after addSUINode, so the node has to be built and handed
    // over by then. Its scales differ from 1, which tells an opening that returns to a node's own
    // scale from one that merely ends at 1.
    void onRun() override {
        engine::Node* ui = engine::Node::create();
        ui->setScale(kWholeScale);
        for (int i = 0; i < parts_; ++i) {
            engine::Node* part = engine::Node::create();
            part->setScale(kPartScale);
            ui->addChild(part);
        }
        this->addChild(ui);
        this->setUINode(ui);
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }

    static constexpr float kWholeScale = 2;
    static constexpr float kPartScale = 1.5f;
    int began = 0;

private:
    int parts_;
};

using Popup = PopupView<BaseView>;

class BaseViewTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        // The button layer folds its settings fan at start and claims touches until it has folded.
        step(ButtonLayer::kFanFoldSeconds);
    }

    ProbeView* addProbe() {
        ProbeView* view = ProbeView::create();
        MainLayer::getInstance()->addUINode(view);
        return view;
    }

    // A 100 x 100 node centred at (200, 300) of the window, under a parent and a grandparent.
    engine::Node* addTarget() {
        // Each call overwrites both ancestor pointers, so a caller that loops has to take the old
        // grandparent off the scene first.
        grandparent_ = engine::Node::create();
        parent_ = engine::Node::create();
        engine::Node* node = engine::Node::create();
        node->setContentSize({100, 100});
        node->setAnchorPoint({0.5f, 0.5f});
        // With the anchor in the middle and both ancestors at the origin, the box spans x 150 to
        // 250 and y 250 to 350.
        node->setPosition(200, 300);
        parent_->addChild(node);
        grandparent_->addChild(parent_);
        scene()->addChild(grandparent_);
        return node;
    }

    // The effects played so far, by file name (the player is given found paths).
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name
        // is kept.
        for (const std::string& path : playedEffects()) names.push_back(path.substr(path.rfind('/') + 1));
        return names;
    }

    engine::Node* grandparent_ = nullptr;
    engine::Node* parent_ = nullptr;
};

// The prepare step is a plain function pointer, so the lambdas in the table cannot capture and get
// the three nodes as arguments instead.
struct HitCase {
    const char* what;
    void (*prepare)(engine::Node* node, engine::Node* parent, engine::Node* grandparent);
    engine::Vec2 point;
    bool hit;
};

void noChange(engine::Node*, engine::Node*, engine::Node*) {}

// Opacity counts for the node alone, while a hidden ancestor at either level also refuses the hit.
// Points on the edge count as inside. The turned case tells the bounding box from the square
// itself: half the diagonal of a 100 square is about 70.7, so an offset of (70, 70) is inside the
// box but far outside the turned square.
const HitCase kHitCases[] = {
    {"inside", noChange, {200, 300}, true},
    {"on the edge", noChange, {250, 350}, true},
    {"just outside", noChange, {250.5f, 300}, false},
    {"own opacity 0",
     [](engine::Node* n, engine::Node*, engine::Node*) { n->setOpacity(0); },
     {200, 300},
     false},
    {"own opacity 1",
     [](engine::Node* n, engine::Node*, engine::Node*) { n->setOpacity(1); },
     {200, 300},
     true},
    {"parent opacity 0 only",
     [](engine::Node*, engine::Node* p, engine::Node*) { p->setOpacity(0); },
     {200, 300},
     true},
    {"hidden itself",
     [](engine::Node* n, engine::Node*, engine::Node*) { n->setVisible(false); },
     {200, 300},
     false},
    {"hidden parent",
     [](engine::Node*, engine::Node* p, engine::Node*) { p->setVisible(false); },
     {200, 300},
     false},
    {"hidden grandparent",
     [](engine::Node*, engine::Node*, engine::Node* g) { g->setVisible(false); },
     {200, 300},
     false},
    {"turned 45 degrees, corner of its box",
     [](engine::Node* n, engine::Node*, engine::Node*) { n->setRotation(45); },
     {200 + 70, 300 + 70},
     true},
    {"moved parent",
     [](engine::Node*, engine::Node* p, engine::Node*) { p->setPosition(1000, 0); },
     {200, 300},
     false},
};

TEST_F(BaseViewTest, HitTestsRefuseTransparentAndHiddenNodes) {
    ProbeView* view = addProbe();
    for (const HitCase& c : kHitCases) {
        engine::Node* node = addTarget();
        c.prepare(node, parent_, grandparent_);
        EXPECT_EQ(view->getIsClickNode(node, c.point), c.hit) << c.what;
        // With a tolerance of 0 the tolerant test has to agree with the plain one in each case.
        EXPECT_EQ(view->getIsClickNodeRect(node, c.point, 0), c.hit) << c.what;
        grandparent_->removeFromParent();
    }
    EXPECT_FALSE(view->getIsClickNode(nullptr, {0, 0}));
    EXPECT_FALSE(view->getIsClickNodeRect(nullptr, {0, 0}, 100));
}

TEST_F(BaseViewTest, TolerantHitTestReachesHalfItsSide) {
    ProbeView* view = addProbe();
    engine::Node* node = addTarget();  // its right edge is at x 250
    // A tolerance of 100 is the full side of a square around the point, so it reaches 50 each way:
    // from x 300 it just touches the edge at 250, from 301 it stops at 251 and misses.
    EXPECT_TRUE(view->getIsClickNodeRect(node, {300, 300}, 100));
    EXPECT_FALSE(view->getIsClickNodeRect(node, {301, 300}, 100));
    // Zero opacity refuses even a point at the node's centre, whatever the tolerance.
    node->setOpacity(0);
    EXPECT_FALSE(view->getIsClickNodeRect(node, {200, 300}, 100));
}

TEST_F(BaseViewTest, ShadowIsTheSiblingNamedYingziWithTheToolsTag) {
    ProbeView* view = addProbe();
    engine::Node* tray = engine::Node::create();
    engine::Node* tool = engine::Node::create();
    tool->setTag(3);
    engine::Node* otherShadow = engine::Node::create();
    otherShadow->setName("yingzi");
    otherShadow->setTag(2);
    engine::Node* shadow = engine::Node::create();
    shadow->setName("yingzi");
    shadow->setTag(3);
    // The shadow with the wrong tag comes before the right one, so a search by name alone would
    // return the wrong child.
    for (engine::Node* child : {tool, otherShadow, shadow}) tray->addChild(child);
    view->addChild(tray);
    EXPECT_EQ(view->getYingZi(tool), shadow);
    shadow->setTag(4);
    EXPECT_EQ(view->getYingZi(tool), nullptr);
    EXPECT_EQ(view->getYingZi(nullptr), nullptr);
}

TEST_F(BaseViewTest, GrayLayerCoversTheWindowAndFadesIn) {
    ProbeView* view = addProbe();
    view->addGrayLayer();
    auto* gray = dynamic_cast<engine::Sprite*>(view->getChildByName("grayLayer"));
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->getPictureName(), "common/hui.png");
    EXPECT_EQ(gray->getPosition(), engine::Vec2(360, 640));
    // The scale is multiplied by the picture's own size, so the check holds whatever the size of
    // the picture file.
    EXPECT_NEAR(gray->getScaleX() * gray->getContentSize().width, kWindowWidthPixels, kTolerance);
    EXPECT_NEAR(gray->getScaleY() * gray->getContentSize().height, kWindowHeightPixels, kTolerance);
    EXPECT_EQ(gray->getOpacity(), 0);
    step(0.5);
    EXPECT_EQ(gray->getOpacity(), 255);
}

TEST_F(BaseViewTest, EffectSoundsAreThrottledToOneEveryHalfSecondOnScreen) {
    ProbeView* fresh = addProbe();
    step(0.4);
    fresh->onPlayEffect("click_btn.mp3");
    EXPECT_TRUE(playedEffects().empty()) << "a view on screen for 0.4 s plays nothing yet";

    // The view has now been on screen for 1.0 s and may play. The next request, at 1.3 s, comes
    // too soon after it, and the one at 1.55 s plays. The refused request is not kept for later,
    // or doudou.mp3 would be listed twice.
    step(0.6);
    fresh->onPlayEffect("click_btn.mp3");
    step(0.3);
    fresh->onPlayEffect("doudou.mp3");
    EXPECT_EQ(played(), std::vector<std::string>{"click_btn.mp3"});
    step(0.25);
    fresh->onPlayEffect("doudou.mp3");
    EXPECT_EQ(played(), (std::vector<std::string>{"click_btn.mp3", "doudou.mp3"}));
}

TEST_F(BaseViewTest, EffectTicksStopOffScreen) {
    ProbeView* view = ProbeView::create();
    // The view is never given a parent, so this reference keeps it alive once the autorelease pool
    // is drained.
    engine::RefPtr<ProbeView> held(view);
    step(2);
    view->onPlayEffect("click_btn.mp3");
    EXPECT_TRUE(playedEffects().empty()) << "the throttle counts only while the view is on screen";
}

TEST_F(BaseViewTest, ACancelledTouchIsHandledAsEnded) {
    ProbeView* view = addProbe();
    touchDown({10, 10});
    // The probe has no handler of its own for a cancelled touch, so its count of ended touches can
    // grow here only if the base view passes the cancel on.
    dispatcher()->dispatchTouch(engine::Event::TouchPhase::Cancelled, {10, 10});
    EXPECT_EQ(view->began, 1);
    EXPECT_EQ(view->ended, 1);
}

TEST_F(BaseViewTest, WholePopupPopsInAndOutWithItsCallbackOnce) {
    Popup* popup = Popup::create(2);
    UiLayer::getInstance()->addSUINode(popup, ADD_UI_WHOLE);
    popup->addGrayLayer();
    engine::Node* ui = popup->getUINode();
    EXPECT_EQ(popup->getParent(), UiLayer::getInstance());
    EXPECT_EQ(ui->getScale(), 0);
    step(0.5);
    EXPECT_NEAR(ui->getScaleX(), Popup::kWholeScale, kTolerance);

    int calls = 0;
    bool stillOnLayer = false;
    auto callback = [&] {
        ++calls;
        stillOnLayer = popup->getParent() == UiLayer::getInstance();
    };
    UiLayer::getInstance()->removeSUINode(popup, ADD_UI_WHOLE, callback);
    // The second request comes while the popup is already closing. It must neither start another
    // close nor run the callback again, which the count after the last step confirms.
    UiLayer::getInstance()->removeSUINode(popup, ADD_UI_WHOLE, callback);
    EXPECT_TRUE(popup->getIsClose());
    step(0.45);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(popup->getChildByName("grayLayer")->getOpacity(), 255);
    // The popup may be destroyed when it leaves the layer in the next step, so a reference is
    // taken first to make its parent readable afterwards.
    engine::RefPtr<Popup> watched(popup);
    // This brings the time since the close began to 0.55 s. Nothing had been called at 0.45 s, so
    // the callback and the removal both fall between the two.
    step(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stillOnLayer) << "the callback runs before the popup leaves";
    EXPECT_EQ(watched->getParent(), nullptr);
    step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseViewTest, ChildPopupOpensItsPartsOneAfterAnother) {
    Popup* popup = Popup::create(3);
    UiLayer::getInstance()->addSUINode(popup, ADD_UI_CHILDREN);
    const auto& parts = popup->getUINode()->getChildren();
    EXPECT_NEAR(popup->getUINode()->getScale(), Popup::kWholeScale, kTolerance) << "the UI node itself stays";
    step(0.49);
    EXPECT_GT(parts[0]->getScale(), 0);
    EXPECT_EQ(parts[1]->getScale(), 0);
    EXPECT_EQ(parts[2]->getScale(), 0);
    step(0.02);
    EXPECT_NEAR(parts[0]->getScale(), Popup::kPartScale, kTolerance);
    step(0.3);  // 0.81: the second part has had its 0.3 s, the third starts at 0.65
    EXPECT_NEAR(parts[1]->getScale(), Popup::kPartScale, kTolerance);
    EXPECT_GT(parts[2]->getScale(), 0);
    // The third part starts at 0.65 s and needs 0.3 s, so it is fully open at 0.95 s; the time is
    // now 0.96 s.
    step(0.15);
    EXPECT_NEAR(parts[2]->getScale(), Popup::kPartScale, kTolerance);
}

struct ChildCloseCase {
    int parts;
    double removedAfterSeconds;  // (parts - 2) x 0.15 + 0.8
};

TEST_F(BaseViewTest, ChildPopupIsRemovedWhenItsLastPartHasClosed) {
    // The formula gives 0.65 for one part and 0.95 for three. Without parts it gives -0.3 + 0.8 =
    // 0.5, so an empty popup still waits before it leaves.
    for (const ChildCloseCase& c :
         {ChildCloseCase{1, 0.65}, ChildCloseCase{3, 0.95}, ChildCloseCase{0, 0.5}}) {
        Popup* popup = Popup::create(c.parts);
        engine::RefPtr<Popup> watched(popup);
        UiLayer::getInstance()->addSUINode(popup, ADD_UI_CHILDREN);
        // Long enough for three parts to finish opening, which takes 0.95 s, so that the close
        // starts from full scale.
        step(1.5);
        int calls = 0;
        UiLayer::getInstance()->removeSUINode(popup, ADD_UI_CHILDREN, [&] { ++calls; });
        // Asking for the last child needs at least one part, hence the two branches. Both stop
        // 0.02 s before the expected removal: 0.3 + (0.95 - 0.32) is 0.93 for three parts. The
        // step of 0.04 below then ends 0.02 s after it.
        if (c.parts > 0) {
            step(0.3);
            EXPECT_EQ(popup->getUINode()->getChildren().back()->getScale(), 0) << c.parts << " parts";
            step(c.removedAfterSeconds - 0.32);
        } else {
            step(c.removedAfterSeconds - 0.02);
        }
        EXPECT_EQ(watched->getParent(), UiLayer::getInstance()) << c.parts << " parts";
        step(0.04);
        EXPECT_EQ(watched->getParent(), nullptr) << c.parts << " parts";
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(BaseViewTest, ClosingSomethingThatIsNoViewRemovesItAtOnce) {
    engine::Node* plain = engine::Node::create();
    UiLayer::getInstance()->addChild(plain);
    int calls = 0;
    // No time is stepped after this call, so the callback and the removal have to happen inside
    // it.
    UiLayer::getInstance()->removeSUINode(plain, ADD_UI_WHOLE, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(UiLayer::getInstance()->getChildren().empty());
}

template <class T>
class PopupBaseTest : public BaseViewTest {};
using PopupBases = ::testing::Types<SUIView, UIView>;
// Each typed test runs once for each popup base class. The fixture then depends on the type
// parameter, so its members are reached through this->.
TYPED_TEST_SUITE(PopupBaseTest, PopupBases);

TYPED_TEST(PopupBaseTest, PopupTakesTouchesBeforeScreensAndTheDragSwallow) {
    ProbeView* screen = this->addProbe();
    auto* popup = PopupView<TypeParam>::create(1);
    UiLayer::getInstance()->addSUINode(popup, ADD_UI_WHOLE);
    engine::Node* dropView = engine::Node::create();
    EffectLayer::getInstance()->addChild(dropView, EffectLayer::kDropViewZOrder, "drop_view");
    this->settle();
    this->tap({100, 100});
    EXPECT_EQ(popup->began, 1);
    EXPECT_EQ(screen->began, 0);

    // The popup is taken off directly, without a closing animation. The drop view goes as well, so
    // that neither of them stands between the last tap and the screen.
    popup->removeFromParent();
    dropView->removeFromParent();
    this->tap({100, 100});
    EXPECT_EQ(screen->began, 1) << "a closed popup takes no more touches";
}

TYPED_TEST(PopupBaseTest, PopupHasNoEffectTick) {
    auto* popup = PopupView<TypeParam>::create(1);
    UiLayer::getInstance()->addSUINode(popup, ADD_UI_WHOLE);
    // Two seconds are far more than the half second after which an ordinary view may play, so the
    // silence comes from the popup having no tick and not from too short a wait.
    this->step(2);
    popup->onPlayEffect("click_btn.mp3");
    EXPECT_TRUE(this->playedEffects().empty());
}

}  // namespace
