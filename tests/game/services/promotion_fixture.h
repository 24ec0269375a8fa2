#pragma once

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/web/app_manager.h"
#include "tests/game/host/recording_host.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

/// A built game whose promoted-app lists are handed in by the test, with or without their icons, and a
/// recording host; no network.
class PromotionTest : public GameTest {
protected:
    /// The shared fan of the button layer settles in this long.
    static constexpr double kSettleSeconds = 0.4;

    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        step(kSettleSeconds);
    }

    AppManager* apps() const { return AppManager::getInstance(); }

    /// `count` apps named "<prefix> N" with store links, received; each with an icon when `icons`.
    static std::vector<APP_TYPE> makeApps(const std::string& prefix, int count, bool icons = true) {
        std::vector<APP_TYPE> made;
        for (int i = 0; i < count; ++i) {
            APP_TYPE app;
            app.app_id = i;
            app.app_name = prefix + " " + std::to_string(i);
            app.app_link = "market://details?id=com.example." + prefix + std::to_string(i);
            if (icons) app.image = icon();
            made.push_back(app);
        }
        return made;
    }
    static engine::RefPtr<engine::Image> icon() {
        engine::RefPtr<engine::Image> image(engine::Image::create());
        image->initEmpty(kIconPixels, kIconPixels);
        return image;
    }
    void giveExitList(int count, bool icons = true) {
        apps()->tuichuApps = makeApps("exit", count, icons);
        apps()->isTuiChu = true;
    }
    void giveNewList(int count, bool icons = true) {
        apps()->xinApps = makeApps("new", count, icons);
        apps()->isXin = true;
    }
    void giveHotList(int count, bool icons = true) {
        apps()->huobaoApps = makeApps("hot", count, icons);
        apps()->isHuoBao = true;
    }

    /// The centre of a node, in window pixels.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    /// Taps the centre of the node at `path`; fails the test when there is none.
    void tapPath(const std::string& path) {
        engine::Node* node = findByPath(path);
        ASSERT_NE(node, nullptr) << path;
        tap(centreOf(node));
    }
    /// The children of `parent` that show.
    static int visibleChildren(const engine::Node* parent) {
        int shown = 0;
        if (parent == nullptr) return 0;
        for (const engine::Node* child : parent->getChildren()) shown += child->isVisible() ? 1 : 0;
        return shown;
    }
    /// Whether the spinner and every node above it show, and it goes on turning over the next half second.
    bool spinsOn(const engine::Node* spinner) {
        for (const engine::Node* at = spinner; at != nullptr; at = at->getParent()) {
            if (!at->isVisible()) return false;
        }
        if (spinner == nullptr) return false;
        const float turned = spinner->getRotation();
        step(kSpinCheckSeconds);
        return spinner->getRotation() != turned;
    }
    /// Long past any wait a panel might give itself: a list that has not come by then never comes.
    static constexpr double kNeverSeconds = 60;
    static constexpr double kSpinCheckSeconds = 0.5;

    /// Arguments of the host's store-page calls (onApp and onDownApp), in order.
    std::vector<std::string> storeCalls() const {
        std::vector<std::string> links;
        for (const auto& call : host.calls) {
            if (call.name == "onApp" || call.name == "onDownApp") links.push_back(call.arguments.at(0));
        }
        return links;
    }

    static constexpr int kIconPixels = 32;
    RecordingHost host;
};

}  // namespace testing_support
