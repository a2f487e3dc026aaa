// "Saisie, modification d'un emprunt" (TFormAsEmprunt): one loan's identity, lender and own accounts on
// "Identification", its financial characteristics, interest, insurance, commission, fees and guarantee on
// "Caractéristiques". A new loan's number is asked first (the add dialog, 40 characters); a caller may prefill it
// from an entry on a loan account (Compte, Libelle, Date, Montant with SaisieComptable, used once). With analytic
// accounting the loan's sections or distribution key are typed there too (refused input: "Saisie analytique
// incorrecte !", nothing saved). Leaving the
// form saves the loan (refused with its warning for a rate outside 0 to 100) and, when the loan has no schedule
// yet or its characteristics changed and the user wants it, checks the loan and opens its schedule built again:
// a loan that fails the check cannot be left. "&Amortis..." opens the schedule the same way, or as it is; the
// three "..." open the loan's drawdowns, early repayments and suspensions. The rules are yearend/loans/SaisieEmprunt.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <memory>
#include <string>

#include "data/U_KELQuery.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/SaisieEmprunt.h"

namespace kel {

class TBoutonGED;
class TFrameSaisieAnaOri;

class TFormAsEmprunt : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsEmprunt(QWidget* Parent = nullptr);
  ~TFormAsEmprunt() override;

  // Shows the loan modally (a creation when the number is empty); the number the form ends on, empty when no
  // loan was created or the loan is not in the dossier ("L'emprunt n'est pas présent dans la base !").
  std::string AfficherFeuille(const std::string& NumeroEmprunt);

  // The prefill of a creation.
  std::string Compte, Libelle;
  TDateTime Date = 0;
  Currency Montant;
  bool SaisieComptable = false;

  // The values of the controls into the loan; the loan into the controls.
  void LireControles();
  void AfficherEmprunt();
  // Saves the loan (false after the rate's warning); leaves it: saved, and its schedule built when asked
  // (false when it may not be left).
  bool Enregistrer();
  bool QuitterEmprunt();

  TEmprunt& Emprunt() { return *FEmprunt; }

  QTabWidget* Onglets;
  QLabel* LabelIdent;
  QLineEdit *EditNumero, *EditObjet, *EditNomPret, *EditLibGarantie;
  QComboBox *ComboQualPret, *ComboModeCalc, *ComboPeriodicite, *ComboMonnaie;
  // The loan's own accounts (loan, CCA, interest, insurance, fees, commissions) and their titles.
  QLineEdit *EditCompteCPT, *EditCompteCCA, *EditCompteChInt, *EditCompteAss, *EditCompteFraisDoss, *EditCompteComm;
  std::array<QLabel*, 6> LibellesComptes{};
  // "Niveau commun" and "Niveau dossier": the firm's and the dossier's accounts (loan for credit institutions,
  // for other lenders, CCA, interest, insurance, fees, commissions); the six "..." of the loan's accounts.
  std::array<QLabel*, 7> LabelsCommun{}, LabelsDossier{};
  std::array<QPushButton*, 6> BoutonsComptes{};
  // The chart of accounts on the range of that account's kind (0 the loan account ... 5 the commissions).
  void ChoisirCompte(size_t Indice);
  TEditMonnaie *EditTauxInt, *EditTauxAssur, *EditTauxCom, *EditAssurFixe, *EditComFixe, *EditFrais, *EditNominal,
      *EditMtDebloc, *EditVersConst, *EditMtGarantie, *EditPartSoc;
  QLineEdit *EditDateDebloc, *EditDatePremVers, *EditDuree, *EditJourEch;
  QLabel *LabelDuree, *LabelVersConst, *LabelTotalEcheance, *LabelTauxEqInt, *LabelTauxEqAssur, *LabelTauxEqCom,
      *LabelDeblocages, *LabelRemboursements, *LabelSuspensions;
  QCheckBox *CheckEchoir, *CheckProratInt, *CheckProratAssur, *CheckProratCom, *CheckFraisPremEch, *CheckSurete;
  QPushButton *BitBtnFermer, *BitBtnAmortis, *BitBtnCalcu, *BitBtnEdition;
  // The navigator over the dossier's loans (by number) and "&Chercher...": leaving the loan shown runs the same
  // save and schedule step as closing the form; a loan that may not be left stays shown.
  TDBNavigator* Navigateur;
  QPushButton* BitBtnChercher;
  void Chercher();
  // "Paramétrage analytique", shown when the dossier keeps analytic accounting: the loan's sections or key.
  QGroupBox* GroupBoxAnalytique;
  TFrameSaisieAnaOri* FrameAnalytique;
  // "..." of the multiple drawdowns, the early repayments and the suspensions.
  QPushButton *BitBtnDeblocages, *BitBtnRemboursements, *BitBtnSuspensions;
  // The loan's document (EMP_DAA_ID), shown when the document store is allowed: open, link, remove the link
  // ("Etes-vous sûr de vouloir supprimer ce lien ?"), paste; a link or its removal stored with the loan at once.
  TBoutonGED* BoutonGED;

protected:
  void done(int Resultat) override;

private:
  // The control the user mends a failed rule in.
  QWidget* Controle(TChampEmprunt Champ) const;
  void AllerOnglet(int Onglet);
  // The instalment recomputed when a characteristic or the instalment changed since the last reading, or always with
  // Forcer (a list changed).
  void Recalculer(bool Forcer = false);
  void AfficherMode();
  void AfficherLibellesComptes();
  void AfficherNiveaux();
  bool ConstruireTableau();
  // The schedule window on the loan (its schedule built again first with Recalculer).
  void OuvrirTableau(bool Recalculer);
  // The stored loan of that number into both loan objects and the controls.
  void ChargerEmprunt(const std::string& Numero);
  // The loans' list read again, on the loan shown (no leaving step).
  void OuvrirListe();
  std::unique_ptr<TKELQuery> FListe;
  TDataSource FSourceListe;
  bool FPositionnement = false;
  std::unique_ptr<TEmprunt> FEmprunt, FEmpDebut;
  TComplementEmprunt FComplement;
  bool FChargement = false;
  bool FQuitte = false;
};

}  // namespace kel
