// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Keeps a resizable window that has no maximise from being maximised: a maximised window
// would show and save a page of the screen's size. Qt asks for that through the Motif
// hints, but some X11 managers (openbox) honour only the resize function and offer
// maximise with it. Once the manager's allowed actions show maximise all the same, the
// hints withdraw resizing by the frame too, and with it the maximise the manager ties to
// it. Where a maximise still comes (Qt's own title bar on Wayland always has the button),
// the window goes back to its normal state at once.
class NoMaximise : public QObject, public QAbstractNativeEventFilter
{
public:
    // Watches window for as long as it lives.
    explicit NoMaximise(QWidget *window);
    ~NoMaximise() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Withdraws resize and maximise from the hints when the manager offers maximise.
    void refuseMaximise();

    QWidget *m_window;
};
