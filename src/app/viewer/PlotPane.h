// The viewer's plot pane: a histogram of one parameter and a density plot of two.
#pragma once

#include "app/viewer/PlotPicture.h"
#include "app/viewer/PlotReading.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace vembra {
class TDataSet;
struct PlotData;
} // namespace vembra

namespace vembra::app {

/// The plots of the data set the viewer shows. Its events are read once, on a thread of
/// their own, when the pane is first shown for the data set; choosing other parameters
/// then redraws from what was read.
class PlotPane : public QWidget {
    Q_OBJECT
public:
    PlotPane();
    ~PlotPane() override;

    /// Plots dataSet from now on (which must outlive the pane's use of it): fills the
    /// parameter choices and reads it once the pane is visible; a reading of the data set
    /// before is cancelled.
    void setDataSet(TDataSet& dataSet);
    /// Cancels the reading and lets go of the data set; what is drawn stays.
    void release();
    /// Writes the plots to a file chosen in a save dialog.
    void saveImageClick();
    /// Where the save dialog starts, and the file name its suggestion begins with (the
    /// histogram's parameter follows it: "NAME-FSC-A.png").
    void setImageFolder(const QString& folder) { m_imageFolder = folder; }
    void setImageBaseName(const QString& baseName) { m_imageBaseName = baseName; }

    /// The plots drawn now: the histogram and the density plot.
    const PlotPicture& histogram() const { return m_histogram; }
    const PlotPicture& density() const { return m_density; }

    QComboBox* histogramParameter;
    QCheckBox* logCounts;
    QComboBox* densityX;
    QComboBox* densityY;
    QAction* saveImage;
    QToolButton* saveImageButton;
    QLabel* status;
    QWidget* canvas;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startReading();
    void dataRead(std::shared_ptr<const PlotData> read);
    void readingFailed(const QString& message);
    void redraw();
    void fillChoices(const TDataSet& dataSet);
    QWidget* createControls();
    QString suggestedImageName() const;

    PlotReading m_reading;
    TDataSet* m_dataSet = nullptr; // the data set to plot; none once released
    bool m_read = false;           // whether m_dataSet's reading has finished or failed
    std::shared_ptr<const PlotData> m_data;
    QStringList m_labels;
    QStringList m_names; // the parameters' short names ($PnN), for the image's file name
    QString m_imageFolder;
    QString m_imageBaseName;
    PlotPicture m_histogram;
    PlotPicture m_density;
};

} // namespace vembra::app
