#pragma once

#include <functional>

#include "game/framework/list_view.h"

class ListIconView;

/// The vertical strip of dress-up items along the right edge that both dress-up screens show: the clear
/// cell, then the items of one kind.
class DressUpListView : public ListView {
public:
    /// Loads the strip's node file.
    void onRun() override;

    static constexpr const char* kClearPicture = "clear.png";
    /// Every cell's name; its tag is its number (0 for the clear cell).
    static constexpr const char* kCellName = "cell";
    static constexpr float kIconScale = 1.0f;

    /// A kind's items: how many, their pictures (prefix, then the number and ".png") and the icon name
    /// the lock table knows them by.
    struct KindItems {
        int count;
        const char* picturePrefix;
        const char* iconName;
    };

protected:
    DressUpListView() = default;
    ~DressUpListView() override = default;

    /// Fills the strip with the clear cell and `items` (null: none) as cells that `makeCell` makes, and
    /// slides it in; without items it only slides it out.
    void fillList(int kind, const KindItems* items, const std::function<ListIconView*()>& makeCell);
};
