// The windows of the year-end assistants' entry generator on Qt 6 Widgets: the print preview "Edition des
// journaux" (its model laid on pages by the banded edition engine, on the report-edition base) and the three
// reconciliation levels with their prints. The decisions and the figures are those of entries/assistants; these
// windows only show them and pass the user's choices back.
#pragma once

#include <QColor>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_EditionTableau.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TFicheBDD.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kel {

// Installs the windows into the generator: preview, reconciliation, and the file-save window of an export
// asked without a path.
void InstallerFenetresAssistants();
void RetirerFenetresAssistants();

// What the journals' edition prints: its heading lines and its groups.
struct TContenuEditionJournaux {
  std::vector<std::string> EnTetes;
  std::vector<TGroupeEdition> Groupes;
};
// "Edition des journaux" as a report (landscape): the headings and "Edition provisoire" on every page, then
// each group with its title, its column titles, its rows and, for the centralisation, "Total"; every group but
// the centralisation starts a new page, and a line is drawn above each entry. Contenu is asked again before
// each print.
std::unique_ptr<TQuickRep> CreerEditionJournaux(std::function<TContenuEditionJournaux()> Contenu);
// The same report over a fixed content.
std::unique_ptr<TQuickRep> CreerEditionJournaux(std::vector<std::string> EnTetes, std::vector<TGroupeEdition> Groupes);


// The print forms of the two levels on the report-edition base: filed under the assistant's function code,
// titled "Rapprochement comptabilité/O.R.I." until a title is set.
class TFormEditionAsRapprochement : public TFicheEditionTableau {
public:
  using TFicheEditionTableau::TFicheEditionTableau;
  // The title of the print, and of its report once prepared.
  void SetTitreEdition(const std::string& Valeur);
  const std::string& TitreEdition() const { return FTitreEdition; }

protected:
  // The function code and the title (the level's own when it has one), then the edition on the report.
  void PreparerEdition(const std::string& CodeFct, const std::string& Titre,
                       const std::function<TEditionTableau(const std::string& Titre)>& Edition);

private:
  std::string FTitreEdition = TitreEditionRapprochement;
};

class TFormEditionAsRapprochementBalance : public TFormEditionAsRapprochement {
public:
  explicit TFormEditionAsRapprochementBalance(QWidget* Parent = nullptr);
  // The rows of the balance level under its function code, title and ignore flag.
  void Preparer(const TRapprochementBalance& Rapprochement);
};

class TFormEditionAsRapprochementGrandLivre : public TFormEditionAsRapprochement {
public:
  explicit TFormEditionAsRapprochementGrandLivre(QWidget* Parent = nullptr);
  // The months of the ledger level under its function code, title, ignore flag, account and period of the
  // revision date.
  void Preparer(const TRapprochementGrandLivre& Livre);
};

// The print preview "Edition des journaux" of a generator's pending content, on the report-edition base under
// the generator's function code: the report (QuickRepJournaux) prepares the edition again before each print,
// which also marks the generator as not transferred; the preview carries button 1 (generation, its question
// first) and button 2 (export to an interchange file whose path is asked), and closing it while the generator
// has transferred nothing offers the generation. Once the preview is closed the edition's table is closed and
// its grouping table freed.
class TFormEditionAsEcritureGenere : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsEcritureGenere(TEditionEcrituresAssistant& Edition, QWidget* Parent = nullptr);
  ~TFormEditionAsEcritureGenere() override;

  TGenererEcritureAssistant& GenEcrAssistant() const { return FEdition.Generateur(); }
  TEditionEcrituresAssistant& Edition() const { return FEdition; }
  // The two buttons of the preview.
  const TGestionBoutonPrevGen& BoutonsPrevisualisation() const { return FBoutons; }
  // The preview, modal, then the table closed and the grouping table freed; the dialog's result.
  int PrevisualiserEdition();

private:
  TEditionEcrituresAssistant& FEdition;
  TGestionBoutonPrevGen FBoutons;
  std::unique_ptr<TQuickRep> FQuickRepJournaux;
};

// The balance level keeps its place and size under "Software\VELTA-ROMIS\Global\Fenetres".
class TFormAsRapprochementBalance : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsRapprochementBalance(TRapprochementBalance& Rapprochement, TNiveauRapprochementOri Niveau,
                              QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QCheckBox* CaseBilan;
  QCheckBox* CaseIgnorer;
  // "&Grand Livre": the booked lines of the current account under the grid, while checked.
  QCheckBox* CaseGrandLivre;
  QTableWidget* GrilleGrandLivre;
  QPushButton* BoutonDetail;
  QPushButton* BoutonNotes;
  QPushButton* BoutonCommentaire;
  QPushButton* BoutonEdition;  // the balance print in the generic preview
  // The grid's pop-up menu: "Notes..." as the button.
  QMenu* PopupMenu;
  QAction* MenuItemNotes;
  // The account of the current row, empty without row.
  std::string CompteCourant() const;
  void Remplir();

private:
  void RemplirGrandLivre();
  void OuvrirDetail();
  void EditerCommentaire();
  TRapprochementBalance& FRapprochement;
  TNiveauRapprochementOri FNiveau;
};

// The months after the exercise end have their own background (the selection's colour when selected), and a
// green line marks the top of the first month after the revision date.
class TFormAsRapprochementGrandLivre : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsRapprochementGrandLivre(TRapprochementGrandLivre& Livre, TNiveauRapprochementOri Niveau,
                                 const std::string& TableTmp, QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QLabel* LabelCompte;
  // The loan-account hint ("REMP" with the loan-account option on).
  QWidget* PanelContexte;
  // The row of the first month after the revision date (-1: none).
  int LigneDateRevision() const { return FLigneDateRevision; }
  static const QColor CouleurApresExercice;
  QPushButton* BoutonVisu;
  QPushButton* BoutonEdition;  // the ledger print in the generic preview

private:
  void OuvrirEcritures();
  TRapprochementGrandLivre& FLivre;
  std::string FTableTmp;
  int FLigneDateRevision = -1;
};

// The first row of each entry has a black line at its top; the rows of the selected row's entry are
// highlighted.
class TFormAsRapprochementEcriture : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsRapprochementEcriture(TRapprochementEcriture& Ecritures, QWidget* Parent = nullptr);
  QTableWidget* Grille;
  // The pending entry of the selected row (0 without row).
  int32_t NumEcr() const;
  static const QColor CouleurEcritureChoisie;

private:
  TRapprochementEcriture& FEcritures;
};

}  // namespace kel
