// The shell change notifier: watches folders for created, deleted and renamed entries.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

namespace vembra::app {

/// Watches a set of folders and raises change() for the changes in them, on the user-interface
/// thread and after the events already queued there. Changes are coalesced: one change()
/// answers every change that came before it, none is raised while a handler of change() still
/// runs, and after a handler ends the next change() waits for a quiet interval (one second),
/// so that a folder that keeps changing cannot keep the windows busy.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    /// A notifier that watches nothing yet.
    explicit ChangeNotifier(QObject* parent = nullptr);

    /// Watches exactly these folders from now on (folders that do not exist are left out).
    void watch(const QStringList& folders);

    /// Keeps the changes from now on to itself until release(); a change raised before
    /// and not yet delivered waits too.
    void hold();
    /// Ends hold(): raises change() once when anything changed meanwhile.
    void release();

    /// The folders being watched.
    QStringList watched() const { return m_watcher.directories(); }

    /// The shortest time from the end of one change() handler to the next change().
    void setQuietInterval(std::chrono::milliseconds interval) { m_quietInterval = interval; }

signals:
    /// Something changed in a watched folder.
    void change();

private:
    void changed();
    void deliver();

    QFileSystemWatcher m_watcher;
    QTimer m_next; // single shot: the next moment a pending change may be raised
    std::chrono::milliseconds m_quietInterval{1000};
    bool m_pending = false;
    bool m_delivering = false;
    bool m_held = false;
};

} // namespace vembra::app
