// The help window over QTextBrowser.
#include "app/widgets/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace vembra::app {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("help"));
    setWindowTitle(tr("Vembra help"));
    resize(720, 640);
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void HelpWindow::showContext(int context)
{
    if (!QFileInfo(m_helpFile).isFile())
        throw std::runtime_error("Cannot find the help file " + m_helpFile.toStdString());
    QUrl topic = QUrl::fromLocalFile(m_helpFile);
    topic.setFragment(QStringLiteral("context%1").arg(context));
    m_browser->setSource(topic);
    m_browser->scrollToAnchor(topic.fragment());
    show();
    raise();
    activateWindow();
}

} // namespace vembra::app
