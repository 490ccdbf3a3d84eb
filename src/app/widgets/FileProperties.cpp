// The properties dialog of a file-list item.
#include "app/widgets/FileProperties.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace vembra::app {

namespace {

QString permissionText(const QFileInfo& info)
{
    const QFile::Permissions p = info.permissions();
    QString text;
    for (const auto& [flag, letter] : {std::pair{QFile::ReadOwner, 'r'},
                                       {QFile::WriteOwner, 'w'},
                                       {QFile::ExeOwner, 'x'},
                                       {QFile::ReadGroup, 'r'},
                                       {QFile::WriteGroup, 'w'},
                                       {QFile::ExeGroup, 'x'},
                                       {QFile::ReadOther, 'r'},
                                       {QFile::WriteOther, 'w'},
                                       {QFile::ExeOther, 'x'}})
        text += p.testFlag(flag) ? QLatin1Char(letter) : QLatin1Char('-');
    return text + QStringLiteral("  (") + info.owner() + QLatin1Char(':') + info.group() + QLatin1Char(')');
}

QLabel* selectableLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

FileProperties::FileProperties(const ShellItem& item, QWidget* parent) : QDialog(parent)
{
    const QFileInfo info(item.path);
    setWindowTitle(tr("Properties of %1").arg(item.displayName));
    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), selectableLabel(item.displayName));
    form->addRow(tr("Type:"), selectableLabel(shellTypeName(item)));
    form->addRow(tr("Location:"), selectableLabel(info.absolutePath()));
    if (!item.isFolder)
        form->addRow(tr("Size:"), selectableLabel(tr("%1 bytes").arg(QLocale().toString(info.size()))));
    form->addRow(tr("Modified:"), selectableLabel(QLocale().toString(info.lastModified(), QLocale::LongFormat)));
    form->addRow(tr("Permissions:"), selectableLabel(permissionText(info)));
    if (info.isSymLink())
        form->addRow(tr("Link to:"), selectableLabel(info.symLinkTarget()));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

} // namespace vembra::app
