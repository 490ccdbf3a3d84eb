// The shell change notifier: watches folders for created, deleted and renamed entries.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

namespace vembra::app {

/// Watches a set of folders and raises change() once for a burst of changes in them; the
/// signal arrives on the user-interface thread, after the events already queued there.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    /// A notifier that watches nothing yet.
    explicit ChangeNotifier(QObject* parent = nullptr);

    /// Watches exactly these folders from now on (folders that do not exist are left out).
    void watch(const QStringList& folders);

    /// The folders being watched.
    QStringList watched() const { return m_watcher.directories(); }

signals:
    /// Something changed in a watched folder.
    void change();

private:
    void changed();

    QFileSystemWatcher m_watcher;
    bool m_pending = false;
};

} // namespace vembra::app
