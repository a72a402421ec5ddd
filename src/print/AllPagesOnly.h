// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class QPrintDialog;
class QWidget;

// Keeps a print dialog at printing all pages: the page-number ranges, the selection and
// the page set (odd or even pages) are shown disabled. The page is always the single
// page of its job, so any of them could only print less or a blank sheet. Qt's dialog
// offers the page ranges and the page set whatever its options say, and enables the
// page set again when the user picks another printer, so they are held disabled for as
// long as the dialog lives.
class AllPagesOnly : public QObject
{
public:
    // Watches `dialog` for as long as it lives.
    explicit AllPagesOnly(QPrintDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPrintDialog *m_dialog;
    QList<QWidget *> m_choices;
    QWidget *m_selection = nullptr;
};
