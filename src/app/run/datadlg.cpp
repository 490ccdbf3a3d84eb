// The layout of the data-set selection dialog.
#include "app/run/datadlg.h"

#include "app/widgets/DesignPanel.h"
#include "app/widgets/ItemHeightDelegate.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace vembra::app {

namespace {

constexpr QSize kInner(218, 209); // 226 × 243 outside
constexpr QRect kInfo(8, 16, 201, 41);

} // namespace

Tdsetdlg::Tdsetdlg() : QDialog(nullptr)
{
    placeWindow(*this, "dsetdlg", QStringLiteral("Select dataset"), QRect(QPoint(584, 351), kInner));
    DesignPanel* panel = fillWithPanel(*this);
    info = new QLabel;
    info->setObjectName(QStringLiteral("info"));
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dset = new QListWidget;
    dset->setObjectName(QStringLiteral("dset"));
    dset->setItemDelegate(new ItemHeightDelegate(13, dset));
    dset->setAccessibleName(QStringLiteral("Data sets"));
    Button1 = new QPushButton(QStringLiteral("&Ok"));
    Button1->setObjectName(QStringLiteral("Button1"));
    dontask = new QCheckBox(QStringLiteral("&Don't ask me again !"));
    dontask->setObjectName(QStringLiteral("dontask"));
    // The text grows with the dialog; the list and the buttons keep their distance to its bottom.
    panel->place(info, kInfo, AnchorAll);
    panel->place(dset, QRect(24, 64, 169, 97), AnchorLeft | AnchorBottom);
    panel->place(Button1, QRect(16, 168, 33, 25), AnchorLeft | AnchorBottom);
    panel->place(dontask, QRect(80, 176, 129, 17), AnchorLeft | AnchorBottom);
    setTabOrder(dontask, dset);
    setTabOrder(dset, Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void Tdsetdlg::showEvent(QShowEvent* event)
{
    fitInfo();
    fitTitle(*this);
    QDialog::showEvent(event);
}

void Tdsetdlg::fitInfo()
{
    // A file name wider than the text's designed width widens the dialog, and more lines than
    // the designed three make it taller, so that the whole text shows.
    const QFontMetrics metrics = info->fontMetrics();
    int widest = 0;
    for (const QString& word : info->text().split(QLatin1Char(' ')))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const QScreen* shown = screen();
    const int most = shown != nullptr ? shown->availableGeometry().width() - kInner.width() : widest;
    const int width = std::clamp(widest + 2, kInfo.width(), std::max(kInfo.width(), most));
    const int height = std::max(kInfo.height(), info->heightForWidth(width));
    resize(kInner + QSize(width - kInfo.width(), height - kInfo.height()));
}

} // namespace vembra::app
