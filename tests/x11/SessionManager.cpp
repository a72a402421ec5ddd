/*
 * Plays the session manager's side of the X session protocol, with libICE and libSM run from Qt's
 * event loop. The constructor registers the protocol and listens; socket notifiers then lead to
 * accept() for new connections and to the handler set in watch() for their messages. While
 * messages are processed, libSM calls newClient() and the callbacks it sets, which answer the
 * client and record its progress in flags. requestSaveBeforeLogout() speaks to the client held in
 * m_client, so the event loop must first have let one connect.
 */
#include "SessionManager.h"

#include <QSocketNotifier>
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <cstdlib>

namespace {

// Any local program may connect: the listening socket is the test's own.
Bool anyHost(char *)
{
    return True;
}

} // namespace

SessionManager::SessionManager()
{
    char error[256] = {};
    // libICE's own handler ends the process when a program goes; its connection is
    // simply closed (watch).
    IceSetIOErrorHandler([](IceConn) {});
    // The manager argument is the this pointer given to SmsInitialize below; newClient() is static
    // and gets its object that way.
    const SmsNewClientProc registered = [](SmsConn connection, SmPointer manager, unsigned long *mask,
                                           SmsCallbacks *callbacks, char **failure) -> Status {
        return SessionManager::newClient(connection, manager, mask, callbacks, failure);
    };
    // The protocol has to be registered before a client can ask for it. If this or the listening
    // fails, no socket is watched and m_address is not set.
    if (!SmsInitialize(const_cast<char *>("almavera-test"), const_cast<char *>("1.0"), registered, this, anyHost,
                       sizeof error, error))
        return;
    if (!IceListenForConnections(&m_listenerCount, &m_listeners, sizeof error, error))
        return;
    for (int i = 0; i < m_listenerCount; ++i) {
        // Asked when a client offers no other authentication; without it such a connection would
        // be turned down.
        IceSetHostBasedAuthProc(m_listeners[i], anyHost);
        auto *notifier = new QSocketNotifier(IceGetListenConnectionNumber(m_listeners[i]), QSocketNotifier::Read, this);
        IceListenObj listener = m_listeners[i];
        connect(notifier, &QSocketNotifier::activated, this, [this, listener] { accept(listener); });
        m_notifiers << notifier;
    }
    // One text naming the listening addresses, allocated by libICE; it is copied into m_address
    // before it is freed.
    char *ids = IceComposeNetworkIdList(m_listenerCount, m_listeners);
    m_address = QString::fromLocal8Bit(ids);
    std::free(ids);
}

SessionManager::~SessionManager()
{
    // The notifiers go first, so that none still watches a descriptor that is closed below.
    qDeleteAll(m_notifiers);
    for (IceConn connection : std::as_const(m_connections))
        close(connection);
    if (m_listeners)
        IceFreeListenObjs(m_listenerCount, m_listeners);
}

void SessionManager::close(IceConn connection)
{
    // libSM's part has to be released while its ICE connection still exists. Clearing m_client
    // keeps later calls from using the released object.
    if (m_client && SmsGetIceConnection(m_client) == connection) {
        SmsCleanUp(m_client);
        m_client = nullptr;
    }
    // With negotiation on, closing could first ask the other side and leave the connection open
    // meanwhile; off, it closes at once.
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
}

void SessionManager::accept(IceListenObj listener)
{
    IceAcceptStatus status;
    IceConn connection = IceAcceptConnection(listener, &status);
    if (connection && status == IceAcceptSuccess)
        watch(connection);
}

// Every message of a connection is handled as it comes, the connection's set-up included.
void SessionManager::watch(IceConn connection)
{
    auto *notifier = new QSocketNotifier(IceConnectionNumber(connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, connection, notifier] {
        if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
            // A socket whose other end has gone stays readable and would fire again, so the
            // notifier is stopped first. It is deleted later because this code runs from its own
            // signal. Both list entries go too, or the destructor would delete and close a second
            // time.
            notifier->setEnabled(false);
            m_notifiers.removeOne(notifier);
            notifier->deleteLater();
            m_connections.removeOne(connection);
            close(connection);
        }
    });
    m_notifiers << notifier;
    m_connections << connection;
}

int SessionManager::newClient(SmsConn connection, void *data, unsigned long *mask, void *callbacksData, char **)
{
    auto *manager = static_cast<SessionManager *>(data);
    // Mask and callbacks belong together: each bit set in the mask stands for a callback filled in
    // below, so adding or removing one means changing both.
    auto *callbacks = static_cast<SmsCallbacks *>(callbacksData);
    // The latest client to connect takes the place of an earlier one.
    manager->m_client = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    // A previous ID is not looked up: a client that brings one gets a new ID like a first-time
    // client, whose null pointer free() accepts.
    callbacks->register_client.callback = [](SmsConn client, SmPointer, char *previousId) {
        std::free(previousId);
        char *id = SmsGenerateClientID(client);
        const Status registered = SmsRegisterClientReply(client, id);
        std::free(id);
        return registered;
    };
    callbacks->register_client.manager_data = manager;
    // Leave to interact is given at once, with no queue of other clients.
    callbacks->interact_request.callback = [](SmsConn client, SmPointer data, int) {
        static_cast<SessionManager *>(data)->m_interactionRequested = true;
        SmsInteract(client);
    };
    callbacks->interact_request.manager_data = manager;
    callbacks->interact_done.callback = [](SmsConn, SmPointer data, Bool cancelShutdown) {
        static_cast<SessionManager *>(data)->m_shutdownCancelled = cancelShutdown;
    };
    callbacks->interact_done.manager_data = manager;
    callbacks->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {};
    callbacks->save_yourself_request.manager_data = manager;
    callbacks->save_yourself_phase2_request.callback = [](SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); };
    callbacks->save_yourself_phase2_request.manager_data = manager;
    // The client's own word on whether the save succeeded is not kept; m_saveDone says only that
    // it has finished.
    callbacks->save_yourself_done.callback = [](SmsConn, SmPointer data, Bool) {
        static_cast<SessionManager *>(data)->m_saveDone = true;
    };
    callbacks->save_yourself_done.manager_data = manager;
    callbacks->close_connection.callback = [](SmsConn client, SmPointer data, int count, char **reasons) {
        SmFreeReasons(count, reasons);
        auto *manager = static_cast<SessionManager *>(data);
        // With m_client cleared here, a later close() of the same connection skips SmsCleanUp,
        // which must not run twice. The ICE connection itself is left to the handler in watch() or
        // the destructor.
        if (manager->m_client == client)
            manager->m_client = nullptr;
        SmsCleanUp(client);
    };
    callbacks->close_connection.manager_data = manager;
    // The callback owns both the properties and the array that holds them.
    callbacks->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp **properties) {
        for (int i = 0; i < count; ++i)
            SmFreeProperty(properties[i]);
        std::free(properties);
    };
    callbacks->set_properties.manager_data = manager;
    callbacks->delete_properties.callback = [](SmsConn, SmPointer, int count, char **names) {
        for (int i = 0; i < count; ++i)
            std::free(names[i]);
        std::free(names);
    };
    callbacks->delete_properties.manager_data = manager;
    // Nothing is stored, so the reply is an empty list.
    callbacks->get_properties.callback = [](SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); };
    callbacks->get_properties.manager_data = manager;
    // A non-zero status accepts the client; zero would refuse it.
    return 1;
}

void SessionManager::requestSaveBeforeLogout()
{
    // True announces a shutdown, the interact style lets the client ask its user anything, and the
    // last False asks for no haste. The answers come later through the callbacks, once the event
    // loop runs; without a client nothing is sent.
    if (m_client)
        SmsSaveYourself(m_client, SmSaveGlobal, True, SmInteractStyleAny, False);
}
