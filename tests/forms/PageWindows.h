// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedPageDialogs.h"

#include "forms/Unit1.h"
#include "forms/Unit4.h"
#include "print/CurrentPrinter.h"

#include <QSignalSpy>
#include <memory>

// Both page windows as the program makes them, each asking its own scripted dialogs.
class PageWindows
{
public:
    PageWindows()
    {
        const PageWindow::Services services{
            errors,
            printer,
            [this](QWidget &window) {
                ++infoShown;
                infoShownOver = &window;
            },
            [this](QWidget &) {
                auto dialogs = std::make_unique<ScriptedPageDialogs>();
                made.push_back(dialogs.get());
                return dialogs;
            },
            [](QWidget &) { return std::make_unique<CancelledPrinterDialogs>(); },
        };
        form1 = std::make_unique<TForm1>(services);
        form4 = std::make_unique<TForm4>(services);
        form1->setOtherLayout(form4.get());
        form4->setOtherLayout(form1.get());
        form1->show();
    }

    ScriptedPageDialogs &dialogs1() { return *made.at(0); }
    ScriptedPageDialogs &dialogs4() { return *made.at(1); }
    ScriptedPageDialogs &dialogs(bool landscape) { return landscape ? dialogs4() : dialogs1(); }

    // The window of the layout, shown the way the user shows it: the landscape one
    // through the portrait window's layout switch.
    PageWindow &show(bool landscape)
    {
        if (!landscape)
            return *form1;
        form1->PaginaVerticale1Click();
        return *form4;
    }

    RecordingErrorDisplay errors;
    CurrentPrinter printer;
    int infoShown = 0;
    // The page window the Info dialog was last shown over.
    QWidget *infoShownOver = nullptr;
    std::vector<ScriptedPageDialogs *> made;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm4> form4;
};
