/*
 * Turns a caption into centred lines of text, ready to measure and draw. The constructor first
 * strips the mnemonic marks, then, if asked, replaces blanks by line separators where words must
 * wrap, and last lays the result out with one line per separator. widestLine() and draw() only
 * read that layout, so both work with the same lines and rounding.
 */
#include "LabelText.h"

#include "FontLineHeight.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The starts of the underlines are positions in text, so whatever shifts the text must shift them
// too.
struct Mnemonics
{
    QString text;
    QList<QTextLayout::FormatRange> underlines;
};

// A single "&" underlines the character after it, and a double one stands for itself: "&Salva &&
// esci" becomes "Salva & esci" with the S at position 0 underlined. A lone "&" at the end is
// dropped.
Mnemonics stripMnemonics(const QString &caption)
{
    Mnemonics result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
            c = caption.at(i);
            if (c != QLatin1Char('&')) {
                QTextCharFormat underlined;
                underlined.setFontUnderline(true);
                result.underlines.append({int(result.text.size()), 1, underlined});
            }
        }
        // The first half of a CR LF pair is skipped, so that the pair makes one line break and not
        // two.
        if (c == QLatin1Char('\r') && i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('\n'))
            continue;
        result.text.append(c == QLatin1Char('\n') || c == QLatin1Char('\r') ? QChar(QChar::LineSeparator) : c);
    }
    return result;
}

int lineWidth(const QTextLine &line)
{
    // Rounded up so that a fraction of a pixel is not cut off: 40.2 gives 41.
    return int(std::ceil(line.naturalTextWidth()));
}

// Lays text out one line per line separator, never breaking a line by itself.
void layOutManualLines(QTextLayout &layout, int lineHeight)
{
    layout.beginLayout();
    for (int y = 0;; y += lineHeight) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qreal(std::numeric_limits<int>::max() / 4));
        line.setPosition(QPointF(0, y));
    }
    layout.endLayout();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

// Breaks each line of the text between words, that is at runs of blanks, wherever the
// next word would pass the width; the blanks at a break are dropped. A word wider than the
// width stays whole on its line. Unicode line breaking would also break after "/" or "-".
Mnemonics wrappedBetweenWords(const Mnemonics &unwrapped, const QFont &font, const QTextOption &option,
                              int width)
{
    const QString &text = unwrapped.text;
    const qsizetype length = text.size();
    auto widthOf = [&](qsizetype from, qsizetype to) {
        QTextLayout candidate(text.mid(from, to - from), font);
        candidate.setTextOption(option);
        layOutManualLines(candidate, 0);
        return lineWidth(candidate.lineAt(0));
    };
    auto skipBlanks = [&](qsizetype i) {
        while (i < length && isBlank(text.at(i)))
            ++i;
        return i;
    };
    auto endOfWord = [&](qsizetype i, qsizetype lineEnd) {
        while (i < lineEnd && !isBlank(text.at(i)))
            ++i;
        return i;
    };

    Mnemonics wrapped;
    // New position of each character, or -1 for a blank dropped at a break, whose underline is
    // dropped as well.
    std::vector<qsizetype> movedTo(length, -1);
    auto keep = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            movedTo[i] = wrapped.text.size();
            wrapped.text.append(text.at(i));
        }
    };
    for (qsizetype lineStart = 0; lineStart <= length;) {
        qsizetype lineEnd = text.indexOf(QChar(QChar::LineSeparator), lineStart);
        if (lineEnd < 0)
            lineEnd = length;
        qsizetype start = lineStart;
        qsizetype end = endOfWord(skipBlanks(start), lineEnd);
        for (qsizetype next = skipBlanks(end); next < lineEnd; next = skipBlanks(end)) {
            const qsizetype wordEnd = endOfWord(next, lineEnd);
            // With a width of 50, "uno due" at 45 stays together; if "tre" brings it to 68, "uno
            // due" is kept and "tre" starts the next line. A line's first word is never tested,
            // which is why an overlong one stays whole.
            if (widthOf(start, wordEnd) > width) {
                keep(start, end);
                wrapped.text.append(QChar(QChar::LineSeparator));
                start = next;
            }
            end = wordEnd;
        }
        // Takes the rest of the line with its trailing blanks, and its separator unless the text
        // ends here.
        keep(start, lineEnd + (lineEnd < length ? 1 : 0));
        lineStart = lineEnd + 1;
    }
    for (const QTextLayout::FormatRange &underline : unwrapped.underlines)
        if (movedTo[underline.start] >= 0)
            wrapped.underlines.append({int(movedTo[underline.start]), underline.length, underline.format});
    return wrapped;
}

} // namespace

QString LabelText::shownText(const QString &caption)
{
    return stripMnemonics(caption).text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
}

LabelText::LabelText(const QString &caption, const QFont &font, int width, bool wordWrap)
{
    m_lineHeight = fontLineHeight(font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTabStopDistance(8 * QFontMetrics(font).averageCharWidth());
    // Marks go before wrapping, so that they add nothing to the measured widths.
    Mnemonics mnemonics = stripMnemonics(caption);
    if (wordWrap)
        mnemonics = wrappedBetweenWords(mnemonics, font, option, width);
    m_layout = std::make_unique<QTextLayout>(mnemonics.text, font);
    m_layout->setTextOption(option);
    m_layout->setFormats(mnemonics.underlines);
    layOutManualLines(*m_layout, m_lineHeight);
}

int LabelText::widestLine() const
{
    int widest = 0;
    for (int i = 0; i < m_layout->lineCount(); ++i)
        widest = std::max(widest, lineWidth(m_layout->lineAt(i)));
    return widest;
}

void LabelText::draw(QPainter &painter, int width, int top) const
{
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // A line of 41 in a width of 100 starts at 29; one wider than the label gets a negative
        // start and sticks out on both sides. The same top serves every line because each carries
        // its own height offset from the layout.
        line.draw(&painter, QPointF((width - lineWidth(line)) / 2, top));
    }
}
