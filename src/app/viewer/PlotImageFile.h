// Writes the viewer's plots to a picture file: PNG, or SVG by the name's extension.
#pragma once

#include "app/viewer/PlotPicture.h"

#include <QSize>
#include <QString>

#include <vector>

namespace vembra::app {

/// The size in pixels of a saved picture of the plots.
constexpr QSize kSavedPlotSize(1200, 560);

/// Draws pictures side by side (drawPlots) on white into the file at path: SVG when its
/// name ends in ".svg" (any case), else PNG. Returns false when the file cannot be written.
bool writePlotImage(const QString& path, const std::vector<const PlotPicture*>& pictures, QSize size = kSavedPlotSize);

} // namespace vembra::app
