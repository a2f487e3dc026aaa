// The two prints of the VAT control up to the revision date, for one side and a range of VAT codes, on the
// analysis tables of the last control run (vat/controls/EditionsCoherenceTVA.h):
// - "Contrôle de cohérence : " (TFormEditionControleCoherenceTVA): per code and rate in columns (at most 11), the
//   pre-tax bases, the theoretical VAT, the closing and opening balances of the VAT accounts, the VAT declared and
//   the difference per code, then the justification comment;
// - "Bases H.T. : " (TFormEditionRecapHT): one line per account, the pre-tax bases per code in columns (at most 12),
//   their totals and the theoretical VAT per code.
// The selection window (TFormSelectEditionControleTVA) chooses the side, the code range and the detail of the bases,
// and previews or prints one of them. A4 landscape. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/controls/EditionsCoherenceTVA.h"
#include "vat/qt/EditionLignesTVA.h"

namespace kel {

class TBoutonImprimer;

enum class TTypeEditionCtrlTVA { tectCoherence, tectHT };

class TFormEditionControleCoherenceTVA : public TEditionLignesTVA<TLigneCCTVAE> {
  Q_OBJECT
public:
  explicit TFormEditionControleCoherenceTVA(QWidget* Parent = nullptr);
  ~TFormEditionControleCoherenceTVA() override;

  void Preparer(const std::string& Titre, bool Deductible, std::vector<TLigneCCTVAE> Lignes, TColonnesCoherenceTVA Colonnes);
  TQuickRep& Rapport() { return QuickRepCoherence; }
  TQuickRep QuickRepCoherence;

private:
  void Construire();

  TColonnesCoherenceTVA FColonnes;
  bool FDeductible = false;
  std::array<Currency, 12> FGroupe{};  // the group's sums: 11 columns and the total
  std::string FCodeGroupe;             // the kind of the rows printed last
  TQRLabel *FTitre = nullptr, *FMonnaie = nullptr, *FPeriode = nullptr;
};

class TFormEditionRecapHT : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionRecapHT(QWidget* Parent = nullptr);
  ~TFormEditionRecapHT() override;

  void Preparer(const std::string& Titre, TRecapHT Recap, std::vector<std::string> Codes, std::vector<double> Taux);
  TQuickRep& Rapport() { return QuickRepRecapHT; }
  TQuickRep QuickRepRecapHT;

private:
  void Construire();

  TRecapHT FRecap;
  std::vector<std::string> FCodes;
  std::vector<double> FTaux;
  long FIndex = -1;
  TQRLabel *FTitre = nullptr, *FDossier = nullptr, *FCabinet = nullptr, *FMonnaie = nullptr, *FPeriode = nullptr;
};

class TFormSelectEditionControleTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectEditionControleTVA(QWidget* Parent = nullptr);
  ~TFormSelectEditionControleTVA() override;

  // The caller sets the side and FEviterEcrInv first; modal.
  void AfficherFeuille(TTypeEditionCtrlTVA Type);
  // The whole code range of the dossier's VAT codes; the preview and print buttons open when there is one.
  void InitialiserBornesTVA();
  // Mode 0 for the list of editions (the whole range, no message), 1 for the print button, 4 for the preview
  // (which it opens): whether there is something to print, else in modes 1 and 4 "Aucun enregistrement pour ces
  // critères !". More code and rate pairs than the consistency print's columns stop it with a warning, silently in
  // mode 0.
  bool LancerEdition(int Mode);
  void DefinirType(TTypeEditionCtrlTVA Type) { FEditionCtrlTVA = Type; }
  bool Deductible() const { return RadioDeductible->isChecked(); }
  TQuickRep& Rapport() {
    return FEditionCtrlTVA == TTypeEditionCtrlTVA::tectHT ? FRecap.Rapport() : FCoherence.Rapport();
  }
  TFormEditionControleCoherenceTVA& EditionCoherence() { return FCoherence; }
  TFormEditionRecapHT& EditionRecap() { return FRecap; }

  QRadioButton *RadioCollectee, *RadioDeductible;
  QLineEdit *EditTVADeb, *EditTVAFin;
  QPushButton *BitBtnSelDeb, *BitBtnSelFin;
  QCheckBox* CheckBoxTypeEdition;
  QPushButton *BitBtnFermer, *BitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  bool FEviterEcrInv = false;
  std::string EditionTitre;

private:
  void Choisir(QLineEdit& Edit);

  TTypeEditionCtrlTVA FEditionCtrlTVA = TTypeEditionCtrlTVA::tectCoherence;
  TFormEditionControleCoherenceTVA FCoherence;
  TFormEditionRecapHT FRecap;
};

// The selection window on a side, the inventory entries as the per-user option says, for the pre-tax recap (Recap)
// or the consistency print; modal.
void LancerSelectionEditionControleTVA(QWidget* Parent, bool Deductible, bool Recap);

}  // namespace kel
