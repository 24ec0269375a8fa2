/*
 * Makes bare menu items with an optional callback and runs that callback on activation.
 */
#include "engine/ui/menu_item.h"

#include "engine/base/ref_ptr.h"

namespace engine {

MenuItem* MenuItem::create() {
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = create();
    if (item != nullptr) item->setCallback(callback);
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item and its menu
    // The copy lets the callback call setCallback without destroying the function that is running.
    const Callback callback = callback_;
    callback(this);
}

}  // namespace engine
