#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "game/framework/drop_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool1_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The ornament making screen: the player picks one of two ornaments for the chosen hairstyle, glues
/// every gem slot with the glue bottle, drags a gem onto each slot, chooses and confirms a gift box and
/// taps the open box to close it, which ends in the celebration, the third trophy and the next button.
/// The screen's phases live in the opacities of its small parts (the constants below).
class ZhiZuoTouShiView final : public DropView,
                               public ZhiZuoTouShiToolView::Owner,
                               public ZhiZuoTouShiTool1View::Owner {
public:
    /// A built ornament making screen, autoreleased.
    static ZhiZuoTouShiView* create();

    /// Loads the background and the UI, hides the boxes and ornaments, brings in the ornament bar and
    /// keeps the box bar and the next button hidden.
    void onRun() override;
    /// (Re)starts making the ornament SelectTouShi: its slots empty, its gems waiting in the tray, the
    /// glue bottle usable.
    void addTouShi() override;
    /// The child of "toushi" whose tag is SelectTouShi; null when none.
    engine::Node* getTouShi() const;
    /// Brings in the first gem waiting in the tray; nothing when none waits.
    void addBaoShi();
    /// Shows the gift box SelectHeZi open, with the ornament scaled into it.
    void addHeZi() override;
    /// Points at the open box and marks the ornament confirmed.
    void confirmHeZi() override;
    /// Glue bottle, gem or open-box touch; other touches are not claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Glues or fills the slot under the dragged tool's working point, then moves the tool.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends the drag and moves on to the gems or the box choice when the slots are ready; closes the box.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The scale of ornament n (1 to 12) in its gift box; 0 for any other number.
    static float getOrnamentBoxScale(int ornament);

    /// Node states carried by opacity.
    static constexpr int kGlueUnusable = 254;
    static constexpr int kGlueUsable = 255;
    static constexpr int kSlotEmpty = 1;
    static constexpr int kSlotGlued = 2;
    static constexpr int kSlotFilled = 255;
    static constexpr int kGemWaiting = 255;
    static constexpr int kGemPlaced = 0;
    static constexpr int kOrnamentMaking = 255;
    static constexpr int kOrnamentConfirmed = 254;

    /// How much ornament n is shrunk into its gift box, entry n - 1.
    static constexpr std::array<float, 12> ornamentBoxScale = {0.74f, 0.68f, 0.46f, 0.6f,  0.52f, 0.35f,
                                                               0.45f, 0.55f, 0.55f, 0.58f, 0.55f, 0.83f};

    /// Gems are shown in the tray at this scale, at kGemTrayPlace (tray units), and come in from
    /// kGemEntryX over kGemEntrySeconds.
    static constexpr float kGemTrayScale = 2.0f;
    static constexpr engine::Vec2 kGemTrayPlace{200, 200};
    static constexpr float kGemEntryX = -340.0f;
    static constexpr double kGemEntrySeconds = 0.5;
    /// The drag copies of the bottle and the gems settle at this share of their size.
    static constexpr float kDragScale = 1.2f;
    /// The glue's nozzle lies kNozzleShare of the copy's scaled size left of and below the finger; a slot
    /// within a kGlueSquareSide square (ornament units) round it is glued.
    static constexpr float kNozzleShare = 0.5f;
    static constexpr float kGlueSquareSide = 50.0f;
    /// The gem's copy hangs from the finger at this anchor; its working point lies kGemPointShare of the
    /// copy's scaled size left of and above the finger.
    static constexpr engine::Vec2 kGemCopyAnchor{1.1f, -0.2f};
    static constexpr float kGemPointShare = 0.7f;
    /// A glue drop starts this many UI units above its slot and falls onto it in kGlueDropSeconds.
    static constexpr float kGlueDropHeight = 50.0f;
    static constexpr double kGlueDropSeconds = 0.2;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "3_bj.csb";
    static constexpr const char* kUIFile = "3.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    ZhiZuoTouShiView() = default;
    ~ZhiZuoTouShiView() override;

    bool isGlueDrag() const;
    bool isGemDrag() const;
    /// Slots of the shown ornament below `opacity`, each given a guide marker.
    void guideSlotsBelow(int opacity) const;
    void guideSlotsOfKind(int kind) const;
    /// Whether the shown ornament has no slots or every slot's opacity is above `opacity`.
    bool allSlotsAbove(int opacity) const;
    bool startGlue(engine::Touch* touch);
    bool startGem(engine::Touch* touch);
    void glueSlotAt(const engine::Vec2& nozzle);
    void fillSlotAt(const engine::Vec2& gemPoint);
    void dropGlueOn(engine::Node* slot);
    void endGlue();
    void endGem();
    /// The ornament bar leaves and the box bar comes in.
    void showBoxChoice();
    void closeBox();

    engine::RefPtr<ZhiZuoTouShiToolView> ornamentToolView;
    engine::RefPtr<ZhiZuoTouShiTool1View> boxToolView;
};
