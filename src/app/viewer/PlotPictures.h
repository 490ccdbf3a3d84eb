// The viewer's plots of a data set's plot data: which bars, image, axes and titles they get.
#pragma once

#include "app/viewer/PlotPicture.h"
#include "plot/PlotData.h"

#include <QString>
#include <QStringList>

namespace vembra::app {

/// The histogram of parameter k (labels: every parameter's label): its binned events in
/// list mode, its stored counts for a histogram data set; none for other modes.
PlotPicture histogramPicture(const PlotData& data, const QStringList& labels, int k, bool logCounts);

/// The density plot of parameter x against y in list mode; the stored matrix of a
/// correlation data set (x and y are then its first two parameters); none otherwise.
PlotPicture densityPicture(const PlotData& data, const QStringList& labels, int x, int y);

/// How many events the plots hold: "20,000 events", or "4 of 10 events" for a file that
/// ends early; the sum of the stored counts of parameter k of a histogram data set, and of
/// the matrix of a correlation data set ("5,000 counted").
QString eventCountText(const PlotData& data, int k);

/// An axis title: the parameter's label and the units of its values.
QString axisTitle(const QString& label, const PlotAxis& axis);

} // namespace vembra::app
