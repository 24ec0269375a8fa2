#pragma once

#include "game/framework/tool_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_view.h"

namespace engine {
class Touch;
}

/// The customer dress-up's tool bar: earrings, necklaces and face stickers; a tap opens that kind's list.
class GuKeHuanZhuangToolView final : public ToolView {
public:
    /// What the bar asks of the screen it lies on.
    class Owner {
    public:
        /// Fills and shows the item list for one kind.
        virtual void onAddList(GUKE_HUANZHUANG_LIST kind) = 0;

    protected:
        ~Owner() = default;
    };

    /// A built tool bar for `owner` (null: one that opens nothing), autoreleased.
    static GuKeHuanZhuangToolView* create(Owner* owner);

    /// Loads the bar.
    void onRun() override;
    /// Rocks the tapped tool and opens its kind's list; other nodes open nothing.
    void onToolClick(engine::Touch* touch) override;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit GuKeHuanZhuangToolView(Owner* owner) : owner_(owner) {}
    ~GuKeHuanZhuangToolView() override = default;

    Owner* owner_;
};
