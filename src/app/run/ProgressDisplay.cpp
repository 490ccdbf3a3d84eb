// What the progress window is to show during a run, put on it only when it is shown.
#include "app/run/ProgressDisplay.h"

#include "app/run/progress.h"

#include <QLabel>

namespace vembra::app {

void DeferredGauge::apply()
{
    if (m_maximum)
        m_target.SetMaximum(*m_maximum);
    if (m_position)
        m_target.SetPosition(*m_position);
    m_maximum.reset();
    m_position.reset();
}

ProgressDisplay::ProgressDisplay(Tprog& prog) : m_prog(prog), m_files(prog.files()), m_events(prog.events())
{
}

void ProgressDisplay::startFile(int p, int entries, const QString& caption)
{
    m_label1 = QStringLiteral("File %1 of %2: ").arg(p + 1).arg(entries) + caption;
    m_label2 = QString();
}

void ProgressDisplay::startDataSet(int q)
{
    m_label2 = QStringLiteral("DataSet ") + QString::number(q);
}

void ProgressDisplay::show()
{
    if (m_label1)
        m_prog.Label1->setText(*m_label1);
    if (m_label2)
        m_prog.Label2->setText(*m_label2);
    m_label1.reset();
    m_label2.reset();
    m_files.apply();
    m_events.apply();
}

} // namespace vembra::app
