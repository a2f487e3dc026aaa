// The windows of the assistant generator (see FenetresAssistants.h).
#include "entries/assistants/qt/FenetresAssistants.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/KELFichier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"

namespace kel {

namespace {

// std::string texts are taken as UTF-8, which fromStdString expects; that is what keeps accented
// titles and account names whole on the windows.
QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
QString Montant(Currency Valeur) { return Q(KELFormater::Nombre(Valeur, ktcMonnetaireSansZero)); }

// The grid starts without rows and cannot be edited. Selection works by whole rows, one at a time,
// because the windows read the account, month or entry to open from the current row. The grid
// belongs to its Qt parent.
QTableWidget* NouvelleGrille(QWidget* Parent, const QStringList& Colonnes) {
  auto* grille = new QTableWidget(0, static_cast<int>(Colonnes.size()), Parent);
  grille->setHorizontalHeaderLabels(Colonnes);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille->setSelectionMode(QAbstractItemView::SingleSelection);
  grille->verticalHeader()->hide();
  return grille;
}

// Rows go in at the end, so a grid filled in the order of a model's list has the same row numbers
// as that list; the ledger and entry windows index their models that way. Cells beyond the last
// column are dropped, and a row given fewer cells keeps columns without an item. The table takes
// ownership of the items.
void AjouterLigne(QTableWidget* Grille, const QStringList& Cellules, bool Gras = false) {
  const int r = Grille->rowCount();
  Grille->insertRow(r);
  for (int c = 0; c < Cellules.size() && c < Grille->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(Cellules[c]);
    if (Gras) {
      QFont f = item->font();
      f.setBold(true);
      item->setFont(f);
    }
    Grille->setItem(r, c, item);
  }
}

// One printed row of the journals' edition.
struct TRangeeJournaux {
  enum TGenre { Titre, TitreGroupe, Colonnes, Ligne, Total } Genre = Ligne;
  TGenreGroupeEdition GenreGroupe = TGenreGroupeEdition::Ecriture;
  std::vector<std::string> Cellules;
  // Read one row ahead by OnNeedData, which starts the page before this row becomes the current
  // one.
  bool NouvellePage = false;
  // Asks for the horizontal rule above the row; it is set on the first line of an entry group.
  bool Trait = false;
  size_t Groupe = 0;  // its group among those printed
};

// Left edge and width (mm) of each column, by kind of group, on the 277 mm of a landscape page.
struct TColonneJournaux {
  double Gauche, Largeur;
  bool Droite;
};
// The number of positions returned also tells how many of the eight cells of a band are shown. The
// title rows are tested first because their layout does not depend on the kind of group; column
// headings, lines and totals share the layout of their kind, so headings stand above their
// figures. The full entry layout ends at 247 + 30 = 277 mm, the whole width, while the
// centralisation one stops at 75 + 35 = 110 mm.
std::vector<TColonneJournaux> ColonnesJournaux(const TRangeeJournaux& R) {
  if (R.Genre == TRangeeJournaux::Titre) return {{0, 190, false}, {190, 87, false}};
  if (R.Genre == TRangeeJournaux::TitreGroupe) return {{0, 277, false}};
  // Amount columns and their titles stand right.
  const bool montants = true;
  switch (R.GenreGroupe) {
    case TGenreGroupeEdition::Centralisation:
      return {{0, 40, false}, {40, 35, montants}, {75, 35, montants}};
    case TGenreGroupeEdition::ExtraComptable:
      return {{0, 25, false}, {25, 20, false}, {45, 110, false}, {155, 40, montants}, {195, 40, montants},
              {235, 40, montants}};
    case TGenreGroupeEdition::Ecriture:
      break;
  }
  return {{0, 10, false},  {10, 27, false},      {37, 65, false},      {102, 25, false},
          {127, 60, false}, {187, 30, montants}, {217, 30, montants}, {247, 30, false}};
}

// Flattens the groups into the rows that the detail band prints one by one: title, optional group
// title, column headings, lines, then a total for a centralisation. An entry group with a group
// title and three lines gives 1 + 1 + 1 + 3 = 6 rows. A group without lines still gives its title
// and headings.
std::vector<TRangeeJournaux> RangeesJournaux(const std::vector<TGroupeEdition>& Groupes) {
  std::vector<TRangeeJournaux> r;
  for (size_t g = 0; g < Groupes.size(); ++g) {
    const TGroupeEdition& groupe = Groupes[g];
    // The first group needs no break, as it opens the print. A centralisation follows on the same
    // page as the group before it.
    const bool page = g > 0 && groupe.Genre != TGenreGroupeEdition::Centralisation;
    const size_t debut = r.size();
    r.push_back({TRangeeJournaux::Titre, groupe.Genre, {groupe.Titre, groupe.MoisAnnee}, page, false});
    if (!groupe.TitreGroupe.empty())
      r.push_back({TRangeeJournaux::TitreGroupe, groupe.Genre, {groupe.TitreGroupe}, false, false});
    r.push_back({TRangeeJournaux::Colonnes, groupe.Genre, groupe.Colonnes, false, false});
    for (size_t l = 0; l < groupe.Lignes.size(); ++l)
      r.push_back({TRangeeJournaux::Ligne, groupe.Genre, groupe.Lignes[l], false,
                   l == 0 && groupe.Genre == TGenreGroupeEdition::Ecriture});
    // The three cells match the three columns that ColonnesJournaux gives for a centralisation.
    if (groupe.Genre == TGenreGroupeEdition::Centralisation)
      r.push_back({TRangeeJournaux::Total, groupe.Genre,
                   {"Total", KELFormater::Nombre(groupe.TotalDebit, ktcMonnetaireSansZero),
                    KELFormater::Nombre(groupe.TotalCredit, ktcMonnetaireSansZero)},
                   false, false});
    // The rows above are built without a group number, which leaves it at 0, so it is filled in
    // here for the rows just added, from debut on. The page header needs it to find the title and
    // headings of a group that continues.
    for (size_t i = debut; i < r.size(); ++i) r[i].Groupe = g;
  }
  return r;
}

// Paints a grid's rows set apart: a background under the cells of the rows that have one, unless selected
// (the selection keeps its colour), and a line at the top of the rows that have one.
class TDelegueLignes : public QStyledItemDelegate {
public:
  // Either function may be empty, and its part of the painting is then skipped. A function returns
  // an invalid QColor for a row that has nothing special. A view does not take ownership of its
  // delegate, so the grid is passed as Parent to have it deleted with the grid.
  TDelegueLignes(QObject* Parent, std::function<QColor(int)> Fond, std::function<QColor(int)> Trait)
      : QStyledItemDelegate(Parent), FFond(std::move(Fond)), FTrait(std::move(Trait)) {}
  // The order matters: the background is filled first so that the text is drawn over it, and the
  // line comes last so that the cell's own painting does not cover it. The method runs cell by
  // cell, and the segments drawn in the cells of a row join into one line.
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    if (FFond && !(Option.state & QStyle::State_Selected)) {
      const QColor fond = FFond(Index.row());
      if (fond.isValid()) Peintre->fillRect(Option.rect, fond);
    }
    QStyledItemDelegate::paint(Peintre, Option, Index);
    if (FTrait) {
      const QColor trait = FTrait(Index.row());
      if (!trait.isValid()) return;
      // The painter is shared with the cells painted afterwards, so the pen is put back as it was.
      Peintre->save();
      Peintre->setPen(QPen(trait, 2));
      // The pen is 2 pixels wide and centred on its line; one pixel down keeps the stroke inside
      // this cell instead of spilling into the row above.
      Peintre->drawLine(Option.rect.left(), Option.rect.top() + 1, Option.rect.right(), Option.rect.top() + 1);
      Peintre->restore();
    }
  }

private:
  std::function<QColor(int)> FFond, FTrait;
};

}  // namespace

// Prints a content fixed once. The function hands out a copy at each call, so the report may move
// the lists out of what it receives and still find them complete at the next print.
std::unique_ptr<TQuickRep> CreerEditionJournaux(std::vector<std::string> EnTetes, std::vector<TGroupeEdition> Groupes) {
  return CreerEditionJournaux([contenu = TContenuEditionJournaux{std::move(EnTetes), std::move(Groupes)}] { return contenu; });
}

// Builds the bands once and leaves their content to the events. BeforePrint of the report loads
// the rows, OnNeedData says whether another one follows, and the BeforePrint of each band places
// its controls for the current row just before it prints. The functions capture the report and its
// bands by reference, which holds because they are stored in that same report, whose address does
// not change when the unique_ptr is returned.
std::unique_ptr<TQuickRep> CreerEditionJournaux(std::function<TContenuEditionJournaux()> Contenu) {
  auto rapport = std::make_unique<TQuickRep>();
  TQuickRep& r = *rapport;
  r.Name = "QuickRepJournaux";
  r.ReportTitle = TEditionEcrituresAssistant::Titre();
  r.Page.Orientation = TQROrientation::poLandscape;
  // What the bands print, taken again before each print.
  struct TEtat {
    std::vector<std::string> EnTetes;
    std::vector<TGroupeEdition> Groupes;
    std::vector<TRangeeJournaux> Rangees;
    // Height in mm taken by the heading lines alone, without the repeated title and columns;
    // worked out before each print.
    double HauteurEntete = 0;
  };
  // Shared by the event functions, which go on using it after this function has returned.
  const auto etat = std::make_shared<TEtat>();

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "BandEntete");
  auto& provisoire = entete.Ajouter<TQRLabel>("LabelProvisoire");
  provisoire.Caption = "Edition provisoire";
  // 200 + 77 reaches the right edge at 277 mm, and the heading lines are 200 mm wide, so the two
  // do not overlap.
  provisoire.Left = 200;
  provisoire.Width = 77;
  provisoire.Height = 5;
  provisoire.Alignment = taDroite;
  provisoire.Font.Style = fsGras;
  // The heading lines, as many as the content has.
  auto lignesEntete = std::make_shared<std::vector<TQRExpr*>>();
  // A group that runs onto a further page has its title, month and column headings again at the top of it.
  auto suite = [etat, &r]() -> const TRangeeJournaux* {
    // Record numbers start at 1 and rows at 0. The lower bound of 1 makes a header printed while
    // the number is still 0 look at the first row instead of wrapping round to a huge index.
    const size_t i = static_cast<size_t>(std::max(r.RecordNumber(), 1) - 1);
    // When the page opens on a title row the detail band prints the title itself, and repeating it
    // in the header would show it twice. An empty print has no row to continue either.
    if (i >= etat->Rangees.size() || etat->Rangees[i].Genre == TRangeeJournaux::Titre) return nullptr;
    return &etat->Rangees[i];
  };
  // These two lists are complete before the events copy them, so plain vectors are enough. The
  // heading lines may still grow in BeforePrint, which is why their list is shared instead.
  std::vector<TQRExpr*> suiteTitre, suiteColonnes;
  for (size_t c = 0; c < 2; ++c) {
    auto& e = entete.Ajouter<TQRExpr>(Format("SuiteTitre%d", static_cast<int>(c)));
    // Same edges as the title row in ColonnesJournaux, so a repeated title lines up with the first
    // one; the two must be changed together.
    e.Left = c == 0 ? 0 : 190;
    e.Width = c == 0 ? 190 : 87;
    e.Height = 4.5;
    e.Font.Taille = 10;
    e.Font.Style = fsGras;
    e.Expression = [suite, etat, c] {
      const TRangeeJournaux* l = suite();
      if (l == nullptr) return std::string();
      const TGroupeEdition& g = etat->Groupes[l->Groupe];
      return c == 0 ? g.Titre : g.MoisAnnee;
    };
    suiteTitre.push_back(&e);
  }
  // Eight is the largest number of columns that ColonnesJournaux gives, the one for entries. A
  // layout with more columns needs more controls here and in the detail band, or its last columns
  // would not print.
  for (size_t c = 0; c < 8; ++c) {
    auto& e = entete.Ajouter<TQRExpr>(Format("SuiteColonne%d", static_cast<int>(c)));
    e.Height = 4;
    e.Font.Taille = 8;
    e.Font.Style = fsGras;
    e.Expression = [suite, etat, c] {
      const TRangeeJournaux* l = suite();
      if (l == nullptr) return std::string();
      const std::vector<std::string>& titres = etat->Groupes[l->Groupe].Colonnes;
      return c < titres.size() ? titres[c] : std::string();
    };
    suiteColonnes.push_back(&e);
  }
  r.BeforePrint = [etat, Contenu, lignesEntete, suiteTitre, suiteColonnes, &entete](TQuickRep&) {
    // The content is asked for again at each print, so printing from the preview shows the data of
    // that moment and not those of the first display.
    TContenuEditionJournaux contenu = Contenu();
    // The rows must be built before the groups are moved into the shared state two lines below;
    // afterwards contenu.Groupes can no longer be relied on.
    etat->Rangees = RangeesJournaux(contenu.Groupes);
    etat->EnTetes = std::move(contenu.EnTetes);
    etat->Groupes = std::move(contenu.Groupes);
    // Labels are added only when this print has more headings than any print before it, which
    // keeps their names unique and avoids stacking a second set on the first.
    while (lignesEntete->size() < etat->EnTetes.size()) {
      const size_t i = lignesEntete->size();
      auto& l = entete.Ajouter<TQRExpr>(Format("LabelEnTete%d", static_cast<int>(i)));
      l.Top = 5.0 * static_cast<double>(i);
      l.Width = 200;
      l.Height = 4.5;
      l.Font.Taille = 9;
      if (i == 0) l.Font.Style = fsGras;
      // The index is captured by value and checked at print time, because a later print may have
      // fewer headings than there are labels.
      l.Expression = [etat, i] { return i < etat->EnTetes.size() ? etat->EnTetes[i] : std::string(); };
      lignesEntete->push_back(&l);
    }
    // Labels left from a longer heading are switched off, not removed: after a print with three
    // headings, one with two disables the third.
    for (size_t i = 0; i < lignesEntete->size(); ++i) (*lignesEntete)[i]->Enabled = i < etat->EnTetes.size();
    // 5 mm for each heading, at least one, plus a 3 mm gap: three headings give 18 mm, and none
    // still gives 8 mm, which leaves room for the provisional mark.
    etat->HauteurEntete = 5.0 * static_cast<double>(std::max<size_t>(etat->EnTetes.size(), 1)) + 3;
    // With a heading height of 18 mm, the repeated title stands at 18 and the column headings at
    // 23, inside the 28 mm that the band takes on a page that continues a group.
    for (TQRExpr* e : suiteTitre) e->Top = etat->HauteurEntete;
    for (TQRExpr* e : suiteColonnes) e->Top = etat->HauteurEntete + 5;
  };
  // The band gains 10 mm only on a page that continues a group. Height and enabled flags are set
  // both ways on every call, since the same controls serve pages of both sorts.
  entete.BeforePrint = [suite, etat, suiteTitre, suiteColonnes](TQRCustomBand& Bande, bool&) {
    const TRangeeJournaux* l = suite();
    Bande.Height = l != nullptr ? etat->HauteurEntete + 10 : etat->HauteurEntete;
    for (TQRExpr* e : suiteTitre) e->Enabled = l != nullptr;
    if (l == nullptr) {
      for (TQRExpr* e : suiteColonnes) e->Enabled = false;
      return;
    }
    // The positions are asked for through a made-up headings row. The row that opens the page may
    // be a group title, whose layout is a single column of 277 mm, whereas the repeated headings
    // need the columns of the group's kind.
    TRangeeJournaux colonnes;
    colonnes.Genre = TRangeeJournaux::Colonnes;
    colonnes.GenreGroupe = l->GenreGroupe;
    const std::vector<TColonneJournaux> positions = ColonnesJournaux(colonnes);
    for (size_t c = 0; c < suiteColonnes.size(); ++c) {
      TQRExpr& e = *suiteColonnes[c];
      e.Enabled = c < positions.size();
      if (!e.Enabled) continue;
      e.Left = positions[c].Gauche;
      e.Width = positions[c].Largeur;
      e.Alignment = positions[c].Droite ? taDroite : taGauche;
    }
  };

  // One detail band whose labels take the columns of the row's kind of group as it prints.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "BandDetail");
  detail.Height = 5;
  auto courante = [etat, &r]() -> const TRangeeJournaux* {
    // With a record number of 0 the subtraction gives -1, which becomes a huge unsigned index; the
    // bound check below then returns null, as it does past the last row.
    const size_t i = static_cast<size_t>(r.RecordNumber() - 1);
    return i < etat->Rangees.size() ? &etat->Rangees[i] : nullptr;
  };
  auto& trait = detail.Ajouter<TQRShape>("TraitEcriture");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Width = 277;
  trait.Height = 0.3;
  std::vector<TQRExpr*> cellules;
  for (size_t c = 0; c < 8; ++c) {
    auto& e = detail.Ajouter<TQRExpr>(Format("Colonne%d", static_cast<int>(c)));
    e.Top = 0.5;
    e.Height = 4;
    e.Font.Taille = 8;
    e.Expression = [courante, c] {
      const TRangeeJournaux* l = courante();
      return l && c < l->Cellules.size() ? l->Cellules[c] : std::string();
    };
    cellules.push_back(&e);
  }
  // The same eight controls print all sorts of rows, so position, alignment, style and size are
  // set anew for each one. Were the style left alone on ordinary lines, the bold of a title would
  // carry over to the lines under it.
  detail.BeforePrint = [courante, cellules, &trait](TQRCustomBand&, bool&) {
    const TRangeeJournaux* l = courante();
    if (l == nullptr) return;
    const std::vector<TColonneJournaux> colonnes = ColonnesJournaux(*l);
    trait.Enabled = l->Trait;
    for (size_t c = 0; c < cellules.size(); ++c) {
      TQRExpr& e = *cellules[c];
      e.Enabled = c < colonnes.size();
      if (!e.Enabled) continue;
      e.Left = colonnes[c].Gauche;
      e.Width = colonnes[c].Largeur;
      e.Alignment = colonnes[c].Droite ? taDroite : taGauche;
      e.Font.Style = l->Genre == TRangeeJournaux::Ligne ? 0 : fsGras;
      e.Font.Taille = l->Genre == TRangeeJournaux::Titre ? 10 : 8;
    }
  };
  // A group that starts a page: the engine breaks before the next detail.
  r.OnNeedData = [etat](TQuickRep& Rapport, bool& Encore) {
    // The number of rows already delivered is also the zero-based index of the next one: after 5
    // rows, index 5 is the sixth. An empty list therefore ends the print at once.
    const size_t suivante = static_cast<size_t>(Rapport.RecordNumber());
    Encore = suivante < etat->Rangees.size();
    if (Encore && etat->Rangees[suivante].NouvellePage) Rapport.NewPage();
  };

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "BandPied");
  pied.Height = 6;
  AjouterNumeroPage(pied, 277);
  return rapport;
}

// The report may not exist yet; the title is then only kept, and PreparerEdition hands it to the
// edition it builds.
void TFormEditionAsRapprochement::SetTitreEdition(const std::string& Valeur) {
  FTitreEdition = Valeur;
  if (QuickRep() != nullptr) QuickRep()->ReportTitle = Valeur;
}

// An empty title keeps the one set earlier, by SetTitreEdition or by a former preparation. The
// edition function is called before this method returns and is not kept, so the callers may
// capture their model by reference.
void TFormEditionAsRapprochement::PreparerEdition(const std::string& CodeFct, const std::string& Titre,
                                                  const std::function<TEditionTableau(const std::string&)>& Edition) {
  FctCode = CodeFct;
  if (!Titre.empty()) FTitreEdition = Titre;
  Preparer(Edition(FTitreEdition));
}

TFormEditionAsRapprochementBalance::TFormEditionAsRapprochementBalance(QWidget* Parent)
    : TFormEditionAsRapprochement(Parent) {
  setObjectName("FormEditionAsRapprochementBalance");
}

void TFormEditionAsRapprochementBalance::Preparer(const TRapprochementBalance& Rapprochement) {
  PreparerEdition(Rapprochement.FctCode, Rapprochement.Titre,
                  [&](const std::string& Titre) { return EditionRapprochementBalance(Rapprochement, Titre); });
}

TFormEditionAsRapprochementGrandLivre::TFormEditionAsRapprochementGrandLivre(QWidget* Parent)
    : TFormEditionAsRapprochement(Parent) {
  setObjectName("FormEditionAsRapprochementGrandLivre");
}

void TFormEditionAsRapprochementGrandLivre::Preparer(const TRapprochementGrandLivre& Livre) {
  PreparerEdition(Livre.CodeFct, Livre.Titre,
                  [&](const std::string& Titre) { return EditionRapprochementGrandLivre(Livre, Titre); });
}

// ---- Preview -----------------------------------------------------------------------------------------------

namespace {

// A generation or an export asked from the preview: its failure ("Traitement interrompu !" among them) is
// reported and the preview stays open.
void ExecuterDepuisPrevisualisation(const std::function<void()>& Action) {
  // Catch clauses are tried in order, so the silent one for EAbort has to stand before the general
  // one: an aborted action ends without a message. Other standard exceptions go to the program's
  // handler when it has an instance, else to a message box.
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    if (TCustomExceptionsNonGerees::GetInstance()) TCustomExceptionsNonGerees::Traiter(nullptr, e);
    else KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace

TFormEditionAsEcritureGenere::TFormEditionAsEcritureGenere(TEditionEcrituresAssistant& Edition, QWidget* Parent)
    : TFicheBDDEdition(Parent), FEdition(Edition) {
  setObjectName("FormEditionAsEcritureGenere");
  setWindowTitle(TEditionEcrituresAssistant::Titre());
  FctCode = GenEcrAssistant().FctCode();
  // The report has its own heading lines.
  EnteteAuto = false;
  // Preparer has to run before the headings and groups are read. As the report calls this function
  // at each print, the edition is prepared again each time.
  FQuickRepJournaux = CreerEditionJournaux([this] {
    FEdition.Preparer();
    return TContenuEditionJournaux{FEdition.EnTetes(), FEdition.Groupes()};
  });
  DefinirQuickRep(*FQuickRepJournaux);
  FBoutons.HintBouton[0] = "Génération d'écritures";
  FBoutons.Images[0] = style()->standardIcon(QStyle::SP_DialogApplyButton);
  FBoutons.SurClickBouton[0] = [this] { ExecuterDepuisPrevisualisation([this] { FEdition.ProposerGeneration(); }); };
  FBoutons.HintBouton[1] = "Exportation du fichier format IN";
  FBoutons.Images[1] = style()->standardIcon(QStyle::SP_DialogSaveButton);
  FBoutons.SurClickBouton[1] = [this] { ExecuterDepuisPrevisualisation([this] { FEdition.Exporter(); }); };
  GestionBoutonPrev = &FBoutons;
  // The preview asks it as it closes (the preview as Sender); it always closes.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    // Without a transfer so far, the generation is proposed a last time. The bool parameter is
    // left untouched, and an abort or an error inside the proposal does not get out, so neither
    // holds the window open.
    if (!GenEcrAssistant().Transfert())
      ExecuterDepuisPrevisualisation([this] { FEdition.ProposerGeneration(); });
  };
}

TFormEditionAsEcritureGenere::~TFormEditionAsEcritureGenere() = default;

int TFormEditionAsEcritureGenere::PrevisualiserEdition() {
  // Should the preview fail, the edition closes its table as it is destroyed.
  const int resultat = PrevisualiserModal();
  // Comes after the modal preview, because any print asked from it prepares the edition again.
  FEdition.Fermer();
  return resultat;
}

// ---- Balance level ---------------------------------------------------------------------------------------

TFormAsRapprochementBalance::TFormAsRapprochementBalance(TRapprochementBalance& Rapprochement,
                                                         TNiveauRapprochementOri Niveau, QWidget* Parent)
    : TFicheBDD(Parent), FRapprochement(Rapprochement), FNiveau(Niveau) {
  setObjectName("FormAsRapprochementBalance");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  setWindowTitle("Rapprochement niveau balance");
  setWindowTitle(Q(Rapprochement.Legende()));
  setMinimumWidth(1105);
  auto* disposition = new QVBoxLayout(this);
  auto* cases = new QHBoxLayout;
  CaseBilan = new QCheckBox("&Comptes de bilan uniquement", this);
  CaseBilan->setChecked(Rapprochement.BilanUniquement);
  CaseIgnorer = new QCheckBox("&Ignorer les à nouveaux, les extournes et les écritures de simulation", this);
  CaseIgnorer->setChecked(Rapprochement.Ignorer);
  cases->addWidget(CaseBilan);
  cases->addWidget(CaseIgnorer);
  cases->addStretch();
  disposition->addLayout(cases);
  const std::string rev = DateToStr(DateRevision());
  // Month and year that head the column of the earlier balance; March 2023 shows as "03/2023".
  const TMoisAnneeJour precedente = DataModuleBDDCompta().LNMoinsRev(1);
  const std::string nm1 = Format("%.2d/%d", static_cast<int>(precedente.Mois), static_cast<int>(precedente.Annee));
  Grille = NouvelleGrille(this, {"Compte", "Intitulé", Q("Bal. Sld. " + rev), Q("Ori Sld. " + rev), Q("Ecart " + rev),
                                 Q("Bal. Sld. " + nm1), Q("Bal. Sld. >" + rev), Q("Ori Sld. >" + rev),
                                 Q("Ecart >" + rev)});
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grille->setColumnWidth(1, 130);
  disposition->addWidget(Grille);
  CaseGrandLivre = new QCheckBox("&Grand Livre", this);
  disposition->addWidget(CaseGrandLivre);
  GrilleGrandLivre = NouvelleGrille(this, {"Journal", "Date", "Pièce", "Libellé", "Débit", "Crédit", "Monnaie",
                                           "Lettrage", "Ordre"});
  GrilleGrandLivre->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  GrilleGrandLivre->hide();
  disposition->addWidget(GrilleGrandLivre);
  auto* boutons = new QHBoxLayout;
  BoutonDetail = new QPushButton("&Détail DAZ...", this);
  BoutonDetail->setToolTip("Rapprochement niveau grand livre");
  // Visibility doubles as the permission to go down a level: the double click on a row tests it
  // before opening the ledger.
  BoutonDetail->setVisible(Niveau != nroBalance);
  BoutonNotes = new QPushButton("N&otes...", this);
  BoutonCommentaire = new QPushButton("&Commentaire...", this);
  BoutonEdition = new QPushButton("&Edition", this);
  auto* fermer = new QPushButton("Fermer", this);
  boutons->addWidget(BoutonDetail);
  boutons->addWidget(BoutonNotes);
  boutons->addWidget(BoutonCommentaire);
  boutons->addWidget(BoutonEdition);
  boutons->addStretch();
  boutons->addWidget(fermer);
  disposition->addLayout(boutons);
  // The option is written to the model first, then the grid is filled from it. The accounts are
  // not loaded again: the model filters and computes from the rows it already holds. Connecting
  // after the setChecked calls above keeps the set-up from filling the grid early.
  connect(CaseBilan, &QCheckBox::toggled, this, [this](bool v) { FRapprochement.BilanUniquement = v; Remplir(); });
  connect(CaseIgnorer, &QCheckBox::toggled, this, [this](bool v) { FRapprochement.Ignorer = v; Remplir(); });
  connect(CaseGrandLivre, &QCheckBox::toggled, this, [this](bool v) {
    GrilleGrandLivre->setVisible(v);
    RemplirGrandLivre();
  });
  // Also fires while the grid is being refilled; RemplirGrandLivre returns early when its box is
  // unchecked, so moving through the accounts then reads no booked lines.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { RemplirGrandLivre(); });
  connect(BoutonDetail, &QPushButton::clicked, this, &TFormAsRapprochementBalance::OuvrirDetail);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BoutonDetail->isVisible()) OuvrirDetail();
  });
  // Shared by the button and the context menu; nothing happens when no account is selected.
  const auto notes = [this] {
    if (!CompteCourant().empty()) FRapprochement.OuvrirNotes(CompteCourant());
  };
  connect(BoutonNotes, &QPushButton::clicked, this, notes);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("PopupMenu");
  MenuItemNotes = PopupMenu->addAction("Notes...");
  MenuItemNotes->setObjectName("MenuItemNotes");
  connect(MenuItemNotes, &QAction::triggered, this, notes);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& Point) { PopupMenu->exec(Grille->viewport()->mapToGlobal(Point)); });
  connect(BoutonCommentaire, &QPushButton::clicked, this, &TFormAsRapprochementBalance::EditerCommentaire);
  connect(BoutonEdition, &QPushButton::clicked, this, [this] {
    // The edition is built from the model as it stands, with both check boxes applied, and lives
    // until the modal preview is closed.
    TFormEditionAsRapprochementBalance edition(this);
    edition.Preparer(FRapprochement);
    edition.PrevisualiserModal();
    if (Grille->rowCount() > 0) Grille->selectRow(0);
  });
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  // Comes after the connections, so that selecting the first row already goes through the
  // handlers, and after the creation of both grids, which those handlers use.
  Remplir();
  ApresCreation();
}

// Rebuilds the whole grid, so the account selected before is lost and the first one is taken
// instead. The order of the cells must follow the headings given in the constructor.
void TFormAsRapprochementBalance::Remplir() {
  Grille->setRowCount(0);
  for (const TLigneRapprochementBalance& l : FRapprochement.Lignes())
    AjouterLigne(Grille, {Q(l.Compte), Q(l.Libelle), Montant(FRapprochement.BalSoldeN(l)), Montant(l.OriSoldeN),
                          Montant(FRapprochement.DeltaSoldeN(l)), Montant(FRapprochement.BalSoldeNm1(l)),
                          Montant(l.BalSoldeNP1), Montant(l.OriSoldeNP1), Montant(l.DeltaSoldeNP1)});
  if (Grille->rowCount() > 0) Grille->selectRow(0);
}

// The grid is cleared before the tests, so unchecking the box or having no current account leaves
// it empty instead of showing the lines of another account.
void TFormAsRapprochementBalance::RemplirGrandLivre() {
  GrilleGrandLivre->setRowCount(0);
  const std::string compte = CompteCourant();
  if (!CaseGrandLivre->isChecked() || compte.empty()) return;
  for (const TLigneGrandLivreCompte& l : TRapprochementBalance::LignesGrandLivre(compte))
    AjouterLigne(GrilleGrandLivre, {Q(l.Journal), Q(l.Date), Q(l.Piece), Q(l.Libelle), Montant(l.Debit),
                                    Montant(l.Credit), Q(l.Monnaie), Q(l.Lettrage), QString::number(l.Ordre)});
}

// The account is read back from the first column, so that column must keep the bare code. The
// result is empty without a current row, for instance just after the grid has been cleared.
std::string TFormAsRapprochementBalance::CompteCourant() const {
  const int r = Grille->currentRow();
  return r < 0 || Grille->item(r, 0) == nullptr ? std::string() : Grille->item(r, 0)->text().toStdString();
}

// The ledger is loaded before its window is created, because the constructor of the window reads
// the rows once. It works on the same pending table as this level, and the ignore option is
// carried over as it stands at that moment. The model is declared before the window and so
// outlives it.
void TFormAsRapprochementBalance::OuvrirDetail() {
  if (CompteCourant().empty()) return;
  TRapprochementGrandLivre livre(FRapprochement.TableTmp());
  livre.Titre = FRapprochement.Titre;
  livre.CodeFct = FRapprochement.FctCode;
  livre.CptCode = CompteCourant();
  livre.IgnorerExtourne = FRapprochement.Ignorer;
  livre.Charger();
  TFormAsRapprochementGrandLivre fenetre(livre, FNiveau, FRapprochement.TableTmp(), this);
  fenetre.exec();
}

void TFormAsRapprochementBalance::EditerCommentaire() {
  const std::string stocke = KELMemo::Formater(FRapprochement.LireCommentaire());
  TFormEditeurRTFEtendu editeur(this);
  editeur.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  editeur.setWindowTitle("Commentaire - " + windowTitle());
  if (!Trim(stocke).empty()) {
    try {
      editeur.SetTexteRTF(stocke);
    } catch (const std::exception&) {
      // A comment stored as plain text opens as such.
      editeur.WPRichText->setPlainText(Q(stocke));
    }
  }
  // The reference text is taken from the editor and not from the stored comment: the editor may
  // write the same content differently, and a plain text comes back as RTF, which would look like
  // a change.
  const std::string avant = editeur.TexteRTF();
  ExecuterModal(editeur);
  // Stored back when valid and changed: closing the editor untouched writes nothing.
  if (!editeur.TexteRTFCorrecte || editeur.TexteRTF() == avant) return;
  FRapprochement.EcrireCommentaire(editeur.TexteRTF());
}

// ---- Ledger level ------------------------------------------------------------------------------------------

TFormAsRapprochementGrandLivre::TFormAsRapprochementGrandLivre(TRapprochementGrandLivre& Livre,
                                                               TNiveauRapprochementOri Niveau,
                                                               const std::string& TableTmp, QWidget* Parent)
    : TFicheBDD(Parent), FLivre(Livre), FTableTmp(TableTmp) {
  setObjectName("FormAsRapprochementGrandLivre");
  setWindowTitle(Q(Livre.Legende()));
  auto* disposition = new QVBoxLayout(this);
  LabelCompte = new QLabel(Q(Livre.CptCode + " " + LibelleCompte(Livre.CptCode, 0)), this);
  disposition->addWidget(LabelCompte);
  PanelContexte = new QWidget(this);
  PanelContexte->setObjectName("PanelContexte");
  auto* contexte = new QHBoxLayout(PanelContexte);
  contexte->setContentsMargins(0, 0, 0, 0);
  auto* marque = new TContexte(PanelContexte);
  marque->setToolTip(Q(TRapprochementGrandLivre::TexteContexteEmprunt));
  auto* texte = new QLabel(Q(TRapprochementGrandLivre::TexteContexteEmprunt), PanelContexte);
  texte->setWordWrap(true);
  contexte->addWidget(marque, 0, Qt::AlignTop);
  contexte->addWidget(texte, 1);
  PanelContexte->setToolTip(Q(TRapprochementGrandLivre::TexteContexteEmprunt));
  PanelContexte->setVisible(Livre.PanneauContexteVisible());
  disposition->addWidget(PanelContexte);
  Grille = NouvelleGrille(this, {"Mois", "Compta", "Ori", "Ecart"});
  disposition->addWidget(Grille);
  // A value of -1, when no month follows the revision date, matches no row, so no green line is
  // drawn.
  FLigneDateRevision = Livre.LigneDateRevision();
  std::vector<bool> apresExercice;
  for (const TLigneRapprochementGrandLivre& l : Livre.Lignes()) {
    AjouterLigne(Grille, {Q(l.Periode), Montant(l.SoldeCompta), Montant(l.SoldeOri), Montant(l.Ecart())});
    TDateTime debut = 0;
    // A month counts as after the exercise when its first day is later than the closing date. With
    // a closing on 31/12/2024, December 2024 is not marked and January 2025 is; with a closing in
    // mid-month, that month itself stays unmarked. A year and month that make no date are not
    // marked either.
    apresExercice.push_back(TryEncodeDate(l.Annee, l.Mois, 1, debut) && debut > FinExercice());
  }
  Grille->setItemDelegate(new TDelegueLignes(
      Grille,
      [apresExercice](int Ligne) {
        return Ligne >= 0 && static_cast<size_t>(Ligne) < apresExercice.size() && apresExercice[Ligne]
                   ? CouleurApresExercice
                   : QColor();
      },
      [this](int Ligne) { return Ligne == FLigneDateRevision ? QColor(Qt::green) : QColor(); }));
  auto* boutons = new QHBoxLayout;
  BoutonVisu = new QPushButton("&Visu éléments DAZ...", this);
  // The entries open only when the caller allowed the deepest level; the double click follows the
  // visibility of this button.
  BoutonVisu->setVisible(Niveau == nroEcriture);
  BoutonEdition = new QPushButton("&Edition", this);
  auto* fermer = new QPushButton("Fermer", this);
  boutons->addWidget(BoutonVisu);
  boutons->addWidget(BoutonEdition);
  boutons->addStretch();
  boutons->addWidget(fermer);
  disposition->addLayout(boutons);
  connect(BoutonVisu, &QPushButton::clicked, this, &TFormAsRapprochementGrandLivre::OuvrirEcritures);
  connect(BoutonEdition, &QPushButton::clicked, this, [this] {
    TFormEditionAsRapprochementGrandLivre edition(this);
    edition.Preparer(FLivre);
    edition.PrevisualiserModal();
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BoutonVisu->isVisible()) OuvrirEcritures();
  });
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  if (Grille->rowCount() > 0) Grille->selectRow(0);
  ApresCreation();
}

// Pale yellow, laid under the months that start after the end of the exercise.
const QColor TFormAsRapprochementGrandLivre::CouleurApresExercice(255, 250, 215);
// Pale blue, laid under the other rows of the entry to which the selected row belongs.
const QColor TFormAsRapprochementEcriture::CouleurEcritureChoisie(204, 228, 247);

void TFormAsRapprochementGrandLivre::OuvrirEcritures() {
  const int r = Grille->currentRow();
  // The grid row serves directly as the index into the model, which holds as long as the grid is
  // filled in model order and is not sorted.
  if (r < 0 || r >= static_cast<int>(FLivre.Lignes().size())) return;
  const TLigneRapprochementGrandLivre& l = FLivre.Lignes()[static_cast<size_t>(r)];
  TRapprochementEcriture ecritures(FTableTmp);
  ecritures.Titre = FLivre.Titre;
  ecritures.Charger(l.Annee, l.Mois, FLivre.CptCode);
  TFormAsRapprochementEcriture fenetre(ecritures, this);
  fenetre.exec();
}

// ---- Entry level -------------------------------------------------------------------------------------------

TFormAsRapprochementEcriture::TFormAsRapprochementEcriture(TRapprochementEcriture& Ecritures, QWidget* Parent)
    : TFicheBDD(Parent), FEcritures(Ecritures) {
  setObjectName("FormAsRapprochementEcriture");
  setWindowTitle(Q(Ecritures.Legende()));
  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(new QLabel(Q(Ecritures.Periode()), this));
  Grille = NouvelleGrille(this, {"Date", "Compte", "Libellé", "Ext.", "Débit", "Crédit"});
  disposition->addWidget(Grille);
  for (const TLigneRapprochementEcriture& l : Ecritures.Lignes())
    AjouterLigne(Grille, {Q(l.Date), Q(l.Compte), Q(l.Libelle), l.Extourne ? "X" : "", Montant(l.Debit),
                          Montant(l.Credit)});
  // The painting functions below keep a reference to this list and read it at each repaint, so the
  // model must stay alive and must not be loaded again while the window is open.
  const auto& lignes = FEcritures.Lignes();
  auto ligne = [&lignes](int Ligne) {
    return Ligne >= 0 && static_cast<size_t>(Ligne) < lignes.size() ? &lignes[static_cast<size_t>(Ligne)] : nullptr;
  };
  Grille->setItemDelegate(new TDelegueLignes(
      Grille,
      [this, ligne](int Ligne) {
        const TLigneRapprochementEcriture* l = ligne(Ligne);
        // NumEcr() returns 0 when no row is current, and the test on 0 keeps rows numbered 0 from
        // being coloured in that case. The selected row itself keeps the selection colour, as the
        // delegate skips the background there.
        return l != nullptr && NumEcr() != 0 && l->NumEcr == NumEcr() ? CouleurEcritureChoisie : QColor();
      },
      [ligne](int Ligne) {
        const TLigneRapprochementEcriture* l = ligne(Ligne);
        return l != nullptr && l->DebutEcriture ? QColor(Qt::black) : QColor();
      }));
  // Another entry selected: its rows light up.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { Grille->viewport()->update(); });
  auto* fermer = new QPushButton("Fermer", this);
  disposition->addWidget(fermer);
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  ApresCreation();
}

// Number of the entry under the current row, 0 when there is none. It is asked again for each
// painted cell, so the colouring follows the selection without any stored state.
int32_t TFormAsRapprochementEcriture::NumEcr() const {
  const int r = Grille->currentRow();
  const auto& lignes = FEcritures.Lignes();
  return r >= 0 && static_cast<size_t>(r) < lignes.size() ? lignes[static_cast<size_t>(r)].NumEcr : 0;
}

// ---- Installation ------------------------------------------------------------------------------------------

void InstallerFenetresAssistants() {
  // The window lives on the stack for the length of the modal preview, so the edition passed by
  // the caller needs to last only until the call returns.
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& Edition) {
    TFormEditionAsEcritureGenere fenetre(Edition);
    fenetre.PrevisualiserEdition();
  };
  AfficherRapprochementBalance = [](TRapprochementBalance& Rapprochement, TNiveauRapprochementOri Niveau) {
    TFormAsRapprochementBalance fenetre(Rapprochement, Niveau);
    fenetre.exec();
  };
  ChoisirFichierIN = [] {
    // The suffix is joined to the text before the path is built, so no separator comes between
    // them: a value of "D1" proposes "D1IN" on the desktop.
    const std::string propose =
        (std::filesystem::path(KELChemin::CheminBureau()) / (RepertoireDossierEnCours() + "IN")).string();
    // A cancelled dialog gives an empty string, which callers must take as no file chosen.
    return QFileDialog::getSaveFileName(nullptr, QString(), Q(propose)).toStdString();
  };
}

// Empties the three hooks. Calling an empty std::function throws, so they must be tested before
// use, or the windows installed again.
void RetirerFenetresAssistants() {
  AfficherEditionEcrituresAssistant = nullptr;
  AfficherRapprochementBalance = nullptr;
  ChoisirFichierIN = nullptr;
}

}  // namespace kel
