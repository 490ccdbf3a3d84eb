// SelectPath over a temporary folder tree: trailing separators, ASCII case folding, prefixes
// that are no folder boundary, and paths that no longer exist.
#include "AppTestSupport.h"

#include "app/main/SelectPath.h"
#include "app/widgets/FolderTreeModel.h"
#include "app/widgets/ShellFolderTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

// The tree under m_base is made anew for every test, since GoogleTest builds a fresh fixture
// object per test, and it goes when QTemporaryDir is destroyed. Expected paths come from the same
// path() as the folders, while SelectPath is given the encoded bytes.
class SelectPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"Data/Sub/Deep", "Database/x", "Other", "\xC3\x84rger/in"})
            makeFolder(path(folder));
    }

    QString path(const char* below) const { return m_base.filePath(QString::fromUtf8(below)); }

    static std::string bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

    static std::string lowerAscii(std::string text)
    {
        // Works byte by byte, so the bytes of a UTF-8 letter beyond ASCII, which all lie above
        // 0x7F, pass unchanged; A to Z move by 32, as D (68) to d (100).
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    QTemporaryDir m_base;
};

TEST_F(SelectPathTest, SelectsTheFolderThatMatchesBest)
{
    struct Case {
        const char* name;
        std::string path;
        QString selected;
        bool selectedIsExpanded;
    };
    // Leading text counts, not whole folder names: Datab/x settles on Data, as Database is no
    // prefix of it, and Data is then open because it has Sub below. A missing tail also opens the
    // folder reached, but Other has no subfolder to show. In the row with \xC3\xA4 the bytes
    // differ from the folder's C3 84, so the search stops at the base folder.
    const Case cases[] = {
        {"exact", bytes(path("Data/Sub")), path("Data/Sub"), false},
        {"trailing separators", bytes(path("Data")) + "///", path("Data"), false},
        {"letter case folded", lowerAscii(bytes(path("Data/Sub/Deep"))), path("Data/Sub/Deep"), false},
        {"upper case folded", bytes(path("DATABASE/X")), path("Database/x"), false},
        {"prefix that is no folder boundary", bytes(path("Datab/x")), path("Data"), true},
        {"folder that no longer exists", bytes(path("Data/Sub/gone/deeper")), path("Data/Sub"), true},
        {"leaf folder is not expanded", bytes(path("Other/missing")), path("Other"), false},
        {"only ASCII letters fold", bytes(path("\xC3\xA4rger/in")), m_base.path(), true},
        {"root alone: nothing selected", "/", QStringLiteral("/"), true},
        {"blanks: nothing selected", "   ", QStringLiteral("/"), true},
        {"relative: nothing selected", "tmp", QStringLiteral("/"), true},
        {"empty: nothing selected", "", QStringLiteral("/"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFolderTree tree;
        SelectPath(tree, c.path);
        EXPECT_EQ(tree.selectedPath(), c.selected);
        // The node must be valid before isExpanded is asked about it; the assertion leaves the
        // test at the first case whose folder never got into the tree.
        const QModelIndex node = tree.folders().findFilled(c.selected);
        ASSERT_TRUE(node.isValid());
        EXPECT_EQ(tree.isExpanded(node), c.selectedIsExpanded);
    }
}

TEST_F(SelectPathTest, StartsFromWhatTheTreeHoldsAlready)
{
    ShellFolderTree tree;
    SelectPath(tree, bytes(path("Data/Sub/Deep")));
    ASSERT_EQ(tree.selectedPath(), path("Data/Sub/Deep"));
    tree.collapse(tree.folders().findFilled(path("Data")));
    // Nodes inside a collapsed branch still count, so the deep folder is found at once.
    SelectPath(tree, bytes(path("Data/Sub")));
    EXPECT_EQ(tree.selectedPath(), path("Data/Sub"));
}

} // namespace
} // namespace vembra::app::testing
