// Anchored placement of children inside a panel laid out by design coordinates.
#include "app/widgets/DesignPanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vembra::app {

namespace {

/// One axis: the designed start and length, and the panel's designed and actual length.
std::pair<int, int> alongAxis(int start, int length, int designed, int actual, bool nearSide, bool farSide)
{
    const int growth = actual - designed;
    if (nearSide && farSide)
        return {start, qMax(0, length + growth)};
    if (farSide)
        return {start + growth, length};
    if (nearSide)
        return {start, length};
    return {start + growth / 2, length};
}

/// The least length of the panel along one axis at which the child is whole: inside the panel
/// and, when it stretches, no shorter than minimum.
int leastAlongAxis(int start, int length, int designed, bool nearSide, bool farSide, int minimum)
{
    if (nearSide && farSide)
        return designed - length + qMin(length, minimum);
    if (farSide)
        return designed - qMax(0, start);
    return start + length;
}

} // namespace

QFont designFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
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

void fitTitle(QWidget& window)
{
    // Room for the window's icon and its three buttons beside the title, in a bold title font.
    constexpr int kTitleBarControls = 140;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarControls;
    const QScreen* screen = window.screen();
    const int most = screen != nullptr ? screen->availableGeometry().width() : needed;
    if (window.width() < needed)
        window.resize(std::min(needed, most), window.height());
}

DesignPanel* fillWithPanel(QWidget& window)
{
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

void DesignPanel::place(QWidget* child, QRect designed, unsigned anchors)
{
    child->setParent(this);
    m_placements.push_back({child, designed, anchors});
    child->setGeometry(placed(m_placements.back()));
}

QSize DesignPanel::minimumSizeHint() const
{
    QSize least(0, 0);
    for (const Placement& placement : m_placements) {
        const QRect& d = placement.designed;
        const QSize minimum = placement.child->minimumSizeHint().expandedTo(placement.child->minimumSize());
        least =
            least.expandedTo({leastAlongAxis(d.x(), d.width(), m_designSize.width(), placement.anchors & AnchorLeft,
                                             placement.anchors & AnchorRight, minimum.width()),
                              leastAlongAxis(d.y(), d.height(), m_designSize.height(), placement.anchors & AnchorTop,
                                             placement.anchors & AnchorBottom, minimum.height())});
    }
    return least;
}

QRect DesignPanel::placed(const Placement& placement) const
{
    const QRect& d = placement.designed;
    const auto [x, w] = alongAxis(d.x(), d.width(), m_designSize.width(), width(), placement.anchors & AnchorLeft,
                                  placement.anchors & AnchorRight);
    const auto [y, h] = alongAxis(d.y(), d.height(), m_designSize.height(), height(), placement.anchors & AnchorTop,
                                  placement.anchors & AnchorBottom);
    return {x, y, w, h};
}

void DesignPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    for (const Placement& placement : m_placements)
        placement.child->setGeometry(placed(placement));
}

} // namespace vembra::app
