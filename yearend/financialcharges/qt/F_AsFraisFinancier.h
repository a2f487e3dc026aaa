// The financial-charges add-back on Qt 6 Widgets: the main window (TFormAsFraisFinancier, the six amounts and the
// explanation, the detail of each category, the settings, the prints and the generation of the extra-accounting
// values), the detail of one category (TFormAsFraisFinancierSaisie: its accounts, the working rows of the chosen
// one, marks, manual rows, the deduction, the store rewritten at closing) and the settings
// (TFormAsFraisFinancierParam). The rules are yearend/financialcharges/'s. Main thread.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/financialcharges/DetailFraisFi.h"
#include "yearend/financialcharges/EditionFraisFi.h"
#include "yearend/financialcharges/FraisFinanciers.h"

namespace kel {

class TAttente;

class TFormAsFraisFinancierSaisie : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsFraisFinancierSaisie(QWidget* Parent, TCalculFraisFinanciers& Calcul);
  // The category's accounts and rows, modally; false (and a warning) when no account is selected by its roots.
  bool AfficherFeuille(char TypCpt, int32_t Methode, bool ActifDossierNPC);
  // What showing does without the modal loop.
  bool Preparer(char TypCpt, int32_t Methode, bool ActifDossierNPC);
  void ChoisirCompte(int Ligne);
  void RafraichirTotaux();
  // The current row posted when it is a manual row being edited: false (and a warning) when it fails its check.
  bool Poster();
  void Ajouter();
  void Supprimer();
  // Space or a double click on a row from the accounting: its mark inverted, then the next row.
  void Basculer();
  void DeselectionnerTous();
  void SelectionnerTous();
  void SaisirDeduction();
  std::string CompteChoisi() const;

  char TCpt = 'F';
  int32_t TMethode = 0;
  bool DossierNPC = false;
  QTableWidget *GrilleComptes, *GrilleDetail;
  QLabel *LabelMethode, *LabelSoldeComptes, *LabelMoyenne, *LabelTitreMoyenne, *LabelADeduire;
  QPushButton *BtnMoyenne, *BtnDeselectTous, *BtnSelectTous, *BtnAjouter, *BtnSupprimer, *BtnFermer;
  TEditMonnaie* EditADeduire;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void RemplirComptes();
  void RemplirDetail();
  TLigneFraisFi* LigneCourante();
  TCalculFraisFinanciers& FCalcul;
  std::vector<TCompteFraisFi> FComptes;
  std::vector<int32_t> FCodes;  // the rows of the detail grid
  int32_t FEnEdition = 0;        // the manual row whose cells were typed, not posted yet
  int32_t FNouvelle = 0;         // the row "&Ajouter" appended, nothing typed into it yet
  bool FDeductionTapee = false;  // the owner's deduction typed since it was shown or stored
  bool FRemplissage = false;
};

class TFormAsFraisFinancierParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsFraisFinancierParam(QWidget* Parent = nullptr);
  void AfficherFeuille();
  void Preparer();
  void Retablir();
  void Enregistrer();

  bool DossierNPC = false;
  // In the order of CategoriesParamFraisFi (E, B, P, F); no method for F.
  std::array<QLabel*, 4> RacinesCabinet{};
  std::array<QPlainTextEdit*, 4> Racines{};
  std::array<QButtonGroup*, 3> Methodes{};
  QPushButton *BtnRetablir, *BtnOK, *BtnAnnuler;

private:
  TParamFraisFi FParam;
};

class TFormAsFraisFinancier : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsFraisFinancier(QWidget* Parent = nullptr);
  void AfficherFeuille();
  // The preparation under the wait window, then the computation.
  void Preparer();
  // The preparation alone: the working rows the registered prints read (the worksheets' batch print runs it by
  // name before previewing them).
  Q_INVOKABLE void AttenteSurTraitement(TAttente* Attente = nullptr);
  void Calculer();
  void OuvrirDetail(char Typ);
  void Parametres();
  void CreerExtraComptable();

  // The process's working rows: the registered prints read them too.
  TCalculFraisFinanciers& Calcul = TableTravailFraisFi();
  TResultatFraisFi Resultat;
  bool DossierNPC = false;
  QLabel *LabelMonnaieFrais, *LabelMonnaieExpl, *LabelMonnaieBanq, *LabelMonnaieEmpr, *LabelMonnaieCalcul, *LabelMonnaieReint;
  QLabel* StaticTextExplication;
  QPushButton *BtnDetailFrais, *BtnDetailExpl, *BtnDetailBanq, *BtnDetailEmpr, *BtnParametres, *BtnEditions, *BtnExtraCpt, *BtnFermer;
};

}  // namespace kel
