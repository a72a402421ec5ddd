#pragma once

#include "PageWindow.h"

// The landscape page: the picture in the middle with the months running round it.
// Closing it brings the portrait page back, so the program never runs on unseen.
class TForm4 : public PageWindow
{
    Q_OBJECT

public:
    explicit TForm4(const Services &services);

    void PaginaOrizzontale1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_outerSizeFitted = false;
};
