#pragma once

#include "game/services/more_games_view.h"

/// The button layer's smaller more-games button: visible from the start, without the bubble, its file's
/// timeline looping.
class MoreGamesBtnView final : public MoreGamesView {
public:
    /// A built button, autoreleased.
    static MoreGamesBtnView* create();

    /// Loads the button-layer file, sets "moregames" to scale 0.4 and dresses it.
    void onRun() override;

    static constexpr const char* kButtonBarFile = "moregames/moregames_btn.csb";
    static constexpr float kButtonScale = 0.4f;

protected:
    bool hasBubble() const override { return false; }

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    MoreGamesBtnView() = default;
    ~MoreGamesBtnView() override = default;
};
