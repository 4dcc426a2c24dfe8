#pragma once
// The text layer of the PDF files the reports write. Qt's PDF writer maps each glyph back to a
// character by the font's own character map, so the shaped forms of Arabic letters (initial,
// medial, final, the lam-alef ligature) come out as presentation forms (U+FB50..U+FDFF,
// U+FE70..U+FEFF) that a search for the stored word never finds. lettersAsStored() rewrites
// those maps so each such glyph stands for the letters it was shaped from.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace rpt {

// A glyph a font drew for some letters without its character map naming it (Noto Naskh Arabic
// draws a lam-alef so), its advance in thousandths of an em, and the letters it was drawn for.
struct UnnamedGlyph
{
    quint32 glyph = 0;
    int width = 0;
    QString text;
};
// The unnamed glyphs of the fonts, by PostScript name, each font's in the order first drawn.
using UnnamedGlyphs = QHash<QByteArray, QList<UnnamedGlyph>>;

// The PDF in `pdf` with every presentation form of its fonts' ToUnicode maps replaced by the
// letters it is a form of (a lam-alef by lam and alef); the rest of the file is kept byte for
// byte, the cross-reference table written anew. The glyphs a map leaves without text are given
// the letters of `unnamed` when they match it one for one, in order and width (the writer numbers
// a font's glyphs in the order first drawn). True when `pdf` was rewritten; false, leaving it as
// it was, when there was nothing to replace or the file is not laid out as Qt writes it.
bool lettersAsStored(QByteArray &pdf, const UnnamedGlyphs &unnamed = {});

} // namespace rpt
