// Anchored placement of children inside a panel laid out by design coordinates.
#include "app/DesignPanel.h"

#include <QVBoxLayout>

namespace vembra::app {

namespace {

/// One axis: the designed start and length, and the panel's designed and actual length.
std::pair<int, int> alongAxis(int start, int length, int designed, int actual, bool nearSide,
                              bool farSide)
{
    // Negative when the panel is smaller than designed.
    const int growth = actual - designed;
    // Held at both sides, the child takes up the whole change: length 80 in a panel grown from 100
    // to 130 becomes 110. The clamp stops a shrunken panel from giving a negative length.
    if (nearSide && farSide)
        return {start, qMax(0, length + growth)};
    if (farSide)
        return {start + growth, length};
    if (nearSide)
        return {start, length};
    // Without an anchor the child drifts by half the change, rounded toward zero: a growth of 5
    // moves it by 2.
    return {start + growth / 2, length};
}

} // namespace

QFont designFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps texts in step with the pixel coordinates of the design, whatever the
    // screen's resolution.
    font.setPixelSize(10);
    return font;
}

void placeWindow(QWidget& window, const char* name, const QString& title, QRect designed)
{
    window.setObjectName(QString::fromLatin1(name));
    window.setWindowTitle(title);
    window.setFont(designFont());
    window.move(designed.topLeft());
    window.resize(designed.size());
}

DesignPanel* fillWithPanel(QWidget& window)
{
    // The window's current size becomes the design size, so placeWindow has to run first.
    auto* panel = new DesignPanel(window.size());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

DesignPanel::DesignPanel(QSize designSize, QWidget* parent) : QFrame(parent), m_designSize(designSize)
{
    resize(designSize);
}

// The child must live as long as the panel, since each resize uses it again. Qt hides a widget
// that moves to a new parent, so one added to a visible panel needs showing.
void DesignPanel::place(QWidget* child, QRect designed, unsigned anchors)
{
    child->setParent(this);
    m_placements.push_back({child, designed, anchors});
    child->setGeometry(placed(m_placements.back()));
}

QRect DesignPanel::placed(const Placement& placement) const
{
    const QRect& d = placement.designed;
    const auto [x, w] = alongAxis(d.x(), d.width(), m_designSize.width(), width(),
                                  placement.anchors & AnchorLeft, placement.anchors & AnchorRight);
    const auto [y, h] = alongAxis(d.y(), d.height(), m_designSize.height(), height(),
                                  placement.anchors & AnchorTop, placement.anchors & AnchorBottom);
    return {x, y, w, h};
}

void DesignPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Starts from the designed rectangles, not the current ones, so rounding never builds up over
    // many resizes.
    for (const Placement& placement : m_placements)
        placement.child->setGeometry(placed(placement));
}

} // namespace vembra::app
