// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;

// The printer set-up: the printer with its type and place and its properties (Qt's page
// set-up: margins, pages per sheet), paper size, paper source and orientation, as the
// given printer has them. Confirmed, it leaves the choice in that printer; cancelled, it
// leaves the printer as it was. Qt has no such dialog: its print dialog prints, and its
// page set-up offers no printer.
class PrinterSetupDialog : public QDialog
{
public:
    PrinterSetupDialog(QPrinter &printer, QWidget *parent);

    void accept() override;

private:
    // Fills in what the printer of that name offers, keeping the choices it can take.
    void showPrinter(const QString &name);
    void showLayout();
    void openProperties();

    QPrinter &m_printer;
    // The page as chosen so far: size, orientation and what the properties add.
    QPageLayout m_layout;
    QComboBox *m_printers;
    QLabel *m_type;
    QLabel *m_location;
    QComboBox *m_pageSizes;
    QComboBox *m_sources;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
};
