#pragma once

#include "game/framework/ui_view.h"

/// The rating prompt on the popup layer: "queren" opens the rating page and never asks again, "quxiao"
/// and "close" only close it.
class PingFenView final : public UIView {
public:
    /// A built prompt, autoreleased.
    static PingFenView* create();

    /// Dims the window and puts the card in its middle, with the English pictures in every language but
    /// Chinese.
    void onRun() override;
    /// Claims every touch; one on a button makes it the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Squashes the button; "queren" opens the rating page and stores "has_pingfen"; the prompt shrinks away.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kPromptFile = "pingfen_res/PingFen_node.csb";
    static constexpr const char* kEnglishPictureStem = "pingfen_res/w_yingwen_";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    PingFenView() = default;
    ~PingFenView() override = default;

    engine::Node* card() const;
};
