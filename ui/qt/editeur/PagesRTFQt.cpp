// Page fields, paragraph borders and page-by-page printing of a rich-text document (see PagesRTFQt.h).
#include "ui/qt/editeur/PagesRTFQt.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/Conversions.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

namespace {

std::string PremierMot(const std::string& Instruction) {
  const std::string t = Trim(Instruction);
  return UpperCase(t.substr(0, t.find_first_of(" \\")));
}

int PageDeHauteur(const QTextDocument& Document, double Y) {
  const double hauteur = Document.pageSize().height();
  if (hauteur <= 0) return 1;
  return static_cast<int>(std::floor(Y / hauteur)) + 1;
}

// The width the field takes: as many digits as the page count has, so that the text around it does not move
// while the pages are counted.
QString Gabarit(const QTextDocument& Document) {
  const int pages = std::max(1, Document.property("kelNombrePagesChamps").toInt());
  return QString(static_cast<int>(std::to_string(pages).size()), QChar('0'));
}

// The field's font at the resolution the document is laid out for (the screen's unless the layout has a device
// of its own), in pixels: the text around it is measured so, and a painter scaled for a printer draws both alike.
QFont PoliceChamp(const QTextDocument& Document, const QTextFormat& Format) {
  QFont police = Format.toCharFormat().font();
  const QPaintDevice* appareil = Document.documentLayout()->paintDevice();
  const QScreen* ecran = QGuiApplication::primaryScreen();
  const double resolution = appareil ? appareil->logicalDpiY() : (ecran ? ecran->logicalDotsPerInchY() : 96.0);
  if (police.pointSizeF() > 0) police.setPixelSize(std::max(1, static_cast<int>(std::lround(police.pointSizeF() * resolution / 72.0))));
  return police;
}

QFontMetricsF Mesure(const QTextDocument& Document, const QTextFormat& Format) {
  return QFontMetricsF(PoliceChamp(Document, Format));
}

class TObjetChampPage : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

public:
  QSizeF intrinsicSize(QTextDocument* Document, int, const QTextFormat& Format) override {
    const QFontMetricsF m = Mesure(*Document, Format);
    // Set on the base line, as the text around it.
    return QSizeF(m.horizontalAdvance(Gabarit(*Document)), m.ascent());
  }
  void drawObject(QPainter* Peintre, const QRectF& Rect, QTextDocument* Document, int,
                  const QTextFormat& Format) override {
    const std::string instruction = DepuisQt(Format.stringProperty(ProprieteChamp));
    const QString valeur = PremierMot(instruction) == "NUMPAGES"
                               ? QString::number(std::max(1, Document->pageCount()))
                               : QString::number(PageDeHauteur(*Document, Rect.center().y()));
    const QTextCharFormat f = Format.toCharFormat();
    Peintre->save();
    Peintre->setFont(PoliceChamp(*Document, Format));
    if (f.hasProperty(QTextFormat::ForegroundBrush)) Peintre->setPen(f.foreground().color());
    Peintre->drawText(QPointF(Rect.left(), Rect.bottom()), valeur);
    Peintre->restore();
  }
};

TObjetChampPage& ObjetChampPage() {
  // Lives as long as the process: every document's layout may draw with it until the end.
  static TObjetChampPage* objet = new TObjetChampPage;
  return *objet;
}

struct TBordures {
  int Masque = 0;  // 1 top, 2 bottom, 4 left, 8 right, 16 between
  int Largeur = 0, Espace = 0, Couleur = -1;
  bool operator==(const TBordures&) const = default;
};

TBordures BorduresDe(const QTextBlock& Bloc) {
  const QTextBlockFormat f = Bloc.blockFormat();
  TBordures b;
  b.Masque = f.intProperty(ProprieteBorduresParagraphe);
  if (b.Masque == 0) return b;
  b.Largeur = f.intProperty(ProprieteLargeurBordure);
  b.Espace = f.intProperty(ProprieteEspaceBordure);
  b.Couleur = f.hasProperty(ProprieteCouleurBordure) ? f.intProperty(ProprieteCouleurBordure) : -1;
  return b;
}

// The text of a laid-out block: from its left indent to the end of its lines, from its first line to its last.
bool CadreTexte(const QTextDocument& Document, const QTextBlock& Bloc, QRectF& Cadre) {
  const QTextLayout* l = Bloc.layout();
  if (!Bloc.isVisible() || l == nullptr || l->lineCount() == 0) return false;
  const QRectF r = Document.documentLayout()->blockBoundingRect(Bloc);
  const QTextLine premiere = l->lineAt(0);
  const QTextLine derniere = l->lineAt(l->lineCount() - 1);
  Cadre = QRectF(QPointF(r.x() + Bloc.blockFormat().leftMargin(), r.y() + premiere.y()),
                 QPointF(r.x() + premiere.x() + premiere.width(), r.y() + derniere.y() + derniere.height()));
  return true;
}

}  // namespace

bool EstChampPage(const std::string& Instruction) {
  const std::string mot = PremierMot(Instruction);
  return mot == "PAGE" || mot == "NUMPAGES";
}

void EnregistrerChampsPages(QTextDocument& Document) {
  QAbstractTextDocumentLayout* disposition = Document.documentLayout();
  // Once per layout (a document's layout may be replaced).
  const QVariant branchee = Document.property("kelChampsPagesDisposition");
  if (branchee.isValid() && branchee.value<quintptr>() == reinterpret_cast<quintptr>(disposition)) return;
  Document.setProperty("kelChampsPagesDisposition", QVariant::fromValue(reinterpret_cast<quintptr>(disposition)));
  disposition->registerHandler(TypeObjetChampPage, &ObjetChampPage());
  // The fields' width follows the number of digits of the page count.
  QObject::connect(disposition, &QAbstractTextDocumentLayout::pageCountChanged, &Document, [&Document](int Pages) {
    const int avant = std::max(1, Document.property("kelNombrePagesChamps").toInt());
    Document.setProperty("kelNombrePagesChamps", Pages);
    if (std::to_string(std::max(1, Pages)).size() != std::to_string(avant).size())
      Document.markContentsDirty(0, Document.characterCount());
  });
}

std::string ValeurChampPage(const QTextDocument& Document, int Position, const std::string& Instruction) {
  if (PremierMot(Instruction) == "NUMPAGES") return std::to_string(std::max(1, Document.pageCount()));
  const QTextBlock bloc = Document.findBlock(Position);
  const QTextLayout* l = bloc.isValid() ? bloc.layout() : nullptr;
  if (l == nullptr || l->lineCount() == 0) return "1";
  const QRectF r = Document.documentLayout()->blockBoundingRect(bloc);
  const QTextLine ligne = l->lineForTextPosition(Position - bloc.position());
  return std::to_string(PageDeHauteur(Document, r.y() + (ligne.isValid() ? ligne.y() : 0)));
}

void DessinerBorduresParagraphes(QPainter& Peintre, const QTextDocument& Document, const QRectF& Zone) {
  for (QTextBlock bloc = Document.begin(); bloc.isValid(); bloc = bloc.next()) {
    const TBordures b = BorduresDe(bloc);
    QRectF cadre;
    if (b.Masque == 0 || !CadreTexte(Document, bloc, cadre)) continue;
    const bool avecPrecedent = bloc.previous().isValid() && BorduresDe(bloc.previous()) == b;
    const bool avecSuivant = bloc.next().isValid() && BorduresDe(bloc.next()) == b;
    const double espace = b.Espace / TwipsParPixel;
    cadre.adjust(-espace, -espace, espace, espace);
    if (!cadre.adjusted(-2, -2, 2, 2).intersects(Zone)) continue;
    QPen crayon(b.Couleur >= 0 ? QColor((b.Couleur >> 16) & 0xFF, (b.Couleur >> 8) & 0xFF, b.Couleur & 0xFF)
                               : QColor(Qt::black));
    crayon.setWidthF(std::max(1.0, b.Largeur / TwipsParPixel));
    crayon.setCapStyle(Qt::SquareCap);
    Peintre.save();
    Peintre.setPen(crayon);
    // Paragraphs with the same borders make one frame: its sides run on from the one before.
    double haut = cadre.top();
    QRectF precedent;
    if (avecPrecedent && CadreTexte(Document, bloc.previous(), precedent)) haut = precedent.bottom() + espace;
    if ((b.Masque & 1) && !avecPrecedent) Peintre.drawLine(cadre.topLeft(), cadre.topRight());
    if ((b.Masque & 2) && !avecSuivant) Peintre.drawLine(cadre.bottomLeft(), cadre.bottomRight());
    if ((b.Masque & 16) && avecSuivant) Peintre.drawLine(cadre.bottomLeft(), cadre.bottomRight());
    if (b.Masque & 4) Peintre.drawLine(QPointF(cadre.left(), haut), cadre.bottomLeft());
    if (b.Masque & 8) Peintre.drawLine(QPointF(cadre.right(), haut), cadre.bottomRight());
    Peintre.restore();
  }
}

void ImprimerDocumentRTF(QPagedPaintDevice& Imprimante, const QTextDocument& Document) {
  const TDocumentRTF page = DocumentRTFDeQt(Document);
  Imprimante.setPageSize(QPageSize(QSizeF(page.LargeurPage / 20.0, page.HauteurPage / 20.0), QPageSize::Point));
  Imprimante.setPageOrientation(page.Paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
  Imprimante.setPageMargins(QMarginsF(page.MargeGauche / 20.0, page.MargeHaut / 20.0, page.MargeDroite / 20.0,
                                      page.MargeBas / 20.0),
                            QPageLayout::Point);
  // The copy is laid out on the printed area, at the screen's 96 pixels an inch, and drawn scaled.
  std::unique_ptr<QTextDocument> copie(Document.clone());
  EnregistrerChampsPages(*copie);
  QTextFrameFormat cadre = copie->rootFrame()->frameFormat();
  cadre.setMargin(0);
  cadre.setLeftMargin(0);
  cadre.setRightMargin(0);
  cadre.setTopMargin(0);
  cadre.setBottomMargin(0);
  copie->rootFrame()->setFrameFormat(cadre);
  QPainter peintre(&Imprimante);
  if (!peintre.isActive()) return;
  // The document's fonts are those of the screen's resolution, as on screen.
  const QScreen* ecran = QGuiApplication::primaryScreen();
  const double echelle = Imprimante.logicalDpiX() / (ecran ? ecran->logicalDotsPerInchX() : 96.0);
  const QSizeF taille(Imprimante.width() / echelle, Imprimante.height() / echelle);
  copie->setPageSize(taille);
  const int pages = std::max(1, copie->pageCount());
  copie->setProperty("kelNombrePagesChamps", pages);
  for (int i = 0; i < pages; ++i) {
    if (i > 0) Imprimante.newPage();
    const QRectF vue(0, i * taille.height(), taille.width(), taille.height());
    peintre.save();
    peintre.scale(echelle, echelle);
    peintre.translate(0, -vue.top());
    peintre.setClipRect(vue);
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.clip = vue;
    contexte.palette.setColor(QPalette::Text, Qt::black);
    copie->documentLayout()->draw(&peintre, contexte);
    DessinerBorduresParagraphes(peintre, *copie, vue);
    peintre.restore();
  }
}

}  // namespace kel

#include "PagesRTFQt.moc"
