// "Paramétrage de l'écriture": the entry template of one due date of a subscription or spreading, the accounts,
// VAT codes and amounts its entry is generated from. Its lines must add up to the due date's amount and pass
// the account checks of the kind before the window closes with OK; a template left as one blank line is deleted
// and the window closes with Cancel. FValiderEcheance then tells the entry form to copy the template to the
// following due dates. One instance, created by the recap. Main thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/spreadings/AboRepart.h"

namespace kel {

class TFormAboRepartMasque : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAboRepartMasque(QWidget* Parent = nullptr);

  // Set by the opener.
  int32_t FAppel = 0;
  int32_t FCode = 0;
  std::string FCpt488X, FCptCode;
  // The result.
  bool FValiderEcheance = false;

  // Prepared for FCode and shown modally: mrOk or mrCancel.
  int AfficherFeuille();
  void Preparer();
  // "&Valider": the closing checks; true when the window may close (Resultat its answer).
  bool Valider(int& Resultat);

  bool VerifierLigne(int Ligne);
  bool VerifierCompte(int Ligne, int Colonne);
  bool VerifierTVA(int Ligne);
  bool VerifierMontant(int Ligne);
  bool VerifierFermeture();
  bool ControlerCoherence();
  void AjouterLigne(bool Scroller);
  void SupprimerLigne();
  Currency CalculerTotal() const;
  void InitSolde();
  // The remainder shown in the header.
  Currency Reste() const { return ArdMontant - CalculerTotal(); }

  enum TColonne { colCptDeb, colCptCre, colCodeTva, colMontant, NbColonnes };

  QLabel *LabelMontant, *LabelReste;
  QTableWidget* DBAdvGridMasque;
  QPushButton *BitBtnValider, *BitBtnSupprimer, *BitBtnAjouter;

  Currency ArdMontant;
  std::string CptTiers;
  bool Nouveau = false;
  bool Modification = false;
  // The template lines as the grid shows them (ArmCode by row).
  std::vector<TLigneMasqueAbo> Lignes;

  // The chooser of a cell (its double click): the accounts the column offers open to entry, or the VAT codes valid
  // at the due date; the code chosen goes into the cell.
  void Choisir(int Ligne, int Colonne);

protected:
  void reject() override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Recharger();
  void EcrireLigne(int Ligne);
  TLigneMasqueAbo LigneDeGrille(int Ligne) const;
  TDateTime FDateEcheance = 0;
  bool FChargement = false;
};

}  // namespace kel
