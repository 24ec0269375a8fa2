#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/framework/drop_view.h"

/// Where one tool of a tray started: its page's name followed by its own, its tag, its place in the page
/// and its rotation (degrees).
struct TOOLPOSITION {
    std::string name;
    int tag = -1;
    engine::Vec2 position;
    float rotation = 0;
};

/// When a drag of a tool may start.
enum TOOL_DROP_TYPE {
    TOOL_DROP_ON_TOUCH = 1,  ///< on touch-down
    TOOL_DROP_ON_PULL = 2,   ///< once the tool has been pulled 60 design points out of the tray
};

/// How a tray slides: 400 design points in 0.5 s.
enum TOOL_COME_ROTAION {
    TOOL_COME_FROM_RIGHT = 1,
    TOOL_COME_TO_RIGHT = 2,
    TOOL_COME_TO_BOTTOM = 3,
    TOOL_COME_FROM_BOTTOM = 4,
};

/// A tool tray: its UI node's child "tool" holds pages, each page holds tools ("yingzi" children are
/// shadows, "noclick" ones decoration). Each touch becomes a tap on a tool, the start of a drag, or
/// nothing, and is handed to the hooks a screen's tool bar overrides.
class ToolView : public DropView {
public:
    /// A drag of the tool under the finger (the click node) may start; answer true to take it. Base: false.
    virtual bool onToolDropBegan(engine::Touch* touch);
    /// The finger moved during a drag. Base: nothing.
    virtual void onToolDropMoved(engine::Touch* touch);
    /// The finger lifted after a drag. Base: nothing.
    virtual void onToolDropEnded(engine::Touch* touch);
    /// An unlocked tool (the click node) was tapped; the tray has played the click. Base: nothing.
    virtual void onToolClick(engine::Touch* touch);
    /// Whether the tray is a column (a pull goes leftwards) rather than a row (a pull goes upwards).
    virtual bool getIsVertical() const;
    virtual void setIsVertical(bool vertical);
    /// When a drag may start.
    virtual TOOL_DROP_TYPE getDropType() const;
    virtual void setDropType(TOOL_DROP_TYPE type);

    /// Drags start on touch-down; records every tool's place on the first entry; enters as a view.
    void onEnter() override;
    /// Picks the top-most tool under the finger; claims the touch only then.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Forwards a running drag, or starts one once the tool has been pulled far enough.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends a drag, or taps the tool when the finger stayed within 50 window pixels.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Slides the tray in from 400 design points right or below to (0, 0) in 0.5 s.
    void addComeAction(TOOL_COME_ROTAION direction);
    /// Slides the tray out from (0, 0) to 400 design points right or below in 0.5 s.
    void addExitAction(TOOL_COME_ROTAION direction);
    /// Puts every tool back as recorded, shown and opaque, and closes every box.
    void onInitTool();
    /// Shows and hides the "_kai" (open) and "_guan" (closed) box tools: null closes every box, a closed
    /// box opens it and closes the others, an open box closes every box.
    void onDecodeHeZiState(engine::Node* box);
    /// The click node rocks between -15 and +15 degrees for ever.
    void onToolClickShake();
    /// The click node jumps once in place; its shadow hides meanwhile.
    void onToolClickJump();
    /// The click node rises 30 design points; its shadow hides.
    void onToolClickMove();
    /// The click node turns grey; its shadow hides.
    void onToolClickGray();
    /// The drop node rocks between -20 and +20 degrees for ever and rises 30 design points; its shadow hides.
    void onToolClickDropMove();
    /// The drop node stops and goes back to its recorded place; without one, every tool does.
    void onToolClickDropMoveEnd();
    /// The first tool of that name jumps in place for ever, its shadows transparent; `reset` puts every
    /// tool back first.
    void onForeverJumpTool(const std::string& name, bool reset);

    /// The tools' places as recorded on entering the scene.
    const std::vector<TOOLPOSITION>& getToolPositions() const { return toolPositions_; }

    /// Names the tray layout gives meaning to.
    static constexpr const char* kToolRootName = "tool";
    static constexpr const char* kNoClickName = "noclick";
    static constexpr const char* kBackgroundName = "bg";
    /// Box tools end in "kai" (open; the stem drops 4 characters) or "guan" (closed; it drops 5).
    static constexpr const char* kOpenBoxEnd = "kai";
    static constexpr const char* kClosedBoxEnd = "guan";
    static constexpr std::size_t kOpenBoxTailLength = 4;
    static constexpr std::size_t kClosedBoxTailLength = 5;
    /// A given box is read only when its name is longer than 4 characters; tools of 3 or fewer are no box.
    static constexpr std::size_t kGivenBoxLongerThan = 4;
    static constexpr std::size_t kBoxToolLongerThan = 3;
    /// A pull of this many design points out of the tray starts a drag.
    static constexpr float kPullDesignPoints = 60.0f;
    /// A finger that lifts within this many window pixels of where it went down taps.
    static constexpr int kTapSlopPixels = 50;
    static constexpr const char* kClickSound = "click_btn.mp3";
    /// Tray slides: distance in design points and seconds.
    static constexpr float kSlideDesignPoints = 400.0f;
    static constexpr double kSlideSeconds = 0.5;
    /// Tool animations: rocking (degrees, seconds each way), jump (design points, seconds), rise.
    static constexpr float kShakeDegrees = 15.0f;
    static constexpr float kDropShakeDegrees = 20.0f;
    static constexpr double kShakeSwingSeconds = 0.5;
    static constexpr float kJumpHeight = 50.0f;
    static constexpr double kJumpSeconds = 0.5;
    static constexpr float kRiseDesignPoints = 30.0f;
    static constexpr double kRiseSeconds = 0.2;
    /// A drop blown away: its copy flies this far down-left, turns and fades over kBlowSeconds, then goes.
    static constexpr float kBlowDistance = 100;
    static constexpr float kBlowDegrees = 45;
    static constexpr std::uint8_t kBlowOpacity = 100;
    static constexpr double kBlowSeconds = 0.5;

protected:
    ToolView() = default;
    ~ToolView() override;

    /// A point on the node given as fractions of its content size from its lower left, in its own space.
    static engine::Vec2 pointOn(const engine::Node* node, const engine::Vec2& fraction);
    static engine::Vec2 centreOf(const engine::Node* node);
    /// A number from the game's random numbers, which a headless run seeds the same each time.
    static int randomInt();
    /// A copy of the drop's picture, put on `over` where the drop shows, blown away; nothing for a drop that
    /// is no sprite.
    static void blowAwayCopy(engine::Node* drop, engine::Node* over);
    /// Adds the particle file's system to the parent at the point; nothing when the file does not load.
    static void addParticle(engine::Node* parent, const char* file, const engine::Vec2& at, int z = 0,
                            float rotation = 0);

    /// The tray's name for log lines: its UI node's (the node file's root), else its own.
    std::string trayName() const;
    /// The UI node's child "tool", holding the pages; null when the tray has none.
    engine::Node* getToolRoot() const;
    /// Calls `visit` for every tool of every page, pages and tools in child order.
    template <class Visit>
    void forEachTool(Visit visit) const {
        engine::Node* root = getToolRoot();
        if (root == nullptr) return;
        for (engine::Node* page : root->getChildren()) {
            for (engine::Node* tool : page->getChildren()) visit(page, tool);
        }
    }

    engine::Vec2 touchBegin_;  ///< window pixels
    std::vector<TOOLPOSITION> toolPositions_;
    bool isVertical_ = false;
    TOOL_DROP_TYPE dropType_ = TOOL_DROP_ON_PULL;

private:
    void recordToolPositions();
    /// Puts the tool at its recorded place, rotation and colour, when a record matches it.
    void restoreRecordedPlace(const engine::Node* page, engine::Node* tool) const;
    /// Starts a drag of the click node when it is free to go and the hook takes it.
    void tryStartDrop(engine::Touch* touch);
    bool isPulledOut(const engine::Vec2& location) const;
    bool isTap(const engine::Vec2& location) const;
    void hideShadowOf(engine::Node* tool) const;
};
