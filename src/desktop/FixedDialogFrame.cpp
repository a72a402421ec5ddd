// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedDialogFrame.h"

#include "X11Connection.h"

#include <QEvent>
#include <QWidget>

namespace {

// Openbox takes the buttons from the window type alone: it offers minimise on every
// dialog and a close button on every window with a title bar. The toolbar type keeps the
// title bar and drops minimise and maximise; the dialog type after it serves managers
// that know no toolbars. Qt writes the type when it makes the window, so it is written
// again each time the dialog gets a window of its own. Making the window early instead
// (winId()) would make native windows of the parent's own widgets as well.
class ToolbarType : public QObject
{
public:
    explicit ToolbarType(QWidget *dialog) : QObject(dialog), m_dialog(dialog)
    {
        dialog->installEventFilter(this);
        write();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::WinIdChange)
            write();
        return QObject::eventFilter(watched, event);
    }

private:
    void write() const
    {
        xcb_connection_t *connection = X11Connection::get();
        const WId window = m_dialog->internalWinId();
        if (!connection || !window)
            return;
        const std::vector<xcb_atom_t> atoms = X11Connection::atoms(
            {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_DIALOG"});
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atoms[0], XCB_ATOM_ATOM, 32, 2,
                            &atoms[1]);
        xcb_flush(connection);
    }

    QWidget *m_dialog;
};

} // namespace

void FixedDialogFrame::apply(QWidget &dialog, CloseButton close)
{
    // Qt turns the flags into Motif hints without minimise and maximise, which most
    // managers follow.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::MSWindowsFixedSizeDialogHint;
    if (close == CloseButton::Offered)
        flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    if (X11Connection::get())
        new ToolbarType(&dialog); // owned by the dialog
}
