// A panel whose children keep their designed places, moving or stretching with the anchors
// they are given when the panel is resized.
#pragma once

#include <QFont>
#include <QFrame>
#include <QRect>
#include <QSize>

#include <vector>

namespace vembra::app {

class DesignPanel;

/// The secondary windows' font, in which their layout coordinates are measured: the nearest
/// face to a small 8-point dialog font, about 11 pixels from the top to the bottom of a line.
QFont designFont();

/// Names a secondary window and gives it its title, the design font and its designed place and
/// inner size on the screen.
void placeWindow(QWidget& window, const char* name, const QString& title, QRect designed);

/// Widens window, up to the screen's width, so that its title bar shows the whole title.
void fitTitle(QWidget& window);

/// A design panel of the window's inner size that fills the window.
DesignPanel* fillWithPanel(QWidget& window);

/// Sides of the panel a child keeps its distance to.
enum Anchor : unsigned {
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorTopLeft = AnchorLeft | AnchorTop,
    AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};

/// A frame laid out by design coordinates: each child has its designed rectangle inside the
/// panel's designed size and the anchors that say how it follows a change of the panel's size.
class DesignPanel : public QFrame {
    Q_OBJECT
public:
    /// A panel designed at designSize.
    explicit DesignPanel(QSize designSize, QWidget* parent = nullptr);

    /// Puts child (made a child of the panel) at its designed rectangle with anchors.
    void place(QWidget* child, QRect designed, unsigned anchors = AnchorTopLeft);

    QSize sizeHint() const override { return m_designSize; }
    /// The least size at which every child is whole: inside the panel, and a stretching child
    /// no smaller than its own minimum.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QWidget* child;
        QRect designed;
        unsigned anchors;
    };

    QRect placed(const Placement& placement) const;

    QSize m_designSize;
    std::vector<Placement> m_placements;
};

} // namespace vembra::app
