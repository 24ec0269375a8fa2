#pragma once

#include <string>
#include <vector>

#include "game/framework/base_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// Screen 13: customer 3's new hairstyle is made. The screen holds her arriving and straightened hair and
/// the camera; the style view of the chosen hairstyle does the work. Its next button first brings the
/// camera in, then leads back to the customer choice.
class NewZhiZuoTouFaView final : public BaseView, public NewZhiZuoTouFaParentView::Owner {
public:
    /// A built screen for the chosen hairstyle, autoreleased.
    static NewZhiZuoTouFaView* create();

    /// The node files of the chosen hairstyle, which the build reads beside the screen's own.
    static std::vector<std::string> getChosenNodeFiles();

    /// Loads the screen, adds the style view and offers the comb.
    void onRun() override;
    /// Claims a touch on the shown camera.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A tap on the camera calls the button layer's save with the camera hidden meanwhile.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The next button: first the tool bar and panels go and the camera flies in; then customer choice.
    void onNext();

    NewZhiZuoTouFaParentView* getStyleView() const { return styleView_; }
    /// The hair as she arrives; null when the file lacks it.
    engine::Node* getChuShi() const override { return chuShi_; }
    /// The straightened hair; null when the file lacks it.
    engine::Node* getLaZhi() const override { return laZhi_; }
    engine::Node* getCamera() const { return camera_; }

    static constexpr const char* kCameraName = "xiangji";
    static constexpr int kStyleCount = 4;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "new_faxing_bj.csb";
    static constexpr const char* kUIFile = "new_faxing.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    NewZhiZuoTouFaView() = default;
    ~NewZhiZuoTouFaView() override = default;

    NewZhiZuoTouFaParentView* styleView_ = nullptr;  ///< a child of this view
    engine::Node* chuShi_ = nullptr;                 ///< children of the UI node
    engine::Node* laZhi_ = nullptr;
    engine::Node* camera_ = nullptr;
};
