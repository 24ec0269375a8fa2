#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"

/// One cell of an item list: an item picture with its kind, number and name, and a grey tint while it is
/// the chosen cell. Screens derive their cells from it and override onClick() with the item's effect.
class ListIconView : public BaseView {
public:
    /// The cell was chosen at the touch's world point (window pixels). Base: nothing.
    virtual void onClick(const engine::Vec2& worldPoint);
    /// The cell was chosen: the item's effect. Base: nothing.
    virtual void onClick();

    /// The item's number within its kind; a negative number is never dragged out of the list.
    virtual int getIconNum() const;
    virtual void setIconNum(int number);
    /// The item kind.
    virtual int getIconStyle() const;
    virtual void setIconStyle(int style);
    /// The list that holds the cell; not owned (the list owns its cells), null once the list lets go.
    virtual engine::Node* getListView() const;
    virtual void setListView(engine::Node* list);
    /// Whether the chosen cell is tinted grey.
    virtual bool getIsClickEffect() const;
    virtual void setIsClickEffect(bool tinted);
    /// The cell's picture file, as addFile was given it.
    virtual std::string getFileName() const;
    virtual void setFileName(const std::string& file);
    /// The kind's icon name, which the lock table matches together with the number.
    virtual std::string getIconName() const;
    virtual void setIconName(const std::string& name);

    /// Adds a picture of the file at `scale`, centred; the first picture ("icon") also sizes the cell to
    /// 1.28 times the scaled picture. Set name and number first: the lock badges depend on them.
    void addFile(const std::string& file, float scale);
    /// Tints the pictures grey when chosen, white otherwise, and shows the chosen cell's bright ring and
    /// tick, so that the grey reads as picked rather than switched off; nothing when the tint is off.
    void onClickEffect(bool chosen);
    /// Adds a backing picture "icon_bg" and gives the cell its size.
    void addBgFile(const std::string& file);
    /// Sizes the cell to width x height (cell units) and shows two nodes side by side, "icon1" and "icon2".
    void addMoreNode(engine::Node* first, engine::Node* second, float width, float height);

    static constexpr const char* kIconName = "icon";
    static constexpr const char* kIconBgName = "icon_bg";
    static constexpr const char* kIcon1Name = "icon1";
    static constexpr const char* kIcon2Name = "icon2";
    /// The cell is this much larger than its first picture.
    static constexpr float kCellMargin = 1.28f;
    /// The chosen cell's mark, drawn over its pictures and untinted, shrunk to the cell.
    static constexpr const char* kChosenMarkName = "icon_xuanzhong";
    static constexpr const char* kChosenMarkPicture = "common/xuanzhong.png";
    static constexpr int kChosenMarkZOrder = 1;

protected:
    ListIconView() = default;
    ~ListIconView() override;

private:
    void showChosenMark(bool chosen);

    int iconNum_ = 0;
    int iconStyle_ = 0;
    engine::Node* listView_ = nullptr;
    bool isClickEffect_ = true;
    std::string fileName_;
    std::string iconName_;
};
