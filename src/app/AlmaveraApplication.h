#pragma once

#include "TopLevelErrorDisplay.h"
#include "print/CurrentPrinter.h"

#include <QApplication>
#include <QTranslator>
#include <memory>

class TForm1;
class TForm2;
class TForm4;

// The program: its title, its three windows created in order (the portrait page as main
// window, the Info dialog, the landscape page), and the message loop.
class AlmaveraApplication : public QApplication
{
    Q_OBJECT

public:
    AlmaveraApplication(int &argc, char **argv);
    ~AlmaveraApplication() override;

    // Creates the windows, shows the main window and runs until the program is ended;
    // the exit status is 0 unless File > "Esci" asked for another.
    int run();

    TForm1 *form1() const { return m_form1.get(); }
    TForm2 *form2() const { return m_form2.get(); }
    TForm4 *form4() const { return m_form4.get(); }

private:
    void createWindows();
    // The session manager's request to save before the session ends: the portrait
    // window's close path, with its offer to save; a save cancelled there cancels the end.
    void commitData(QSessionManager &manager);

    QTranslator m_qtTranslations;
    QTranslator m_ownTranslations;
    TopLevelErrorDisplay m_errors;
    CurrentPrinter m_printer;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm4> m_form4;
};
