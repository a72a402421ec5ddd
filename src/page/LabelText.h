#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

// A label's caption laid out in its font: "&" underlines the next character and is not
// drawn ("&&" draws one "&"), tabs stop at multiples of eight average character widths,
// lines follow at the font's line height with no extra leading. With word wrap, lines
// break between words (at blanks only) to fit the width, and an over-wide word stays
// whole on its line.
class LabelText
{
public:
    LabelText(const QString &caption, const QFont &font, int width, bool wordWrap);

    // The caption's text as it is drawn, without its "&" marks; a line break is "\n".
    static QString shownText(const QString &caption);

    int lineCount() const { return m_layout->lineCount(); }
    int lineHeight() const { return m_lineHeight; }
    int height() const { return lineCount() * m_lineHeight; }
    int widestLine() const;

    // Draws each line centred in the width, the first one starting at top.
    void draw(QPainter &painter, int width, int top) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    int m_lineHeight = 0;
};
