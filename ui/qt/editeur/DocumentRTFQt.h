// The rich-text document of the foundation (TDocumentRTF) in and out of a QTextDocument, what the editor's
// QTextEdit works on.
//
// QTextCharFormat has no hidden text: a hidden run ("\v", the bookmark names when bookmarks are hidden) keeps
// its characters in the document, marked by ProprieteCache, drawn one point high and transparent; its own
// size and colour wait in two properties and come back when it is shown or written. Printing and preview
// work on a copy without hidden runs (DocumentImprime), so no hidden name ever reaches paper.
// Bookmarks are the characters carrying ProprieteSignet (their name); fields keep their instruction in
// ProprieteChamp over their last result, except the page number and page count, which are objects drawn with
// the value of the moment (PagesRTFQt.h); pictures keep their RTF data; tables keep each cell's right edge
// and border, and each row's height; paragraphs keep their borders, so that a document read and written again
// keeps them.
#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextOption>

#include <string>
#include <vector>

#include "foundation/DocumentRTF.h"

namespace kel {

enum : int {
  ProprieteCache = QTextFormat::UserProperty + 100,
  ProprieteTailleOrigine,
  ProprieteCouleurOrigine,
  ProprieteSignet,
  ProprieteChamp,
  ProprieteImageType,
  ProprieteImageDonnees,
  ProprieteImageLargeur,
  ProprieteImageHauteur,
  ProprieteBordures,
  ProprieteBordDroit,
  ProprieteHauteurLigne,
  ProprieteGaucheTableau,
  // A paragraph's borders on its block format: the sides (1 top, 2 bottom, 4 left, 8 right, 16 between
  // paragraphs), the width and the distance from the text in twips, the colour (0xRRGGBB, absent: automatic).
  ProprieteBorduresParagraphe,
  ProprieteLargeurBordure,
  ProprieteEspaceBordure,
  ProprieteCouleurBordure,
  // A page field's last result as read, written back while the document is not laid out in pages.
  ProprieteResultatChamp,
};

// Twips per pixel of the document (96 pixels an inch).
inline constexpr double TwipsParPixel = 15.0;

void RemplirDocumentQt(QTextDocument& Document, const TDocumentRTF& Source);
TDocumentRTF DocumentRTFDeQt(const QTextDocument& Document);

// RTF text of a document and back (an RTF text that does not read raises, the document unchanged).
std::string TexteRTFDeQt(const QTextDocument& Document);
void ChargerTexteRTFQt(QTextDocument& Document, const std::string& RTF);

// Tab stops of a paragraph in Qt's terms (pixels; the decimal stop aligns on the comma) and back.
QList<QTextOption::Tab> TabulationsQt(const std::vector<TTabulationRTF>& Tabulations);
std::vector<TTabulationRTF> TabulationsDeQt(const QList<QTextOption::Tab>& Tabulations);

// A paragraph's borders on a block format and back (no side: no border property at all).
void DefinirBordures(QTextBlockFormat& Format, const TBorduresRTF& Bordures);
TBorduresRTF BorduresDeBloc(const QTextBlockFormat& Format);

// Hides or shows a character format's text (see above).
void DefinirCache(QTextCharFormat& Format, bool Cache);

// The document as printed: hidden runs and bookmark markers left out.
TDocumentRTF DocumentImprime(const QTextDocument& Document);

// Bookmarks of a document: names in document order; the range of a bookmark's characters (-1 when none).
std::vector<std::string> SignetsDocument(const QTextDocument& Document);
bool PositionSignet(const QTextDocument& Document, const std::string& Nom, int& Debut, int& Fin);

QString VersQt(const std::string& Texte);
std::string DepuisQt(const QString& Texte);

}  // namespace kel
