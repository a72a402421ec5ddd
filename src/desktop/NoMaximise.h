#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Keeps a resizable window that has no maximise from being maximised. Qt asks for that
// through the Motif hints, but some managers (openbox) honour only the resize function
// and offer maximise with it. Once the manager's allowed actions show maximise all the
// same, the hints withdraw resizing by the frame too, and with it the maximise the
// manager ties to it: a maximised window would show and save a page of the screen's size.
class NoMaximise : public QObject, public QAbstractNativeEventFilter
{
public:
    // Watches window for as long as it lives.
    explicit NoMaximise(QWidget *window);
    ~NoMaximise() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Withdraws resize and maximise from the hints when the manager offers maximise.
    void refuseMaximise();

    QWidget *m_window;
};
