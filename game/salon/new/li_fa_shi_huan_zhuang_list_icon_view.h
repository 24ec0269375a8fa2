#pragma once

#include "game/framework/list_icon_view.h"

/// One cell of the stylist's dress-up list: an item puts it on her with a sparkle; the clear cell puts her
/// first hairstyle or dress back, or takes the other kinds off.
class LiFaShiHuanZhuangListIconView final : public ListIconView {
public:
    /// An empty cell, autoreleased.
    static LiFaShiHuanZhuangListIconView* create();

    /// Stores the cell's choice for its kind and repaints the stylist's slot.
    void onClick() override;
    using ListIconView::onClick;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LiFaShiHuanZhuangListIconView() = default;
    ~LiFaShiHuanZhuangListIconView() override = default;
};
