#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_icon_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool1_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool_view.h"
#include "game/salon/new/save_face_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The customer dress-up screen: the customer stands with her back to the player; the gift box rises, the
/// ornament is dragged from it into her hair, a swipe to the right turns her round, and earrings, necklaces
/// and face stickers are put on her from the list. The next button opens the closing dialog. The ornament
/// step lives in the opacity of the ornament slot (the constants below).
class GuKeHuanZhuangView final : public SaveFaceView,
                                 public GuKeHuanZhuangToolView::Owner,
                                 public GuKeHuanZhuangTool1View::Owner,
                                 public GuKeHuanZhuangListIconView::Owner {
public:
    /// A built customer dress-up screen, autoreleased.
    static GuKeHuanZhuangView* create();

    /// Loads the background and the UI, shows the chosen customer from behind and brings the box after 1.5 s.
    void onRun() override;
    /// Shows the back view: the hairstyle in its dye colour, every ornament slot empty.
    void addFanMian();
    /// Brings in the gift box.
    void addTool1();
    /// Brings in the tool bar and the hidden item list.
    void addTool();
    /// The back view's ornament slot of the chosen ornament; null when the file has none.
    engine::Node* getTouShi() const override;
    /// The ornament slot shows its ornament filled in.
    void fillTouShi() override;
    /// The sliding hand that shows the swipe.
    void addZhuanShen() override;
    /// Turns the customer to the front: the tool bar, the next button, trophy 4 and the front hair.
    void addZhengMian();
    /// Ends the dress-up: hides the next button and opens the closing dialog.
    void addDialog();
    /// Fills and shows the item list for one kind.
    void onAddList(GUKE_HUANZHUANG_LIST kind) override;
    /// Paints the customer's slot of one kind anew.
    void repaintSlot(GUKE_HUANZHUANG_LIST kind, bool sparkle) override;

    /// A swipe on the customer once the ornament is placed; other touches are not claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A swipe far enough to the right turns her round.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The customer seen from behind (the snapshot's source) and from the front.
    static constexpr const char* kBackViewName = "guke_fan";
    static constexpr const char* kFrontViewName = "guke";
    static constexpr const char* kOrnamentSlotName = "toushi";
    /// The ornament slot's states.
    static constexpr int kSlotEmpty = 1;
    static constexpr int kSlotFilled = 255;
    /// The box comes this long after the screen is built.
    static constexpr double kBoxDelaySeconds = 1.5;
    /// A swipe to the right of this many window pixels turns her round, whatever the window; the hand
    /// slides kSwipeHintPixels to show it.
    static constexpr float kSwipePixels = 100.0f;
    static constexpr float kSwipeHintPixels = 340.0f;
    /// Hairstyles whose clip the back view shows ("faqia" + the number).
    static constexpr std::array<int, 3> kClippedHairstyles = {3, 5, 6};

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "4_bj.csb";
    static constexpr const char* kUIFile = "4.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    GuKeHuanZhuangView() = default;
    ~GuKeHuanZhuangView() override;

    /// The customer seen from behind that is shown.
    engine::Node* getBackCustomer() const;

    engine::RefPtr<GuKeHuanZhuangToolView> dressToolView;
    engine::RefPtr<GuKeHuanZhuangTool1View> giftBoxView;
    engine::RefPtr<GuKeHuanZhuangListView> itemListView;
    engine::Vec2 swipeStart;  ///< window pixels

    engine::Node* backView_ = nullptr;
    engine::Node* frontView_ = nullptr;
    std::array<engine::Node*, 2> backCustomers_{};
    std::array<engine::Node*, 2> frontCustomers_{};
};
