// The windows of the year-end assistants' entry generator on Qt 6 Widgets: the preview "Edition des
// journaux" (its model shown as a table, and laid on pages by the banded edition engine for the generic
// preview) and the three reconciliation levels. The decisions and the figures are those of entries/assistants; these windows only show them and
// pass the user's choices back.
#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "reports/U_QuickRep.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kel {

// Installs the windows into the generator: preview, reconciliation, and the file-save window of an export
// asked without a path.
void InstallerFenetresAssistants();
void RetirerFenetresAssistants();

// "Edition des journaux" as a report (landscape): the headings and "Edition provisoire" on every page, then
// each group with its title, its column titles, its rows and, for the centralisation, "Total"; every group but
// the centralisation starts a new page, and a line is drawn above each entry.
std::unique_ptr<TQuickRep> CreerEditionJournaux(std::vector<std::string> EnTetes, std::vector<TGroupeEdition> Groupes);

// A print of rows under column titles: the page header lines, the columns (titles over groups of them when
// given), the rows, the totals after the last row (drawn under a line), then full-width notes.
struct TEditionTableau {
  struct TColonne {
    std::string Titre;
    double Largeur = 20;  // mm
    bool Montant = false;
  };
  struct TGroupeColonnes {
    std::string Titre;
    size_t Premiere = 0, Nombre = 1;
  };
  std::string Titre;
  bool Paysage = false;
  std::vector<std::string> EnTetes;
  std::vector<TColonne> Colonnes;
  std::vector<TGroupeColonnes> Groupes;
  std::vector<std::vector<std::string>> Lignes;
  std::vector<std::string> Totaux;  // none when empty
  std::vector<std::string> Notes;
  // A row with a green line above it (the ledger's first month after the revision date); -1: none.
  int LigneMarquee = -1;
};
std::unique_ptr<TQuickRep> CreerEditionTableau(TEditionTableau Edition);

// The prints of the balance and ledger levels ("&Edition"), titled by default "Rapprochement comptabilité/O.R.I.":
// the header names the firm, the dossier, the currency (unless the dossier is not expressed in euro) and the
// period; the ignore flag adds its "Nota", the balance print the comment of the function code.
inline constexpr const char* TitreEditionRapprochement = "Rapprochement comptabilité/O.R.I.";
TEditionTableau EditionRapprochementBalance(const TRapprochementBalance& Rapprochement, const std::string& Titre);
TEditionTableau EditionRapprochementGrandLivre(const TRapprochementGrandLivre& Livre, const std::string& Titre);

class TFormEditionAsEcritureGenere : public QDialog {
  Q_OBJECT
public:
  TFormEditionAsEcritureGenere(TEditionEcrituresAssistant& Edition, TGenererEcritureAssistant& Generateur,
                               QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QPushButton* BoutonGenerer;   // hint "Génération d'écritures"
  QPushButton* BoutonExporter;  // hint "Exportation du fichier format IN"
  QPushButton* BoutonImprimer;  // the report in the generic preview
  TQuickRep* QuickRep() const { return FQuickRep.get(); }

protected:
  // Closing without a generation offers it.
  void closeEvent(QCloseEvent* Evenement) override;

private:
  void Remplir();
  TEditionEcrituresAssistant& FEdition;
  TGenererEcritureAssistant& FGenerateur;
  std::unique_ptr<TQuickRep> FQuickRep;
};

class TFormAsRapprochementBalance : public QDialog {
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

class TFormAsRapprochementGrandLivre : public QDialog {
  Q_OBJECT
public:
  TFormAsRapprochementGrandLivre(TRapprochementGrandLivre& Livre, TNiveauRapprochementOri Niveau,
                                 const std::string& TableTmp, QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QLabel* LabelCompte;
  QPushButton* BoutonVisu;
  QPushButton* BoutonEdition;  // the ledger print in the generic preview

private:
  void OuvrirEcritures();
  TRapprochementGrandLivre& FLivre;
  std::string FTableTmp;
};

class TFormAsRapprochementEcriture : public QDialog {
  Q_OBJECT
public:
  TFormAsRapprochementEcriture(TRapprochementEcriture& Ecritures, QWidget* Parent = nullptr);
  QTableWidget* Grille;
};

}  // namespace kel
