// The layout of the progress window.
#include "app/run/progress.h"

#include "app/widgets/DesignPanel.h"
#include "app/widgets/ElidedLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace vembra::app {

namespace {

QProgressBar* gauge(const char* name)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setFormat(QStringLiteral("%p%"));
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}

/// A label whose caption, too long for the window, is elided in the middle.
QLabel* label(const char* name)
{
    auto* text = new ElidedLabel;
    text->setObjectName(QString::fromLatin1(name));
    text->setTextFormat(Qt::PlainText);
    return text;
}

/// The bar's maximum for counts beyond its range: a multiple of 100, so that the percentage of
/// the scaled position, cut to an integer, is the percentage of the count itself.
constexpr int kScaledMaximum = 1'000'000'000;

} // namespace

int BarGauge::scaled(int64_t count) const
{
    if (m_maximum <= INT_MAX)
        return static_cast<int>(count);
    return static_cast<int>(static_cast<__int128>(count) * kScaledMaximum / m_maximum);
}

void BarGauge::SetMaximum(int64_t maximum)
{
    m_maximum = maximum;
    // A bar whose range is 0 to 0 shows a busy indicator instead of "0%".
    const int top = maximum == 0 ? 1 : scaled(maximum);
    const int kept = std::clamp(m_bar.value(), 0, maximum == 0 ? 0 : top);
    m_bar.setRange(0, top);
    m_bar.setValue(kept);
}

void BarGauge::SetPosition(int64_t position)
{
    m_bar.setValue(scaled(position));
}

Tprog::Tprog()
    : QWidget(nullptr, Qt::Window), Label1(label("Label1")), Gauge1(gauge("Gauge1")), Label2(label("Label2")),
      Gauge2(gauge("Gauge2")), CancelButton(new QPushButton(QStringLiteral("Cancel"))), m_files(*Gauge1),
      m_events(*Gauge2)
{
    placeWindow(*this, "prog", QStringLiteral("Progress"), QRect(564, 200, 432, 124));
    DesignPanel* panel = fillWithPanel(*this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &Tprog::cancelRequested);
    Gauge1->setAccessibleName(QStringLiteral("Batch done"));
    Gauge2->setAccessibleName(QStringLiteral("Events written"));
    panel->place(Label1, QRect(8, 8, 416, 16), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(Gauge1, QRect(40, 24, 353, 17), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(Label2, QRect(8, 48, 416, 16), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(Gauge2, QRect(40, 64, 353, 17), AnchorLeft | AnchorTop | AnchorRight);
    panel->place(CancelButton, QRect(349, 92, 75, 25), AnchorTop | AnchorRight);
}

void Tprog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        emit cancelRequested();
    else
        QWidget::keyPressEvent(event);
}

} // namespace vembra::app
