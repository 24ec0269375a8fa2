#pragma once

#include <string>

#include "game/framework/drop_view.h"

namespace engine {
class Node;
}  // namespace engine

/// Base of the screens that show the finished look (customer dress-up, stylist dress-up, show): paints the
/// chosen dress-up items onto the named slots of the loaded UI node, and takes and places the snapshot of
/// the customer's hair seen from behind.
class SaveFaceView : public DropView {
public:
    /// Repaint one of the stylist's slots from the play data; `sparkle` adds the dress-up sparkle.
    void addLiFaShiTouFa(bool sparkle);
    void addLiFaShiErHuan(bool sparkle);
    void addLiFaShiXiangLian(bool sparkle);
    void addLiFaShiLianYiQun(bool sparkle);
    void addLiFaShiShouChi(bool sparkle);
    /// Repaint one of the shown customer's slots from the play data; `sparkle` adds the dress-up sparkle.
    void addGuKeErHuan(bool sparkle);
    void addGuKeXiangLian(bool sparkle);
    void addGuKeTieTu(bool sparkle);

    /// Draws the UI node's child "guke_fan" into a new window-sized snapshot that the play data keeps,
    /// letting the previous one go. A snapshot that cannot be made leaves none.
    void onSaveTouFa();
    /// Puts the play data's snapshot into the UI node's child "guke", over its child "guke1"; nothing without
    /// a snapshot.
    void addSaveTouFa();

    /// The snapshot's source, and where and how large the show screen places it ("guke" units).
    static constexpr const char* kSnapshotSourceName = "guke_fan";
    static constexpr const char* kCustomersName = "guke";
    static constexpr const char* kFirstCustomerName = "guke1";
    static constexpr const char* kSecondCustomerName = "guke2";
    static constexpr const char* kStylistName = "lifashi";
    static constexpr const char* kSnapshotName = "save_toufa";
    static constexpr float kSnapshotWidth = 845.0f;
    static constexpr float kSnapshotHeight = 1219.0f;
    /// The customers' hair sprites, tagged with their hairstyle.
    static constexpr const char* kHairName = "toufa";

    /// Gives both front customers (either may be null) the chosen hairstyle's front hair in the dye colour:
    /// the child "toufa" tagged with the hairstyle shows it, the others hide.
    static void showFrontHair(engine::Node* first, engine::Node* second);

protected:
    SaveFaceView() = default;
    ~SaveFaceView() override = default;

    /// The UI node's child of that name; null (logged) when missing.
    engine::Node* getLoggedUIChild(const char* name) const;
    /// The customer shown: "guke"/"guke1" when visible, else "guke"/"guke2"; null (logged) when missing.
    engine::Node* getShownCustomer() const;
    /// Shows the customer's child "toufa" tagged with the hairstyle, with the picture, and hides the others.
    static void showHair(engine::Node* customer, int hairstyle, const std::string& picture);

private:
    struct SlotPainter;
    void paintSlot(const SlotPainter& painter, bool sparkle);
};
