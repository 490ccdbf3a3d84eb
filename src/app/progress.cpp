// The layout of the progress window.
#include "app/progress.h"

#include "app/DesignPanel.h"

#include <QLabel>
#include <QProgressBar>

namespace vembra::app {

namespace {

QProgressBar* gauge(const char* name)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    // A new bar starts out below its minimum and shows no text; setting zero makes it read "0%"
    // from the start.
    bar->setValue(0);
    bar->setFormat(QStringLiteral("%p%"));
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}

QLabel* label(const char* name)
{
    auto* text = new QLabel;
    text->setObjectName(QString::fromLatin1(name));
    // Left to detect the format itself, a label would render a caption that looks like markup,
    // such as a file name containing "<b>", as rich text.
    text->setTextFormat(Qt::PlainText);
    return text;
}

} // namespace

Tprog::Tprog() : QWidget(nullptr, Qt::Window)
{
    // 440 × 132 outside, at 564, 200.
    placeWindow(*this, "prog", QStringLiteral("Progress"), QRect(564, 200, 432, 98));
    DesignPanel* panel = fillWithPanel(*this);
    Label1 = label("Label1");
    Gauge1 = gauge("Gauge1");
    Label2 = label("Label2");
    Gauge2 = gauge("Gauge2");
    // Labels span 8 to 424 of the 432 inner width, leaving 8 at either side; anchoring left and
    // right keeps those margins when the window is resized.
    panel->place(Label1, QRect(8, 8, 416, 16), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(Gauge1, QRect(40, 24, 353, 17), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(Label2, QRect(8, 48, 416, 16), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(Gauge2, QRect(40, 64, 353, 17), AnchorLeft | AnchorTop | AnchorRight);
}

} // namespace vembra::app
