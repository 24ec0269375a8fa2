#include "game/shell/next_routes.h"

#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"
#include "game/stage/main_layer.h"

namespace {

/// The customer whose visit goes through hair care and the new hairstyles.
constexpr int kNewStyleCustomer = 3;
/// A route that holds for every customer.
constexpr int kAnyCustomer = 0;
/// A route back to the screen the trophy shelf interrupted.
constexpr int kRememberedTarget = -1;

/// The next press handed to the shown screen's view, when it is of the class that owns the press; a view
/// of another class does nothing.
template <class View, void (View::*Press)()>
void pressOnView() {
    if (auto* view = dynamic_cast<View*>(MainLayer::getInstance()->getUINode())) (view->*Press)();
}

/// Where the next button leads: the first row matching the screen (and the customer) wins. A row with a
/// press hands it to the screen's view instead of changing screens.
struct NextRoute {
    int from;
    int customer;
    int to;
    bool loading;
    void (*press)() = nullptr;
};
// Screen 9 opens its own closing dialog and on screen 13 the press belongs to the screen's own view;
// screens 1 to 4 lead nowhere.
constexpr NextRoute kNextRoutes[] = {
    {SCENE_CHOOSE_CUSTOMER, kNewStyleCustomer, SCENE_HAIR_CARE, true},
    {SCENE_CHOOSE_CUSTOMER, kAnyCustomer, SCENE_HAIR_DESIGN, false},
    {SCENE_HAIR_DESIGN, kAnyCustomer, SCENE_HAIR_MAKING, true},
    {SCENE_HAIR_MAKING, kAnyCustomer, SCENE_ORNAMENT_MAKING, true},
    {SCENE_ORNAMENT_MAKING, kAnyCustomer, SCENE_CUSTOMER_DRESSUP, true},
    {SCENE_CUSTOMER_DRESSUP, kAnyCustomer, SCENE_NONE, false,
     pressOnView<GuKeHuanZhuangView, &GuKeHuanZhuangView::addDialog>},
    {SCENE_STYLIST_DRESSUP, kAnyCustomer, SCENE_SHOW, true},
    {SCENE_HAIR_CARE, kAnyCustomer, SCENE_STYLE_CHOICE, true},
    {SCENE_STYLE_CHOICE, kAnyCustomer, SCENE_STYLE_MAKING, true},
    {SCENE_STYLE_MAKING, kAnyCustomer, SCENE_NONE, false,
     pressOnView<NewZhiZuoTouFaView, &NewZhiZuoTouFaView::onNext>},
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
    const NextRoute* route =
        findNextRoute(screens->currentScene, DataManager::getInstance()->getSelectGuKe());
    if (route == nullptr) return;
    if (route->press != nullptr) {
        route->press();
        return;
    }
    const int target = route->to == kRememberedTarget ? screens->targetScene : route->to;
    screens->changeScene(target, route->loading);
}
