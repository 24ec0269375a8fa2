#pragma once

#include "game/framework/list_view.h"

/// The kinds of the customer's dress-up items; also the icon style of every cell of their list.
enum GUKE_HUANZHUANG_LIST {
    GUKE_LIST_EARRING = 1,
    GUKE_LIST_NECKLACE = 2,
    GUKE_LIST_STICKER = 3,
};

/// The vertical strip of the customer's dress-up items along the right edge: the clear cell, then the ten
/// items of one kind.
class GuKeHuanZhuangListView final : public ListView {
public:
    /// A built, still empty strip, autoreleased.
    static GuKeHuanZhuangListView* create();

    /// Loads the strip's node file.
    void onRun() override;
    /// Fills the strip with the clear cell and the kind's items and slides it in; a kind without items only
    /// slides it out.
    void onAddList(GUKE_HUANZHUANG_LIST kind);

    /// Items a kind, numbered 1 to kItemCount.
    static constexpr int kItemCount = 10;
    static constexpr const char* kClearPicture = "clear.png";
    /// Every cell's name; its tag is its number (0 for the clear cell).
    static constexpr const char* kCellName = "cell";
    static constexpr float kIconScale = 1.0f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    GuKeHuanZhuangListView() = default;
    ~GuKeHuanZhuangListView() override = default;
};
