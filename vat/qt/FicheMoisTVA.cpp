// The shared frame of the windows of a return's month rows (see FicheMoisTVA.h).
#include "vat/qt/FicheMoisTVA.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/DrapeauLeve.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/GrillesMoisTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Runs the editing window of a return's month rows: a grid over the memory table FLignes, whose
// post and delete events drive the storing. The opener sets the public fields first, since
// showEvent takes the title, the editing rights and the rows from them. A posted row goes through
// AvantPost, then RelireCopie, CalculerTotaux and ApresModification; a deleted one follows the
// same path after SupprimerLigne. Charger raises FChargement while it fills the table, which
// silences those handlers.
TFicheMoisTVA::TFicheMoisTVA(QWidget* Parent, const char* Nom, const char* NomGrille, std::vector<TColumn> Colonnes, int ColonneCode,
                             int ColonnePoster, const char* ChampCode, std::string Titre)
    : TFicheBDD(Parent), FTitre(std::move(Titre)) {
  setObjectName(Nom);
  GererTouchePoint = true;
  FLignes.BeforePost = [this](TMemTable&) {
    if (!FChargement) AvantPost();
  };
  FLignes.AfterPost = [this](TMemTable&) {
    if (FChargement) return;
    RelireCopie();
    CalculerTotaux();
    if (ApresModification) ApresModification();
  };
  const std::string champCode = ChampCode;
  FLignes.BeforeDelete = [this, champCode](TMemTable& T) {
    if (FChargement) return;
    // A null or zero number means there is no stored row to delete, so the row only leaves the
    // memory table.
    const int32_t code = T.FieldByName(champCode).IsNull() ? 0 : T.FieldByName(champCode).AsInteger();
    if (code != 0) SupprimerLigne(code);
  };
  FLignes.AfterDelete = [this](TMemTable&) {
    if (FChargement) return;
    RelireCopie();
    CalculerTotaux();
    if (ApresModification) ApresModification();
  };

  FGrille = new TDBGrid(this);
  FGrille->setObjectName(NomGrille);
  FGrille->Columns() = std::move(Colonnes);
  FGrille->Columns()[static_cast<size_t>(ColonneCode)].TitreGras = true;
  FSource.SetDataSet(&FLignes);
  FGrille->SetDataSource(&FSource);
  FGrille->installEventFilter(this);
  tvaqt::PosterApresMontant(*FGrille, FLignes, ColonnePoster, this);
  tvaqt::EntreeColonneSuivanteTVA(*FGrille, this);

  FMenu = new QMenu(this);
  Ajouter1 = FMenu->addAction("&Ajouter");
  Supprimer1 = FMenu->addAction("&Supprimer");
  Supprimer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(Ajouter1, &QAction::triggered, this, [this] { Ajouter1Click(); });
  connect(Supprimer1, &QAction::triggered, this, [this] { Supprimer1Click(); });

  BitBtnFermer = new QPushButton("&Fermer (+)", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setDefault(true);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // A row that cannot be posted keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& PeutFermer) {
    // PeutFermer turns true only when Post returns; if Post throws, the assignment is skipped and
    // AvantFermeture does not run.
    if (FLignes.State() == dsEdit || FLignes.State() == dsInsert) {
      PeutFermer = false;
      Executer([this, &PeutFermer] {
        FLignes.Post();
        PeutFermer = true;
      });
      if (!PeutFermer) return;
    }
    AvantFermeture();
  };
  Principal = new QVBoxLayout(this);
  Principal->addWidget(FGrille, 1);
}

// The grid is a child widget, destroyed by the base class after FSource and FLignes are gone, so
// it lets go of them here.
TFicheMoisTVA::~TFicheMoisTVA() { FGrille->SetDataSource(nullptr); }

QLabel* TFicheMoisTVA::Total(const char* Nom) {
  auto* l = new QLabel(this);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

void TFicheMoisTVA::Terminer(QWidget* Gauche, int Largeur, int Hauteur) {
  auto* bas = new QHBoxLayout;
  if (Gauche != nullptr) bas->addWidget(Gauche);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  Principal->addLayout(bas);
  resize(Largeur, Hauteur);
  AjouterDataSource(FSource);
  ApresCreation();
}

// Today without the time for carried rows, otherwise the last day of the return's month: MoisD 2
// and AnneeD 2024 give 29 February 2024.
TDateTime TFicheMoisTVA::DateDefaut() const {
  if (ReportEx) return std::floor(Now());
  return EncodeDate(AnneeD, MoisD, DaysInAMonth(AnneeD, MoisD));
}

void TFicheMoisTVA::showEvent(QShowEvent* Event) {
  setWindowTitle(Q8(FTitre + NomMoisEditionTVA(MoisD) + " " + std::to_string(AnneeD)));
  // An earlier return's rows are only shown.
  tvaqt::DisposerGrilleMoisTVA(*FGrille, *FMenu, Modifiable(), this);
  BitBtnFermer->setVisible(!ReportEx);
  Disposer();
  TFicheBDD::showEvent(Event);
  Executer([this] { Ouvrir(); });
}

void TFicheMoisTVA::Charger() {
  RelireCopie();
  {
    // Raised for this block only: the rows come from storage, and posting them here must not store
    // them again.
    const TDrapeauLeve chargement(FChargement);
    if (FLignes.Active()) FLignes.Close();
    // A former loading may have left the table read-only, and the filling has to write to it.
    FLignes.SetReadOnly(false);
    FLignes.Open();
    RemplirLignes();
  }
  FLignes.First();
  // Locked only after the filling, since RemplirLignes appends and posts. The totals are then
  // computed explicitly because AfterPost was silent.
  FLignes.SetReadOnly(!Modifiable());
  ApresChargement();
  CalculerTotaux();
}

void TFicheMoisTVA::Ajouter1Click() { tvaqt::AjouterLigneMoisTVA(*FGrille, FLignes, Modifiable()); }

void TFicheMoisTVA::Supprimer1Click() { tvaqt::SupprimerLigneMoisTVA(FLignes, Modifiable()); }

void TFicheMoisTVA::ColonneSuivante(int Colonne) {
  const QModelIndex i = FGrille->currentIndex();
  FGrille->setCurrentIndex(FGrille->model()->index(i.isValid() ? i.row() : 0, Colonne + 1));
}

// The '+' key is consumed even for carried rows, where it closes nothing; keys that
// ToucheGrilleMoisTVA does not take go on to the base class.
bool TFicheMoisTVA::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == FGrille && Event->type() == QEvent::KeyPress &&
      tvaqt::ToucheGrilleMoisTVA(
          *FGrille, *static_cast<QKeyEvent*>(Event), [this](int Colonne) { ChoisirColonne(Colonne); },
          [this] {
            if (!ReportEx) BitBtnFermer->click();
          }, [this] { Supprimer1Click(); }))
    return true;
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
