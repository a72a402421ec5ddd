// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/TFont.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

// The font dialog of a page window: Qt's font dialog (face, style, size, underline,
// strike-out) with a colour list under it, so the chosen font carries a colour. The
// colours are the sixteen basic ones; a starting colour that is none of them, such as
// the window-text colour, is offered first as "Custom" and kept as it is if left.
class FontEffectsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontEffectsDialog(const TFont &start, QWidget *parent = nullptr);

    TFont chosenFont() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillColours(TColor start);

    QFontDialog *m_fontDialog;
    QComboBox *m_colours;
};
