#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/framework/looping_sound.h"
#include "game/framework/tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

/// The hairstyle tool bar: comb, curler, flat iron, spray, flower and crown clips, hair tie and scissors,
/// one offered per step. A dragged tool works on the style at its working point through the style's hooks.
class ZhiZuoTouFaZhiZuoToolView final : public ToolView {
public:
    /// A built hairstyle tool bar with every tool hidden, serving `style` (the hairstyle that adds it),
    /// autoreleased.
    static ZhiZuoTouFaZhiZuoToolView* create(ZhiZuoTouFaZhiZuoView* style);

    /// Loads the tool bar and hides every tool.
    void onRun() override;
    /// Starts the drag of the touched tool with its picture and extras; another node starts none.
    bool onToolDropBegan(engine::Touch* touch) override;
    /// The dragged tool works at its working point, then its picture follows the finger; a tool already
    /// placed does nothing more.
    void onToolDropMoved(engine::Touch* touch) override;
    /// The dragged tool's release: its sound stops and the style moves on when its work is done.
    void onToolDropEnded(engine::Touch* touch) override;
    /// Stops the sound of a tool still in the hand, then exits as a tray.
    void onExit() override;

    /// Flies in the tool of the step (none for 1 and 11).
    void onChangeStep(ZHIZUOTOUFA_STEP step);

    /// Tool names.
    static constexpr const char* kCurlerName = "juanfaqi";
    static constexpr const char* kCombName = "shuzi";
    static constexpr const char* kIronName = "zhijiaban";
    static constexpr const char* kSprayName = "dingxingji";
    static constexpr const char* kFlowerClipName = "fajia_hua";
    static constexpr const char* kCrownClipName = "faqia_wangguan";
    static constexpr const char* kHairTieName = "pijin";
    static constexpr const char* kScissorsName = "jiandao";
    /// Every styling tool is dragged at this scale.
    static constexpr float kDragScale = 1.2f;
    /// The flat iron takes this much opacity off a curl a move.
    static constexpr int kIronStep = 5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuoToolView(ZhiZuoTouFaZhiZuoView* style) : style_(style) {}
    ~ZhiZuoTouFaZhiZuoToolView() override;

    struct StyleTool;
    static const StyleTool* findTool(const std::string& name);
    const StyleTool* draggedTool() const;
    ZhiZuoTouFaZhiZuoView* styleView() const { return style_; }
    /// Whether the drag picture was hidden because the tool has been placed.
    bool isPlaced() const;
    void place();

    // Extras at the start of a drag.
    void beginPath(engine::Sprite* picture);
    void beginIron(engine::Sprite* picture);
    void beginClip(engine::Sprite* picture);
    void beginSpray(engine::Sprite* picture);
    void beginScissors(engine::Sprite* picture);
    // Work at the working point.
    void followPath(const engine::Vec2& tip);
    void curl(const engine::Vec2& tip);
    void iron(const engine::Vec2& tip);
    void clip(const engine::Vec2& tip);
    void tie(const engine::Vec2& tip);
    // Work on release.
    void endPath();
    void endIron();
    void endClip();
    void endSpray();

    ZhiZuoTouFaZhiZuoView* style_;  ///< the hairstyle this bar is a child of
    LoopingSound loop_;             ///< the looping sound of the tool at work
};
