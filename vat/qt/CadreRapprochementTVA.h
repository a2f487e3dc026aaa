// What the collected and the deductible VAT reconciliation tabs share on Qt: the grids of accounts (read-only)
// and of correction rows (rates editable, rows never added nor removed: each post stores the amount and shows
// the totals again), the lines of amounts per rate column with their total, the two warnings of a VAT account
// used by two codes, and the extra-accounting amount of the annual tax return (read under the revision
// month key; a changed amount written into its row when that row exists). The figures are
// vat/reconciliation's. Qt 6 Widgets, main thread.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTableWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/EditMonnaie.h"
#include "vat/reconciliation/RapprochementTVA.h"

namespace kel {

// A read-only (or editable) cell, right-aligned for an amount; an amount's text.
QTableWidgetItem* CelluleRapprochementTVA(const QString& Texte, bool Montant, bool Modifiable = false);
QString TexteMontantRapprochementTVA(Currency C);

using TLigneMontantsTVA = std::array<TLabelMonnaie*, NbColonnesRapprochementTVA + 1>;  // [0]: the total

class TCadreRapprochementTVA : public QWidget {
  Q_OBJECT
public:
  TCadreRapprochementTVA(TRapprochementTVA& Calcul, bool Collectee, QWidget* Parent);
  // A long step behind its wait window ("Patientez", Texte): a failure is shown there and ends the step.
  static void Patienter(const char* Nom, const char* Texte, const std::function<void()>& Travail);

  // The extra-accounting amount read into the edit: disabled and 0 when the value does not exist, left as it
  // is when the dossier's regime has no code.
  void AfficherExtraCpt();
  // The changed amount written (the edit being left or the window closing); the amount read becomes it.
  void EnregistrerExtraCpt();

  // "&Commentaire...": the reconciliation's comment of the side (the next exercise's after the exercise end)
  // edited in the rich-text editor and stored when the editor's text is valid.
  void EditerCommentaire();
  // The comment's column of PARAM_TVA.
  std::string ColonneCommentaire() const;
  // "&Récupération DAZ...": every computed amount brought in without a question.
  void RecupererTout();
  // The pop-up item of a correction grid's current row: caption and state.
  void PreparerMenuAssistant(QTableWidget& Grille, TBlocRapprochementTVA Bloc);
  // The item chosen: after "ATTENTION, Voulez-vous mettre à jour les montants ?" the row's computed amounts
  // brought in without a question.
  void MenuAssistantChoisi(QTableWidget& Grille, TBlocRapprochementTVA Bloc);
  // The year-end assistant a typed line is recovered from in that block (its code), false when none.
  bool AssistantDeLigne(const std::string& Assistant, TBlocRapprochementTVA Bloc, int32_t& Code) const;

  TRapprochementTVA& Calcul() { return FCalcul; }
  TListeCodeTVA& CodesTVA() { return FCalcul.CodesTVA; }

  QLabel *LabelErreur, *LabelErreur2;
  QPushButton *XPBitBtnRecuperationORI, *CBoutonListeExtraCpt, *XPBitBtnCom;
  QMenu* PopupMenuAssistant;
  QAction* MenuItemAssistant;
  // The row the pop-up was prepared for.
  QTableWidget* FGrilleMenu = nullptr;
  TEditMonnaie* EditMonnaieExtra;
  std::string FCodeExtra;
  Currency FExtraCptEntree;
  int32_t MRev = 0;
  bool RecuperationAuto = false;
  bool ForcerRecuperation = false;

  // The rate column of a grid (its first rate column is 3) and the block of a correction grid.
  static constexpr int PremiereColonneTaux = 3;

protected:
  // The scrolling area of the grids and lines (its column returned), then, once filled, the bottom bar: the
  // warnings, the frame's own buttons, the comment, recovery and extra-accounting commands and the amount.
  QVBoxLayout* CreerZone();
  void TerminerZone(std::initializer_list<QWidget*> Boutons);
  // The accounts' grid Nom added to Colonne under the VAT codes of its rate columns (labels NomCodes1 .. 20).
  QTableWidget* AjouterGrilleComptes(QVBoxLayout& Colonne, const char* Nom, const char* NomCodes);
  QTableWidget* CreerGrilleCorrection(const char* Nom, TBlocRapprochementTVA Bloc);
  // Libelle (of text Texte), the VAT codes of the rate columns (NomCodes1 .. 20), then the correction grid Nom of
  // block Bloc, added to Colonne; the grid returned.
  QTableWidget* AjouterGrilleCorrection(QVBoxLayout& Colonne, QLabel*& Libelle, const QString& Texte, const char* Nom,
                                        const char* NomCodes, TBlocRapprochementTVA Bloc);
  // The rows of the accounts kept by the filter.
  void RemplirGrilleComptes(QTableWidget& Grille, const std::function<bool(const std::string&)>& Filtre);
  void RemplirGrilleCorrection(QTableWidget& Grille, TBlocRapprochementTVA Bloc);
  // Headers: the rate (or the code) over each column in use and its VAT code above it, the others hidden.
  void TitrerColonnes(QTableWidget& Grille);
  // Over each rate column of Grille, the label showing its VAT code (Nom1 .. Nom20), added to Colonne.
  void AjouterCodesColonnes(QVBoxLayout& Colonne, QTableWidget& Grille, const char* Nom);
  // A line of amount labels named Nom1 .. Nom20 and NomTotal in the layout's row.
  TLigneMontantsTVA CreerLigne(QGridLayout& Grille, int Ligne, const QString& Libelle, const std::string& Nom,
                               const std::string& NomTotal);
  // Each column in use shows its amount (a zero only when ZeroVisible), the others are hidden.
  void Montrer(TLigneMontantsTVA& Ligne, const TTotauxTVA& Montants, Currency Total, bool ZeroVisible = true);
  // Each line shows the amounts of its code in Montants (none when the code is missing) and its total in Totaux.
  void MontrerParCode(std::initializer_list<std::pair<const char*, TLigneMontantsTVA*>> Lignes,
                      const std::map<std::string, TTotauxTVA>& Montants, std::map<std::string, Currency>& Totaux);
  // The common end of a filling: warnings, grids, extra-accounting amount; the automatic recovery when asked.
  void Afficher();
  // The grid carries the pop-up of the computed lines.
  void AjouterMenuAssistant(QTableWidget& Grille, TBlocRapprochementTVA Bloc,
                            const char* Bulle = "Cliquez avec le bouton droit pour récupérer les données...");

  virtual void AfficherTotaux() = 0;
  virtual void RemplirGrilles() = 0;

  TRapprochementTVA& FCalcul;
  bool FCollectee;
  QWidget* FContenu = nullptr;
  QScrollArea* FDefilement = nullptr;
  bool FRemplissage = false;
  // The code labels over the rate columns of each grid ([0] unused).
  std::map<QTableWidget*, std::array<QLabel*, NbColonnesRapprochementTVA + 1>> FCodesColonnes;
};

}  // namespace kel
