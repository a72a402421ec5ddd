#pragma once

#include <QDialog>

// The Info dialog: the program's name and version and how to reach its makers. It
// closes only with its OK button (or Enter), never with Esc.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void reject() override;
};
