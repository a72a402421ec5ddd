// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessServices.h"

#include "forms/ErrorDisplay.h"
#include "forms/PageDialogs.h"
#include "print/PrinterDialogs.h"

#include <cstdio>

namespace {

// Answers at once with nothing chosen, so a command that asks cannot hold up a run without a user.
class NoPageDialogs : public PageDialogs
{
public:
    std::optional<QString> askYear() override { return std::nullopt; }
    std::optional<TFont> askFont() override { return std::nullopt; }
    std::optional<TColor> askColour() override { return std::nullopt; }
    std::optional<PictureFileChoice> askPictureToInsert() override { return std::nullopt; }
    std::optional<PictureFileChoice> askPageFileName() override { return std::nullopt; }
    void showLoadFailure() override {}
    bool askSaveChanges() override { return false; }
};

// Both answers are false, and the printer passed in is left untouched.
class NoPrinterDialogs : public PrinterDialogs
{
public:
    bool runPrintDialog(QPrinter &) override { return false; }
    bool runPrinterSetupDialog(QPrinter &) override { return false; }
};

class StandardErrorDisplay : public ErrorDisplay
{
public:
    void showError(const QString &message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
};

} // namespace

// Members are initialised in the order the class declares them, so m_errors and m_printer must
// stay declared before m_services, which is built from them. The two factories ignore the widget
// they get and make a new object at each call.
HeadlessServices::HeadlessServices()
    : m_errors(std::make_unique<StandardErrorDisplay>()),
      m_services{
          *m_errors,
          m_printer,
          [](QWidget &) {},
          [](QWidget &) { return std::make_unique<NoPageDialogs>(); },
          [](QWidget &) { return std::make_unique<NoPrinterDialogs>(); },
      }
{
}

// Destruction runs in the reverse order, so m_services goes before the error display it was given.
HeadlessServices::~HeadlessServices() = default;
