/*
 * Cuts text at its line breaks, splits each line into words that record which letter directions
 * they hold, and wraps neighbouring words free of right-to-left letters in isolate characters. The
 * result is built in a new string, and the functions share no changing state.
 */
#include "platform/bidi/Bidi.h"

#include <QList>

namespace Bidi {

namespace {

constexpr QChar kLri(0x2066);
constexpr QChar kPdi(0x2069);

bool isLtrLetter(QChar c)
{
    return c.direction() == QChar::DirL;
}

bool isRtlLetter(QChar c)
{
    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
}

// Direction marks, embeddings and overrides with their pop, and isolates. One of them anywhere
// makes isolateLtrRuns return its input, so running it twice adds nothing.
bool isMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Punctuation that belongs to the surrounding sentence rather than to the run.
bool isSentencePunctuation(QChar c)
{
    static const QString set = QStringLiteral(".,:;!?()[]{}«»\"'،؛؟");
    return set.contains(c);
}

struct Word
{
    qsizetype begin;
    qsizetype end; // one past the last character
    bool ltr;      // holds a left-to-right letter
    bool rtl;      // holds a right-to-left letter
};

QList<Word> wordsOf(const QString &line)
{
    QList<Word> words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line.at(i).isSpace())
            ++i;
        if (i >= line.size())
            break;
        Word w{i, i, false, false};
        while (w.end < line.size() && !line.at(w.end).isSpace()) {
            w.ltr = w.ltr || isLtrLetter(line.at(w.end));
            w.rtl = w.rtl || isRtlLetter(line.at(w.end));
            ++w.end;
        }
        words.append(w);
        i = w.end;
    }
    return words;
}

QString isolateLine(const QString &line)
{
    const QList<Word> words = wordsOf(line);
    QString out;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].rtl)
            continue;
        // The words up to the next right-to-left one; a run when one of them has a Latin letter.
        qsizetype last = i;
        bool ltr = words[i].ltr;
        while (last + 1 < words.size() && !words[last + 1].rtl)
            ltr = words[++last].ltr || ltr;
        qsizetype begin = words[i].begin;
        qsizetype end = words[last].end;
        // Moved before the check below, so a run of digits alone is passed over as a whole and not
        // looked at word by word.
        i = last;
        if (!ltr)
            continue;
        // "(Fennick)" becomes "Fennick" here. The run holds a left-to-right letter, which is not
        // in the punctuation set, so trimming cannot empty it.
        while (begin < end && isSentencePunctuation(line.at(begin)))
            ++begin;
        while (end > begin && isSentencePunctuation(line.at(end - 1)))
            --end;
        out += line.mid(copied, begin - copied) + kLri + line.mid(begin, end - begin) + kPdi;
        // Everything before this position is already in out. Punctuation trimmed from the end,
        // spaces and right-to-left words after it go out with the next run or the final append.
        copied = end;
    }
    out += line.mid(copied);
    return out;
}

} // namespace

QString ltr(const QString &text)
{
    return kLri + text + kPdi;
}

QString isolateLtrRuns(const QString &text)
{
    for (QChar c : text)
        if (isMark(c))
            return text;
    QString out;
    qsizetype start = 0;
    // Goes one step past the end so that the last line, which has no break after it, is handled
    // too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            continue;
        out += isolateLine(text.mid(start, i - start));
        if (i < text.size())
            out += text.at(i);
        start = i + 1;
    }
    return out;
}

} // namespace Bidi
