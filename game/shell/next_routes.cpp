#include "game/shell/next_routes.h"

#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/salon/new/gu_ke_huan_zhuang_view.h"
#include "game/salon/new/new_zhi_zuo_tou_fa_view.h"
#include "game/stage/main_layer.h"

namespace {

/// The customer whose visit goes through hair care and the new hairstyles.
constexpr int kNewStyleCustomer = 3;
/// A route that holds for every customer.
constexpr int kAnyCustomer = 0;
/// A route back to the screen the trophy shelf interrupted.
constexpr int kRememberedTarget = -1;

/// Where the next button leads: the first row matching the screen (and the customer) wins.
struct NextRoute {
    int from;
    int customer;
    int to;
    bool loading;
};
// Screen 9 opens its own closing dialog instead, and on screen 13 the press belongs to the screen's own
// view; screens 1 to 4 lead nowhere.
constexpr NextRoute kNextRoutes[] = {
    {SCENE_CHOOSE_CUSTOMER, kNewStyleCustomer, SCENE_HAIR_CARE, true},
    {SCENE_CHOOSE_CUSTOMER, kAnyCustomer, SCENE_HAIR_DESIGN, false},
    {SCENE_HAIR_DESIGN, kAnyCustomer, SCENE_HAIR_MAKING, true},
    {SCENE_HAIR_MAKING, kAnyCustomer, SCENE_ORNAMENT_MAKING, true},
    {SCENE_ORNAMENT_MAKING, kAnyCustomer, SCENE_CUSTOMER_DRESSUP, true},
    {SCENE_STYLIST_DRESSUP, kAnyCustomer, SCENE_SHOW, true},
    {SCENE_HAIR_CARE, kAnyCustomer, SCENE_STYLE_CHOICE, true},
    {SCENE_STYLE_CHOICE, kAnyCustomer, SCENE_STYLE_MAKING, true},
    {SCENE_SHOW, kAnyCustomer, SCENE_CHOOSE_CUSTOMER, true},
    {SCENE_TROPHY, kAnyCustomer, kRememberedTarget, true},
};

const NextRoute* findNextRoute(int scene, int customer) {
    for (const NextRoute& route : kNextRoutes) {
        if (route.from == scene && (route.customer == kAnyCustomer || route.customer == customer))
            return &route;
    }
    return nullptr;
}

}  // namespace

void NextRoutes::follow() {
    ScreenManager* screens = ScreenManager::getInstance();
    if (screens->currentScene == SCENE_CUSTOMER_DRESSUP) {
        if (auto* dressUp = dynamic_cast<GuKeHuanZhuangView*>(MainLayer::getInstance()->getUINode()))
            dressUp->addDialog();
        return;
    }
    if (screens->currentScene == SCENE_STYLE_MAKING) {
        if (auto* making = dynamic_cast<NewZhiZuoTouFaView*>(MainLayer::getInstance()->getUINode()))
            making->onNext();
        return;
    }
    const NextRoute* route =
        findNextRoute(screens->currentScene, DataManager::getInstance()->getSelectGuKe());
    if (route == nullptr) return;
    const int target = route->to == kRememberedTarget ? screens->targetScene : route->to;
    screens->changeScene(target, route->loading);
}
