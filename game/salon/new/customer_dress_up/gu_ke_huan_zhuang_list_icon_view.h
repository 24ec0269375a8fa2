#pragma once

#include "game/framework/list_icon_view.h"

/// The kinds of the customer's dress-up items; also the icon style of every cell of their list.
enum GUKE_HUANZHUANG_LIST {
    GUKE_LIST_EARRING = 1,
    GUKE_LIST_NECKLACE = 2,
    GUKE_LIST_STICKER = 3,
};

/// One cell of the customer's dress-up list: an item puts it on her with a sparkle, the clear cell takes
/// the kind off.
class GuKeHuanZhuangListIconView final : public ListIconView {
public:
    /// What a cell asks of the screen whose customer it dresses.
    class Owner {
    public:
        /// Paints the kind's slot anew from the play data, with a sparkle when an item was put on.
        virtual void repaintSlot(GUKE_HUANZHUANG_LIST kind, bool sparkle) = 0;

    protected:
        ~Owner() = default;
    };

    /// An empty cell that dresses `owner`'s customer (null: a cell that changes no slot), autoreleased.
    static GuKeHuanZhuangListIconView* create(Owner* owner);

    /// Stores the cell's number as the kind's choice and repaints the customer's slot.
    void onClick() override;
    using ListIconView::onClick;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit GuKeHuanZhuangListIconView(Owner* owner) : owner_(owner) {}
    ~GuKeHuanZhuangListIconView() override = default;

    Owner* owner_;
};
