// vembra-make-icons FOLDER: writes the icons into FOLDER laid out as the hicolor theme's
// folders, where desktops look for them: the program's as apps/vembra and that of FCS files
// as mimetypes/application-vnd.isac.fcs (the MIME type's name, "/" as "-"), each as
// scalable/CONTEXT/NAME.svg and as NxN/CONTEXT/NAME.png for the theme's sizes.
#include "app/logo/LogoIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

struct Icon {
    QString themePath; // CONTEXT/NAME
    QImage (*picture)(int size);
    QByteArray (*svg)();
};

// Creates the missing parent folders first. QFile buffers its writes, so success also needs the
// flush, not just the full byte count.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool writeIcon(const QDir& folder, const Icon& icon)
{
    bool written = writeFile(folder.filePath(QStringLiteral("scalable/%1.svg").arg(icon.themePath)), icon.svg());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = folder.filePath(QStringLiteral("%1x%1/%2.png").arg(size).arg(icon.themePath));
        QDir().mkpath(QFileInfo(path).absolutePath());
        written = icon.picture(size).save(path, "PNG") && written;
    }
    return written;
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
    const Icon icons[] = {
        {QStringLiteral("apps/vembra"), vembra::app::vembraIcon, vembra::app::vembraIconSvg},
        {QStringLiteral("mimetypes/application-vnd.isac.fcs"), vembra::app::fcsFileIcon, vembra::app::fcsFileIconSvg},
    };
    bool written = true;
    for (const Icon& icon : icons)
        written = writeIcon(folder, icon) && written;
    if (!written)
        std::fprintf(stderr, "vembra-make-icons: cannot write the icons into %s\n", argv[1]);
    return written ? 0 : 1;
}
