// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TColor.h"

#include <QString>
#include <QWidget>

// A text label of the page: an opaque band in its own colour with its caption centred in
// it. It sizes itself to its text (FitLabelToText) when its caption or font changes; the
// page then forces its width back to the band's.
class PageLabel : public QWidget
{
    Q_OBJECT

public:
    enum class Layout { Top, Center };

    explicit PageLabel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setLayout(Layout layout);
    void setWordWrap(bool wordWrap);

    void FitLabelToText();
    void forceWidth(int width);

    void paint(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_caption;
    Layout m_layout = Layout::Top;
    bool m_wordWrap = false;
    // The colour of the font the label was last fitted in.
    TColor m_measuredFontColour;
};
