#pragma once

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "game/framework/ui_view.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

/// The privacy-policy viewer over everything: the policy text in a scroll view under a top bar with a close
/// button, or a spinner while the text has not come (it is asked for again every 0.5 s while open).
class YinSiZhengCeKuangView final : public UIView {
public:
    /// A built viewer, autoreleased.
    static YinSiZhengCeKuangView* create();
    /// Opens a viewer on the running scene, above the layers added before it; nothing without a scene.
    static void onYinSiZhengCe();

    /// Hides the banner, then enters as a popup.
    void onEnter() override;
    /// Shows the banner again on screens past the logo, then exits as a popup.
    void onExit() override;
    /// Builds the backdrop, the top bar and the text (or the spinner).
    void onRun() override;
    /// Lowers the top bar below the unsafe top area and covers that area with a black strip.
    void addBuJu();
    /// Shows the text in a scroll view when the manager has it; otherwise asks for it and looks again 0.5 s
    /// later.
    void addNeiRong();

    /// Every touch is claimed: "close" closes the viewer on release, the rest scrolls.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The text in pieces that each make a texture of moderate height: whole lines, at most kPieceLines
    /// lines and kPieceBytes bytes a piece, a longer line cut at a character; no piece but the last ends in a
    /// line break.
    static std::vector<std::string> splitIntoPieces(const std::string& text);

    engine::Node* getUINode() const override;
    void setUINode(engine::Node* node) override;

    static constexpr const char* kBackgroundFile = "yinsizhengcekuang/yinsizhengcekuang_shu_bj.csb";
    static constexpr const char* kContentFile = "yinsizhengcekuang/yinsizhengcekuang_shu.csb";
    static constexpr const char* kCloseFile = "yinsizhengcekuang/yinsizhengcekuang_shu_close.csb";
    static constexpr const char* kSpinnerPicture = "yinsizhengcekuang/video_loading.png";
    static constexpr const char* kSpinnerName = "video_loading";
    static constexpr const char* kStripPicture = "hei.png";
    static constexpr const char* kScrollName = "scroll_view";
    /// Width of the text, design points; room left under it, design points.
    static constexpr float kTextWidth = 640;
    static constexpr float kTextBottomRoom = 50;
    /// The spinner turns once in this many seconds.
    static constexpr double kSpinnerTurnSeconds = 8;
    /// Pause between two looks for the text while it has not come, seconds.
    static constexpr double kPollSeconds = 0.5;
    /// Most lines and bytes of one piece of the text: at the text's size a piece stays well under a
    /// thousand pixels high, far below the largest texture any device takes.
    static constexpr std::size_t kPieceLines = 32;
    static constexpr std::size_t kPieceBytes = 512;
    /// The name of every piece after the first, which is the art's label "info".
    static constexpr const char* kPieceName = "info_piece";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    YinSiZhengCeKuangView() = default;
    ~YinSiZhengCeKuangView() override = default;

    engine::ScrollView* scrollView() const;
    /// Shows the text on the art's label and on copies of it stacked below; answers the height of them all.
    float addPieces(engine::Label* info, const std::string& text);

    engine::RefPtr<engine::Node> uiNode;
    engine::RefPtr<engine::Node> closeNode;
    float topInset_ = 0;
};
