// Folder watching over QFileSystemWatcher, with changes coalesced into at most one signal per
// quiet interval.
#include "app/widgets/ChangeNotifier.h"

#include <QFileInfo>
#include <QSet>

namespace vembra::app {

ChangeNotifier::ChangeNotifier(QObject* parent) : QObject(parent)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &ChangeNotifier::deliver);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ChangeNotifier::changed);
}

void ChangeNotifier::watch(const QStringList& folders)
{
    QSet<QString> wanted;
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            wanted.insert(folder);
    const QStringList current = m_watcher.directories();
    QStringList gone;
    for (const QString& folder : current)
        if (!wanted.remove(folder))
            gone.append(folder);
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (!wanted.isEmpty())
        m_watcher.addPaths(QStringList(wanted.begin(), wanted.end()));
}

void ChangeNotifier::changed()
{
    // One change() answers every change that arrived before it runs.
    m_pending = true;
    if (!m_delivering && !m_next.isActive())
        m_next.start(0);
}

void ChangeNotifier::hold()
{
    m_held = true;
}

void ChangeNotifier::release()
{
    m_held = false;
    if (m_pending && !m_next.isActive())
        m_next.start(0);
}

void ChangeNotifier::deliver()
{
    if (!m_pending || m_held)
        return; // the quiet interval ended without a change, or release() raises it
    m_pending = false;
    m_delivering = true;
    emit change();
    m_delivering = false;
    // Changes during the handler or the interval after it wait for the interval's end.
    m_next.start(m_quietInterval);
}

} // namespace vembra::app
