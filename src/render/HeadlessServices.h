// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/PageWindow.h"
#include "print/CurrentPrinter.h"

#include <memory>

// What a page window needs from the program, for a window that nobody sees: its
// settings come from the command line, so its dialogs are never asked (they would
// answer as if cancelled), it never prints, and an error shown by one of its commands
// goes to standard error.
class HeadlessServices
{
public:
    HeadlessServices();
    ~HeadlessServices();
    HeadlessServices(const HeadlessServices &) = delete;
    HeadlessServices &operator=(const HeadlessServices &) = delete;

    const PageWindow::Services &services() const { return m_services; }

private:
    std::unique_ptr<ErrorDisplay> m_errors;
    CurrentPrinter m_printer;
    PageWindow::Services m_services;
};
