/*
 * Checks the strip of cells: choosing by tap, dragging a cell out as a copy, sliding in and out,
 * scrolling, and lists or cells that go away in the middle of a touch. Probe cells write each
 * callback into their list's record, so tests can compare the exact sequence. addList attaches a
 * list, shows it and waits for the slide to end, after which touches can be aimed at cell centres.
 * Distances given in design points are multiplied by uiScale() to get window points.
 */
#include "game/framework/list_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/sprite.h"
#include "engine/ui/table_view.h"
#include "game/framework/list_icon_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/framework/framework_view_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using framework_views::loadFixture;

constexpr float kTolerance = 1e-3f;
// A little longer than the slide itself, so that stepping in frames cannot stop just short of its
// end.
constexpr double kAfterSlide = ListView::kSlideSeconds + 0.05;
constexpr double kAfterSlideBack = DropView::kSlideBackSeconds + 0.05;
constexpr float kCellPictureScale = 1.0f;
constexpr const char* kCellPicture = "mainbtn_home.png";

// A cell that writes what happens to it into a shared record: "point" and "click" with its number.
class ProbeCell final : public ListIconView {
public:
    static ProbeCell* create(std::vector<std::string>* record) {
        // The record is only borrowed. Whoever owns it, a ProbeList or a test, must keep it alive
        // for as long as the cell can be clicked.
        return engine::createAutoreleased<ProbeCell>(record);
    }
    explicit ProbeCell(std::vector<std::string>* record) : record_(record) {}

    void onClick(const engine::Vec2&) override {
        // The number is read when the click comes, so the record shows the cell's number at that
        // moment.
        record_->push_back("point " + std::to_string(getIconNum()));
    }
    void onClick() override {
        record_->push_back("click " + std::to_string(getIconNum()));
        // Runs last because it may remove the list, and with it the cell and the record; nothing
        // here touches either afterwards.
        if (onChosen) onChosen();
    }

    std::function<void()> onChosen;

private:
    std::vector<std::string>* record_;
};

// A list of the fixture strip `file` holding `count` cells numbered from `firstNumber`.
class ProbeList final : public ListView {
public:
    static ProbeList* create(const std::string& file, LIST_DIRECTION direction, int count,
                             int firstNumber = 0) {
        return engine::createAutoreleased<ProbeList>(file, direction, count, firstNumber);
    }
    ProbeList(std::string file, LIST_DIRECTION direction, int count, int firstNumber)
        : file_(std::move(file)), direction_(direction), count_(count), firstNumber_(firstNumber) {}

    void onRun() override {
        engine::Node* ui = loadFixture(file_);
        if (ui == nullptr) return;
        addChild(ui);
        // The UI node is attached and made known before the cells go in, since the strip that
        // holds them comes from this node. If the fixture does not load, the list stays empty.
        setUINode(ui);
        fill(count_, firstNumber_);
    }
    /// Makes a new set of cells, in the order a derived list must: name and number before the picture.
    void fill(int count, int firstNumber) {
        // These plain pointers do not keep the autoreleased cells alive, so they are handed to the
        // list within the same call, before anything can drain the pool.
        std::vector<ListIconView*> cells;
        for (int i = 0; i < count; ++i) {
            ProbeCell* cell = ProbeCell::create(&record);
            cell->setIconName("item");
            cell->setIconNum(firstNumber + i);
            cell->setIconStyle(1);
            cell->setListView(this);
            cell->addFile(kCellPicture, kCellPictureScale);
            cells.push_back(cell);
        }
        addIconView(cells, direction_);
    }
    // The cast holds because tests give this list nothing but ProbeCells. An index past the end
    // throws from at() instead of reading outside the vector.
    ProbeCell* cell(std::size_t i) const { return static_cast<ProbeCell*>(getCellViews().at(i).get()); }

    // Shared by the cells of every fill, so a click that still reached a replaced cell would show
    // up here as well. It dies with the list, so read it before the list is removed.
    std::vector<std::string> record;

private:
    std::string file_;
    LIST_DIRECTION direction_;
    int count_;
    int firstNumber_;
};

class ListViewTest : public framework_views::ViewTest {
protected:
    ProbeList* addList(const std::string& file, LIST_DIRECTION direction, int count, bool droped,
                       int firstNumber = 0) {
        ProbeList* list = ProbeList::create(file, direction, count, firstNumber);
        // The flag is set before the list is attached, then the list is shown and the slide waited
        // out. Without that wait, points taken from the cells would belong to a strip still on the
        // move. The parent layer keeps the list alive, so the returned pointer is good only until
        // the list is removed.
        list->setIsDroped(droped);
        MainLayer::getInstance()->addChild(list);
        list->onListVisible(true);
        step(kAfterSlide);
        return list;
    }
    ProbeList* addColumn(int count, bool droped, int firstNumber = 0) {
        return addList("item_column.csb", LIST_VERTICAL, count, droped, firstNumber);
    }
    ProbeList* addRow(int count, bool droped) {
        return addList("item_row.csb", LIST_HORIZONTAL, count, droped);
    }
    /// The centre of a cell on the window.
    static engine::Vec2 centreOf(const ListIconView* cell) {
        // Half the cell's size is its middle in its own space. The result holds for the strip's
        // present place, so take it again after a slide or scroll.
        return cell->convertToWorldSpace(
            engine::Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
    }
    static engine::Color3B tintOf(const ListIconView* cell) {
        // Reads the colour of the picture child, not of the cell, so the cell must have been given
        // a picture first.
        return cell->getChildByName(ListIconView::kIconName)->getColor();
    }
};

TEST_F(ListViewTest, ATapChoosesTheCellWithSoundSquashAndTint) {
    ProbeList* list = addColumn(3, false);
    tap(centreOf(list->cell(1)));
    // One tap calls both overloads once, the one with the touch point first.
    EXPECT_EQ(list->record, (std::vector<std::string>{"point 1", "click 1"}));
    EXPECT_EQ(timesPlayed(ListView::kChooseSound), 1);
    // Three frames in, the squash is still running; the further 0.35 s below is enough for the
    // cell to return to scale 1.
    step(kFrameSeconds * 3);
    EXPECT_NE(list->cell(1)->getScaleX(), 1.0f);  // squashing
    EXPECT_EQ(tintOf(list->cell(1)), engine::Color3B::gray());
    EXPECT_EQ(tintOf(list->cell(0)), engine::Color3B::white());
    step(0.35);
    EXPECT_NEAR(list->cell(1)->getScaleX(), 1, kTolerance);

    tap(centreOf(list->cell(2)));
    // Choosing another cell takes the tint off the one chosen before, so one cell at a time is
    // gray.
    EXPECT_EQ(tintOf(list->cell(1)), engine::Color3B::white());
    EXPECT_EQ(tintOf(list->cell(2)), engine::Color3B::gray());
}

TEST_F(ListViewTest, OnlyTheChosenCellShowsItsMarkUntintedAndWithinTheCell) {
    ProbeList* list = addColumn(3, false);
    auto mark = [list](int i) { return list->cell(i)->getChildByName(ListIconView::kChosenMarkName); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mark(i), nullptr) << "no mark before a choice, cell " << i;

    for (int chosen : {1, 2}) {
        tap(centreOf(list->cell(chosen)));
        for (int i = 0; i < 3; ++i) {
            // A cell chosen earlier may keep its mark as a hidden child, so a missing mark and a
            // hidden one both count as not shown.
            const bool shown = mark(i) != nullptr && mark(i)->isVisible();
            EXPECT_EQ(shown, i == chosen) << "chose " << chosen << ", cell " << i;
        }
        engine::Node* chosenMark = mark(chosen);
        ASSERT_NE(chosenMark, nullptr);
        EXPECT_EQ(chosenMark->getColor(), engine::Color3B::white()) << "the mark stays bright";
        EXPECT_LE(chosenMark->getScaleX(), 1.0f) << "drawn at most at its picture's size";
        // This is the width as drawn. A mark wider than its cell has to be scaled down to fit,
        // while the check above keeps a narrow one from being stretched.
        EXPECT_LE(chosenMark->getContentSize().width * chosenMark->getScaleX(),
                  list->cell(chosen)->getContentSize().width + kTolerance);
    }
}

TEST_F(ListViewTest, TheStripTakesTouchesBeforeTheScreenOnlyWhereItIsShown) {
    // The probe counts the touches that get past the list, so 0 means the strip took the touch.
    framework_views::TouchProbe* screen = addProbe();
    ProbeList* list = addColumn(3, false);
    tap(centreOf(list->cell(0)));
    EXPECT_EQ(screen->began, 0);
    // This point lies off the strip, so the list must let it through even while it is shown.
    tap(engine::Vec2(100, 600));
    EXPECT_EQ(screen->began, 1);

    list->onListVisible(false);
    // Hiding waits for the delay and then slides, so both must pass before the strip gives up its
    // touches.
    step(ListView::kHideDelaySeconds + kAfterSlide);
    tap(centreOf(list->cell(0)));
    EXPECT_EQ(screen->began, 2);
}

TEST_F(ListViewTest, AColumnDragsACellOutSidewaysPastSixtyDesignPoints) {
    struct Case {
        float dx, dy;  // design points
        bool dragsOut;
    };
    // The limit is 60 design points sideways, in either direction: 61 and -61 drag the cell out,
    // 59.9 does not. A move of 200 up the column scrolls it and never drags out.
    const Case cases[] = {
        {61, 0, true}, {-61, 0, true}, {59.9f, 0, false}, {0, 200, false},  // vertically it scrolls
    };
    for (const Case& c : cases) {
        ProbeList* list = addColumn(3, true);
        const engine::Vec2 down = centreOf(list->cell(0));
        touchDown(down);
        touchMove(engine::Vec2(down.x + c.dx * uiScale(), down.y + c.dy * uiScale()));
        EXPECT_EQ(dropCopy() != nullptr, c.dragsOut) << c.dx << ", " << c.dy;
        EXPECT_EQ(list->cell(0)->isVisible(), !c.dragsOut);
        touchUp(engine::Vec2(down.x + c.dx * uiScale(), down.y + c.dy * uiScale()));
        // A cell dragged out is chosen on release. A touch that moved 59.9 points is neither a
        // drag-out nor a tap, so nothing is recorded.
        EXPECT_EQ(!list->record.empty(), c.dragsOut) << c.dx << ", " << c.dy;  // no tap after a move
        list->removeFromParent();
        // Lets the copy finish sliding back, so the next case starts without one.
        step(kAfterSlideBack);
    }
}

TEST_F(ListViewTest, ARowDragsACellOutUpOrDownPastSixtyDesignPoints) {
    struct Case {
        float dx, dy;  // design points
        bool dragsOut;
    };
    // The column's rule turned by a right angle: 61 up or down drags out, 59.9 does not, and 200
    // along the row scrolls.
    const Case cases[] = {{0, 61, true}, {0, -61, true}, {0, 59.9f, false}, {200, 0, false}};
    for (const Case& c : cases) {
        ProbeList* list = addRow(3, true);
        const engine::Vec2 down = centreOf(list->cell(1));
        touchDown(down);
        touchMove(engine::Vec2(down.x + c.dx * uiScale(), down.y + c.dy * uiScale()));
        EXPECT_EQ(dropCopy() != nullptr, c.dragsOut) << c.dx << ", " << c.dy;
        touchUp(down);
        list->removeFromParent();
        step(kAfterSlideBack);
    }
}

TEST_F(ListViewTest, ADraggedOutCellIsChosenOnReleaseWithoutSoundOrSquash) {
    ProbeList* list = addColumn(3, true);
    ProbeCell* cell = list->cell(2);
    const engine::Vec2 down = centreOf(cell);
    touchDown(down);
    const engine::Vec2 away(down.x - 200, down.y - 100);
    // The first move passes the limit and brings up the copy; the second shows that the copy then
    // follows the finger.
    touchMove(engine::Vec2(down.x - 80, down.y));
    touchMove(away);
    engine::Node* copy = dropCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->getPositionX(), away.x, kTolerance);
    EXPECT_EQ(timesPlayed(DropView::kDropSound), 1);

    touchUp(away);
    EXPECT_EQ(list->record, (std::vector<std::string>{"point 2", "click 2"}));
    EXPECT_EQ(timesPlayed(ListView::kChooseSound), 0);
    EXPECT_EQ(tintOf(cell), engine::Color3B::gray());
    // The copy is hidden at once on release but stays in the tree for the slide-back time. Only
    // after that is it gone and the cell shown again.
    EXPECT_FALSE(copy->isVisible());
    EXPECT_NEAR(cell->getScaleX(), 1, kTolerance);
    step(kAfterSlideBack);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(cell->isVisible());
}

TEST_F(ListViewTest, ListsWithoutDragsAndCellsOfNegativeNumberOnlyTakeTaps) {
    struct Case {
        bool droped;
        int firstNumber;
    };
    // Two separate reasons for no drag-out: the list does not allow it, or the cell's number is
    // negative (-1 for the first cell).
    for (const Case& c : {Case{false, 0}, Case{true, -1}}) {
        ProbeList* list = addColumn(2, c.droped, c.firstNumber);
        const engine::Vec2 down = centreOf(list->cell(0));
        touchDown(down);
        touchMove(engine::Vec2(down.x - 100 * uiScale(), down.y));
        EXPECT_EQ(dropCopy(), nullptr) << c.droped;
        touchUp(down);
        tap(down);
        // The touch that moved adds nothing, and the tap after it adds "point" and "click", which
        // makes two entries.
        EXPECT_EQ(list->record.size(), 2u) << c.droped;
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, CellsAreAtLeastOneHundredAlongTheStripAndAsWideAsIt) {
    ProbeList* column = addColumn(2, false);
    column->cell(0)->setContentSize(engine::Size(50, 60));
    column->cell(1)->setContentSize(engine::Size(50, 130));
    // Along the column a cell takes its own height but at least 100, and across it the strip's
    // 160: 50 x 60 becomes 160 x 100, and 50 x 130 becomes 160 x 130. An index past the last cell
    // gives an empty size.
    EXPECT_EQ(column->getIconSize(0), engine::Size(160, 100));
    EXPECT_EQ(column->getIconSize(1), engine::Size(160, 130));
    EXPECT_EQ(column->getIconSize(2), engine::Size());

    ProbeList* row = addRow(1, false);
    row->cell(0)->setContentSize(engine::Size(60, 50));
    // In a row the sides swap: 60 wide is raised to 100, and the height becomes the strip's 160.
    EXPECT_EQ(row->getIconSize(0), engine::Size(100, 160));
}

TEST_F(ListViewTest, TheFirstPictureSizesTheCellTheTintCanBeSwitchedOff) {
    std::vector<std::string> record;
    ProbeCell* cell = ProbeCell::create(&record);
    cell->addFile(kCellPicture, 0.5f);
    EXPECT_NEAR(cell->getContentSize().width, 100 * ListIconView::kCellMargin * 0.5f, kTolerance);
    // The second picture is added as a child, but the cell keeps the size taken from the first:
    // 100 times the margin times 0.5, not times 2.
    cell->addFile(kCellPicture, 2);
    EXPECT_NEAR(cell->getContentSize().width, 100 * ListIconView::kCellMargin * 0.5f, kTolerance);
    EXPECT_EQ(cell->getChildrenCount(), 2u);
    EXPECT_EQ(cell->getFileName(), kCellPicture);

    // With the effect off, choosing the cell neither tints the picture nor makes a mark. Switching
    // it back on brings the tint with the next call.
    cell->setIsClickEffect(false);
    cell->onClickEffect(true);
    EXPECT_EQ(tintOf(cell), engine::Color3B::white());
    EXPECT_EQ(cell->getChildByName(ListIconView::kChosenMarkName), nullptr);
    cell->setIsClickEffect(true);
    cell->onClickEffect(true);
    EXPECT_EQ(tintOf(cell), engine::Color3B::gray());
}

TEST_F(ListViewTest, TheStripSlidesInFromItsHiddenPlaceAndOutAgain) {
    struct Case {
        const char* file;
        LIST_DIRECTION direction;
        engine::Vec2 hiddenOffset;  // design points from home: the backing's width or height
    };
    // The column hides 160 design points to the right of its home, the row 160 below it.
    const Case cases[] = {
        {"item_column.csb", LIST_VERTICAL, engine::Vec2(160, 0)},
        {"item_row.csb", LIST_HORIZONTAL, engine::Vec2(0, -160)},
    };
    for (const Case& c : cases) {
        ProbeList* list = ProbeList::create(c.file, c.direction, 3, 0);
        MainLayer::getInstance()->addChild(list);
        engine::Node* ui = list->getUINode();
        // Read before the first show, because showing the list moves the node to its hidden place
        // at once, without a frame in between.
        const engine::Vec2 home = ui->getPosition();
        const engine::Vec2 hidden(home.x + c.hiddenOffset.x * uiScale(),
                                  home.y + c.hiddenOffset.y * uiScale());
        list->onListVisible(true);
        EXPECT_NEAR(ui->getPositionX(), hidden.x, kTolerance) << c.file;
        EXPECT_NEAR(ui->getPositionY(), hidden.y, kTolerance) << c.file;
        step(kAfterSlide);
        EXPECT_NEAR(ui->getPositionX(), home.x, kTolerance) << c.file;
        EXPECT_NEAR(ui->getPositionY(), home.y, kTolerance) << c.file;

        list->onListVisible(false);
        step(ListView::kHideDelaySeconds);
        // When the delay ends the slide is only starting, so the list must still be visible; it is
        // switched off once the slide is over.
        EXPECT_TRUE(list->isVisible());
        step(kAfterSlide);
        EXPECT_FALSE(list->isVisible());
        EXPECT_NEAR(ui->getPositionX(), hidden.x, kTolerance) << c.file;
        EXPECT_NEAR(ui->getPositionY(), hidden.y, kTolerance) << c.file;

        // Shown again, it comes back from where it hid, not from a new start.
        list->onListVisible(true);
        EXPECT_TRUE(list->isVisible());
        step(ListView::kSlideSeconds / 2);
        // Halfway through, the strip must still be clearly away from home, which shows that it
        // slides and does not jump.
        EXPECT_GT(std::abs(ui->getPositionX() - home.x) + std::abs(ui->getPositionY() - home.y), 1.0f);
        step(kAfterSlide);
        // Reaching home a second time shows that the hidden offset was not added again, which
        // would have left the strip 160 design points off.
        EXPECT_NEAR(ui->getPositionX(), home.x, kTolerance) << c.file;
        EXPECT_NEAR(ui->getPositionY(), home.y, kTolerance) << c.file;
    }
}

TEST_F(ListViewTest, TheEndToStartScrollShowsTheLastCellsThenTheFirst) {
    ProbeList* list = addColumn(10, false);
    engine::TableView* table = list->getTableView();
    list->onRunEndSlideStart();
    // The start jumps to the largest offset without a step, and the scroll then runs to the
    // smallest.
    EXPECT_NEAR(table->getContentOffset().y, table->maxContainerOffset().y, kTolerance);
    step(ListView::kScrollSeconds + 0.05);
    EXPECT_NEAR(table->getContentOffset().y, table->minContainerOffset().y, kTolerance);
    // Makes sure ten cells are longer than the strip. If they fitted, both ends would be the same
    // offset and the checks above would prove nothing.
    EXPECT_LT(table->minContainerOffset().y, -1);
}

TEST_F(ListViewTest, NewCellsCallOffADragOutAndTheOldCellsForgetTheList) {
    framework_views::TouchProbe* screen = addProbe();
    ProbeList* list = addColumn(3, true);
    // Holds a reference of its own, because the refill drops the list's and the cell is examined
    // afterwards.
    engine::RefPtr<ProbeCell> old(list->cell(0));
    const engine::Vec2 down = centreOf(old.get());
    touchDown(down);
    touchMove(engine::Vec2(down.x - 100 * uiScale(), down.y));
    ASSERT_NE(dropCopy(), nullptr);

    list->fill(2, 10);
    EXPECT_EQ(dropCopy(), nullptr);
    // A replaced cell must not keep a pointer to the list. It is also visible again, although the
    // drag-out had hidden it.
    EXPECT_EQ(old->getListView(), nullptr);
    EXPECT_TRUE(old->isVisible());
    // The rest of the same touch arrives after the refill and must choose nothing, neither an old
    // cell nor a new one.
    touchMove(engine::Vec2(down.x - 200, down.y));
    touchUp(engine::Vec2(down.x - 200, down.y));
    step(kAfterSlideBack);
    EXPECT_TRUE(list->record.empty());
    ASSERT_EQ(list->getCellViews().size(), 2u);
    EXPECT_EQ(list->cell(0)->getListView(), list);
    tap(engine::Vec2(100, 600));
    // The next touch reaches the screen, so the called-off drag-out holds no claim on touches.
    EXPECT_EQ(screen->began, 1);
}

TEST_F(ListViewTest, GivingTheListItsOwnCellsAgainKeepsThemAlive) {
    ProbeList* list = addColumn(3, false);
    std::vector<ListIconView*> same;
    // The vector holds plain pointers, so the list's own references keep the cells alive. If the
    // list let go of its old cells before taking hold of the new ones, these would be freed in
    // between.
    for (const auto& cell : list->getCellViews()) same.push_back(cell.get());
    list->addIconView(same, LIST_VERTICAL);
    settle();
    // Scrolling from end to start makes the table bring up the cells again, and the tap then
    // proves that the last one still works.
    list->onRunEndSlideStart();
    step(ListView::kScrollSeconds + 0.05);
    tap(centreOf(list->cell(2)));
    EXPECT_EQ(list->record, (std::vector<std::string>{"point 2", "click 2"}));
}

TEST_F(ListViewTest, TheCopyGoesWhenTheListLeavesMidDragOut) {
    framework_views::TouchProbe* screen = addProbe();
    ProbeList* list = addColumn(3, true);
    const engine::Vec2 down = centreOf(list->cell(1));
    touchDown(down);
    touchMove(engine::Vec2(down.x - 100 * uiScale(), down.y));
    ASSERT_NE(dropCopy(), nullptr);
    // The finger is still down here. The copy must go along with the list, and the later release
    // must find nothing to act on.
    list->removeFromParent();
    settle();
    EXPECT_EQ(dropCopy(), nullptr);
    touchUp(down);
    step(kAfterSlideBack);
    tap(engine::Vec2(100, 600));
    EXPECT_EQ(screen->began, 1);
}

TEST_F(ListViewTest, ACellWhoseChoiceTakesTheListAwayLeavesNothingBehind) {
    ProbeList* list = addColumn(3, true);
    for (std::size_t i = 0; i < 2; ++i) {
        // The callback removes the list while the list is still handling the tap that chose the
        // cell, so what the list does after the callback must not rely on still being attached.
        list->cell(i)->onChosen = [list] { list->removeFromParent(); };
    }
    tap(centreOf(list->cell(0)));
    settle();
    // Gives a leftover squash or delayed call time to run, so that it would show itself here.
    step(1);

    ProbeList* second = addColumn(3, true);
    // The same removal by way of the drag-out: the choice comes on release, when the copy still
    // has to be cleared away.
    second->cell(1)->onChosen = [second] { second->removeFromParent(); };
    const engine::Vec2 down = centreOf(second->cell(1));
    touchDown(down);
    touchMove(engine::Vec2(down.x - 100 * uiScale(), down.y));
    touchUp(engine::Vec2(down.x - 100 * uiScale(), down.y));
    settle();
    step(kAfterSlideBack);
    EXPECT_EQ(dropCopy(), nullptr);
}

TEST_F(ListViewTest, AListWithoutItsStripAreaSaysSoAndClaimsNothing) {
    class BareList final : public ListView {
    public:
        BareList() = default;
        void onRun() override {
            // An empty node in place of a loaded fixture, so the strip's area cannot be found.
            // Giving the list no cells must work as well.
            engine::Node* ui = engine::Node::create();
            addChild(ui);
            setUINode(ui);
            addIconView({}, LIST_VERTICAL);
        }
    };
    testing_support::LogCapture log;
    framework_views::TouchProbe* screen = addProbe();
    auto* list = engine::createAutoreleased<BareList>();
    MainLayer::getInstance()->addChild(list);
    EXPECT_TRUE(log.contains("has no \"quyu\" node"));
    // Showing a list without a strip must do no harm, and the touch that follows goes on to the
    // screen.
    list->onListVisible(true);
    tap(engine::Vec2(600, 500));
    EXPECT_EQ(screen->began, 1);
}

}  // namespace
