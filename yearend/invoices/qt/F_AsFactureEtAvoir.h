// TFormAsFactureEtAvoir: the window of the invoices and credit notes to receive or to issue assistant, bound to
// one nature ("FAR" ... "SDPC"): the nature's lines of the current revision year with their totals; lines are
// added, changed, deleted and selected, copied from the entries booked after the revision date (the search
// window), each line's document of the store is linked, opened or unlinked (the document button and the grid's
// menu), the statement is printed alone or followed by the lines' documents, and the nature's entry is generated,
// reconciled, shown or deleted. The line operations are yearend/invoices/FactureAvoir.h's. Qt 6 Widgets, main
// thread.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "yearend/invoices/FactureAvoir.h"

namespace kel {

class TBoutonGED;
class TFormAsChercherEcriture;
class TPrevisualisation;

// The advances and deposits window, modal over the parent, installed by the program (empty: none).
using TOuvertureAvancesAcomptes = std::function<void(QWidget* Parent)>;
void DefinirOuvertureAvancesAcomptes(TOuvertureAvancesAcomptes Ouverture);

// The revision ledger copies its lines through IFormAsFactureEtAvoir (class "TFormAsFactureEtAvoir").
class TFormAsFactureEtAvoir : public TFicheBDD, public IFormAsFactureEtAvoir {
  Q_OBJECT
public:
  explicit TFormAsFactureEtAvoir(QWidget* Parent = nullptr);
  ~TFormAsFactureEtAvoir() override;
  // Binds the window to the nature: "Le paramètre d'appel de la fiche est incorrect !" for a code without its row
  // of FAC_NATURE_ECRITURE_VERS2, the window then showing nothing.
  void Initialisation(const std::string& TpEcriture);
  // Initialisation and the modal window, when the revision date and journal are valid.
  void AfficherFeuille(const std::string& TpEcriture);
  const TParamAssistant& ParamAssistant() const { return FParam; }
  bool ModificationFiche = false;
  // The codes of the lines shown, in the grid's order.
  const std::vector<int32_t>& Codes() const { return FCodes; }

  // Columns: 0 FAC_CODE, 1 "Cycle", 2 "Compte", 3 the third parties, 4 "Libellé", 5 "HT", 6-7 hidden, 8 "TVA",
  // 9 hidden, 10 "TTC", 11 "HT " + the previous exercise's end (not in N+1), 12-14 hidden, 15 "G.", 16 "G-1"
  // (documents allowed; "G-1" not in N+1), 17 the selection, 18-19 hidden.
  QTableWidget* Grille;
  QComboBox* ComboCycle;
  QLabel* LabelTotalHT;
  QLabel* LabelTotalTVA;
  QLabel* LabelTotalTTC;
  QLabel* LabelLegende;
  QPushButton* BtnAjouter;
  QPushButton* BtnModifier;
  QPushButton* BtnSupprimer;
  QPushButton* BtnSelection;
  QPushButton* BtnChercher;
  QPushButton* BtnParametres;
  QPushButton* BtnEditions;
  QMenu* MenuEditions;
  QAction* ActionEtat;
  QAction* ActionJustificatifs;
  QPushButton* BtnEcriture;
  QMenu* MenuEcriture;
  QAction* ActionCreer;
  QAction* ActionRapprochement;
  QPushButton* BtnVisuEcr;
  QPushButton* BtnSupprEcr;
  // "A&vances et acomptes": only for "FAE", enabled with a customer account in the chart and the window installed.
  QPushButton* BtnAvances;
  QPushButton* BtnFermer;
  // The grid's context menu.
  QMenu* MenuContexte;
  QAction* MenuAjouter;
  QAction* MenuModifier;
  QAction* MenuSupprimer;
  QAction* MenuSelectionner;
  QAction* MenuCreerEcriture;
  QAction* MenuRapprochement;
  QAction* MenuVisualiserEcritureORI;
  QAction* MenuSupprimerEcritureORI;
  QAction* MenuVisualiserEcriture;
  // The document button (the nature's rights code), on the current line's document of the revised year, and the
  // grid menu's copies of its commands (their captions and states taken from it when the menu opens); with
  // documents not allowed all are hidden, and in the company-access mode the commands that change the store.
  TBoutonGED* BoutonGED;
  QAction* MenuOuvrirDocument;
  QAction* MenuLierDocument;
  QAction* MenuSupprimerLienDocument;
  QAction* MenuSupprimerDocument;
  QAction* MenuCollerDocument;
  // The statement followed by its documents goes to this (the preview shown by default).
  std::function<void(TPrevisualisation&)> PrevisualiserJustificatifs;

  void Ajouter();
  void Modifier();
  void Supprimer();
  void Selectionner();
  void Chercher();
  // Generation with preview (Rapprochement false) or reconciliation with the books.
  void LancerGeneration(bool Rapprochement);
  // "S&uppr. écr.": the nature's annex rows and entries of the current mode, after the question.
  void SupprimerEcritureAssistant();
  // The statement alone (previewed when the nature has lines), or in the preview followed by the documents of
  // the lines of N and N-1 (FAC_GED, FAC_GED_NM1; never FAC_GED_NP1).
  void Imprimer(bool Justificatifs);
  // The grid's context menu made ready as it is when it opens.
  void PreparerMenuContexte();
  // A double click on a cell of the column: "G." opens the line's document of the revised year, "G-1" the other
  // year's when it has one (documents allowed); elsewhere the line is modified.
  void DoubleClic(int Colonne);
  // The order of the rows by a column's title (1, 2, 3, 4, 5, 8, 10, 11; the account's by default), its title in
  // bold followed by " >".
  void Trier(int Colonne);
  int ColonneTri() const { return FTri; }
  TFormAsChercherEcriture& FormChercher();

  // The ledger's copy: the nature's title; the line entry on the stored record NumeroEnreg, or on a new line built
  // from the entry line LeCode (-1), stored on OK; the nature's entry with preview.
  std::string TitreNature(const std::string& Nature) override;
  bool SaisirLigne(const std::string& Nature, int32_t NumeroEnreg, int32_t LeCode, int32_t EcrCode,
                   const std::string& EcrGed) override;
  void GenererEcriture(const std::string& Nature) override;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Rafraichir();
  void ActualiserBoutons();
  void CalculerTotaux();
  void AffecterCycles();
  void Positionner(const std::string& CptHT);
  int32_t CodeCourant() const;
  std::string Condition() const;
  // The button's menu, once it made its own ready: linking only with lines; in the company-access mode nothing
  // that changes the store.
  void AjusterMenuGED();
  // The current line's link of the revised year becomes "GED;" and the number (-1: emptied).
  void LierDocument(int32_t DaaId);
  // The button takes the current line's document (-1 without line or link).
  void SuivreDocument();
  TParamAssistant FParam;
  // By line code: its link of the revised year, and the other year's.
  std::map<int32_t, std::pair<std::string, std::string>> FLiens;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  bool FLie = false;
  std::vector<int32_t> FCodes;
  std::map<int32_t, std::string> FCycles;
  int FTri = 2;
  std::unique_ptr<TFormAsChercherEcriture> FChercher;
};

// The nature code of an invoices assistant's code (coFactureARecevoir .. coSommeDuesParLesClients), empty for any
// other.
std::string NatureFactureDuCodeORI(TCodeORI Code);

// The line entry window on Ligne of the nature, the line stored on OK; true when stored. AutoriserHTZero: an HT of
// 0 is accepted.
bool SaisirLigneFactureAvoir(const std::string& Nature, const TypeEnregEcriture& Ligne, bool AutoriserHTZero = false);

}  // namespace kel
