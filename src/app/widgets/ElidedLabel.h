// A one-line label that elides a text too long for it in the middle, with the whole text as tooltip.
#pragma once

#include <QLabel>

namespace vembra::app {

/// A QLabel for one line of plain text (a path, "File: " and a caption): when the text does not
/// fit, the middle gives way to "…" and the tooltip holds the whole text; text() stays whole.
/// Its minimum width does not follow the text, so a long text never widens its window.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    /// An empty label.
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};

} // namespace vembra::app
