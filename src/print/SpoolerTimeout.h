#pragma once

// Bounds how long libcups waits for the print spooler on this thread's default
// connection, the one Qt's print dialog and the print job use. libcups waits 60 s for
// each answer and then tries again several times, so a spooler that accepts
// connections but never answers (a paused cupsd) would freeze the window for minutes.
// With the bound a request that hears nothing for a few seconds fails, and the job
// ends with "il servizio di stampa non risponde"; while it waits, the windows are
// repainted.
class SpoolerTimeout
{
public:
    // Sets the bound on the connection as it is now. libcups opens a new connection
    // when the spooler has closed the old one, so this is called again right before
    // each step that talks to the spooler.
    static void boundDefaultConnection();
};
