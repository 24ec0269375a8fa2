/*
 * Opens game screens and popups by name from a script. A fixed table maps each entry name to a
 * call that takes a number, and the "game" command looks the name up, makes the call and runs one
 * frame. Some entries go through the game's own button handlers or manager, while others create a
 * view and put it on the UI layer themselves.
 */
#include "desktop/progress_script_commands.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "desktop/script_driver.h"
#include "engine/app/director.h"
#include "game/framework/base_view.h"
#include "game/framework/button_layer.h"
#include "game/framework/ui_layer.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/achievement_socre_view.h"
#include "game/progress/collect_card_view.h"
#include "game/progress/collection_view.h"
#include "game/progress/daily_manager.h"
#include "game/progress/daily_view.h"
#include "game/progress/video_confim_view.h"
#include "game/progress/video_fail_view.h"
#include "game/progress/video_loading_view.h"

namespace desktop {

namespace {

using Entry = std::function<void(int number)>;

void onUiLayer(engine::Node* popup) {
    UiLayer::getInstance()->addChild(popup);
}

// The table is built on first use and kept. A map holds its names in alphabetical order, which is
// also the order of the usage text.
const std::map<std::string, Entry>& entries() {
    static const std::map<std::string, Entry> table = {
        {"map", [](int) { ButtonLayer::getInstance()->onMap(nullptr); }},
        {"last", [](int) { ButtonLayer::getInstance()->onLast(nullptr); }},
        {"achievement", [](int) { ButtonLayer::getInstance()->onAchievement(nullptr); }},
        {"score",
         [](int points) {
             // The number is handed over after the popup has joined the UI layer, as with
             // "new-card" below; the other entries ignore it.
             AchievementSocreView* popup = AchievementSocreView::create();
             onUiLayer(popup);
             popup->addAchievementNum(points);
         }},
        {"album", [](int) { UiLayer::getInstance()->addSUINode(CollectionView::create(), ADD_UI_WHOLE); }},
        {"new-card",
         [](int card) {
             CollectCardView* popup = CollectCardView::create();
             onUiLayer(popup);
             popup->addCollectCard(card);
         }},
        {"daily-claim", [](int) { DailyManager::getInstance()->onOpenDailyView(); }},
        {"daily", [](int) { onUiLayer(DailyView::create()); }},
        {"video-confirm", [](int) { onUiLayer(VideoConfimView::create()); }},
        {"video-loading", [](int) { onUiLayer(VideoLoadingView::create()); }},
        {"video-fail", [](int) { onUiLayer(VideoFailView::create()); }},
    };
    return table;
}

}  // namespace

void addProgressScriptCommands(ScriptDriver& driver) {
    driver.addCommand("game", [&driver](const ScriptDriver::Arguments& args, std::string* error) {
        // No arguments and an unknown name both give the end iterator, so one test below covers
        // them.
        const auto entry = args.empty() ? entries().end() : entries().find(args[0]);
        if (args.size() > 2 || entry == entries().end()) {
            std::string known;
            for (const auto& [name, call] : entries()) known += (known.empty() ? "" : "|") + name;
            *error = "usage: game " + known + " [N]";
            return false;
        }
        // A missing number becomes 0, and atoi also gives 0 for text that does not start with one.
        // "game score 50" calls the entry with 50.
        entry->second(args.size() == 2 ? std::atoi(args[1].c_str()) : 0);
        // Runs a frame before the next script line, so that line meets the game after it has
        // updated.
        driver.advanceFrame();
        return true;
    });
}

}  // namespace desktop
