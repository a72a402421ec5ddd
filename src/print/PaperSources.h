// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The paper sources a printer offers (its trays and feeds), as the print spooler names
// them: IPP's media-source, which the spooler maps onto the driver's input slot.
class PaperSources
{
public:
    struct Source
    {
        QByteArray keyword; // the job option's value, such as "tray-1"
        QString name;       // as the spooler shows it to the user
    };

    // What the printer of that name offers; none when it offers no choice or the
    // spooler does not answer.
    static PaperSources of(const QString &printerName);

    const QList<Source> &sources() const { return m_sources; }
    // The source a job takes when it names none; empty when the printer gives none.
    const QByteArray &preset() const { return m_preset; }

private:
    QList<Source> m_sources;
    QByteArray m_preset;
};
