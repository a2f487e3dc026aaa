/*
 * Turns RTF into a QTextDocument and draws it, either as whole pages scaled into a rectangle or
 * line by line over successive rectangles. ChargerRTF runs the tokens of TLecteurRTF through a
 * stack of group states; the other methods edit or lay out the same FDocument. DefinirPage sets
 * the paged layout that NbPages and DessinerPage rely on, while DessinerLignes imposes its own
 * width, so DefinirPage must be called again before going back to pages. InstallerRessourcesQt
 * plugs this class and the image loaders into the components.
 */
#include "reports/qt/TexteRicheQt.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <filesystem>
#include <map>
#include <vector>

#include "foundation/LecteurRTF.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/UtilsEditeurQt.h"

namespace kel {

namespace {

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Null when the canvas is not a QPainter one or its painter is not active; the drawing methods
// then draw nothing.
QPainter* PainterDe(ICanevas& Canevas) {
  auto* c = dynamic_cast<TCanevasQPainter*>(&Canevas);
  return c && c->Painter() && c->Painter()->isActive() ? c->Painter() : nullptr;
}

// Destinations whose text is not shown.
bool EstDestinationCachee(const std::string& mot) {
  // Whole control words, without the backslash. ChargerRTF marks their group as ignored and nested
  // groups inherit the mark, which keeps headers and picture data out of the body text.
  static const char* const Mots[] = {"stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
                                     "footerl", "footerr", "object", "listtable", "listoverridetable",
                                     "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
                                     "latentstyles", "datastore", "filetbl", "revtbl"};
  for (const char* m : Mots)
    if (mot == m) return true;
  return false;
}

}  // namespace

TTexteRicheQt::TTexteRicheQt() { FDocument.setDocumentMargin(0); }

void TTexteRicheQt::Vider() { FDocument.clear(); }

void TTexteRicheQt::ChargerRTF(const std::string& RTF) {
  FDocument.clear();
  QTextCursor curseur(&FDocument);
  enum class Dest { Texte, Polices, Couleurs, Ignoree };
  struct Etat {
    QTextCharFormat format;
    Qt::Alignment alignement = Qt::AlignLeft;
    Dest dest = Dest::Texte;
    int uc = 1;
  };
  Etat e;
  QFont defaut(QStringLiteral("Times New Roman"));
  defaut.setPointSizeF(10);
  e.format.setFont(defaut);
  std::vector<Etat> pile;
  std::map<int, QString> polices;
  std::vector<QColor> couleurs;
  int policeCourante = 0;
  QString nomPolice;
  int rouge = 0, vert = 0, bleu = 0;
  int aSauter = 0;  // fall-back characters after a \u
  bool etoile = false;

  auto inserer = [&](const QString& t) {
    if (e.dest != Dest::Texte || t.isEmpty()) return;
    QString texte = t;
    while (aSauter > 0 && !texte.isEmpty()) {
      texte.remove(0, 1);
      --aSauter;
    }
    if (!texte.isEmpty()) curseur.insertText(texte, e.format);
  };
  // Called when a paragraph ends, because an alignment word such as \qc may come after part of the
  // paragraph's text.
  auto alignerBloc = [&]() {
    QTextBlockFormat b = curseur.blockFormat();
    b.setAlignment(e.alignement);
    curseur.setBlockFormat(b);
  };

  for (const TJetonRTF& j : TLecteurRTF::Decouper(RTF)) {
    switch (j.Type) {
      case TTypeJetonRTF::DebutGroupe:
        pile.push_back(e);
        etoile = false;
        break;
      case TTypeJetonRTF::FinGroupe:
        // A font name not closed by a semicolon is still recorded when its group ends.
        if (e.dest == Dest::Polices && !nomPolice.isEmpty()) polices[policeCourante] = nomPolice.trimmed();
        nomPolice.clear();
        // A closing brace too many finds the stack empty and leaves the state as it is.
        if (!pile.empty()) {
          const Qt::Alignment a = e.alignement;
          e = pile.back();
          pile.pop_back();
          (void)a;
        }
        break;
      case TTypeJetonRTF::SymboleControle:
        if (j.Valeur == "*") {
          etoile = true;
          e.dest = Dest::Ignoree;
        } else if (j.Valeur == "'") {
          uint8_t octet = static_cast<uint8_t>(j.Parametre);
          std::string u;
          utf8::Ajouter(u, pagescode::CaractereANSI(octet));
          if (e.dest == Dest::Polices) nomPolice += Qt8(u);
          else inserer(Qt8(u));
        } else if (j.Valeur == "~") {
          inserer(QString(QChar(0x00A0)));
        } else if (j.Valeur == "{" || j.Valeur == "}" || j.Valeur == "\\") {
          inserer(Qt8(j.Valeur));
        }
        break;
      case TTypeJetonRTF::MotControle: {
        const std::string& m = j.Valeur;
        const int p = j.Parametre;
        // \b and \b1 switch on, \b0 switches off. In the chain below, destination words come
        // first, so words inside the font or colour table are not taken for text formatting. Sizes
        // are in half points: \fs24 gives 12. A font or colour number absent from its table leaves
        // the format unchanged.
        const bool actif = !j.AParametre || p != 0;
        if (m == "fonttbl") e.dest = Dest::Polices;
        else if (m == "colortbl") e.dest = Dest::Couleurs;
        else if (EstDestinationCachee(m) || etoile) e.dest = Dest::Ignoree;
        else if (e.dest == Dest::Polices && m == "f") policeCourante = p;
        else if (e.dest == Dest::Couleurs) {
          if (m == "red") rouge = p;
          else if (m == "green") vert = p;
          else if (m == "blue") bleu = p;
        } else if (m == "par") {
          alignerBloc();
          if (e.dest == Dest::Texte) curseur.insertBlock(curseur.blockFormat(), e.format);
        } else if (m == "line") inserer(QString(QChar(0x2028)));
        else if (m == "tab") inserer(QStringLiteral("\t"));
        else if (m == "b") e.format.setFontWeight(actif ? QFont::Bold : QFont::Normal);
        else if (m == "i") e.format.setFontItalic(actif);
        else if (m == "ul") e.format.setFontUnderline(actif);
        else if (m == "ulnone") e.format.setFontUnderline(false);
        else if (m == "strike") e.format.setFontStrikeOut(actif);
        else if (m == "fs" && p > 0) e.format.setFontPointSize(p / 2.0);
        else if (m == "f" && polices.count(p)) e.format.setFontFamilies({polices[p]});
        else if (m == "cf" && p >= 0 && static_cast<size_t>(p) < couleurs.size()) e.format.setForeground(couleurs[static_cast<size_t>(p)]);
        else if (m == "plain") {
          const QTextCharFormat ancien = e.format;
          e.format = QTextCharFormat();
          e.format.setFont(defaut);
          (void)ancien;
        } else if (m == "pard") e.alignement = Qt::AlignLeft;
        else if (m == "ql") e.alignement = Qt::AlignLeft;
        else if (m == "qr") e.alignement = Qt::AlignRight;
        else if (m == "qc") e.alignement = Qt::AlignHCenter;
        else if (m == "qj") e.alignement = Qt::AlignJustify;
        else if (m == "uc") e.uc = p;
        else if (m == "u") {
          // RTF writes the code as a signed 16-bit number: -3913 stands for 61623.
          inserer(QString(QChar(static_cast<char16_t>(p < 0 ? p + 65536 : p))));
          aSauter = e.uc;
        }
        break;
      }
      case TTypeJetonRTF::Texte: {
        const QString t = Qt8(pagescode::DepuisANSI(j.Valeur));
        if (e.dest == Dest::Polices) {
          for (QChar c : t) {
            if (c == ';') {
              polices[policeCourante] = nomPolice.trimmed();
              nomPolice.clear();
            } else {
              nomPolice += c;
            }
          }
        } else if (e.dest == Dest::Couleurs) {
          // Each semicolon closes one entry, even without components: in
          // "\colortbl;\red255\green0\blue0;" entry 0 is black and \cf1 gives red.
          for (QChar c : t)
            if (c == ';') {
              couleurs.emplace_back(rouge, vert, bleu);
              rouge = vert = bleu = 0;
            }
        } else {
          inserer(t);
        }
        break;
      }
    }
  }
  alignerBloc();
  // The last paragraph mark ends the last line: no empty paragraph after it.
  QTextCursor fin(&FDocument);
  fin.movePosition(QTextCursor::End);
  if (fin.block().text().isEmpty() && FDocument.blockCount() > 1) fin.deletePreviousChar();
}

void TTexteRicheQt::AppliquerPolice(const TPoliceCanevas& Police) {
  QTextCursor c(&FDocument);
  c.select(QTextCursor::Document);
  // Only family, size and colour are set, so the merge keeps bold, italic and underline.
  QTextCharFormat f;
  f.setFontFamilies({Qt8(Police.Nom)});
  f.setFontPointSize(Police.Taille);
  f.setForeground(CouleurCanevasQt(Police.Couleur));
  c.mergeCharFormat(f);
}

std::string TTexteRicheQt::Texte() const { return FDocument.toPlainText().toStdString(); }

void TTexteRicheQt::RemplacerCodes(const std::function<std::string(const std::string&)>& Remplacement) {
  static const QRegularExpression code(QStringLiteral("\\[[^\\]]*\\]"));
  QTextCursor c = FDocument.find(code, 0);
  while (!c.isNull()) {
    const QString trouve = c.selectedText();
    // "[NOM]" passes "NOM" to Remplacement, and "[]" passes an empty string.
    const std::string interieur = trouve.mid(1, trouve.size() - 2).toStdString();
    c.insertText(Qt8(Remplacement(interieur)));
    // The search resumes after the inserted text, so brackets inside a replacement are not
    // replaced again and the loop ends.
    c = FDocument.find(code, c.position());
  }
}

void TTexteRicheQt::SupprimerBlancsFinaux() {
  QTextCursor c(&FDocument);
  c.movePosition(QTextCursor::End);
  // Tabs, line breaks and empty paragraphs at the end go too; a text made only of blanks ends up
  // empty, and NbPages then returns 0.
  while (c.position() > 0) {
    const QChar avant = FDocument.characterAt(c.position() - 1);
    if (!avant.isSpace() && avant != QChar::ParagraphSeparator) break;
    c.deletePreviousChar();
  }
}

void TTexteRicheQt::DefinirPage(int32_t LargeurTwips, int32_t HauteurTwips, int32_t MargeTwips) {
  FDocument.setDocumentMargin(MargeTwips * 96.0 / 1440.0);
  // 1440 twips make 96 pixels. The minimum of 1 twip keeps the page size above zero, since
  // DessinerPage divides by it.
  FDocument.setPageSize(QSizeF(std::max(1, LargeurTwips) * 96.0 / 1440.0, std::max(1, HauteurTwips) * 96.0 / 1440.0));
}

// Qt counts one page even for an empty document, hence the separate case.
int TTexteRicheQt::NbPages() { return FDocument.isEmpty() ? 0 : FDocument.pageCount(); }

void TTexteRicheQt::DessinerPage(ICanevas& Canevas, int Page, const TRectVRE& R) {
  QPainter* p = PainterDe(Canevas);
  if (!p || Page < 1 || Page > NbPages()) return;
  // Pages lie one under another in the layout: with a height of 1000, page 3 starts at 2000 and is
  // moved up by that much. Width and height are scaled separately, so the page fills R even if its
  // proportions differ.
  const QSizeF page = FDocument.pageSize();
  p->save();
  p->translate(R.Left, R.Top);
  p->scale((R.Right - R.Left) / page.width(), (R.Bottom - R.Top) / page.height());
  p->translate(0, -(Page - 1) * page.height());
  FDocument.drawContents(p, QRectF(0, (Page - 1) * page.height(), page.width(), page.height()));
  p->restore();
}

int TTexteRicheQt::DessinerLignes(ICanevas& Canevas, int Debut, const TRectVRE& R) {
  QPainter* p = PainterDe(Canevas);
  if (!p) return 0;
  // Layout units are pixels at 96 per inch; the device may have more.
  const double s = p->device()->logicalDpiY() / 96.0;
  FDocument.setDocumentMargin(0);
  // On a device at 192 per inch, s is 2 and a rectangle 400 wide lays the text out over 200 units.
  // Successive calls must keep the same width, or Debut would point to another line.
  FDocument.setTextWidth((R.Right - R.Left) / s);
  struct Ligne {
    double y, h;
  };
  std::vector<Ligne> lignes;
  for (QTextBlock b = FDocument.begin(); b.isValid(); b = b.next()) {
    const QRectF boite = FDocument.documentLayout()->blockBoundingRect(b);
    QTextLayout* l = b.layout();
    for (int i = 0; l && i < l->lineCount(); ++i) lignes.push_back({boite.top() + l->lineAt(i).y(), l->lineAt(i).height()});
  }
  if (Debut < 0 || static_cast<size_t>(Debut) >= lignes.size()) return 0;
  const double y0 = lignes[static_cast<size_t>(Debut)].y;
  const double dispo = (R.Bottom - R.Top) / s;
  size_t fin = static_cast<size_t>(Debut);
  // At least one line per page, so that a long text always goes on.
  while (fin + 1 < lignes.size() && lignes[fin + 1].y + lignes[fin + 1].h - y0 <= dispo) ++fin;
  const double yFin = lignes[fin].y + lignes[fin].h;
  p->save();
  p->translate(R.Left, R.Top);
  p->scale(s, s);
  p->translate(0, -y0);
  // The clip rectangle stops at the last line kept, so the next one does not show.
  FDocument.drawContents(p, QRectF(0, y0, (R.Right - R.Left) / s, yFin - y0));
  p->restore();
  // 0 can only mean that nothing is left, since a following line has index 1 or more.
  return fin + 1 < lignes.size() ? static_cast<int>(fin + 1) : 0;
}

void InstallerRessourcesQt() {
  DefinirFabriqueTexteRiche([] { return std::make_unique<TTexteRicheQt>(); });
  TRessourcesComposants::TailleImage = [](const std::string& f, int32_t& l, int32_t& h) {
    const QImage& i = ListeImagesGlobale().LImages(f);
    l = i.width();
    h = i.height();
    return !i.isNull();
  };
  // The extension is put in capitals first, so "a.xlsx" and "A.XLSX" take the same path. The
  // complete flag matters only for spreadsheets. The image is handed to RetenirImageDocument under
  // the file name even when null; the result is then false.
  TRessourcesComposants::ChargerDocument = [](const std::string& f, bool complete, int32_t& l, int32_t& h) {
    std::string ext = std::filesystem::path(f).extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    QImage i;
    if (ext == ".XLS" || ext == ".XLSX" || ext == ".XLSM") i = ImageFeuilleExcel(f, !complete);
    else if (ext == ".DOC" || ext == ".DOCX") i = BitmapDocumentWord(f);
    else i = BitmapDocumentOle(f);
    RetenirImageDocument(f, i);
    l = i.width();
    h = i.height();
    return !i.isNull();
  };
}

}  // namespace kel
