// The viewer's plot pane: a histogram of one parameter and a density plot of two.
#include "app/viewer/PlotPane.h"

#include "app/viewer/PlotImageFile.h"
#include "app/viewer/PlotPictures.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/Seams.h"
#include "fcs/TDataSet.h"
#include "tools/DisplayText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vembra::app {

namespace {

/// Where the plots are drawn, side by side.
class PlotCanvas : public QWidget {
public:
    // Stores just the reference: the pane is still inside its own constructor when it creates the
    // canvas, so nothing may be read from it before the first paint.
    explicit PlotCanvas(const PlotPane& pane) : m_pane(pane)
    {
        setObjectName(QStringLiteral("canvas"));
        setMinimumSize(240, 120);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        // The pictures are fetched anew at each paint, so redraw can replace them and simply call
        // update.
        drawPlots(painter, QRectF(rect()).adjusted(4, 2, -4, -2), {&m_pane.histogram(), &m_pane.density()});
    }

private:
    const PlotPane& m_pane;
};

QComboBox* choice(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    // As wide as about 16 characters whatever the names: a long name must not widen the viewer.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    return box;
}

QLabel* captionFor(const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    // The mnemonic mark is dropped for screen readers: "Densit&y" becomes "Density".
    buddy->setAccessibleName(label->text().remove(QLatin1Char('&')));
    return label;
}

} // namespace

PlotPane::PlotPane()
{
    setObjectName(QStringLiteral("plots"));
    canvas = new PlotCanvas(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 2);
    column->setSpacing(2);
    column->addWidget(createControls());
    column->addWidget(canvas, 1);
    // One of these two slots ends a read. Both set m_read, which keeps showEvent from starting the
    // same read again.
    connect(&m_reading, &PlotReading::finished, this, &PlotPane::dataRead);
    connect(&m_reading, &PlotReading::failed, this, &PlotPane::readingFailed);
}

PlotPane::~PlotPane()
{
    // Cancelled before the members that dataRead and readingFailed write to are destroyed.
    m_reading.cancel();
}

QWidget* PlotPane::createControls()
{
    // Two rows, so that the pane fits the viewer's designed width.
    auto* controls = new QWidget;
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    histogramParameter = choice("histogramParameter");
    logCounts = new QCheckBox(QStringLiteral("Log &counts"));
    logCounts->setObjectName(QStringLiteral("logCounts"));
    densityX = choice("densityX");
    densityY = choice("densityY");
    saveImage = new QAction(QStringLiteral("&Save image\u2026"), this);
    saveImage->setObjectName(QStringLiteral("saveImage"));
    saveImageButton = new QToolButton;
    saveImageButton->setObjectName(QStringLiteral("saveImageButton"));
    // The button takes its text and enabled state from the action, so redraw needs to switch only
    // saveImage.
    saveImageButton->setDefaultAction(saveImage);
    status = new QLabel;
    status->setObjectName(QStringLiteral("status"));
    grid->addWidget(captionFor("&Histogram", histogramParameter), 0, 0);
    grid->addWidget(histogramParameter, 0, 1);
    grid->addWidget(logCounts, 0, 2, 1, 2);
    grid->addWidget(status, 0, 4);
    grid->addWidget(saveImageButton, 0, 5, Qt::AlignRight);
    grid->addWidget(captionFor("Densit&y", densityX), 1, 0);
    grid->addWidget(densityX, 1, 1);
    grid->addWidget(captionFor("&against", densityY), 1, 2);
    grid->addWidget(densityY, 1, 3);
    // The status column takes the spare width, which keeps the save button at the right edge.
    grid->setColumnStretch(4, 1);
    // A new choice only redraws from the data already in memory; it starts no read.
    for (QComboBox* box : {histogramParameter, densityX, densityY})
        connectHandler(box, &QComboBox::currentIndexChanged, this, &PlotPane::redraw);
    connectHandler(logCounts, &QCheckBox::toggled, this, &PlotPane::redraw);
    connectHandler(saveImage, &QAction::triggered, this, &PlotPane::saveImageClick);
    return controls;
}

// m_labels and m_names are filled in step, so one index, the zero-based parameter number, serves
// both lists and the three boxes. Labels go to the boxes and plots, names to the suggested file
// name.
void PlotPane::fillChoices(const TDataSet& dataSet)
{
    const TText& text = *dataSet.Text();
    m_labels.clear();
    m_names.clear();
    for (int k = 0; k < text.ParCount(); ++k) {
        m_labels << QString::fromStdString(ParameterLabel(text, k));
        m_names << QString::fromStdString(DisplayText(text.Pars()[static_cast<std::size_t>(k)].Name));
    }
    const DensityPair pair = DefaultDensityPair(text);
    // Without the blockers, clearing, filling and selecting would each run redraw while the boxes
    // are half filled. setDataSet calls redraw once afterwards.
    const QSignalBlocker quietHistogram(histogramParameter), quietX(densityX), quietY(densityY);
    for (QComboBox* box : {histogramParameter, densityX, densityY}) {
        box->clear();
        box->addItems(m_labels);
    }
    // The histogram starts with the density plot's horizontal parameter: forward scatter
    // tells more at a glance than the time or event count a file often lists first.
    histogramParameter->setCurrentIndex(m_labels.isEmpty() ? -1 : pair.x);
    // With no parameters the index is -1, which means no selection.
    densityX->setCurrentIndex(m_labels.isEmpty() ? -1 : pair.x);
    densityY->setCurrentIndex(m_labels.isEmpty() ? -1 : pair.y);
    const char mode = text.Mode();
    // In FCS, mode L lists the values of each event, while U holds separate histograms of single
    // parameters. U can therefore feed the histogram but has no value pairs for a density plot.
    histogramParameter->setEnabled(mode == 'L' || mode == 'U');
    logCounts->setEnabled(mode == 'L' || mode == 'U');
    densityX->setEnabled(mode == 'L');
    densityY->setEnabled(mode == 'L');
}

// Keeps a bare pointer to dataSet, so the caller must keep it alive until release or the next
// call. A hidden pane puts off reading until showEvent.
void PlotPane::setDataSet(TDataSet& dataSet)
{
    // Comes first, so that a read of the previous data set does not go on while the labels and
    // m_dataSet change.
    m_reading.cancel();
    m_dataSet = &dataSet;
    m_read = false;
    m_data.reset();
    fillChoices(dataSet);
    status->clear();
    redraw();
    if (isVisible())
        startReading();
}

// Lets go of the data set but keeps m_data and the pictures, so plots already read stay on view
// and can still be redrawn and saved.
void PlotPane::release()
{
    // Must be asked before cancel; otherwise the text "Reading events…" would stay for a read that
    // will not finish.
    if (m_reading.running())
        status->setText(QStringLiteral("Not read"));
    m_reading.cancel();
    m_dataSet = nullptr;
}

void PlotPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reads a data set that was set while the pane was hidden, and does so once: showing the pane
    // again finds m_read set.
    if (m_dataSet && !m_read && !m_reading.running())
        startReading();
}

// Needs m_dataSet to be set; setDataSet assigns it just before and showEvent tests it.
void PlotPane::startReading()
{
    status->setText(QStringLiteral("Reading events\u2026"));
    m_reading.start(*m_dataSet);
}

void PlotPane::dataRead(std::shared_ptr<const PlotData> read)
{
    m_read = true;
    m_data = std::move(read);
    redraw();
}

void PlotPane::readingFailed(const QString& message)
{
    // A failed read counts as done, so it is not tried again each time the pane is shown;
    // setDataSet clears the flag.
    m_read = true;
    status->setText(QStringLiteral("Cannot plot: ") + message);
    status->setToolTip(message);
}

// Rebuilds both pictures from m_data and the current choices. They are emptied first, so without
// data no plot of an earlier data set remains.
void PlotPane::redraw()
{
    m_histogram = {};
    m_density = {};
    if (m_data) {
        m_histogram = histogramPicture(*m_data, m_labels, histogramParameter->currentIndex(), logCounts->isChecked());
        m_density = densityPicture(*m_data, m_labels, densityX->currentIndex(), densityY->currentIndex());
    }
    // Left alone while there is no data, so that the reading or failure message is not
    // overwritten.
    if (m_data)
        status->setText(eventCountText(*m_data, histogramParameter->currentIndex()));
    // One drawable picture is enough to allow saving.
    saveImage->setEnabled(m_histogram.kind != PlotPicture::Kind::None || m_density.kind != PlotPicture::Kind::None);
    canvas->update();
}

void PlotPane::saveImageClick()
{
    QFileDialog dialog(window(), QStringLiteral("Save image"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Beside the reports, named after the file and the histogram's parameter.
    if (!m_imageFolder.isEmpty() && QDir(m_imageFolder).exists())
        dialog.setDirectory(m_imageFolder);
    dialog.selectFile(suggestedImageName());
    dialog.setNameFilters({QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")});
    // filterSelected reports only a change of filter, so the suffix for the first filter is set
    // here.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix is added to a name typed without one, and writePlotImage goes by the name:
    // "plots" typed under the SVG filter becomes "plots.svg" and is written as SVG.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Saves the pictures last built by redraw, at kSavedPlotSize whatever the size of the pane.
    if (!writePlotImage(path, {&m_histogram, &m_density}))
        showError(QStringLiteral("Cannot write the image %1").arg(path));
}

// Joins the base name and the histogram's parameter, then replaces unfit characters in the whole
// of it: "run1" and "FSC/A" give "run1-FSC_A.png". With no base name and no parameter chosen the
// result is "plots.png".
QString PlotPane::suggestedImageName() const
{
    QString name = m_imageBaseName.isEmpty() ? QStringLiteral("plots") : m_imageBaseName;
    const int shown = histogramParameter->currentIndex();
    if (shown >= 0 && shown < m_names.size())
        name += QLatin1Char('-') + m_names[shown];
    // A parameter's name may hold characters no file name can.
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name + QStringLiteral(".png");
}

} // namespace vembra::app
