// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// The Info dialog: the program's name and version and how to reach its makers. It
// closes with its OK button (or Enter) and the window manager's close request, never
// with Esc.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    // Shows the dialog modally over the page window that asks for it.
    void showFor(QWidget &page);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
