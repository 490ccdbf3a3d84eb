// A one-line label that elides a text too long for it in the middle, with the whole text as tooltip.
#include "app/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace vembra::app {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few characters around the ellipsis; the text itself asks for no width.
    const QSize whole = QLabel::minimumSizeHint();
    return {std::min(whole.width(), fontMetrics().horizontalAdvance(QStringLiteral("0000…0000"))), whole.height()};
}

QRect ElidedLabel::textArea() const
{
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // QLabel's own rule: an indent of −1 on a framed label is half an "x".
    const int shift =
        indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignLeft)
        area.setLeft(area.left() + shift);
    else if (align & Qt::AlignRight)
        area.setRight(area.right() - shift);
    return area;
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QRect area = textArea();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    const QString tip = shown == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
    if (shown == text()) {
        QLabel::paintEvent(event); // whole, and selectable where the label allows it
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace vembra::app
