#pragma once

#include "game/salon/new/save_face_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The show screen that ends a classic visit: the stylist slides in from the left in what she was given,
/// the finished customer from the right to cheers, and each tap on the customer turns her between her front
/// and the snapshot of her hair from behind. Its state lives in the snapshot's visibility and the customers'
/// opacity (the constants below).
class ZhanShiView final : public SaveFaceView {
public:
    /// A built show screen, autoreleased.
    static ZhanShiView* create();

    /// Loads the stage, places the hair snapshot, paints both and starts the entrances and the cheers.
    void onRun() override;
    /// Shows the chosen customer with her items and her front hair.
    void addGuKe();
    /// The entrances: the stylist at once, the customer 1 s later, then the tapping hand on her.
    void addAction();

    /// A tap on the customer is taken (and the hand goes); other touches are not.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Turns the customer round when there is a snapshot.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The customers' opacity while her front shows and while the snapshot of her back does.
    static constexpr int kFrontShown = 255;
    static constexpr int kBackShown = 1;
    static constexpr const char* kCheerSound = "hecai.mp3";
    /// The entrances: each slide's seconds, the customer's wait and her start beyond her place (design
    /// points).
    static constexpr double kSlideSeconds = 1.0;
    static constexpr double kCustomerDelaySeconds = 1.0;
    static constexpr float kCustomerOffsetX = 680.0f;
    /// The you-may-also-like popup opens over the show this long after it is built, pausing it.
    static constexpr double kPopupDelaySeconds = 1.3;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "6_bj.csb";
    static constexpr const char* kUIFile = "6.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    ZhanShiView() = default;
    ~ZhanShiView() override = default;

    /// The snapshot when it hangs in this screen's customers' node; null otherwise.
    engine::Node* getSnapshot() const;

    engine::Node* stylist_ = nullptr;
    engine::Node* customers_ = nullptr;
    engine::Node* customer_[2] = {nullptr, nullptr};
};
