// The main window's controls, laid out at their designed sizes.
#include "app/main/main.h"

#include "app/logo/Logo.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ChangeNotifier.h"
#include "app/widgets/DesignPanel.h"
#include "app/widgets/ElidedLabel.h"
#include "app/widgets/HelpWindow.h"
#include "app/widgets/ItemHeightDelegate.h"
#include "app/widgets/ShellFileList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vembra::app {

namespace {

// Designed sizes in pixels.
constexpr int kWindowWidth = 944; // inner width of the 952 × 656 window
// With kBottomHeight this makes the inner height, 549 + 73 = 622 pixels.
constexpr int kPanel1Height = 549;
constexpr int kBottomHeight = 73;
// Both the batch side's share of Splitter1 and the design width of Panel6 and Panel7, so controls
// placed on those panels fit the starting size.
constexpr int kBatchWidth = 303;
constexpr int kTreeWidth = 232;
constexpr int kSplitterWidth = 7;
constexpr int kPanel6Height = 102; // the output path, then the choice of report or tables

// Returns the widget in its own type, so that creating, naming and assigning it fit in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The layout installs itself on the panel, and widgets added to it become the panel's children,
// which is how the parentless widgets made below get an owner.
QVBoxLayout* stack(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QSplitter* splitter(const char* name)
{
    auto* split = named(new QSplitter(Qt::Horizontal), name);
    split->setOpaqueResize(true);
    split->setHandleWidth(kSplitterWidth);
    // Neither side can be dragged down to nothing, so no list can vanish behind a handle.
    split->setChildrenCollapsible(false);
    return split;
}

QToolButton* toolButton(const QString& text, const char* name)
{
    auto* button = named(new QToolButton, name);
    button->setText(text);
    // Reached by Tab and its mnemonic; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRaise(false);
    return button;
}

QPushButton* pushButton(const QString& text, const char* name)
{
    auto* button = named(new QPushButton(text), name);
    // In a dialog Qt makes push buttons auto-default, and the one in focus would then answer
    // Enter.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The order matters: the three create functions set the member pointers that setTabOrderByPlace
// reads, and the widgets must already sit in this window when it links them.
void TForm1::initWidgets()
{
    setWindowTitle(QStringLiteral("Vembra shell"));
    setObjectName(QStringLiteral("Form1"));
    // The main window's font, in which its layout sizes are measured: a bold system face,
    // 13 pixels from top to bottom of a line.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    // Set before the children exist; they inherit it once they are placed in the window.
    setFont(font);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(306, 171);
    resize(kWindowWidth, kPanel1Height + kBottomHeight);

    Panel1 = named(new QWidget, "Panel1");
    Splitter1 = splitter("Splitter1");
    Splitter1->addWidget(createBrowserArea());
    Splitter1->addWidget(createBatchArea());
    // Extra width goes to the browser side, and the batch keeps its own until the user moves the
    // handle.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // The browser side starts with 944 - 303 - 7 = 634 pixels.
    Splitter1->setSizes({kWindowWidth - kBatchWidth - kSplitterWidth, kBatchWidth});
    stack(Panel1)->addWidget(Splitter1);

    QVBoxLayout* window = stack(this);
    // Panel1 takes all extra height, as the bottom panel is fixed at its 73 pixels.
    window->addWidget(Panel1, 1);
    window->addWidget(createBottomPanel());
    setTabOrderByPlace();
    m_help = new HelpWindow(this);
    ShellChangeNotifier1 = named(new ChangeNotifier(this), "ShellChangeNotifier1");
}

QWidget* TForm1::createBrowserArea()
{
    Panel2 = named(new QWidget, "Panel2");
    ipath = named(new ElidedLabel, "ipath");
    // A folder name that looks like markup is shown literally instead of being rendered.
    ipath->setTextFormat(Qt::PlainText);
    ipath->setFixedHeight(33);
    ipath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ipath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ipath->setIndent(6);
    // Lets the user mark the path with the mouse and copy it.
    ipath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ipath->setAccessibleName(QStringLiteral("Input folder"));

    Panel4 = named(new QWidget, "Panel4");
    Tree = named(new ShellFolderTree, "Tree");
    Tree->setAccessibleName(QStringLiteral("Folders"));
    stack(Panel4)->addWidget(Tree);
    Panel5 = named(new QWidget, "Panel5");
    ilist = named(new ShellFileList, "ilist");
    ilist->setAccessibleName(QStringLiteral("Files"));
    stack(Panel5)->addWidget(ilist);

    Splitter2 = splitter("Splitter2");
    Splitter2->addWidget(Panel4);
    Splitter2->addWidget(Panel5);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    // The file list starts with what both handles and the other two columns leave: 944 - 303 - 232
    // - 14 = 395 pixels.
    Splitter2->setSizes({kTreeWidth, kWindowWidth - kBatchWidth - kTreeWidth - 2 * kSplitterWidth});

    QVBoxLayout* column = stack(Panel2);
    column->addWidget(ipath);
    column->addWidget(Splitter2, 1);
    return Panel2;
}

// Builds the right-hand side from top to bottom: output path and table choice, the batch with its
// label, then the batch buttons. Only the batch stretches.
QWidget* TForm1::createBatchArea()
{
    Panel3 = named(new QWidget, "Panel3");
    Panel6 = named(new DesignPanel(QSize(kBatchWidth, kPanel6Height)), "Panel6");
    auto* opathLabel = named(new QLabel(QStringLiteral("&Output Path")), "opathLabel");
    opath = named(new QLineEdit, "opath");
    opath->setAccessibleName(QStringLiteral("Output Path"));
    // The label's mnemonic, Alt+O, moves the focus to its buddy; the other buddies below work the
    // same way.
    opathLabel->setBuddy(opath);
    Panel6->place(opathLabel, QRect(7, 4, 242, 17), AnchorLeft | AnchorTop | AnchorRight);
    Panel6->place(opath, QRect(7, 24, 242, 24), AnchorLeft | AnchorTop | AnchorRight);
    SpeedButton2 = toolButton(QStringLiteral("..."), "SpeedButton2");
    SpeedButton2->setAccessibleName(QStringLiteral("Choose the output folder"));
    Panel6->place(SpeedButton2, QRect(262, 20, 33, 25), AnchorRight | AnchorBottom);
    // Creates tableFormat, scaleValues and compensate and places them on Panel6, so Panel6 must
    // exist by now, and the tab order needs all three afterwards.
    placeTableChoice();
    Panel6->setFixedHeight(kPanel6Height);

    Label2 = named(new QLabel(QStringLiteral("&Batch to convert")), "Label2");
    Label2->setFixedHeight(16);
    Label2->setIndent(4);
    batch = named(new BatchList, "batch");
    Label2->setBuddy(batch);
    batch->setAccessibleName(QStringLiteral("Batch to convert"));

    Panel7 = named(new DesignPanel(QSize(kBatchWidth, 30)), "Panel7");
    SpeedButton3 = toolButton(QStringLiteral("&Add"), "SpeedButton3");
    SpeedButton4 = toolButton(QStringLiteral("&Remove Checked"), "SpeedButton4");
    BitBtn2 = pushButton(QStringLiteral("&Clear ALL"), "BitBtn2");
    Panel7->place(SpeedButton3, QRect(-2, 0, 41, 30));
    Panel7->place(SpeedButton4, QRect(46, 0, 131, 30));
    Panel7->place(BitBtn2, QRect(183, 1, 99, 29));
    Panel7->setFixedHeight(30);

    QVBoxLayout* column = stack(Panel3);
    column->addWidget(Panel6);
    column->addWidget(Label2);
    column->addWidget(batch, 1);
    column->addWidget(Panel7);
    return Panel3;
}

QWidget* TForm1::createBottomPanel()
{
    // No member keeps this panel; the window's layout takes it over in initWidgets.
    auto* bottom = new DesignPanel(QSize(kWindowWidth, kBottomHeight));
    bottom->setFixedHeight(kBottomHeight);
    Image1 = named(new QLabel, "Image1");
    Image1->setPixmap(vembraLogo());
    Image1->setAccessibleName(QStringLiteral("Vembra"));
    bottom->place(Image1, QRect(8, 6, 118, 58));

    fextlabel = named(new QLabel(QStringLiteral("&File Extensions")), "fextlabel");
    fextlabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bottom->place(fextlabel, QRect(184, 9, 110, 16));
    fext = named(new QListWidget, "fext");
    fext->setUniformItemSizes(true);
    // A view does not own its delegate, so fext is passed as the parent that deletes it.
    fext->setItemDelegate(new ItemHeightDelegate(16, fext));
    fextlabel->setBuddy(fext);
    fext->setAccessibleName(QStringLiteral("File Extensions"));
    bottom->place(fext, QRect(296, 8, 121, 57));

    // The marked letters must stay unique in the window: E here because R belongs to Remove
    // Checked, S for ASCII because A belongs to Add. Two controls sharing a letter would make the
    // shortcut ambiguous.
    BitBtn5 = pushButton(QStringLiteral("R&efresh"), "BitBtn5");
    BitBtn1 = pushButton(QStringLiteral("A&SCII"), "BitBtn1");
    BitBtn3 = pushButton(QStringLiteral("&Help !"), "BitBtn3");
    BitBtn4 = pushButton(QStringLiteral("E&xit"), "BitBtn4");
    bottom->place(BitBtn5, QRect(424, 16, 81, 33));
    bottom->place(BitBtn1, QRect(536, 16, 121, 33));
    bottom->place(BitBtn3, QRect(680, 16, 121, 33));
    bottom->place(BitBtn4, QRect(800, 16, 121, 33));
    return bottom;
}

void TForm1::setTabOrderByPlace()
{
    // Column by column as the window reads, from the top left to the bottom right.
    QWidget* const order[] = {Tree,       ilist,   opath,        SpeedButton2, tableFormat, scaleValues,
                              compensate, batch,   SpeedButton3, SpeedButton4, BitBtn2,     fext,
                              BitBtn5,    BitBtn1, BitBtn3,      BitBtn4};
    // Links each control to the one before it, 15 links for the 16 controls. The pairs must be set
    // from first to last, since each call moves its second widget to directly after the first. A
    // new control belongs in the array at the place where it is read.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace vembra::app
