#pragma once

#include "game/framework/sui_view.h"

/// A promotion panel that sits above every popup: it claims touches through its own listener ahead of the
/// scene, goes by a name the back key and the banner look for while it shows and by another once it
/// leaves, and hides the banner while it shows.
class PromotionPanelView : public SUIView {
protected:
    PromotionPanelView(const char* name, const char* removedName) : name_(name), removedName_(removedName) {}
    ~PromotionPanelView() override = default;

    /// Registers its own listener at `touchPriority`, names itself and hides the banner, then enters as a
    /// plain node.
    void enterAbove(int touchPriority);
    /// Renames itself, shows the banner unless another promotion view still wants it hidden, drops the
    /// listener, then exits as a plain node.
    void exitBelow();

private:
    const char* name_;
    const char* removedName_;
};
