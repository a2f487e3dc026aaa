// The text-list report's Qt engine (see TMoteurEtatTexteQt.h).
#include "ui/qt/MoteurEtatTexteQt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Layout of the report form: A4, 15 mm margins, the title in 14-point bold, the labels and lines in
// 9-point Times (sizes in points, converted through the device's resolution).
constexpr double MargeMm = 15;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The page size and margins are set before the painter opens, so the viewport read just after is
// already the area inside the margins. All y positions below are device pixels counted from the
// top of that area.
void TMoteurEtatTexteQt::Dessiner(const TDocumentEtatTexte& Document, QPagedPaintDevice& Support) {
  Support.setPageSize(QPageSize(QPageSize::A4));
  Support.setPageMargins(QMarginsF(MargeMm, MargeMm, MargeMm, MargeMm), QPageLayout::Millimeter);
  QPainter p(&Support);
  const QRect zone = p.viewport();
  QFont titre("Times New Roman", 14, QFont::Bold);
  QFont texte("Times New Roman", 9);
  titre.setPointSizeF(14);
  const QFontMetrics mTitre(titre, &Support);
  const QFontMetrics mTexte(texte, &Support);
  const int hauteurLigne = mTexte.lineSpacing();
  // The header is the title line plus three text lines: the firm, the dossier and a blank one. It
  // has to match the steps added to y in the page loop, or the last items would run past the
  // bottom of the page.
  const int hauteurEntete = mTitre.lineSpacing() + 3 * hauteurLigne;
  // The division rounds down, so only whole lines are counted: with a height of 1000, a header of
  // 100 and lines of 40, a page holds 22. At least 1 is passed on, even when the header fills the
  // page.
  const int parPage = std::max(1, (zone.height() - hauteurEntete) / hauteurLigne);

  const std::vector<TPageEtatTexte> pages = PaginerEtatTexte(Document.Donnees, parPage);
  for (size_t n = 0; n < pages.size(); ++n) {
    // The painter starts on a first page of its own, so a new one is requested only between pages.
    if (n > 0) Support.newPage();
    int y = 0;
    p.setFont(titre);
    p.drawText(QRect(0, y, zone.width(), mTitre.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter, Q(Document.Titre));
    y += mTitre.lineSpacing();
    p.setFont(texte);
    p.drawText(QRect(0, y, zone.width(), hauteurLigne), Qt::AlignLeft | Qt::AlignVCenter, Q(Document.Cabinet));
    y += hauteurLigne;
    p.drawText(QRect(0, y, zone.width(), hauteurLigne), Qt::AlignLeft | Qt::AlignVCenter, Q(Document.Dossier));
    y += 2 * hauteurLigne;
    for (const TLigneEtatTexte& l : pages[n]) {
      p.drawText(QRect(0, y, zone.width(), hauteurLigne), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs,
                 Q(l.Texte));
      y += hauteurLigne;
      // y has already moved to the next line here, so the rule lies on the lower edge of the item
      // just drawn.
      if (l.TraitDessous) p.drawLine(0, y, zone.width(), y);
    }
  }
}

void TMoteurEtatTexteQt::Apercu(const TDocumentEtatTexte& Document) {
  QPrinter imprimante(QPrinter::HighResolution);
  QPrintPreviewDialog apercu(&imprimante);
  apercu.setWindowTitle(Q(Document.Titre));
  // The preview may ask for painting several times, and each request lays the whole document out
  // again for the printer it passes. Document is captured by reference and the dialog is local, so
  // an ExecuterApercu replacement must finish with the dialog before it returns.
  QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, [&Document](QPrinter* cible) { Dessiner(Document, *cible); });
  if (ExecuterApercu)
    ExecuterApercu(apercu);
  else
    apercu.exec();
}

void TMoteurEtatTexteQt::Imprimer(const TDocumentEtatTexte& Document) {
  // A factory that is set must return a printer, since the result is used at once.
  std::unique_ptr<QPrinter> imprimante =
      FabriqueImprimante ? FabriqueImprimante() : std::make_unique<QPrinter>(QPrinter::HighResolution);
  imprimante->setDocName(Q(Document.Titre));
  Dessiner(Document, *imprimante);
}

void TMoteurEtatTexteQt::ExporterPDF(const TDocumentEtatTexte& Document, const std::string& Fichier) {
  QPdfWriter pdf(Q(Fichier));
  pdf.setTitle(Q(Document.Titre));
  // Set before Dessiner, which takes its font metrics from the device's resolution: 9 points at
  // 300 dpi are 37.5 pixels.
  pdf.setResolution(300);
  Dessiner(Document, pdf);
}

void InstallerEtatTexteQt() { TQRTexteGestion::DefinirMoteur(std::make_shared<TMoteurEtatTexteQt>()); }

}  // namespace kel
