// Reading a folder in one pass: the entries the file list shows and the folder tree's expand marks.
#include "app/widgets/FolderScan.h"
#include "app/widgets/FileListModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra::app::testing {
namespace {

/// 2021-03-04 05:06:07 UTC, as a modification time the tests set.
constexpr qint64 kStamp = 1614834367;

// Gives each test its own temporary folder and helpers that take names relative to it. The helpers
// are public because the lambdas in a case table call them through a reference to this base class,
// where protected access would be refused.
class FolderScanTest : public ::testing::Test {
public:
    QString path(const QString& below) const { return m_base.filePath(below); }

    // A failed ASSERT returns only from this helper, not from the test that called it.
    void makeFolder(const QString& below) const { ASSERT_TRUE(QDir().mkpath(path(below))); }

    void writeFile(const QString& below, const QByteArray& bytes) const
    {
        QFile file(path(below));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file has to be closed before its time is set, since buffered bytes written out later
        // would move the modification time to the present.
        file.close();
        // The first element is the access time, the second the modification time.
        const struct timespec times[2] = {{kStamp, 0}, {kStamp, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path(below)).constData(), times, 0), 0);
    }

    void link(const QString& target, const QString& below) const
    {
        // The target is stored as given, so a relative one is resolved from the folder holding the
        // link, and it need not exist.
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path(below)).constData()), 0);
    }

protected:
    QTemporaryDir m_base;
};

TEST_F(FolderScanTest, EveryEntryIsListedWithItsKindSizeAndTime)
{
    makeFolder("sub");
    writeFile("data.fcs", QByteArray(1500, 'x'));
    writeFile(".hidden", "abc");
    link("sub", "to-sub");
    link("data.fcs", "to-data");
    link("nowhere", "broken");
    const FolderListing listing = scanFolder(m_base.path());
    EXPECT_EQ(listing.readError, "");
    struct Case {
        const char* name;
        bool isFolder;
        std::int64_t size;
    };
    // A link is listed with the kind and size of its target. A broken one still appears, as a file
    // of size 0, and the loop below expects a time for it too.
    const Case cases[] = {{"sub", true, 0},    {"data.fcs", false, 1500}, {".hidden", false, 3},
                          {"to-sub", true, 0}, {"to-data", false, 1500},  {"broken", false, 0}};
    // The equal count, together with finding each name below, rules out extra entries such as "."
    // and "..".
    ASSERT_EQ(listing.entries.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = std::find_if(listing.entries.begin(), listing.entries.end(),
                                        [&](const FolderEntry& e) { return e.name == QString::fromUtf8(c.name); });
        ASSERT_NE(found, listing.entries.end());
        EXPECT_EQ(found->isFolder, c.isFolder);
        EXPECT_EQ(found->size, c.size);
        EXPECT_TRUE(found->hasTime);
    }
    // The loop has already asserted that data.fcs is present, so the iterator can be used without
    // another check.
    const auto data = std::find_if(listing.entries.begin(), listing.entries.end(),
                                   [](const FolderEntry& e) { return e.name == "data.fcs"; });
    EXPECT_EQ(data->modifiedMs, kStamp * 1000);
}

TEST_F(FolderScanTest, AFolderThatCannotBeReadGivesTheSystemsReason)
{
    const FolderListing listing = scanFolder(path("missing"));
    EXPECT_TRUE(listing.entries.empty());
    EXPECT_EQ(listing.readError, "No such file or directory");
}

TEST_F(FolderScanTest, OnlyAFolderOrALinkToOneGivesAnExpandMark)
{
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing and get the
        // fixture as their argument.
        void (*fill)(FolderScanTest&);
        bool holds;
    };
    const Case cases[] = {
        {"empty", [](FolderScanTest&) {}, false},
        {"files only", [](FolderScanTest& t) { t.writeFile("a.fcs", "x"), t.writeFile("b.txt", "y"); }, false},
        {"a link to a file", [](FolderScanTest& t) { t.writeFile("a.fcs", "x"), t.link("a.fcs", "l"); }, false},
        {"a broken link", [](FolderScanTest& t) { t.link("nowhere", "l"); }, false},
        {"a hidden folder among files", [](FolderScanTest& t) { t.writeFile("a", "x"), t.makeFolder(".h"); }, true},
        {"a link to a folder", [](FolderScanTest& t) { t.link("/", "l"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The base folder is removed and made again under the same path, so each case starts empty
        // and the temporary folder's own cleanup still finds it.
        QDir(m_base.path()).removeRecursively();
        QDir().mkpath(m_base.path());
        c.fill(*this);
        EXPECT_EQ(holdsSubfolder(m_base.path()), c.holds);
    }
    // A folder that cannot be read answers false, just like one without subfolders.
    EXPECT_FALSE(holdsSubfolder(path("missing")));
}

/// Sets the modification time of the folder below the base (empty: the base itself).
void setModified(const QString& folder, qint64 seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

TEST_F(FolderScanTest, TheProbeReadsAFolderAgainWhenItChangedOrHadJustChanged)
{
    struct Case {
        const char* name;
        qint64 before;   ///< the folder's modification time when first asked, seconds ago
        bool keepTime;   ///< the subfolder's creation leaves that time as it was
        bool holdsAfter; ///< the answer once the subfolder is there
    };
    // The last case tells a remembered answer from a fresh one: the subfolder exists, but the
    // time, an hour old, is unchanged, so the probe still says false. In the middle case the time
    // is equally unchanged but was current when first read; a later change could share that stamp,
    // so the folder has to be read again.
    const Case cases[] = {
        {"a quiet folder that changes", 3600, false, true},
        {"a folder changed just before it was read, again within the same time stamp", 0, true, true},
        {"a quiet folder whose time stayed: the remembered answer", 3600, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("f")).removeRecursively();
        makeFolder("f");
        writeFile("f/a.fcs", "x");
        const qint64 stamp = QDateTime::currentSecsSinceEpoch() - c.before;
        // Creating a.fcs updates the folder's own modification time, so the stamp can only be set
        // after that.
        setModified(path("f"), stamp);
        // A new probe for each case keeps answers remembered for the same path out of the next
        // one.
        SubfolderProbe probe;
        EXPECT_FALSE(probe.holds(path("f")));
        // This moves the folder's modification time to the present, which is the change the probe
        // can notice unless the old stamp is put back below.
        makeFolder("f/sub");
        if (c.keepTime)
            setModified(path("f"), stamp);
        EXPECT_EQ(probe.holds(path("f")), c.holdsAfter);
    }
}

/// A time zone three hours east of UTC for as long as it lives, so that UTC shown as local
/// time is told apart.
class EastOfUtc {
public:
    // Both values are read before the body overwrites TZ. The flag is needed because qgetenv gives
    // an empty array for an unset variable, while an empty but set TZ has to be restored as such.
    EastOfUtc() : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        // In POSIX notation the sign counts westward, so -3 means three hours ahead of UTC. tzset
        // then makes the C library take up the new value.
        qputenv("TZ", "XYZ-3");
        ::tzset();
    }
    ~EastOfUtc()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    // A copy would restore TZ a second time, possibly while another zone is in force.
    EastOfUtc(const EastOfUtc&) = delete;
    EastOfUtc& operator=(const EastOfUtc&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

TEST_F(FolderScanTest, TheFileListShowsSizeInKilobytesAndTheLocalTime)
{
    // The zone must stay alive until the last check, because the local time is worked out from it.
    const EastOfUtc zone;
    // One byte over 1024 shows that sizes are rounded up: 1025 bytes are shown as 2 KB, not 1 KB.
    writeFile("run.fcs", QByteArray(1025, 'x'));
    makeFolder("sub");
    FileListModel model;
    // The trailing slash must not end up doubled in the item paths checked below; the empty second
    // argument leaves the files unfiltered.
    model.enumerate(m_base.path() + "/", {});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.item(0).path, path("sub"));
    EXPECT_EQ(model.item(1).path, path("run.fcs"));
    const auto text = [&](int row, int column) { return model.index(row, column).data().toString(); };
    EXPECT_EQ(text(1, FileListModel::SizeColumn), "2 KB");
    EXPECT_EQ(text(0, FileListModel::SizeColumn), "");
    // The stamp is 05:06:07 UTC; three hours east that is 08:06, with the seconds dropped.
    EXPECT_EQ(text(1, FileListModel::ModifiedColumn), "2021-03-04 08:06");
}

} // namespace
} // namespace vembra::app::testing
