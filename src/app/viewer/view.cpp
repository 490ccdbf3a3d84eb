// The header viewer: its layout, the file it holds and what it shows of a data set.
#include "app/viewer/view.h"

#include "app/viewer/AutoSizeColumns.h"
#include "app/viewer/PlotPane.h"
#include "app/widgets/DesignPanel.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageBoxSink.h"
#include "app/widgets/ShownText.h"
#include "fcs/ParameterMatrix.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcs/TText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <sys/stat.h>

namespace vembra::app {

namespace {

constexpr int kWidth = 676; // inner width of the 684 × 598 window

QTableWidgetItem* cellOf(std::string_view bytes)
{
    return new QTableWidgetItem(displayText(bytes));
}

QString modeText(char mode)
{
    switch (mode) {
    case 'C':
        return QStringLiteral("Correlation");
    case 'L':
        return QStringLiteral("List");
    case 'U':
        return QStringLiteral("Histogram");
    default:
        return QString(); // no stale text from a data set shown before
    }
}

/// A value field: one line of text in a panel with lowered bevels.
QLabel* valueField(const char* name)
{
    auto* field = new QLabel;
    field->setObjectName(QString::fromLatin1(name));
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
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    // One line per cell, clipped at the cell's edge rather than wrapped or elided: a column fitted
    // to its text leaves less room than the cell's margins, and an ellipsis would hide the text's
    // last characters.
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideNone);
    // A column without text is as narrow as the default width, below the style's minimum.
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setHighlightSections(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Tab leaves the grid for the next control; the arrow keys move between its cells.
    table->setTabKeyNavigation(false);
    return table;
}

} // namespace

Tsee::Tsee() : QWidget(nullptr, Qt::Window), m_messages(std::make_unique<MessageBoxSink>())
{
    // 684 × 598 outside, at 504, 141.
    placeWindow(*this, "see", QStringLiteral("View"), QRect(504, 141, kWidth, 564));

    auto* upper = new QWidget;
    params = grid("params", 64);
    params->setAccessibleName(QStringLiteral("Parameters"));
    params->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    params->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* upperColumn = new QVBoxLayout(upper);
    upperColumn->setContentsMargins(0, 0, 0, 0);
    upperColumn->setSpacing(0);
    upperColumn->addWidget(createHeaderStrip());
    upperColumn->addWidget(createPages(), 1);

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setOpaqueResize(true);
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(upper);
    Splitter1->addWidget(createRawHeaderArea());
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({564 - 233 - 5, 233});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(createButtonStrip());
    // Tab goes from the selector at the top through the matrix and the raw header to Close.
    setTabOrder(dataset, params);
    setTabOrder(params, table);
    setTabOrder(table, closeButton);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    connectHandler(dataset, &QComboBox::currentIndexChanged, this, &Tsee::datasetChange);
}

Tsee::~Tsee()
{
    releaseReader();
}

DesignPanel* Tsee::createHeaderStrip()
{
    auto* strip = new DesignPanel(QSize(kWidth, 64));
    strip->setFixedHeight(64);
    // Each caption names its field to assistive tools; "Data Set" takes the focus to the selector.
    const auto place = [strip](const char* text, QPoint at, QWidget* field, QRect fieldAt) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setBuddy(field);
        strip->place(label, QRect(at, QSize(label->sizeHint().width(), 16)));
        strip->place(field, fieldAt);
        field->setAccessibleName(label->text().remove(QLatin1Char('&')));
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

    // A whole $DATE must show: the date field takes the room it needs beyond its designed
    // width from the sample field, the captions and fields between them moving left.
    const int dateText = date->fontMetrics().horizontalAdvance(QStringLiteral("88-MMM-8888"));
    const int more = std::max(0, dateText + date->indent() + 2 * date->frameWidth() + 4 - 65);
    place("Sample", {8, 8}, fname, QRect(48, 4, 265 - more, 21));
    place("Events", {320 - more, 8}, tot, QRect(360 - more, 4, 65, 21));
    place("Date", {432 - more, 8}, date, QRect(464 - more, 4, 65 + more, 21));
    place("Operator", {536, 8}, operator_, QRect(581, 4, 83, 21));
    place("&Data Set", {8, 36}, dataset, QRect(56, 33, 41, 21));
    place("Mode", {104, 36}, Mode, QRect(136, 33, 65, 21));
    place("Inst", {207, 36}, inst, QRect(232, 33, 225, 21));
    place("Cyt", {464, 36}, cyto, QRect(488, 33, 177, 21));
    return strip;
}

QTabWidget* Tsee::createPages()
{
    // The matrix keeps its place under the strip; the plots of the same data set lie beside it.
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));
    pages->setAccessibleName(QStringLiteral("Parameters and plots"));
    pages->setDocumentMode(true);
    // Tab keeps going from the selector to the matrix and the raw header; Alt+P and Alt+L
    // (or Ctrl+Tab) turn the pages.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    plots = new PlotPane;
    pages->addTab(params, QStringLiteral("&Parameters"));
    pages->addTab(plots, QStringLiteral("P&lots"));
    return pages;
}

QWidget* Tsee::createRawHeaderArea()
{
    auto* lower = new DesignPanel(QSize(kWidth, 233));
    auto* title = new QLabel(QStringLiteral("Raw Header"));
    lower->place(title, QRect(24, 8, 200, 16));
    table = grid("table", 20);
    table->setAccessibleName(title->text());
    table->setColumnCount(2);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->setHorizontalHeaderLabels({QString(), QString()});
    // The grid ends at the area's bottom edge, so that its last row and scroll bar stay in view.
    lower->place(table, QRect(0, 24, kWidth, 233 - 24), AnchorAll);
    return lower;
}

QWidget* Tsee::createButtonStrip()
{
    auto* strip = new QWidget;
    closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 4, 8, 6);
    row->addStretch(1);
    row->addWidget(closeButton);
    return strip;
}

void Tsee::setImageFolder(const QString& folder)
{
    plots->setImageFolder(folder);
}

void Tsee::releaseReader()
{
    // The plots' reading ends first: while it runs it uses the reader.
    plots->release();
    // The field is cleared before the reader is freed, so nothing sees a reader being destroyed.
    std::unique_ptr<TFCStream> old = std::move(Reader);
    old.reset();
}

bool Tsee::holds(const std::string& path) const
{
    struct stat asked {};
    return Reader && ::stat(path.c_str(), &asked) == 0 &&
           Reader->Identity() == FileIdentity{static_cast<uint64_t>(asked.st_dev), static_cast<uint64_t>(asked.st_ino)};
}

void Tsee::ShowFile(const std::string& path)
{
    show();
    raise();
    activateWindow();
    releaseReader();
    Reader = std::make_unique<TFCStream>(path, *m_messages);
    if (Reader->Failed()) {
        // The reader has told which data set lacks the signature; none of the file is shown.
        releaseReader();
        hide();
        return;
    }
    {
        const QSignalBlocker quiet(dataset);
        dataset->clear();
        for (int i = 1; i <= Reader->DataSetCount(); ++i)
            dataset->addItem(QString::number(i));
        dataset->setCurrentIndex(0);
    }
    const QString name = QFileInfo(QFile::decodeName(path.c_str())).fileName();
    setWindowTitle(QStringLiteral("View \u2014 ") + name);
    plots->setImageBaseName(QFileInfo(name).completeBaseName());
    ShowDataSet(0);
}

void Tsee::ShowDataSet(int index)
{
    TDataSet& dataSet = *Reader->DataSets().at(static_cast<std::size_t>(index));
    const TText& text = *dataSet.Text();
    showRawHeader(text);
    Mode->setText(modeText(text.Mode()));
    showSummary(text);
    showMatrix(text);
    plots->setDataSet(dataSet);
}

void Tsee::showRawHeader(const TText& text)
{
    // The grid's empty top row is its header; keyword i stands in the row below it.
    table->setRowCount(text.KeywordCount());
    for (int i = 0; i < text.KeywordCount(); ++i) {
        table->setItem(i, 0, cellOf(text.Keywords()[static_cast<std::size_t>(i)]));
        table->setItem(i, 1, cellOf(text.Values()[static_cast<std::size_t>(i)]));
    }
    AutoSizeColumns(*table);
}

void Tsee::showSummary(const TText& text)
{
    // A value longer than its field shows whole in the field's tooltip.
    const auto show = [&text](QLabel* field, const char* keyword) {
        field->setText(displayText(text.GetValue(keyword)));
        field->setToolTip(field->text());
    };
    show(fname, "$SAMPLE");
    show(cyto, "$CYT");
    show(inst, "$INST");
    show(date, "$DATE");
    show(operator_, "$OP");
    show(tot, "$TOT");
}

void Tsee::showMatrix(const TText& text)
{
    const ParameterMatrix matrix = BuildParameterMatrix(text.Keywords(), text.Values());
    // Emptied first: a cell no keyword matches must not keep text from an earlier data set.
    params->clear();
    params->setRowCount(static_cast<int>(matrix.rows.size()));
    params->setColumnCount(static_cast<int>(matrix.columns.size()));
    for (std::size_t r = 0; r < matrix.rows.size(); ++r)
        params->setVerticalHeaderItem(static_cast<int>(r), cellOf(matrix.rows[r]));
    for (std::size_t c = 0; c < matrix.columns.size(); ++c)
        params->setHorizontalHeaderItem(static_cast<int>(c), cellOf(matrix.columns[c]));
    for (std::size_t r = 0; r < matrix.rows.size(); ++r)
        for (std::size_t c = 0; c < matrix.columns.size(); ++c)
            if (const auto& value = matrix.Cell(r, c))
                params->setItem(static_cast<int>(r), static_cast<int>(c), cellOf(*value));
    AutoSizeColumns(*params);
}

void Tsee::datasetChange()
{
    if (Reader && dataset->currentIndex() >= 0)
        ShowDataSet(dataset->currentIndex());
}

void Tsee::FormClose()
{
    releaseReader();
}

void Tsee::FormHide()
{
    releaseReader();
}

void Tsee::closeEvent(QCloseEvent* event)
{
    // The close action stays "hide": the window object lives on for the next file.
    FormClose();
    event->accept();
}

void Tsee::hideEvent(QHideEvent* event)
{
    // A minimised window is not hidden; only a hide of the program's or the close's releases.
    if (!event->spontaneous())
        FormHide();
    QWidget::hideEvent(event);
}

} // namespace vembra::app
