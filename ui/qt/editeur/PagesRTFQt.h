// What a rich-text document laid out in pages needs beyond Qt's own text layout: the page-number and
// page-count fields, drawn with the value of the page they fall on at every drawing (on screen, in the preview
// and on paper), the paragraph borders, which Qt's blocks do not draw, and the printing of the document page by
// page with both.
//
// A PAGE or NUMPAGES field is one object character (TypeObjetChampPage) carrying its instruction in
// ProprieteChamp; RemplirDocumentQt makes it so and registers the drawing on the document. Its last result,
// written back into the RTF text, is the value it has when the text is written.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFormat>

#include <string>

namespace kel {

inline constexpr int TypeObjetChampPage = QTextFormat::UserObject + 1;

// The fields whose value follows the pages ("PAGE" and "NUMPAGES", by the instruction's first word).
bool EstChampPage(const std::string& Instruction);
// Registers the drawing of the page fields on the document's layout (again after a new layout is given).
void EnregistrerChampsPages(QTextDocument& Document);
// The value of a page field at a position of the document: the number of the page the position is laid out on
// (1 when the document has no page height), or the number of pages.
std::string ValeurChampPage(const QTextDocument& Document, int Position, const std::string& Instruction);

// The borders of the document's paragraphs (their block format's ProprieteBorduresParagraphe ...) that meet
// Zone (document coordinates), drawn with the painter as it stands (already placed on the document). Paragraphs
// that follow one another with the same borders share one frame, the line between them drawn only when they ask
// for it.
void DessinerBorduresParagraphes(QPainter& Peintre, const QTextDocument& Document, const QRectF& Zone);

// Prints (or writes, for a PDF printer) a copy of the document page by page on the page setup the document
// carries (size, orientation, margins), with its page fields and paragraph borders; the document itself is left
// as it is.
void ImprimerDocumentRTF(QPagedPaintDevice& Imprimante, const QTextDocument& Document);

}  // namespace kel
