// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrinterDialogs.h"

#include <QList>
#include <QString>
#include <functional>

// Printer dialogs answered from a script: each opening takes the next answer, which
// may change the printer it is shown, and is recorded with what it was shown. An
// opening with no answer left is cancelled.
class ScriptedPrinterDialogs : public PrinterDialogs
{
public:
    enum class Kind { Print, PrinterSetup };
    struct Opening
    {
        Kind kind;
        QString printerName;
        QString outputFileName;
        int copyCount;
        bool collateCopies;
    };
    // true confirms the dialog with the printer as the answer leaves it.
    using Answer = std::function<bool(QPrinter &)>;

    void answer(Answer next) { m_answers.append(std::move(next)); }
    const QList<Opening> &openings() const { return m_openings; }

    bool runPrintDialog(QPrinter &printer) override;
    bool runPrinterSetupDialog(QPrinter &printer) override;

private:
    bool open(Kind kind, QPrinter &printer);

    QList<Answer> m_answers;
    QList<Opening> m_openings;
};
