#pragma once

#include <string>

#include "game/framework/base_view.h"

/// What the two privacy-policy buttons share: one node file whose "yinsizhengce" holds the button's looks
/// by tag (the one tagged 1 shows), and a tap released on the shown look, which opens the policy viewer.
class PolicyButtonView : public BaseView {
public:
    /// Loads the node file and shows the look tagged 1.
    void onRun() override;
    /// Shows only the child of "yinsizhengce" tagged kShownTag.
    void addAction();
    /// Claims a touch that starts on a visible look, which becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A release still on the click node plays the button sound and opens the policy viewer.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kLooksName = "yinsizhengce";
    static constexpr int kShownTag = 1;
    static constexpr const char* kPressSound = "doudou.mp3";

protected:
    PolicyButtonView(std::string file, int align, int scale);
    ~PolicyButtonView() override = default;

private:
    engine::Node* looks() const;

    const std::string file_;
    const int align_;
    const int scale_;
};
