// The layout of the data-set selection dialog.
#include "app/datadlg.h"

#include "app/DesignPanel.h"
#include "app/ItemHeightDelegate.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vembra::app {

// Creates the four controls, names them, and lays them out at fixed pixel positions on a
// DesignPanel. The label and the list start empty, and the public pointers are the way to fill and
// read them.
Tdsetdlg::Tdsetdlg() : QDialog(nullptr)
{
    // 226 × 243 outside, at 584, 351.
    placeWindow(*this, "dsetdlg", QStringLiteral("Select dataset"), QRect(584, 351, 218, 209));
    DesignPanel* panel = fillWithPanel(*this);
    info = new QLabel;
    info->setObjectName(QStringLiteral("info"));
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dset = new QListWidget;
    dset->setObjectName(QStringLiteral("dset"));
    dset->setItemDelegate(new ItemHeightDelegate(13, dset));
    Button1 = new QPushButton(QStringLiteral("Ok"));
    Button1->setObjectName(QStringLiteral("Button1"));
    dontask = new QCheckBox(QStringLiteral("Don't ask me again !"));
    dontask->setObjectName(QStringLiteral("dontask"));
    panel->place(info, QRect(8, 16, 201, 41));
    panel->place(dset, QRect(24, 64, 169, 97));
    panel->place(Button1, QRect(16, 168, 33, 25));
    panel->place(dontask, QRect(80, 176, 129, 17));
    // Tab goes from dontask to dset to Button1. Without these two calls Qt would follow the order
    // in which the controls joined the window.
    setTabOrder(dontask, dset);
    setTabOrder(dset, Button1);
    // The state of dontask is not stored here: it stays in the check box for the caller to read.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace vembra::app
