#pragma once

#include "game/framework/list_icon_view.h"

/// One icon of a new hairstyle's strip: a colour chooses the dye of the next strokes, a clip goes into
/// the hair.
class NewZhiZuoTouFaRanFaListIconView final : public ListIconView {
public:
    /// An empty icon, autoreleased.
    static NewZhiZuoTouFaRanFaListIconView* create();

    /// A colour becomes the dye colour of the play data; a clip is handed to the strip's listener.
    void onClick() override;
    using ListIconView::onClick;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    NewZhiZuoTouFaRanFaListIconView() = default;
    ~NewZhiZuoTouFaRanFaListIconView() override = default;
};
