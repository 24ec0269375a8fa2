#pragma once

#include "game/framework/move_tool_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_view.h"

namespace engine {
class Touch;
}

/// The stylist dress-up's tool bar of two pages: hairstyle, dress and hand-held item, then earrings and
/// necklace; a tap opens that kind's list.
class LiFaShiHuanZhuangToolView final : public MoveToolView {
public:
    /// What the bar asks of the screen it lies on.
    class Owner {
    public:
        /// Fills and shows the item list for one kind.
        virtual void onAddList(LIFASHI_HUANZHUANG_LIST kind) = 0;

    protected:
        ~Owner() = default;
    };

    /// A built tool bar for `owner` (null: one that opens nothing), autoreleased.
    static LiFaShiHuanZhuangToolView* create(Owner* owner);

    /// Loads the bar and sweeps its pages to the first.
    void onRun() override;
    /// Rocks the tapped tool and opens its kind's list; other nodes open nothing.
    void onToolClick(engine::Touch* touch) override;

    static constexpr int kPages = 2;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit LiFaShiHuanZhuangToolView(Owner* owner) : owner_(owner) {}
    ~LiFaShiHuanZhuangToolView() override = default;

    Owner* owner_;
};
