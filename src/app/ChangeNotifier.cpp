// Folder watching over QFileSystemWatcher, with a burst of changes folded into one signal.
#include "app/ChangeNotifier.h"

#include <QFileInfo>
#include <QSet>

namespace vembra::app {

ChangeNotifier::ChangeNotifier(QObject* parent) : QObject(parent)
{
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
    // One rebuild answers every change that arrived before it runs.
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            emit change();
        },
        Qt::QueuedConnection);
}

} // namespace vembra::app
