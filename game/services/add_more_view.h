#pragma once

#include <vector>

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The bubble of three promoted apps behind the title screen's more-games button: a random app of the new
/// list, then two of the hot list, which wobble in turn once all three icons are in. Hidden until
/// play_anim(); a tap on an icon opens its store page.
class AddMoreView final : public BaseView {
public:
    /// A built, hidden bubble, autoreleased.
    static AddMoreView* create();

    /// Loads the bubble, puts a spinner on every hidden slot and waits for the new and hot lists.
    void onRun() override;
    /// The poll: once both lists are in, stops polling and fills the slots.
    void getHttp();
    /// Fills the next slot: the first from the new list, the next two from the hot list.
    void addIcon();
    /// Shows entry `entry` (of the new list for the first slot, else of the hot list) in `slot` once its
    /// icon is there, asking for it meanwhile.
    void addIcon(engine::Node* slot, int entry);
    /// An index drawn out of indexBag, or -1 when it is empty.
    int getSuiJiShu();
    /// Whether the world point lies within half `diameter` of the visible node's position.
    virtual bool getIsClickNodeCircle(engine::Node* node, const engine::Vec2& worldPoint, float diameter);
    /// Shows the bubble and plays its timeline once.
    void play_anim();
    /// Claims a touch on a slot or on the touch area of one; others go on to the button below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Opens the store page of the app in the touched slot.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool touchEnabled = true;
    std::vector<int> indexBag;  ///< hot-list indices not drawn yet
    int slotIndex = 0;          ///< slots filled so far
    int currentIndex = -1;      ///< the entry being shown

    static constexpr const char* kBubbleFile = "apps/add_more_anim_node.csb";
    static constexpr int kPollTag = 1203;
    static constexpr double kPollSeconds = 0.1;
    static constexpr double kIconRetrySeconds = 0.1;
    /// An icon still missing after this long leaves its slot showing the name alone, and the next goes on.
    static constexpr double kIconGiveUpSeconds = 5;
    /// Bytes of a name the label shows at most.
    static constexpr std::size_t kNameBytes = 18;
    static constexpr float kHitDiameter = 150;
    static constexpr int kSlotCount = 3;
    /// The wobble: out, across and back, then a rest of one second per slot.
    static constexpr float kWobbleDegrees = 10;
    static constexpr double kWobbleOutSeconds = 0.15;
    static constexpr double kWobbleAcrossSeconds = 0.2;
    static constexpr double kWobbleBackSeconds = 0.15;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AddMoreView() = default;
    ~AddMoreView() override = default;

    /// An app shown in a slot.
    struct Shown {
        engine::Node* slot;
        bool hot;
        int entry;
    };

    void showEntry(engine::Node* slot, int entry, double askedAtSeconds);
    void startWobble();
    engine::Node* slots() const;
    engine::Node* labelFor(const engine::Node* slot) const;
    /// The "get" button of "anzhuang_root" with the slot's tag.
    engine::Node* getButtonFor(const engine::Node* slot) const;

    std::vector<Shown> shown_;
};
