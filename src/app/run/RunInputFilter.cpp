// Discards user input to the program's windows while a run holds the user-interface thread.
#include "app/run/RunInputFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace vembra::app {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

/// True when receiver is the window top, one of its widgets or its window-system window.
bool isPartOf(const QObject* receiver, const QWidget* top)
{
    if (top == nullptr)
        return false;
    if (receiver->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(receiver);
        return widget == top || top->isAncestorOf(widget);
    }
    return receiver->isWindowType() && static_cast<const QWindow*>(receiver) == top->windowHandle();
}

} // namespace

RunInputFilter::RunInputFilter(const QWidget* open) : m_open(open)
{
    qApp->installEventFilter(this);
}

RunInputFilter::~RunInputFilter()
{
    qApp->removeEventFilter(this);
}

bool RunInputFilter::eventFilter(QObject* receiver, QEvent* event)
{
    if (!isUserInput(event->type()))
        return false;
    // The run's own dialogs and message boxes are modal and must be answered.
    if (isPartOf(receiver, QApplication::activeModalWidget()) || isPartOf(receiver, QApplication::activePopupWidget()))
        return false;
    return event->type() == QEvent::Close || !isPartOf(receiver, m_open);
}

} // namespace vembra::app
