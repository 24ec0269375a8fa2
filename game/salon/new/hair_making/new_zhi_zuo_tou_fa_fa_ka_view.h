#pragma once

#include <functional>

#include "game/framework/base_view.h"

class NewZhiZuoTouFaRanFaListView;

/// The clip panel of new hairstyle 2: a strip of eight clips; a tap on one puts it into the hair. The
/// panel claims no touches of its own.
class NewZhiZuoTouFaFaKaView final : public BaseView {
public:
    /// A panel that hands each chosen clip's number to `onClip`; autoreleased.
    static NewZhiZuoTouFaFaKaView* create(std::function<void(int)> onClip);

    /// Adds the strip.
    void onRun() override;
    /// Enters as a view and fills the strip with the clips.
    void onEnter() override;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFaFaKaView(std::function<void(int)> onClip) : onClip_(std::move(onClip)) {}
    ~NewZhiZuoTouFaFaKaView() override = default;

    std::function<void(int)> onClip_;
    NewZhiZuoTouFaRanFaListView* listView_ = nullptr;  ///< a child of this view
};
