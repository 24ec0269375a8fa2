#pragma once

#include "engine/base/ref_ptr.h"
#include "game/framework/tool_view.h"

/// A tool tray of pages laid side by side, 680 design points apart ("tool1", "tool2" ... inside "tool"),
/// turned by swiping the tray sideways, with a row of page dots. Tools leave only by a pull out of the
/// tray, so that a swipe never starts a drag.
class MoveToolView : public ToolView {
public:
    /// Runs when the page in front has changed. Base: nothing.
    virtual void onDecodePage();
    /// Number of pages; set by the subclass before the first onInitPage.
    virtual int getMaxPage() const;
    virtual void setMaxPage(int pages);
    /// The page in front, counted from 1.
    virtual int getCurrentPage() const;
    virtual void setCurrentPage(int page);
    /// The page onDecodePage last ran for.
    virtual int getLastPage() const;
    virtual void setLastPage(int page);

    /// Enters as a tray whose tools leave only by a pull.
    void onEnter() override;
    /// A tool as the tray takes it, else the background "bg" (for a swipe); nothing else is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The pages follow the finger; when a pull starts a drag they spring back under it.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// A tap or the end of a drag as the tray has it; a swipe of more than a seventh of the window turns one
    /// page, and the pages settle.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Moves the pages to the page in front (animated: 0.2 s; otherwise sweeping from the last page over
    /// 0.4 s a page), redraws the dots and runs onDecodePage when the page changed.
    void onInitPage(bool animate);

    /// Distance between pages, design points.
    static constexpr float kPageWidth = 680.0f;
    /// Prefix of the pages' names, followed by their number.
    static constexpr const char* kPagePrefix = "tool";
    static constexpr double kSettleSeconds = 0.2;
    static constexpr double kSweepSecondsPerPage = 0.4;
    /// A swipe must travel more than this share of the window's width to turn a page.
    static constexpr float kTurnShareOfWindow = 1.0f / 7.0f;
    /// The dots: pictures, spacing in dot widths, height in dot heights.
    static constexpr const char* kCurrentDotPicture = "common/page_c.png";
    static constexpr const char* kOtherDotPicture = "common/page_n.png";
    static constexpr float kDotPitchWidths = 1.5f;
    static constexpr float kDotHeightFactor = 0.75f;

protected:
    MoveToolView() = default;
    ~MoveToolView() override;

    engine::RefPtr<engine::Node> pageDots_;
    int maxPage_ = 0;
    int currentPage_ = 1;
    int lastPage_ = 1;

private:
    void followFinger(const engine::Vec2& location);
    /// Logs a page in front that does not exist and a flat UI node: either stops the pages following.
    void checkLayout() const;
    void drawPageDots();
};
