// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

// The year command's input box: "Anno?" over an empty one-line field, "OK" (Enter)
// and "Cancel" (Esc), centred on the screen. Every way of closing it but "OK" cancels.
class YearInputBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 255;

    explicit YearInputBox(QWidget *parent = nullptr);

    // The text exactly as typed, or empty when cancelled.
    static std::optional<QString> ask(QWidget *parent);

    QString text() const;

private:
    QLineEdit *m_edit;
};
