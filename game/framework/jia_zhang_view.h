#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/ref_ptr.h"
#include "game/framework/base_view.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Label;
class Node;
class Touch;
}  // namespace engine

/// The grown-up check in front of every way out of the game (store pages, the rating page, the e-mail): a
/// product of two numbers shown as digits, answered with the number keys, and a close button. Only the right
/// answer runs what was asked for; the close button or a wrong answer closes the check and nothing runs. It
/// stands on the running scene above every panel and takes touches before all of them.
class JiaZhangView final : public BaseView {
public:
    /// Opens the check on the running scene; `passed` runs once the right answer is typed. Nothing opens
    /// and nothing runs when no scene runs or a check is already open (the open one keeps its own request).
    static void ask(std::function<void()> passed);
    /// The check open on the running scene, or null.
    static JiaZhangView* getOpen();

    /// Registers its own touch listener before every panel's and a key listener before the layers', then
    /// enters as a plain node.
    void onEnter() override;
    /// Drops those listeners, then exits as a plain node.
    void onExit() override;
    /// Dims the window, loads the card with a new question and pops it in.
    void onRun() override;
    /// Every touch is the check's: a touch on the close button or a key makes it the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The close button closes the check; a key types its digit.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The two numbers of the question.
    int getLeft() const { return left_; }
    int getRight() const { return right_; }
    /// The digits typed so far.
    const std::string& getTyped() const { return typed_; }

    static constexpr const char* kName = "jiazhang_view";
    static constexpr const char* kUIFile = "jiazhang/jiazhang_shu.csb";
    static constexpr const char* kCloseName = "close";
    static constexpr const char* kKeysName = "keys";
    static constexpr const char* kAnswerName = "answer";
    static constexpr const char* kDigitName = "digit";
    static constexpr const char* kKeySound = "click_btn.mp3";
    /// Before the more-apps panel opened over another panel (-11), the exit dialog (-10) and every popup.
    static constexpr int kTouchPriority = -12;
    /// Drawn above the panels that the running scene holds.
    static constexpr int kZOrder = 1000;
    /// Each number of the question lies in this range: past the tables a young child may know by heart, and
    /// the answer always has two digits (36 to 81).
    static constexpr int kLowestNumber = 6;
    static constexpr int kHighestNumber = 9;
    static constexpr std::size_t kAnswerDigits = 2;
    static constexpr double kPopSeconds = 0.3;
    /// A wrong answer shakes the card this far (design points) for kShakeSteps steps, then closes it.
    static constexpr float kShakePoints = 18;
    static constexpr int kShakeSteps = 4;
    static constexpr double kShakeStepSeconds = 0.06;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    JiaZhangView() = default;
    ~JiaZhangView() override = default;

    static JiaZhangView* create();
    engine::Node* uiChild(const char* name) const;
    engine::Node* keyAt(const engine::Vec2& point) const;
    void setLabel(engine::Node* node, const std::string& text);
    void type(int digit);
    void pass();
    void failAndClose();
    void close();

    /// The back key closes the check, and no exit dialog opens under it.
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    std::function<void()> passed_;
    int left_ = kLowestNumber;
    int right_ = kLowestNumber;
    std::string typed_;
    /// Answered or closing: touches are still swallowed but do nothing.
    bool finished_ = false;
};
