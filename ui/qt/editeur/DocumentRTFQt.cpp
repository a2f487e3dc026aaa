// The foundation's rich-text document in and out of a QTextDocument (see DocumentRTFQt.h).
#include "ui/qt/editeur/DocumentRTFQt.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

#include "ui/EditeurRTF.h"
#include "ui/qt/editeur/PagesRTFQt.h"

namespace kel {

// Carries rich text both ways between the TDocumentRTF model and a QTextDocument. Filling runs a
// cursor through the model's blocks and tables; reading walks the root frame and rebuilds
// paragraphs and table rows. What Qt's formats have no place for, such as bookmarks, hidden text,
// field instructions, image data and paragraph borders, travels as custom properties, so a
// property set on filling needs its counterpart on reading. The model holds twips and UTF-8, Qt
// holds pixels and QString. Loading, saving, printing and the bookmark list are built on these two
// conversions.
QString VersQt(const std::string& Texte) {
  return QString::fromUtf8(Texte.data(), static_cast<qsizetype>(Texte.size()));
}

// The reverse of VersQt: toStdString() encodes as UTF-8.
std::string DepuisQt(const QString& Texte) { return Texte.toStdString(); }

namespace {

// Rounds to the nearest twip, so that a whole number of twips turned into pixels by EnPixels comes
// back unchanged instead of being cut to the one below.
int32_t EnTwips(double px) { return static_cast<int32_t>(std::lround(px * TwipsParPixel)); }
double EnPixels(int32_t twips) { return twips / TwipsParPixel; }

// Sizes are in half points, so 25 gives 12.5 pt. A negative colour means that none is set, and the
// foreground is then left out; otherwise it is packed as 0xRRGGBB, 0xFF8000 giving 255, 128, 0.
QTextCharFormat FormatQt(const TFormatCaractereRTF& f) {
  QTextCharFormat q;
  q.setFontFamilies({VersQt(f.Police)});
  q.setFontPointSize(f.DemiPoints / 2.0);
  q.setFontWeight(f.Gras ? QFont::Bold : QFont::Normal);
  q.setFontItalic(f.Italique);
  q.setFontUnderline(f.Souligne);
  q.setFontStrikeOut(f.Barre);
  if (f.Couleur >= 0) q.setForeground(QColor((f.Couleur >> 16) & 0xFF, (f.Couleur >> 8) & 0xFF, f.Couleur & 0xFF));
  // Has to come last: DefinirCache saves the size and colour set above before replacing them with
  // its own.
  if (f.Cache) DefinirCache(q, true);
  return q;
}

// The reverse of FormatQt. A hidden run shows a 1 pt transparent font, so its real size and colour
// are read from the properties where DefinirCache saved them.
TFormatCaractereRTF FormatRTF(const QTextCharFormat& q) {
  TFormatCaractereRTF f;
  const QStringList familles = q.fontFamilies().toStringList();
  if (!familles.isEmpty()) f.Police = DepuisQt(familles.first());
  const bool cache = q.boolProperty(ProprieteCache);
  const double taille = cache ? q.doubleProperty(ProprieteTailleOrigine) : q.fontPointSize();
  // A size of zero means that the format has none, and the default of TFormatCaractereRTF stays.
  if (taille > 0) f.DemiPoints = static_cast<int32_t>(std::lround(taille * 2));
  f.Gras = q.fontWeight() >= QFont::Bold;
  f.Italique = q.fontItalic();
  f.Souligne = q.fontUnderline();
  f.Barre = q.fontStrikeOut();
  f.Cache = cache;
  if (cache) {
    // Without a saved colour the run had none before it was hidden, which the model writes as -1.
    f.Couleur = q.hasProperty(ProprieteCouleurOrigine) ? q.intProperty(ProprieteCouleurOrigine) : -1;
  } else if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush) {
    const QColor c = q.foreground().color();
    f.Couleur = (c.red() << 16) | (c.green() << 8) | c.blue();
  }
  return f;
}

}  // namespace

// Keeps the order of the given stops; sorting belongs to TabulationsDeQt. A stop's type is
// translated by name because the two enums are separate.
QList<QTextOption::Tab> TabulationsQt(const std::vector<TTabulationRTF>& Tabulations) {
  QList<QTextOption::Tab> l;
  for (const TTabulationRTF& t : Tabulations) {
    QTextOption::Tab q;
    q.position = EnPixels(t.Position);
    switch (t.Type) {
      case TTypeTabulationRTF::Gauche: q.type = QTextOption::LeftTab; break;
      case TTypeTabulationRTF::Centre: q.type = QTextOption::CenterTab; break;
      case TTypeTabulationRTF::Droite: q.type = QTextOption::RightTab; break;
      case TTypeTabulationRTF::Decimale:
        // The decimal separator of the editor is the comma.
        q.type = QTextOption::DelimiterTab;
        q.delimiter = QLatin1Char(',');
        break;
    }
    l.append(q);
  }
  return l;
}

// Goes through AjouterTabulation instead of appending, so that the result is in the same order
// whether the stops come from a file or from the dialog. TDialogueTabulations relies on this to
// sort the list it was given.
std::vector<TTabulationRTF> TabulationsDeQt(const QList<QTextOption::Tab>& Tabulations) {
  std::vector<TTabulationRTF> v;
  for (const QTextOption::Tab& q : Tabulations) {
    TTabulationRTF t;
    t.Position = EnTwips(q.position);
    switch (q.type) {
      case QTextOption::LeftTab: t.Type = TTypeTabulationRTF::Gauche; break;
      case QTextOption::CenterTab: t.Type = TTypeTabulationRTF::Centre; break;
      case QTextOption::RightTab: t.Type = TTypeTabulationRTF::Droite; break;
      case QTextOption::DelimiterTab: t.Type = TTypeTabulationRTF::Decimale; break;
    }
    AjouterTabulation(v, t);
  }
  return v;
}

namespace {

// Builds the format from an empty one, so what the paragraph doesn't say stays at Qt's default.
// ParagrapheDeBloc reads the same fields back.
QTextBlockFormat FormatBloc(const TParagrapheRTF& p) {
  QTextBlockFormat b;
  switch (p.Alignement) {
    case TAlignementRTF::Gauche: b.setAlignment(Qt::AlignLeft); break;
    case TAlignementRTF::Centre: b.setAlignment(Qt::AlignHCenter); break;
    case TAlignementRTF::Droite: b.setAlignment(Qt::AlignRight); break;
    case TAlignementRTF::Justifie: b.setAlignment(Qt::AlignJustify); break;
  }
  b.setLeftMargin(EnPixels(p.RetraitGauche));
  b.setRightMargin(EnPixels(p.RetraitDroit));
  b.setTextIndent(EnPixels(p.RetraitPremiereLigne));
  b.setTopMargin(EnPixels(p.EspaceAvant));
  b.setBottomMargin(EnPixels(p.EspaceApres));
  // The sign of Interligne carries the kind: -240 is a height of exactly 240 twips, 240 a height
  // of at least that, and 0 leaves Qt's single spacing.
  if (p.Interligne < 0) b.setLineHeight(EnPixels(-p.Interligne), QTextBlockFormat::FixedHeight);
  else if (p.Interligne > 0) b.setLineHeight(EnPixels(p.Interligne), QTextBlockFormat::MinimumHeight);
  if (!p.Tabulations.empty()) b.setTabPositions(TabulationsQt(p.Tabulations));
  DefinirBordures(b, p.Bordures);
  return b;
}

}  // namespace

// Stores the sides as one bit mask beside width, distance and colour. The old properties are
// cleared first: without that, a paragraph losing its borders would keep them, and one given
// borders without a colour would keep its former colour.
void DefinirBordures(QTextBlockFormat& b, const TBorduresRTF& bo) {
  for (int p : {ProprieteBorduresParagraphe, ProprieteLargeurBordure, ProprieteEspaceBordure, ProprieteCouleurBordure})
    b.clearProperty(p);
  if (bo.Aucune()) return;
  // Top, left and between give 1 + 4 + 16 = 21.
  b.setProperty(ProprieteBorduresParagraphe, (bo.Haut ? 1 : 0) | (bo.Bas ? 2 : 0) | (bo.Gauche ? 4 : 0) |
                                                 (bo.Droite ? 8 : 0) | (bo.Entre ? 16 : 0));
  b.setProperty(ProprieteLargeurBordure, bo.Largeur);
  b.setProperty(ProprieteEspaceBordure, bo.Espace);
  if (bo.Couleur >= 0) b.setProperty(ProprieteCouleurBordure, bo.Couleur);
}

// A missing property reads as 0, so a paragraph without borders returns a default TBorduresRTF.
TBorduresRTF BorduresDeBloc(const QTextBlockFormat& b) {
  TBorduresRTF bo;
  const int masque = b.intProperty(ProprieteBorduresParagraphe);
  if (masque == 0) return bo;
  bo.Haut = masque & 1;
  bo.Bas = masque & 2;
  bo.Gauche = masque & 4;
  bo.Droite = masque & 8;
  bo.Entre = masque & 16;
  bo.Largeur = b.intProperty(ProprieteLargeurBordure);
  bo.Espace = b.intProperty(ProprieteEspaceBordure);
  // Tests for the property because a missing one would read as 0, which is black.
  bo.Couleur = b.hasProperty(ProprieteCouleurBordure) ? b.intProperty(ProprieteCouleurBordure) : -1;
  return bo;
}

namespace {

// Fills one document, once: Remplir() doesn't reset the block and list state below, so another
// filling needs a new object. The state passes from block to block: FBlocLibre says whether the
// next paragraph takes over the present block or opens one, and FListe lets successive list
// paragraphs share a QTextList.
class TRemplisseur {
public:
  explicit TRemplisseur(QTextDocument& d) : FDoc(d), FCurseur(&d) {}
  void Remplir(const TDocumentRTF& s);

private:
  QTextDocument& FDoc;
  QTextCursor FCurseur;
  bool FBlocLibre = true;  // the cursor's block is new and waits for its paragraph
  // The list that the last paragraph belonged to, null after plain text or a table. The document
  // owns it.
  QTextList* FListe = nullptr;
  TListeRTF FTypeListe = TListeRTF::Aucune;
  int FImages = 0;

  void Paragraphe(QTextCursor& c, const TParagrapheRTF& p, bool& libre, bool listes);
  void Tableau(const std::vector<TLigneTableauRTF>& lignes);
};

// Writes one paragraph at c. With libre set it uses the block already there, otherwise it inserts
// a new one; either way libre is false afterwards. Table cells pass their own cursor and flag,
// with listes false, so that they leave the running list of the main text alone.
void TRemplisseur::Paragraphe(QTextCursor& c, const TParagrapheRTF& p, bool& libre, bool listes) {
  QTextBlockFormat bf = FormatBloc(p);
  // A copy, because a leading page break is taken out of the text below and the source is const.
  std::vector<TSegmentRTF> segments = p.Segments;
  if (!segments.empty() && segments.front().Type == TTypeSegmentRTF::Texte && !segments.front().Texte.empty() &&
      segments.front().Texte[0] == '\f') {
    // A leading form feed becomes a property of the block: "\fAbc" is stored as "Abc" in a block
    // that starts a page. ParagrapheDeBloc puts the character back.
    segments.front().Texte.erase(0, 1);
    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  }
  if (!libre) c.insertBlock(bf);
  else c.setBlockFormat(bf);
  libre = false;
  if (listes) {
    if (p.Liste == TListeRTF::Aucune) {
      // Plain text ends the run, so the next list paragraph starts a new list and its numbering
      // starts over.
      FListe = nullptr;
    } else if (FListe && FTypeListe == p.Liste) {
      // Joining the present list continues its numbering; a change between bullets and numbers
      // goes to the branch below instead.
      FListe->add(c.block());
    } else {
      QTextListFormat lf;
      lf.setStyle(p.Liste == TListeRTF::Puces ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
      FListe = c.createList(lf);
      FTypeListe = p.Liste;
    }
  }
  // Name of the open bookmark, empty for none. It isn't inserted as text: the runs written while
  // it is open carry it as a property.
  std::string signet;
  for (const TSegmentRTF& s : segments) {
    switch (s.Type) {
      case TTypeSegmentRTF::DebutSignet:
        signet = s.Texte;
        break;
      case TTypeSegmentRTF::FinSignet:
        // An end mark with another name leaves the open bookmark as it is.
        if (signet == s.Texte) signet.clear();
        break;
      case TTypeSegmentRTF::Champ:
        if (EstChampPage(s.Instruction)) {
          // Drawn with the page it falls on, whatever its last result was.
          QTextCharFormat f = FormatQt(s.Format);
          if (!signet.empty()) f.setProperty(ProprieteSignet, VersQt(signet));
          // A page field takes one object replacement character, whatever the length of its
          // result. The instruction and the last result go along as properties for
          // ParagrapheDeBloc to write back.
          f.setObjectType(TypeObjetChampPage);
          f.setProperty(ProprieteChamp, VersQt(s.Instruction));
          f.setProperty(ProprieteResultatChamp, VersQt(s.Texte));
          c.insertText(QString(QChar::ObjectReplacementCharacter), f);
          break;
        }
        // Other fields are shown as their last result and share the text code, which adds the
        // instruction to the run.
        [[fallthrough]];
      case TTypeSegmentRTF::Texte: {
        QTextCharFormat f = FormatQt(s.Format);
        if (!signet.empty()) f.setProperty(ProprieteSignet, VersQt(signet));
        if (s.Type == TTypeSegmentRTF::Champ) f.setProperty(ProprieteChamp, VersQt(s.Instruction));
        // A page break inside a paragraph starts a new block on a new page.
        const QString t = VersQt(s.Texte);
        // "a\fb" gives two pieces, the second in a new block. An empty piece inserts no text, yet
        // the break before it is still made.
        const QStringList morceaux = t.split(QChar('\f'));
        for (qsizetype i = 0; i < morceaux.size(); ++i) {
          if (i > 0) {
            // Copies the present block's format so that the continuation keeps its alignment,
            // indents and borders.
            QTextBlockFormat suite = c.blockFormat();
            suite.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(suite);
          }
          if (!morceaux[i].isEmpty()) c.insertText(morceaux[i], f);
        }
        break;
      }
      case TTypeSegmentRTF::Image: {
        QTextImageFormat img;
        // The counter gives each image of this filling its own resource name, so that none
        // replaces another.
        const QString nom = QStringLiteral("kelimg:%1").arg(++FImages);
        const QByteArray donnees = QByteArray::fromHex(QByteArray::fromStdString(s.DonneesImage));
        QImage image;
        image.loadFromData(donnees);
        FDoc.addResource(QTextDocument::ImageResource, QUrl(nom), image);
        img.setName(nom);
        // A size of zero or less is not set, which leaves Qt to use the image's own size.
        if (s.LargeurImage > 0) img.setWidth(EnPixels(s.LargeurImage));
        if (s.HauteurImage > 0) img.setHeight(EnPixels(s.HauteurImage));
        // The type, the hex data and the sizes in twips stay on the character. Writing takes them
        // from here, so the image is not encoded again and its sizes aren't rounded through
        // pixels.
        img.setProperty(ProprieteImageType, VersQt(s.TypeImage));
        img.setProperty(ProprieteImageDonnees, VersQt(s.DonneesImage));
        img.setProperty(ProprieteImageLargeur, s.LargeurImage);
        img.setProperty(ProprieteImageHauteur, s.HauteurImage);
        c.insertImage(img);
        break;
      }
    }
  }
}

// Inserts a table as wide as its longest row and leaves the cursor in the block after it. Cells
// are filled first and merged at the end.
void TRemplisseur::Tableau(const std::vector<TLigneTableauRTF>& lignes) {
  size_t colonnes = 0;
  for (const TLigneTableauRTF& l : lignes) colonnes = std::max(colonnes, l.Cellules.size());
  // Rows without cells would ask Qt for a table of no columns, so nothing is inserted.
  if (colonnes == 0) return;
  // Qt puts the table after the cursor's block and opens a block after it.
  FBlocLibre = false;
  // A list after the table is a new one and doesn't continue the numbering from before it.
  FListe = nullptr;
  QTextTableFormat tf;
  tf.setBorder(1);
  tf.setBorderCollapse(true);
  tf.setCellPadding(2);
  tf.setCellSpacing(0);
  tf.setAlignment(Qt::AlignLeft);
  tf.setProperty(ProprieteGaucheTableau, lignes.front().Gauche);
  QList<QTextLength> largeurs;
  int32_t precedent = 0;
  // Column widths are the differences between the right edges of the first row: edges at 2000 and
  // 5000 give 2000 and 3000 twips. A column that the first row lacks gets 1440. The lower bound of
  // 1 twip keeps edges that coincide or go backwards from making a zero or negative width.
  for (size_t i = 0; i < colonnes; ++i) {
    const int32_t bord = i < lignes.front().Cellules.size() ? lignes.front().Cellules[i].BordDroit
                                                             : precedent + 1440;
    largeurs.append(QTextLength(QTextLength::FixedLength, EnPixels(std::max(bord - precedent, 1))));
    precedent = bord;
  }
  tf.setColumnWidthConstraints(largeurs);
  QTextTable* table = FCurseur.insertTable(static_cast<int>(lignes.size()), static_cast<int>(colonnes), tf);
  for (size_t r = 0; r < lignes.size(); ++r) {
    for (size_t k = 0; k < lignes[r].Cellules.size(); ++k) {
      const TCelluleRTF& cel = lignes[r].Cellules[k];
      QTextTableCell cellule = table->cellAt(static_cast<int>(r), static_cast<int>(k));
      QTextTableCellFormat cf = cellule.format().toTableCellFormat();
      cf.setProperty(ProprieteBordures, cel.Bordures);
      // Qt has one set of widths for the whole table, taken from the first row. Each cell keeps
      // its own edge so that rows divided differently can be written back.
      cf.setProperty(ProprieteBordDroit, cel.BordDroit);
      cf.setProperty(ProprieteHauteurLigne, lignes[r].Hauteur);
      cellule.setFormat(cf);
      QTextCursor c = cellule.firstCursorPosition();
      // A new cell already holds one empty block, which its first paragraph takes over.
      bool libre = true;
      for (const TParagrapheRTF& p : cel.Paragraphes) Paragraphe(c, p, libre, false);
    }
  }
  // Merging waits until the cells are filled, because the loop above finds them by row and column,
  // and a position covered by a merged cell would lead to that cell.
  for (size_t r = 0; r < lignes.size(); ++r)
    for (size_t k = 0; k < lignes[r].Cellules.size(); ++k) {
      if (!lignes[r].Cellules[k].FusionDebut) continue;
      // Counts the cells marked as merged that follow the first one: a start at column 1 followed
      // by two such cells gives n = 3 and joins columns 1 to 3.
      size_t n = 1;
      while (k + n < lignes[r].Cellules.size() && lignes[r].Cellules[k + n].Fusionnee) ++n;
      if (n > 1) table->mergeCells(static_cast<int>(r), static_cast<int>(k), 1, static_cast<int>(n));
    }
  FCurseur = table->lastCursorPosition();
  // Steps from the table's last cell to the block that Qt opened after it, which is empty and so
  // waits for the next paragraph.
  FCurseur.movePosition(QTextCursor::NextBlock);
  FBlocLibre = true;
}

void TRemplisseur::Remplir(const TDocumentRTF& s) {
  FDoc.clear();
  // Page size, margins and orientation go in as dynamic properties, in the model's own units.
  // DocumentRTFDeQt reads them under the same names.
  FDoc.setProperty("kelLargeurPage", s.LargeurPage);
  FDoc.setProperty("kelHauteurPage", s.HauteurPage);
  FDoc.setProperty("kelMargeGauche", s.MargeGauche);
  FDoc.setProperty("kelMargeDroite", s.MargeDroite);
  FDoc.setProperty("kelMargeHaut", s.MargeHaut);
  FDoc.setProperty("kelMargeBas", s.MargeBas);
  FDoc.setProperty("kelPaysage", s.Paysage);
  FCurseur = QTextCursor(&FDoc);
  // Groups the insertions into one edit, so the layout is told of them together rather than one by
  // one.
  FCurseur.beginEditBlock();
  for (const TBlocRTF& b : s.Blocs) {
    if (b.EstTableau()) {
      Tableau(b.Lignes);
    } else {
      Paragraphe(FCurseur, b.Paragraphe, FBlocLibre, true);
    }
  }
  FCurseur.endEditBlock();
}

// Reads one block back into a paragraph of the model. Character fragments become segments, and the
// bookmark name that they carry as a property is turned back into start and end marks round them.
TParagrapheRTF ParagrapheDeBloc(const QTextBlock& bloc) {
  TParagrapheRTF p;
  const QTextBlockFormat bf = bloc.blockFormat();
  const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter) p.Alignement = TAlignementRTF::Centre;
  else if (a & Qt::AlignRight) p.Alignement = TAlignementRTF::Droite;
  else if (a & Qt::AlignJustify) p.Alignement = TAlignementRTF::Justifie;
  p.RetraitGauche = EnTwips(bf.leftMargin());
  p.RetraitDroit = EnTwips(bf.rightMargin());
  p.RetraitPremiereLigne = EnTwips(bf.textIndent());
  p.EspaceAvant = EnTwips(bf.topMargin());
  p.EspaceApres = EnTwips(bf.bottomMargin());
  if (bf.lineHeightType() == QTextBlockFormat::FixedHeight) p.Interligne = -EnTwips(bf.lineHeight());
  else if (bf.lineHeightType() == QTextBlockFormat::MinimumHeight) p.Interligne = EnTwips(bf.lineHeight());
  p.Tabulations = TabulationsDeQt(bf.tabPositions());
  p.Bordures = BorduresDeBloc(bf);
  // Any style other than decimal is written as bullets.
  if (QTextList* l = bloc.textList())
    p.Liste = l->format().style() == QTextListFormat::ListDecimal ? TListeRTF::Numeros : TListeRTF::Puces;
  std::string signet;
  // Writes the end mark of the open bookmark, if there is one, and forgets its name, so calling it
  // twice adds nothing.
  auto fermerSignet = [&] {
    if (signet.empty()) return;
    TSegmentRTF s;
    s.Type = TTypeSegmentRTF::FinSignet;
    s.Texte = signet;
    p.Segments.push_back(std::move(s));
    signet.clear();
  };
  for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it) {
    const QTextFragment fr = it.fragment();
    if (!fr.isValid()) continue;
    const QTextCharFormat f = fr.charFormat();
    if (f.isImageFormat()) {
      fermerSignet();
      const QTextImageFormat img = f.toImageFormat();
      // Qt joins neighbouring characters of identical format into one fragment, so the same image
      // twice in a row comes as one fragment of length 2 and must give two segments.
      for (qsizetype i = 0; i < fr.length(); ++i) {
        TSegmentRTF s;
        s.Type = TTypeSegmentRTF::Image;
        s.TypeImage = DepuisQt(img.stringProperty(ProprieteImageType));
        s.DonneesImage = DepuisQt(img.stringProperty(ProprieteImageDonnees));
        // Prefers the size that was stored in twips; the pixel width serves for an image that has
        // none.
        s.LargeurImage = img.hasProperty(ProprieteImageLargeur) ? img.intProperty(ProprieteImageLargeur) : EnTwips(img.width());
        s.HauteurImage = img.hasProperty(ProprieteImageHauteur) ? img.intProperty(ProprieteImageHauteur) : EnTwips(img.height());
        if (!s.TypeImage.empty()) p.Segments.push_back(std::move(s));
      }
      continue;
    }
    const std::string nomSignet = DepuisQt(f.stringProperty(ProprieteSignet));
    // Marks are written where the name changes: runs marked A, A, B give start A, two runs, end A,
    // start B, a run, and end B.
    if (nomSignet != signet) {
      fermerSignet();
      if (!nomSignet.empty()) {
        TSegmentRTF s;
        s.Type = TTypeSegmentRTF::DebutSignet;
        s.Texte = nomSignet;
        p.Segments.push_back(std::move(s));
        signet = nomSignet;
      }
    }
    TSegmentRTF s;
    s.Format = FormatRTF(f);
    if (f.objectType() == TypeObjetChampPage) {
      // One field per object character, its last result the value it has now in a document laid out in pages;
      // elsewhere the pages are not known and the result read stays.
      s.Type = TTypeSegmentRTF::Champ;
      s.Instruction = DepuisQt(f.stringProperty(ProprieteChamp));
      const bool pages = bloc.document()->pageSize().height() > 0;
      // As with images, neighbouring page fields can share a fragment. Each is evaluated at its
      // own position because they may fall on different pages.
      for (int i = 0; i < fr.length(); ++i) {
        s.Texte = !pages && f.hasProperty(ProprieteResultatChamp)
                      ? DepuisQt(f.stringProperty(ProprieteResultatChamp))
                      : ValeurChampPage(*bloc.document(), fr.position() + i, s.Instruction);
        p.Segments.push_back(s);
      }
      continue;
    }
    s.Texte = DepuisQt(fr.text());
    if (f.hasProperty(ProprieteChamp)) {
      s.Type = TTypeSegmentRTF::Champ;
      s.Instruction = DepuisQt(f.stringProperty(ProprieteChamp));
      p.Segments.push_back(std::move(s));
      continue;
    }
    // Qt also splits text on properties that the model doesn't hold. Neighbouring text segments of
    // equal format are joined again; a bookmark mark between them is a segment too and keeps them
    // apart.
    if (!p.Segments.empty() && p.Segments.back().Type == TTypeSegmentRTF::Texte && p.Segments.back().Format == s.Format)
      p.Segments.back().Texte += s.Texte;
    else
      p.Segments.push_back(std::move(s));
  }
  // A bookmark is closed at the end of its block, so one that runs over two paragraphs gives a
  // pair of marks in each.
  fermerSignet();
  // Puts the form feed back at the start: in the first segment if that is text, otherwise in a
  // segment of its own before the field, image or mark.
  if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
    if (!p.Segments.empty() && p.Segments.front().Type == TTypeSegmentRTF::Texte) {
      p.Segments.front().Texte.insert(0, "\f");
    } else {
      TSegmentRTF s;
      s.Texte = "\f";
      p.Segments.insert(p.Segments.begin(), std::move(s));
    }
  }
  return p;
}

// Rebuilds the rows with one cell for each column, covered positions included, because the model
// marks merged cells instead of leaving them out.
std::vector<TLigneTableauRTF> LignesDeTable(QTextTable* table) {
  std::vector<TLigneTableauRTF> lignes;
  const QTextTableFormat tf = table->format();
  const QList<QTextLength> largeurs = tf.columnWidthConstraints();
  for (int r = 0; r < table->rows(); ++r) {
    TLigneTableauRTF l;
    l.Gauche = tf.intProperty(ProprieteGaucheTableau);
    int32_t bord = 0;
    for (int k = 0; k < table->columns(); ++k) {
      // Adds up the widths to get right edges: 2000 and 3000 twips give edges at 2000 and 5000. A
      // column without a fixed width counts as 1440.
      bord += k < largeurs.size() && largeurs[k].type() == QTextLength::FixedLength ? EnTwips(largeurs[k].rawValue()) : 1440;
      TCelluleRTF c;
      c.BordDroit = bord;
      const QTextTableCell cellule = table->cellAt(r, k);
      // For a position under a merged cell, cellAt() returns the merged cell, whose own row or
      // column then differs from the one asked for. Such a position gets an empty paragraph so
      // that the text isn't written twice.
      if (cellule.column() != k || cellule.row() != r) {
        c.Fusionnee = true;
        c.Paragraphes.emplace_back();
        c.Bordures = cellule.format().hasProperty(ProprieteBordures) ? cellule.format().boolProperty(ProprieteBordures) : true;
        l.Cellules.push_back(std::move(c));
        continue;
      }
      const QTextCharFormat cf = cellule.format();
      // The stored edge is more exact than the sum of widths and keeps uneven rows. It is ignored
      // for a merged cell, where the computed edge is used.
      if (cf.hasProperty(ProprieteBordDroit) && cellule.columnSpan() == 1) c.BordDroit = cf.intProperty(ProprieteBordDroit);
      if (cf.hasProperty(ProprieteBordures)) c.Bordures = cf.boolProperty(ProprieteBordures);
      // The height belongs to the row but is stored on its cells; the last cell that has one
      // decides.
      if (cf.hasProperty(ProprieteHauteurLigne)) l.Hauteur = cf.intProperty(ProprieteHauteurLigne);
      c.FusionDebut = cellule.columnSpan() > 1;
      for (QTextFrame::iterator it = cellule.begin(); !it.atEnd(); ++it)
        if (it.currentBlock().isValid()) c.Paragraphes.push_back(ParagrapheDeBloc(it.currentBlock()));
      l.Cellules.push_back(std::move(c));
    }
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace

// Hides a run or shows it again. Qt's character formats have no hidden attribute, so the text is
// made 1 pt and transparent, with its real size and colour set aside in properties. FormatRTF and
// the display toggle depend on these being saved and restored together.
void DefinirCache(QTextCharFormat& Format, bool Cache) {
  const bool deja = Format.boolProperty(ProprieteCache);
  // Hiding a run that is already hidden would save the 1 pt size and the transparent colour as the
  // originals.
  if (Cache == deja) return;
  if (Cache) {
    // A format without a size of its own is saved as 12 pt, so that showing it again has a size to
    // restore.
    Format.setProperty(ProprieteTailleOrigine, Format.fontPointSize() > 0 ? Format.fontPointSize() : 12.0);
    if (Format.hasProperty(QTextFormat::ForegroundBrush) && Format.foreground().style() != Qt::NoBrush) {
      const QColor c = Format.foreground().color();
      Format.setProperty(ProprieteCouleurOrigine, (c.red() << 16) | (c.green() << 8) | c.blue());
    } else {
      // Removes a colour left by the format's past, which would otherwise be restored to text that
      // had none.
      Format.clearProperty(ProprieteCouleurOrigine);
    }
    Format.setProperty(ProprieteCache, true);
    Format.setFontPointSize(1);
    Format.setForeground(Qt::transparent);
  } else {
    // The saved values are read before the properties holding them are cleared below.
    Format.setFontPointSize(Format.doubleProperty(ProprieteTailleOrigine));
    if (Format.hasProperty(ProprieteCouleurOrigine)) {
      const int c = Format.intProperty(ProprieteCouleurOrigine);
      Format.setForeground(QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    } else {
      Format.clearForeground();
    }
    Format.clearProperty(ProprieteCache);
    Format.clearProperty(ProprieteTailleOrigine);
    Format.clearProperty(ProprieteCouleurOrigine);
  }
}

// Replaces the whole content of Document. EnregistrerChampsPages comes first, so it has run before
// a page field is inserted.
void RemplirDocumentQt(QTextDocument& Document, const TDocumentRTF& Source) {
  EnregistrerChampsPages(Document);
  TRemplisseur(Document).Remplir(Source);
}

TDocumentRTF DocumentRTFDeQt(const QTextDocument& Document) {
  TDocumentRTF d;
  // Reads a page property, or keeps the default of TDocumentRTF where the document wasn't filled
  // from a model and has none.
  auto entier = [&](const char* nom, int32_t defaut) {
    const QVariant v = Document.property(nom);
    return v.isValid() ? v.toInt() : defaut;
  };
  d.LargeurPage = entier("kelLargeurPage", d.LargeurPage);
  d.HauteurPage = entier("kelHauteurPage", d.HauteurPage);
  d.MargeGauche = entier("kelMargeGauche", d.MargeGauche);
  d.MargeDroite = entier("kelMargeDroite", d.MargeDroite);
  d.MargeHaut = entier("kelMargeHaut", d.MargeHaut);
  d.MargeBas = entier("kelMargeBas", d.MargeBas);
  d.Paysage = Document.property("kelPaysage").toBool();
  // The root frame gives top-level blocks and child frames in order. The paragraphs inside a table
  // are therefore not met here but read by LignesDeTable; a child frame that isn't a table is
  // passed over.
  for (QTextFrame::iterator it = Document.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (QTextFrame* f = it.currentFrame()) {
      if (QTextTable* t = qobject_cast<QTextTable*>(f)) {
        TBlocRTF b;
        b.Lignes = LignesDeTable(t);
        if (!b.Lignes.empty()) d.Blocs.push_back(std::move(b));
      }
      continue;
    }
    TBlocRTF b;
    b.Paragraphe = ParagrapheDeBloc(it.currentBlock());
    d.Blocs.push_back(std::move(b));
  }
  // An empty document is one empty block.
  if (d.Blocs.size() == 1 && !d.Blocs[0].EstTableau() && d.Blocs[0].Paragraphe.Segments.empty() &&
      d.Blocs[0].Paragraphe == TParagrapheRTF{})
    d.Blocs.clear();
  return d;
}

std::string TexteRTFDeQt(const QTextDocument& Document) { return EcrireDocumentRTF(DocumentRTFDeQt(Document)); }

void ChargerTexteRTFQt(QTextDocument& Document, const std::string& RTF) {
  const TDocumentRTF d = LireDocumentRTF(RTF);  // raises before anything changes
  RemplirDocumentQt(Document, d);
}

// Works on a converted copy, so the document being edited keeps its hidden text and bookmarks.
TDocumentRTF DocumentImprime(const QTextDocument& Document) {
  TDocumentRTF d = DocumentRTFDeQt(Document);
  // Hidden runs go, and so do the names of the editor's bookmarks (a bookmark whose text is its own name),
  // shown or not; the text another word processor marked stays.
  auto nettoyer = [](TParagrapheRTF& p) {
    std::vector<TSegmentRTF> gardes;
    size_t debutSignet = 0;
    std::string signet;
    for (TSegmentRTF& s : p.Segments) {
      if (s.Type == TTypeSegmentRTF::DebutSignet) {
        signet = s.Texte;
        // Remembers where the bookmark's content starts among the kept segments. The marks
        // themselves are not kept, as they print nothing.
        debutSignet = gardes.size();
        continue;
      }
      if (s.Type == TTypeSegmentRTF::FinSignet) {
        std::string texte;
        for (size_t i = debutSignet; i < gardes.size(); ++i) texte += gardes[i].Texte;
        // When the text gathered since the start mark equals ContenuSignet(signet), cutting back
        // to the start removes it. Hidden runs were not gathered, so the comparison is made on the
        // visible ones.
        if (!signet.empty() && texte == ContenuSignet(signet)) gardes.resize(debutSignet);
        signet.clear();
        continue;
      }
      // An image is kept even if its format says hidden.
      if (s.Format.Cache && s.Type != TTypeSegmentRTF::Image) continue;
      gardes.push_back(std::move(s));
    }
    p.Segments = std::move(gardes);
  };
  for (TBlocRTF& b : d.Blocs) {
    // Runs for tables too, whose own paragraph was left empty by DocumentRTFDeQt; their text is
    // handled cell by cell below.
    nettoyer(b.Paragraphe);
    for (TLigneTableauRTF& l : b.Lignes)
      for (TCelluleRTF& c : l.Cellules)
        for (TParagrapheRTF& p : c.Paragraphes) nettoyer(p);
  }
  return d;
}

std::vector<std::string> SignetsDocument(const QTextDocument& Document) { return DocumentRTFDeQt(Document).Signets(); }

// Gives the range as document positions, with Fin just after the last character. Formatting can
// split a bookmark into several fragments, so Debut takes the first match while Fin moves on to
// the last. If the name occurs in two places, the range covers what lies between them. Both are -1
// when it isn't found.
bool PositionSignet(const QTextDocument& Document, const std::string& Nom, int& Debut, int& Fin) {
  Debut = Fin = -1;
  const QString nom = VersQt(Nom);
  for (QTextBlock b = Document.begin(); b.isValid(); b = b.next())
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (fr.charFormat().stringProperty(ProprieteSignet) != nom) continue;
      if (Debut < 0) Debut = fr.position();
      Fin = fr.position() + fr.length();
    }
  return Debut >= 0;
}

}  // namespace kel
