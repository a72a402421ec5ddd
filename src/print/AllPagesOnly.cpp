// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllPagesOnly.h"

#include "page/LibraryInternals.h"

#include <QEvent>
#include <QPrintDialog>

namespace {

// The names of the controls in Qt's print dialog.
constexpr const char *otherPageChoices[] = {"printRange", "pagesRadioButton", "printCurrentPage",
                                            "printSelection", "pageSetLabel", "pageSetCombo"};

} // namespace

AllPagesOnly::AllPagesOnly(QPrintDialog *dialog) : QObject(dialog), m_dialog(dialog)
{
    for (const char *name : otherPageChoices) {
        if (auto *choice = LibraryInternals::child<QWidget>(*dialog, name)) {
            choice->setEnabled(false);
            choice->installEventFilter(this);
            m_choices.append(choice);
            if (qstrcmp(name, "printSelection") == 0)
                m_selection = choice;
        }
    }
    dialog->installEventFilter(this);
}

bool AllPagesOnly::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog hides the selection unless it is to be chosen; it is there, disabled.
    if (watched == m_dialog && event->type() == QEvent::Show && m_selection)
        m_selection->setVisible(true);
    if (event->type() == QEvent::EnabledChange) {
        auto *choice = static_cast<QWidget *>(watched);
        if (m_choices.contains(choice) && !choice->testAttribute(Qt::WA_Disabled))
            choice->setEnabled(false);
    }
    return QObject::eventFilter(watched, event);
}
