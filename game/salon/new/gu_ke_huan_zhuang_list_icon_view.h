#pragma once

#include "game/framework/list_icon_view.h"

/// One cell of the customer's dress-up list: an item puts it on her with a sparkle, the clear cell takes
/// the kind off.
class GuKeHuanZhuangListIconView final : public ListIconView {
public:
    /// An empty cell, autoreleased.
    static GuKeHuanZhuangListIconView* create();

    /// Stores the cell's number as the kind's choice and repaints the customer's slot.
    void onClick() override;
    using ListIconView::onClick;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    GuKeHuanZhuangListIconView() = default;
    ~GuKeHuanZhuangListIconView() override = default;
};
