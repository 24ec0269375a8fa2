#pragma once

#include "game/framework/list_icon_view.h"

/// The kinds of the stylist's dress-up items; also the icon style of every cell of their list.
enum LIFASHI_HUANZHUANG_LIST {
    LIFASHI_LIST_HAIR = 1,
    LIFASHI_LIST_DRESS = 2,
    LIFASHI_LIST_HANDHELD = 3,
    LIFASHI_LIST_EARRING = 4,
    LIFASHI_LIST_NECKLACE = 5,
};

/// One cell of the stylist's dress-up list: an item puts it on her with a sparkle; the clear cell puts her
/// first hairstyle or dress back, or takes the other kinds off.
class LiFaShiHuanZhuangListIconView final : public ListIconView {
public:
    /// What a cell asks of the screen whose stylist it dresses.
    class Owner {
    public:
        /// Paints the kind's slot anew from the play data, with a sparkle when an item was put on.
        virtual void repaintSlot(LIFASHI_HUANZHUANG_LIST kind, bool sparkle) = 0;

    protected:
        ~Owner() = default;
    };

    /// An empty cell that dresses `owner`'s stylist (null: a cell that changes no slot), autoreleased.
    static LiFaShiHuanZhuangListIconView* create(Owner* owner);

    /// Stores the cell's choice for its kind and repaints the stylist's slot.
    void onClick() override;
    using ListIconView::onClick;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit LiFaShiHuanZhuangListIconView(Owner* owner) : owner_(owner) {}
    ~LiFaShiHuanZhuangListIconView() override = default;

    Owner* owner_;
};
