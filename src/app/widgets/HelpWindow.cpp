// The help window over QTextBrowser.
#include "app/widgets/HelpWindow.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace vembra::app {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("help"));
    setWindowTitle(tr("Vembra help"));
    resize(kDesignedSize);
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::fitScreen()
{
    // On a small screen the designed size would push the title bar or the bottom off it.
    const QRect room = screen()->availableGeometry();
    // The frame is known only once the window has been shown; till then room is kept for a
    // title bar and borders.
    const QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(16, 40));
    const QSize size = kDesignedSize.boundedTo(room.size() - frame);
    resize(size);
    QRect outer(frameGeometry().topLeft(), size + frame);
    if (!room.contains(outer)) {
        outer.moveCenter(room.center());
        move(outer.topLeft());
    }
}

void HelpWindow::showContext(int context)
{
    if (!QFileInfo(m_helpFile).isFile())
        throw std::runtime_error("Cannot find the help file " + m_helpFile.toStdString());
    QUrl topic = QUrl::fromLocalFile(m_helpFile);
    topic.setFragment(QStringLiteral("context%1").arg(context));
    m_browser->setSource(topic);
    m_browser->scrollToAnchor(topic.fragment());
    fitScreen();
    show();
    raise();
    activateWindow();
}

} // namespace vembra::app
