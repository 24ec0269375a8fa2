#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "game/framework/base_view.h"

namespace engine {
class Touch;
}  // namespace engine

/// Drag-and-drop base: a floating copy of the dragged node, named "drop_view", on the effect layer, moved
/// with the finger and slid back onto its place when the finger lifts. The copy never outlives the view.
class DropView : public BaseView {
public:
    /// The node being dragged; set before onDropBegin, cleared once its copy has slid back.
    virtual engine::Node* getDropNode() const;
    virtual void setDropNode(engine::Node* node);
    /// The floating copy on the effect layer; null when none exists.
    virtual engine::Sprite* getDropingView() const;
    virtual void setDropingView(engine::Sprite* view);

    /// Starts dragging the drop node: the buttons slide aside, "drop_music.mp3" plays and a copy grows in
    /// under the finger. `file` empty copies the node and its children, "reader" also its grandchildren,
    /// anything else is a picture file for the copy. `rotation` in degrees, `scale` on top of the window's.
    void onDropBegin(engine::Touch* touch, const std::string& file, bool keepVisible, float rotation,
                     float scale, bool streak);
    /// Moves the copy (and its streak) to the finger.
    void onDropMove(engine::Touch* touch);
    /// Ends the drag: the buttons come back and the copy slides onto the drop node in 0.3 s, then is removed
    /// and the drop node shows again. The touch is not used.
    void onDropEnd(engine::Touch* touch);
    /// A detached copy of one node for the drag copy: sprites and render textures as pictures with their
    /// look and place, any other node as an empty node of its size. Autoreleased; null for null.
    engine::Node* addReaderDropView(engine::Node* node);

    /// Removes a copy left behind by a drag that had not finished, then exits as a view.
    void onExit() override;

    static constexpr const char* kDropSound = "drop_music.mp3";
    /// The file argument that copies two levels of children.
    static constexpr const char* kReaderCopy = "reader";
    /// The copy's anchor, and how it grows in: from 0.8 of its size and 30 degrees turned, over 0.5 s.
    static constexpr float kCopyAnchorX = 0.8f, kCopyAnchorY = 0.2f;
    static constexpr float kGrowFromFactor = 0.8f;
    static constexpr float kGrowTurnDegrees = 30.0f;
    static constexpr double kGrowSeconds = 0.5;
    /// Seconds the copy takes to slide back onto the drop node.
    static constexpr double kSlideBackSeconds = 0.3;
    /// The streak: fade time (seconds), minimum segment and stroke width (window pixels before the window
    /// scale), its picture and its z order on the effect layer.
    static constexpr float kStreakFadeSeconds = 1.0f;
    static constexpr float kStreakMinSegment = 1.0f;
    static constexpr float kStreakWidth = 10.0f;
    static constexpr const char* kStreakPicture = "streak.png";
    static constexpr int kStreakZOrder = 0;

protected:
    DropView() = default;
    ~DropView() override;

    /// Takes the copy and the streak away at once and shows the drop node again; when a drag was still
    /// running, the buttons come back too. Nothing without a copy.
    void cancelDrop();

    engine::RefPtr<engine::MotionStreak> dragStreak_;
    engine::RefPtr<engine::Node> dropNode_;
    engine::RefPtr<engine::Sprite> dropingView_;

private:
    engine::Sprite* makeCopy(const std::string& file);
    engine::Sprite* copyOfDropNode(bool twoLevels);
    void removeStreak();
    /// Removes the copy and shows the drop node and its shadow; forgets both.
    void finishDrop();
    /// Takes away a copy still there when a new drag begins, and shows the node it stood for.
    void dropEarlierCopy();
    void showWithShadow(engine::Node* node) const;

    engine::RefPtr<engine::Node> copiedNode_;  ///< the node the current copy stands for
    bool isDragging_ = false;                  ///< between onDropBegin and onDropEnd
};
