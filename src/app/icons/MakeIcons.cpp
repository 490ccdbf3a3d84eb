// vembra-make-icons FOLDER: writes the program's icon as FOLDER/scalable/vembra.svg and as
// FOLDER/NxN/vembra.png for the sizes of the desktop's icon theme.
#include "app/logo/LogoIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: vembra-make-icons FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    bool written = writeFile(folder.filePath(QStringLiteral("scalable/vembra.svg")), vembra::app::vembraIconSvg());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("%1x%1/vembra.png").arg(size);
        QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
        written = vembra::app::vembraIcon(size).save(folder.filePath(name), "PNG") && written;
    }
    if (!written)
        std::fprintf(stderr, "vembra-make-icons: cannot write the icons into %s\n", argv[1]);
    return written ? 0 : 1;
}
