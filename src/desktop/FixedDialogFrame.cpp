#include "FixedDialogFrame.h"

#include "X11Connection.h"

#include <QWidget>

void FixedDialogFrame::apply(QWidget &dialog, CloseButton close)
{
    // Qt turns the flags into Motif hints without minimise and maximise, which most
    // managers follow.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::MSWindowsFixedSizeDialogHint;
    if (close == CloseButton::Offered)
        flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    xcb_connection_t *connection = X11Connection::get();
    if (!connection)
        return;
    // Openbox takes the buttons from the window type alone: it offers minimise on every
    // dialog and a close button on every window with a title bar. The toolbar type keeps the title bar and drops minimise and maximise; the
    // dialog type after it serves managers that know no toolbars. Qt writes the type only
    // when the window is made, which winId() has just done; made only now, after the
    // dialog has its place, the frame, not the client area, stands there.
    const std::vector<xcb_atom_t> atoms = X11Connection::atoms(
        {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_DIALOG"});
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(dialog.winId()), atoms[0],
                        XCB_ATOM_ATOM, 32, 2, &atoms[1]);
    xcb_flush(connection);
}
