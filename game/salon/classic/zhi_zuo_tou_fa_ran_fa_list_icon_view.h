#pragma once

#include "game/framework/list_icon_view.h"

/// One colour of the dye strip; choosing it makes it the colour the next strokes paint.
class ZhiZuoTouFaRanFaListIconView final : public ListIconView {
public:
    /// An empty colour cell, autoreleased.
    static ZhiZuoTouFaRanFaListIconView* create();

    /// Stores the cell's number as the dye colour of the play data.
    void onClick() override;
    using ListIconView::onClick;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    ZhiZuoTouFaRanFaListIconView() = default;
    ~ZhiZuoTouFaRanFaListIconView() override = default;
};
