#pragma once

#include <QPrinter>
#include <memory>

// The printer that every print job of the program goes to, shared by both page
// windows. None is chosen until one is first needed; then the system's default
// printer with its default settings is taken. Only a confirmed printer dialog replaces
// it, and it is never stored between runs.
class CurrentPrinter
{
public:
    CurrentPrinter();
    ~CurrentPrinter();
    CurrentPrinter(const CurrentPrinter &) = delete;
    CurrentPrinter &operator=(const CurrentPrinter &) = delete;

    // Fails with "There is no default printer currently selected" when the first need
    // finds no printer, or no default one.
    QPrinter &printer();
    // Whether the first need has chosen one.
    bool isChosen() const { return m_printer != nullptr; }

    // A printer that writes PDF files, on which the jobs for the spooler are drawn. It is
    // made together with the current printer, at its first need: making a printer asks
    // the spooler about the default one, which a job is not to do before it sends its page.
    QPrinter &pdfDrawing();

    // A new printer on the current device with a copy of its settings, for a dialog to
    // change without touching the current printer until the dialog is confirmed.
    std::unique_ptr<QPrinter> copyForDialog();

    // Makes a confirmed dialog's printer the current one. Fails with "Printing in
    // progress", keeping the current printer, while a job is open.
    void adopt(std::unique_ptr<QPrinter> chosen);

    // True from the start of a print job to its end.
    bool isJobOpen() const { return m_jobOpen; }
    void setJobOpen(bool open) { m_jobOpen = open; }
    // Fails with "Printing in progress" while a job is open.
    void requireNoJobOpen() const;

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrinter> m_pdfDrawing;
    bool m_jobOpen = false;
};
