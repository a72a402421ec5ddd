// SPDX-License-Identifier: GPL-3.0-or-later
#include "CupsOptions.h"

#include "page/LibraryInternals.h"

#include <QPrintEngine>
#include <QPrinter>

namespace {

// Where Qt's CUPS support keeps them (its private PPK_CupsOptions); QPrinter has no
// accessor.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

QStringList CupsOptions::of(const QPrinter &printer)
{
    return printer.printEngine()->property(cupsOptionsKey).toStringList();
}

void CupsOptions::set(QPrinter &printer, const QStringList &options)
{
    printer.printEngine()->setProperty(cupsOptionsKey, options);
    // Only the spooler's engine keeps them; a printer to a PDF file has none.
    if (printer.outputFormat() == QPrinter::NativeFormat && of(printer) != options)
        LibraryInternals::reportMissing(QStringLiteral("Qt's CUPS print engine property 0xfe00 (PPK_CupsOptions)"));
}

QString CupsOptions::value(const QPrinter &printer, const QString &name)
{
    const QStringList options = of(printer);
    // Steps by two so that a value equal to the name is not taken for it.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == name)
            return options[i + 1];
    }
    return {};
}

void CupsOptions::setValue(QPrinter &printer, const QString &name, const QString &value)
{
    QStringList options = of(printer);
    // After a removal the next pair slides to i, so i advances only past pairs that stay;
    // duplicates go too.
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == name)
            options.remove(i, 2);
        else
            i += 2;
    }
    if (!value.isEmpty())
        options << name << value;
    set(printer, options);
}
