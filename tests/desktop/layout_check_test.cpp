#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/stand_in_host.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/base/geometry.h"
#include "engine/event/event.h"
#include "engine/scene/node.h"
#include "engine/ui/menu_item.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/ui_layer.h"
#include "game/host/host_helper.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"
#include "game/stage/main_layer.h"
#include "game/stage/screen_metrics.h"
#include "tests/support/game_fixture.h"

// Every screen and popup of the player's road, laid out at the window shapes of phones and tablets and with
// banners from a phone's 50 pixels to a tablet's 180: nothing a child taps lies under a corner button or
// partly off the window.

namespace {

struct Shape {
    int width;
    int height;
};

struct LayoutCase {
    Shape shape;
    int bannerPixels;  // the host's banner height
};

// A node a child taps, by its path below the scene; a path ending in "/*" stands for each visible child of
// the node before it (an item strip's area holds the scrolling table that takes its touches). A node that
// wanders about its place (a wobbling bubble) reaches that many design points (of its parent) beyond its box
// in every direction.
struct Tappable {
    const char* path;
    float reachDesignPoints = 0;
};

class LayoutCheckTest;
using Arrange = std::function<void(LayoutCheckTest&)>;

// Which corner buttons lie over a screen: the button layer's on the game's screens, the title's own widgets
// on the title, none on the story.
enum class Corners { ButtonLayer, TitleWidgets, None };

// One screen or popup as the road reaches it: the screen entered, the play before it, then what is laid out.
struct ScreenState {
    const char* name;
    int screen;
    double settleSeconds;
    Arrange arrange;
    std::vector<Tappable> tappables;
    Corners corners = Corners::ButtonLayer;
};

// The title's corner widgets, each a button the child taps.
const std::vector<Tappable> kTitleWidgets = {
    {"kefu_btn/kefu"}, {"moregames_root/moregames"},    {"yinsizhengce_shuping/yinsizhengce/btn#1"},
    {"rateus/common"}, {"addMoreView/add_more/bubble"}, {"addMoreView/add_more/root/*"},
};

// The next button pulses up to this share of its scale, and the more-games button swings this far either way.
constexpr float kNextPulseHigh = ButtonLayer::kNextPulseHigh;
constexpr float kMoreGamesSwingDegrees = 6;
// Half a pixel of rounding on either side is no overlap.
constexpr float kPixelSlack = 0.5f;
// Taps on a customer, a bubble or a tool land a frame later; a tapped customer swells and settles in 0.4 s.
constexpr double kTapSeconds = 0.1;
constexpr double kSwellSeconds = 0.4;

struct Box {
    std::string what;
    engine::Rect rect;
};

std::string describe(const engine::Rect& r) {
    std::ostringstream text;
    text << "[" << r.getMinX() << ", " << r.getMinY() << " .. " << r.getMaxX() << ", " << r.getMaxY() << "]";
    return text.str();
}

// The node's content box in window pixels, grown by `reach` points of its parent's space.
engine::Rect worldBox(const engine::Node* node, float reach = 0) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[] = {
        node->convertToWorldSpace({0, 0}),
        node->convertToWorldSpace({size.width, 0}),
        node->convertToWorldSpace({0, size.height}),
        node->convertToWorldSpace({size.width, size.height}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const float grow =
        reach * (node->getParent() != nullptr ? ScreenMetrics::getScreenNodeScaleX(node->getParent()) : 1);
    return engine::Rect(minX - grow, minY - grow, maxX - minX + 2 * grow, maxY - minY + 2 * grow);
}

// A box of the same centre, grown by a factor.
engine::Rect grown(const engine::Rect& r, float factor) {
    const float w = r.size.width * factor;
    const float h = r.size.height * factor;
    return engine::Rect(r.getMidX() - w / 2, r.getMidY() - h / 2, w, h);
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() - kPixelSlack && b.getMinX() < a.getMaxX() - kPixelSlack &&
           a.getMinY() < b.getMaxY() - kPixelSlack && b.getMinY() < a.getMaxY() - kPixelSlack;
}

bool visibleUpward(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

class LayoutCheckTest : public testing_support::GameTest, public ::testing::WithParamInterface<LayoutCase> {
public:
    /// Enters the screen at once, as the next button would, with no trophy waiting to be announced and no
    /// popup left from the state before; then the clock runs for the screen's entrances.
    void enter(int screen) {
        choosePlay();
        TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
        UiLayer::getInstance()->removeAllChildrenWithCleanup(true);
        ScreenManager::getInstance()->changeScene(screen, false);
        settle();
    }
    /// A tap on the middle of the node at the path; fails the test when it is not there.
    void tapPath(const std::string& path) {
        engine::Node* node = findByPath(path);
        ASSERT_NE(node, nullptr) << path;
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        step(kTapSeconds);
    }
    void wait(double seconds) { step(seconds); }
    /// The new hair-making screen's style view.
    static NewZhiZuoTouFaParentView* styleView() {
        engine::Node* screen = MainLayer::getInstance()->getUINode();
        if (screen == nullptr) return nullptr;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* style = dynamic_cast<NewZhiZuoTouFaParentView*>(child)) return style;
        }
        return nullptr;
    }
    using GameTest::pressKey;
    template <class T>
    static T* screenView() {
        return dynamic_cast<T*>(MainLayer::getInstance()->getUINode());
    }

protected:
    /// A customer who has been through hair making and ornament making, as the road brings her.
    static void choosePlay() {
        DataManager* data = DataManager::getInstance();
        data->setSelectGuKe(1);
        data->setSelectTouFa(2);
        data->setSelectTouFaYanSe(3);
        data->setSelectTouShi(4);
        data->setSelectHeZi(2);
    }

    void SetUp() override {
        GameTest::SetUp();
        TrophyManager::reset();
        HeadManager::reset();
        EffectManager::reset();
        ButtonLayer::reset();
        const LayoutCase& c = GetParam();
        director()->setOpenGLView(engine::GLView::createWithRenderer(
            "test", engine::Size(static_cast<float>(c.shape.width), static_cast<float>(c.shape.height)),
            nullptr));

        desktop::StandInHostSettings settings;
        settings.dataDir = folder() / "data";
        settings.bannerHeightPixels = c.bannerPixels;
        host_ = std::make_unique<desktop::StandInHost>(std::move(settings));
        HostHelper::setInstance(host_.get());
        host_->start();
        buildGame();
        // The banner loads once, on the first screen that wants it; from then on it lifts each screen at
        // once.
        ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
        SDKManager::showBanner();
        step(desktop::StandInHost::kBannerLoadSeconds + kFrameSeconds);
    }
    void TearDown() override {
        HostHelper::setInstance(nullptr);
        host_.reset();
        ButtonLayer::reset();
        TrophyManager::reset();
        HeadManager::reset();
        EffectManager::reset();
        GameTest::TearDown();
    }

    /// The corner buttons over the screen as they are now, at the farthest reach of their pulse and swing.
    std::vector<Box> cornerBoxes(Corners corners) const {
        std::vector<Box> boxes;
        if (corners == Corners::TitleWidgets) return boxesOf("title widgets", kTitleWidgets);
        if (corners == Corners::None) return boxes;
        ButtonLayer* layer = ButtonLayer::getInstance();
        if (!layer->isVisible()) return boxes;
        const auto add = [&](const char* what, const engine::Node* node, float factor) {
            if (node != nullptr && visibleUpward(node))
                boxes.push_back({what, grown(worldBox(node), factor)});
        };
        add("settings", findByPath("button_set_on"), 1);
        add("trophy shelf", layer->getCollectItem(), 1);
        const engine::MenuItem* next = layer->getNextItem();
        if (next != nullptr && visibleUpward(next)) {
            const float pulse =
                kNextPulseHigh * ScreenMetrics::getScreenSmallScale680_1024() / next->getScaleX();
            add("next", next, pulse);
        }
        const float swing = static_cast<float>(kMoreGamesSwingDegrees * M_PI / 180);
        add("more games", findByPath("moregames_btn_root/moregames"), std::cos(swing) + std::sin(swing));
        return boxes;
    }

    /// The boxes of the nodes listed, as they are now; a missing one fails the test.
    std::vector<Box> boxesOf(const std::string& where, const std::vector<Tappable>& tappables) const {
        std::vector<Box> boxes;
        for (const Tappable& t : tappables) {
            std::string path = t.path;
            const bool children = path.size() > 2 && path.compare(path.size() - 2, 2, "/*") == 0;
            if (children) path.resize(path.size() - 2);
            engine::Node* node = findByPath(path);
            if (node == nullptr) {
                ADD_FAILURE() << where << ": no node " << path;
                continue;
            }
            if (!children) {
                if (visibleUpward(node)) boxes.push_back({path, worldBox(node, t.reachDesignPoints)});
                continue;
            }
            for (engine::Node* child : node->getChildren()) {
                if (!visibleUpward(child) || child->getOpacity() == 0) continue;
                const std::string what =
                    path + "/" + child->getName() + "#" + std::to_string(child->getTag());
                boxes.push_back({what, worldBox(child, t.reachDesignPoints)});
            }
        }
        return boxes;
    }

    void checkState(const ScreenState& state) {
        if (state.screen != SCENE_NONE) enter(state.screen);
        step(state.settleSeconds);
        if (state.arrange) state.arrange(*this);
        const engine::Size window = director()->getWinSize();
        const engine::Rect windowRect(0, 0, window.width, window.height);
        const std::vector<Box> corners = cornerBoxes(state.corners);
        const std::vector<Box> tappables = boxesOf(state.name, state.tappables);
        EXPECT_FALSE(tappables.empty()) << state.name << ": nothing to tap is shown";
        for (const Box& t : tappables) {
            const engine::Rect& r = t.rect;
            EXPECT_TRUE(r.getMinX() >= -kPixelSlack && r.getMinY() >= -kPixelSlack &&
                        r.getMaxX() <= windowRect.getMaxX() + kPixelSlack &&
                        r.getMaxY() <= windowRect.getMaxY() + kPixelSlack)
                << state.name << ": " << t.what << " " << describe(r) << " lies partly off the window";
            // The corner widgets themselves only have to lie on the window.
            const bool isCorner =
                std::any_of(corners.begin(), corners.end(), [&](const Box& c) { return c.what == t.what; });
            if (isCorner) continue;
            for (const Box& c : corners) {
                EXPECT_FALSE(overlaps(r, c.rect))
                    << state.name << ": " << t.what << " " << describe(r) << " lies under the " << c.what
                    << " button " << describe(c.rect);
            }
        }
    }

    std::unique_ptr<desktop::StandInHost> host_;
};

// The road's screens and popups, each as the player finds it.
std::vector<ScreenState> roadStates() {
    return {
        {"title", SCENE_HOME, 4.5, nullptr,
         [] {
             std::vector<Tappable> tappables = kTitleWidgets;
             tappables.push_back({"start"});
             return tappables;
         }(),
         Corners::TitleWidgets},
        {"story with its skip button",
         SCENE_STORY,
         2,
         [](LayoutCheckTest& t) { t.tapPath("juqing/ren1"); },
         {{"skip"}},
         Corners::None},
        {"customer choice",
         SCENE_CHOOSE_CUSTOMER,
         1,
         [](LayoutCheckTest& t) {
             t.tapPath("guke#1");
             t.wait(kSwellSeconds);
         },
         {{"xuanze/guke#1"}, {"xuanze/guke#2"}, {"xuanze/guke#3"}}},
        // The bubbles are back at their places every 2 s and wobble up to 45 points about them.
        {"hair design", SCENE_HAIR_DESIGN, 4, nullptr, {{"1/paopao/*", 45}}},
        {"design pop-up",
         SCENE_HAIR_DESIGN,
         4,
         [](LayoutCheckTest& t) {
             t.tapPath("1/paopao/#2");
             t.wait(1.2);
         },
         {{"1_hua/close"}, {"1_hua/bi"}}},
        {"hair making",
         SCENE_HAIR_MAKING,
         3,
         nullptr,
         {{"qingxi_tool/tool/tool1/*"}, {"qingxi/guke1/zhaqi/*"}}},
        {"ornament choice", SCENE_ORNAMENT_MAKING, 2.5, nullptr, {{"3_ui/tool/tool1/*"}}},
        {"ornament glue and gems",
         SCENE_ORNAMENT_MAKING,
         2.5,
         [](LayoutCheckTest& t) {
             t.tapPath("3_ui/tool/tool1/toushi1");
             t.wait(0.6);
         },
         {{"3/jiaoshui"}, {"3_ui/tool/tool1/*"}}},
        {"customer dress-up box", SCENE_CUSTOMER_DRESSUP, 2.5, nullptr, {{"4_ui2/hezi_guan"}}},
        {"customer dress-up strip",
         SCENE_CUSTOMER_DRESSUP,
         2.5,
         [](LayoutCheckTest& t) {
             t.screenView<GuKeHuanZhuangView>()->addZhengMian();
             t.wait(1);
             t.tapPath("4_ui/tool/tool1/erhuan");
             t.wait(0.8);
         },
         {{"4_ui/tool/tool1/*"}, {"list/quyu/*"}}},
        {"customer dialog",
         SCENE_CUSTOMER_DRESSUP,
         2.5,
         [](LayoutCheckTest& t) {
             t.screenView<GuKeHuanZhuangView>()->addZhengMian();
             t.wait(1);
             t.screenView<GuKeHuanZhuangView>()->addDialog();
             t.wait(1.2);
         },
         {{"4_dialog/guke1"}, {"4_dialog/guke1/dialog"}}},
        {"stylist dialog",
         SCENE_STYLIST_DRESSUP,
         2.7,
         nullptr,
         {{"5_dialog/guke1"}, {"5_dialog/guke1/dialog"}}},
        {"stylist dress-up strip",
         SCENE_STYLIST_DRESSUP,
         2.7,
         [](LayoutCheckTest& t) {
             t.tapPath("5_dialog/guke1/dialog");
             t.wait(2);
             t.tapPath("5_ui/tool/tool1/toufa");
             t.wait(0.8);
         },
         {{"5_ui/tool/tool1/*"}, {"list/quyu/*"}}},
        {"hair care", SCENE_HAIR_CARE, 3.5, nullptr, {{"new_huli_ui/tool/tool1/*"}}},
        {"style choice", SCENE_STYLE_CHOICE, 1.5, nullptr, {{"new_xuanze/*"}}},
        {"style making", SCENE_STYLE_MAKING, 1.5, nullptr, {{"new_faxing_ui/tool/tool1/jianweishu"}}},
        {"style making camera",
         SCENE_STYLE_MAKING,
         1.5,
         [](LayoutCheckTest& t) {
             ButtonLayer::getInstance()->setNextVisible(true);
             t.screenView<NewZhiZuoTouFaView>()->onNext();
             t.wait(1.2);
         },
         {{"new_faxing/xiangji"}}},
        {"show", SCENE_SHOW, 2, nullptr, {{"cai_view/bg/btn_close"}}},
        {"show, the popup closed",
         SCENE_SHOW,
         2,
         [](LayoutCheckTest& t) {
             t.tapPath("cai_view/bg/btn_close");
             t.wait(2.5);
         },
         {{"6/guke/guke1"}}},
        // The photo popup and the exit dialog open over the button layer, which they take touches before.
        {"photo popup",
         SCENE_STYLE_MAKING,
         1.5,
         [](LayoutCheckTest& t) {
             t.screenView<NewZhiZuoTouFaView>()->onNext();
             t.wait(1.2);
             t.tapPath("new_faxing/xiangji");
             t.wait(1);
         },
         {{"printscreen/photo"}, {"printscreen/email"}, {"printscreen/close"}},
         Corners::None},
        {"clip panel",
         SCENE_STYLE_MAKING,
         1.5,
         [](LayoutCheckTest& t) {
             t.styleView()->changeStep(NEW_STEP_CLIP);
             t.wait(1);
         },
         {{"list2/quyu/*"}}},
        {"exit dialog",
         SCENE_CHOOSE_CUSTOMER,
         1,
         [](LayoutCheckTest& t) {
             t.pressKey(engine::KeyCode::Back);
             t.wait(1);
         },
         {{"tuichu_dialog/more_apps"}, {"tuichu_dialog/tuichu"}, {"tuichu_dialog/close"}},
         Corners::None},
        // Every level and step of the map takes a tap, open or not.
        {"level map",
         SCENE_MAP,
         1.5,
         nullptr,
         {{"ditu/level#1"},
          {"ditu/level#2"},
          {"ditu/level#3"},
          {"ditu/level#4"},
          {"ditu/level#5"},
          {"ditu/level#6"},
          {"ditu/step#1"},
          {"ditu/step#2"},
          {"ditu/step#3"},
          {"ditu/step#4"},
          {"ditu/step#5"},
          {"ditu/step#6"}}},
        // The trophies won on the way (the dress-ups win the fourth and fifth) stand on the shelf.
        {"trophy shelf",
         SCENE_TROPHY,
         1.5,
         nullptr,
         {{"trophy/jiangbei#1"},
          {"trophy/jiangbei#2"},
          {"trophy/jiangbei#3"},
          {"trophy/jiangbei#4"},
          {"trophy/jiangbei#5"}}},
    };
}

TEST_P(LayoutCheckTest, NothingToTapLiesUnderACornerButtonOrPartlyOffTheWindow) {
    for (const ScreenState& state : roadStates()) {
        SCOPED_TRACE(state.name);
        checkState(state);
    }
}

std::vector<LayoutCase> layoutCases() {
    const Shape shapes[] = {{480, 800},  {540, 960},   {720, 1280}, {1080, 1920}, {1080, 2400},
                            {800, 1280}, {1200, 1920}, {768, 1024}, {1200, 1600}};
    std::vector<LayoutCase> cases;
    for (const Shape& shape : shapes) {
        for (int banner : {50, 100, 180}) cases.push_back({shape, banner});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, LayoutCheckTest, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::to_string(info.param.shape.width) + "x" +
                                    std::to_string(info.param.shape.height) + "_banner" +
                                    std::to_string(info.param.bannerPixels);
                         });

}  // namespace
