// The layout of the header viewer.
#include "app/view.h"

#include "app/DesignPanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vembra::app {

namespace {

// Builds the widgets of the header viewer and puts them in place; no file data is read here. The
// constructor stacks a strip of fixed height over the params grid, sets that pair above the raw
// header area in a vertical splitter, and lets the splitter fill the window. The two create
// functions also assign the public member pointers while they build, so those pointers hold
// nothing usable until the constructor has called both.
constexpr int kWidth = 676;  // inner width of the 684 × 598 window

/// A value field: one line of text in a panel with lowered bevels.
QLabel* valueField(const char* name)
{
    auto* field = new QLabel;
    field->setObjectName(QString::fromLatin1(name));
    // With Qt's automatic format a value that looks like HTML would be rendered as rich text;
    // plain text shows it as it stands.
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setLineWidth(2);
    field->setIndent(3);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return field;
}

QTableWidget* grid(const char* name, int defaultColumnWidth)
{
    auto* table = new QTableWidget;
    table->setObjectName(QString::fromLatin1(name));
    // Stops the user from editing cells; code can still set the items.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    // AutoSizeColumns reads this default back as the width of a column that has no text.
    table->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setHighlightSections(false);
    // Row height follows the font: a font 15 pixels high gives rows of 21.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

} // namespace

// The member pointers have no initializers in the class, so each one must be assigned here or in a
// create function called from here.
Tsee::Tsee() : QWidget(nullptr, Qt::Window)
{
    // 684 × 598 outside, at 504, 141.
    placeWindow(*this, "see", QStringLiteral("View"), QRect(504, 141, kWidth, 564));

    auto* upper = new QWidget;
    params = grid("params", 64);
    // Fixed only keeps the user from dragging the sections; resizeSection from code still works.
    params->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    params->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* upperColumn = new QVBoxLayout(upper);
    upperColumn->setContentsMargins(0, 0, 0, 0);
    upperColumn->setSpacing(0);
    upperColumn->addWidget(createHeaderStrip());
    // The strip has a fixed height, so the grid takes all the height that is left.
    upperColumn->addWidget(params, 1);

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setOpaqueResize(true);
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(upper);
    Splitter1->addWidget(createRawHeaderArea());
    // When the window grows, the upper pane gets the extra height and the raw header area keeps
    // its own.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // The upper pane starts with 326 pixels (564 - 233 - 5); with the handle's 5 and the lower 233
    // that adds up to the inner height given to placeWindow. Change these numbers together.
    Splitter1->setSizes({564 - 233 - 5, 233});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
}

DesignPanel* Tsee::createHeaderStrip()
{
    auto* strip = new DesignPanel(QSize(kWidth, 64));
    strip->setFixedHeight(64);
    // A caption is as wide as its text needs, but its field stands at a fixed place: "Events"
    // starts at 320 and its field at 360, which leaves 40 pixels. A longer caption needs its field
    // moved.
    const auto caption = [strip](const char* text, QPoint at) {
        auto* label = new QLabel(QString::fromLatin1(text));
        strip->place(label, QRect(at, QSize(label->sizeHint().width(), 16)));
    };
    fname = valueField("fname");
    tot = valueField("tot");
    date = valueField("date");
    operator_ = valueField("operator");
    Mode = valueField("Mode");
    inst = valueField("inst");
    cyto = valueField("cyto");
    dataset = new QComboBox;
    dataset->setObjectName(QStringLiteral("dataset"));
    dataset->setEditable(false);

    // Two rows of fields, each 21 high, at y 4 and y 33, with captions a few pixels lower to line
    // up with the text. The second row ends at 54, inside the strip's 64, and the rightmost field
    // ends at 665 of 676.
    caption("Sample", {8, 8});    strip->place(fname, QRect(48, 4, 265, 21));
    caption("Events", {320, 8});  strip->place(tot, QRect(360, 4, 65, 21));
    caption("Date", {432, 8});    strip->place(date, QRect(464, 4, 65, 21));
    caption("Operator", {536, 8}); strip->place(operator_, QRect(581, 4, 83, 21));
    caption("Data Set", {8, 36}); strip->place(dataset, QRect(56, 33, 41, 21));
    caption("Mode", {104, 36});   strip->place(Mode, QRect(136, 33, 65, 21));
    caption("Inst", {207, 36});   strip->place(inst, QRect(232, 33, 225, 21));
    caption("Cyt", {464, 36});    strip->place(cyto, QRect(488, 33, 177, 21));
    return strip;
}

QWidget* Tsee::createRawHeaderArea()
{
    auto* lower = new DesignPanel(QSize(kWidth, 233));
    auto* title = new QLabel(QStringLiteral("Raw Header"));
    lower->place(title, QRect(24, 8, 200, 16));
    table = grid("table", 20);
    table->setColumnCount(2);
    // AutoSizeColumns checks whether this header is hidden and then leaves its width alone.
    table->verticalHeader()->hide();
    // With SelectItems below, a selection is one unbroken block of cells, not whole rows.
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Without labels of its own a QTableWidget shows the column numbers 1 and 2 in the header.
    table->setHorizontalHeaderLabels({QString(), QString()});
    // The designed grid overlaps the area's bottom edge by 8 pixels; it ends at the edge here.
    lower->place(table, QRect(0, 24, kWidth, 233 - 24), AnchorAll);
    return lower;
}

} // namespace vembra::app
