#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;
struct _IceConn;
struct _IceListenObj;
struct _SmsConn;

// A session manager of the test's own (XSMP through libSM and libICE), as a desktop
// runs one: programs started with its address in SESSION_MANAGER register with it, and
// it asks them to save before the session ends, letting them talk to the user.
class SessionManager : public QObject
{
public:
    SessionManager();
    ~SessionManager() override;

    // What SESSION_MANAGER must hold; empty when it could not listen.
    QString address() const { return m_address; }
    // Whether a program has registered.
    bool hasClient() const { return m_client != nullptr; }
    // Asks the registered program to save, as before a logout: global save, shutdown,
    // any interaction allowed.
    void requestSaveBeforeLogout();
    // Whether the program asked to talk to the user, and whether it has said it is done.
    bool interactionRequested() const { return m_interactionRequested; }
    bool saveDone() const { return m_saveDone; }
    bool shutdownCancelled() const { return m_shutdownCancelled; }

private:
    static int newClient(_SmsConn *connection, void *manager, unsigned long *mask, void *callbacks, char **failure);
    void accept(_IceListenObj *listener);
    void watch(_IceConn *connection);
    void close(_IceConn *connection);

    QString m_address;
    int m_listenerCount = 0;
    _IceListenObj **m_listeners = nullptr;
    QList<QSocketNotifier *> m_notifiers;
    QList<_IceConn *> m_connections;
    _SmsConn *m_client = nullptr;
    bool m_interactionRequested = false;
    bool m_saveDone = false;
    bool m_shutdownCancelled = false;
};
