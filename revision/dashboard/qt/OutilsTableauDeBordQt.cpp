/*
 * Supplies the revision dashboard's Qt frames with shared pieces: a chart widget, label and icon
 * helpers, layout settings kept in the registry, a multi-selection dialog and a way into the
 * general ledger. The chart widget holds one chart description and draws it through the same
 * canvas adapter on screen, into an image and for hit-testing. Settings go through two private
 * helpers that find or write a single value under a common root, and the typed readers turn what
 * was found into a bool or an integer. Label colours and icon names are stored on the widgets
 * themselves, so they can be read back later.
 */
#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"

#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "reports/qt/CanevasQPainter.h"
#include "ui/Couleurs.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

const std::string kRacine = "Software\\VELTA-ROMIS\\Global\\Fenetres\\";

// Reads the whole key, then compares names without regard to case, skipping entries flagged
// LigneBrute. Valeur is left untouched when the result is false.
bool Trouver(const std::string& Cle, const std::string& Nom, TValeurRegistre& Valeur) {
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, kRacine + Cle, valeurs)) return false;
  for (const TValeurRegistre& v : valeurs)
    if (!v.LigneBrute && UpperCase(v.Nom) == UpperCase(Nom)) {
      Valeur = v;
      return true;
    }
  return false;
}

// Booleans and integers both end up here as integer values, which is why the bool reader tests for
// non-zero.
void Ecrire(const std::string& Cle, const std::string& Nom, int32_t Valeur) {
  TValeurRegistre v;
  v.Nom = Nom;
  v.Type = TValeurRegistre::Entier;
  v.Valeur = Valeur;
  try {
    TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, kRacine + Cle, {v});
  } catch (const std::exception& e) {
    // A layout setting that cannot be kept costs only the layout at the next opening.
    KELLog::Ecrire("TableauDeBordRevision.Reglage", MessageException(e));
  }
}

}  // namespace

// Gives null when the interface is null or implemented by another class, so callers must test the
// result.
TTableauDeBordRevision* GathererDe(ITableauDeBordRevision* Donnees) { return dynamic_cast<TTableauDeBordRevision*>(Donnees); }

TWidgetGraphique::TWidgetGraphique(const char* Nom, QWidget* Parent) : QWidget(Parent) { setObjectName(Nom); }

void TWidgetGraphique::SetGraphique(TGraphique Graphique) {
  FGraphique = std::move(Graphique);
  update();
}

QImage TWidgetGraphique::Image() const {
  // A QImage with a zero dimension is null and cannot be painted on, hence the minimum of one
  // pixel each way.
  QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  TCanevasQPainter canevas(&p);
  FGraphique.Dessiner(canevas, {0, 0, image.width(), image.height()});
  return image;
}

int32_t TWidgetGraphique::SecteurSous(int32_t X, int32_t Y) const {
  // The one-pixel image only gives the canvas something to work on. The rectangle passed is the
  // widget's own, as in paintEvent, so the slice found matches the one on screen.
  QImage mesure(1, 1, QImage::Format_RGB32);
  QPainter p(&mesure);
  TCanevasQPainter canevas(&p);
  return FGraphique.SecteurSous(canevas, {0, 0, width(), height()}, X, Y);
}

// Points into the widget's own chart: SetGraphique invalidates it, and a change made through it
// shows only after a repaint.
TSerieGraphique* TWidgetGraphique::Anneau() {
  for (TSerieGraphique& s : FGraphique.Series)
    if (s.Type == tsgAnneau) return &s;
  return nullptr;
}

void TWidgetGraphique::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanevasQPainter canevas(&p);
  FGraphique.Dessiner(canevas, {0, 0, width(), height()});
}

QLabel* CreerIndicateur(const char* Nom, QWidget* Parent) {
  QLabel* l = CreerLabel(Nom, Parent, "…");
  l->setAlignment(Qt::AlignCenter);
  return l;
}

QLabel* CreerLabel(const char* Nom, QWidget* Parent, const std::string& Texte) {
  auto* l = new QLabel(QString::fromStdString(Texte), Parent);
  l->setObjectName(Nom);
  return l;
}

void Colorer(QLabel* Label, TColor Couleur) {
  // Works on a copy of the label's palette and changes just the text role, the one CouleurLabel
  // reads back.
  QPalette p = Label->palette();
  p.setColor(QPalette::WindowText, CouleurCanevasQt(Couleur));
  Label->setPalette(p);
}

void Texte(QLabel* Label, const std::string& T) { Label->setText(QString::fromStdString(T)); }
void Texte(QLabel* Label, const TTexteColore& T) {
  Texte(Label, T.Texte);
  Colorer(Label, T.Couleur);
}

void Icone(QWidget* Image, const char* Nom) {
  // The property is set on whatever widget is given, and IconeDe relies on it alone; the visible
  // text follows only for tool buttons and labels.
  Image->setProperty("Icone", Nom);
  if (auto* b = qobject_cast<QToolButton*>(Image)) b->setText(QString::fromUtf8(Nom));
  if (auto* l = qobject_cast<QLabel*>(Image)) l->setText(QString::fromUtf8(Nom));
}
std::string IconeDe(const QWidget* Image) { return Image->property("Icone").toString().toStdString(); }

TColor CouleurLabel(const QLabel* Label) {
  const QColor c = Label->palette().color(QPalette::WindowText);
  return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

TColor CouleurFondPanneau() { return ColorToRGB(clBtnFace); }

// The type of Defaut picks the overload: false comes here, 0 goes to the integer reader. An
// integer 2 reads as true, and so does text "True" or "1"; other text such as "yes" reads as
// false, not as Defaut. Binary data is true as soon as one byte is non-zero, so an empty block is
// false.
bool LireReglage(const std::string& Cle, const std::string& Nom, bool Defaut) {
  TValeurRegistre v;
  if (!Trouver(Cle, Nom, v)) return Defaut;
  switch (v.Type) {
    case TValeurRegistre::Entier: return v.Valeur != 0;
    case TValeurRegistre::Chaine: return UpperCase(v.Texte) == "TRUE" || v.Texte == "1";
    case TValeurRegistre::Binaire:
      for (uint8_t o : v.Octets)
        if (o != 0) return true;
      return false;
    default: return Defaut;
  }
}

int32_t LireReglage(const std::string& Cle, const std::string& Nom, int32_t Defaut) {
  TValeurRegistre v;
  if (!Trouver(Cle, Nom, v)) return Defaut;
  if (v.Type == TValeurRegistre::Entier) return v.Valeur;
  if (v.Type == TValeurRegistre::Chaine) {
    int32_t n = 0;
    // Text "120" gives 120, while "12x" falls back to Defaut.
    return TryStrToInt(v.Texte, n) ? n : Defaut;
  }
  return Defaut;
}

void EcrireReglage(const std::string& Cle, const std::string& Nom, bool Valeur) { Ecrire(Cle, Nom, Valeur ? 1 : 0); }
void EcrireReglage(const std::string& Cle, const std::string& Nom, int32_t Valeur) { Ecrire(Cle, Nom, Valeur); }

// Coche carries the ticked codes in and out; it is rewritten only when the dialog is accepted, so
// a cancel leaves the caller's choice as it was.
bool ChoisirCodesRevision(const std::vector<std::pair<std::string, std::string>>& Lignes, const std::string& Titre,
                          const char* ChampCode, int32_t TailleCode, const char* ChampLib, int32_t TailleLib,
                          std::string& Coche) {
  // The dialog reads the table through source, so both are declared before it and outlive it.
  TMemTable table;
  table.FieldDefs().Add(ChampCode, ftString, TailleCode);
  table.FieldDefs().Add(ChampLib, ftString, TailleLib);
  table.Open();
  for (const auto& [code, lib] : Lignes) {
    table.Append();
    table.FieldByName(ChampCode).SetAsString(code);
    table.FieldByName(ChampLib).SetAsString(lib);
    table.Post();
  }
  TDataSource source;
  source.SetDataSet(&table);
  TSelectionMultiEnreg selection;
  selection.DataSource = &source;
  selection.TitreFenetre = Titre;
  selection.SetCoche(Coche);
  if (!selection.Executer()) return false;
  Coche = selection.Coche();
  return true;
}

void AfficherCompteGrandLivreTableauBord(const std::string& Compte) {
  if (Compte.empty() || !GrandLivreRevisionInstalle()) return;
  TOptionsGrandLivreRevision options;
  options.FermerEchap = true;
  options.TableauBord = true;
  try {
    ServicesGrandLivreRevision().Afficher(Compte, options);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtInformation, mbOKSeul);
  }
}

TWidgetGraphique* GraphiqueBarres(const char* Nom, QWidget* Parent, int Largeur, int Hauteur,
                                  const std::vector<TSerieGraphique>& Barres, bool Visible) {
  auto* chart = new TWidgetGraphique(Nom, Parent);
  chart->setFixedSize(Largeur, Hauteur);
  TGraphique g;
  g.Series = Barres;
  chart->SetGraphique(g);
  chart->setVisible(Visible);
  return chart;
}

}  // namespace kel
