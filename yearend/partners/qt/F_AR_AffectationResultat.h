// "Affectation du résultat" (TFormAR_AffectationResultat), the result-allocation assistant: the result and the
// carry-forwards as the booklet groupings compute them, the reserves, the amounts taken from them and the interim
// dividends entered row by row through the detail screen, the dividends to distribute, the new carry-forward, the
// decision date; the settings, the allocation entry (preview or reconciliation) and its viewing and deletion. On
// closing, a legal reserve left at 0 while the 1061 balance is under 10 % of the capital asks first. The rules are
// yearend/partners/AffectationResultat.h's. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/AffectationResultat.h"

namespace kel {

class TEditMonnaie;
class TFormAR_EcranDetail;
class TFormAR_EditionDetail;
class TFormDistribDividendeDetail;
class TGenerationES;
class TLabelMonnaie;

class TFormAR_AffectationResultat : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormAR_AffectationResultat(QWidget* Parent = nullptr);
  ~TFormAR_AffectationResultat() override;

  // The opening (decision date, loading, totals, buttons), then the window shown modally.
  void Preparer();
  int AfficherFeuille();

  // Loads the grouping values and the entered amounts for the typed decision date.
  void ChargementRegroupement();
  // Leaving the decision date: false when it is refused (the warning shown, nothing stored).
  bool SortieDateDecision();
  // Leaving the dividends to distribute: stored with their "AR12" line, totals recomputed.
  void SortieDividendes();
  // The distribution button: the distribution of the decision date found or made with the dividends to distribute,
  // shown locked on its date and amount; the "AR12" line rewritten afterwards.
  void DistribuerDividendes();
  // The detail screen of row Position (1 .. 14), and of the dividends distributed.
  void OuvrirDetail(int32_t Position);
  void OuvrirDetailDistribues();
  // "Créer les écritures..." (true) or "Rapprochement..." (false).
  void LancerEcriture(bool Creer);
  void SupprimerEcriture();
  // "&Edition...": the detailed print filled for the typed decision date, then previewed (PrevisualiserEdition).
  void Editer();
  std::function<void(TFormAR_EditionDetail&)> PrevisualiserEdition;
  // The closing's legal-reserve check: true when the window may close.
  bool ControlerReserveLegale();

  const TMontantsAR& Montants() const { return FMontants; }
  int32_t NbSomVerif() const { return FNbSomVerif; }
  TDateTime DateDecision() const { return FDateDecision; }
  std::string AnneeResultat() const { return FAnneeResultat; }
  TGenerationES& GenerationES() { return *FGenerationES; }
  // What the entry does with the generator filled: the preview (Creer) or the reconciliation at entry level.
  std::function<void(bool Creer, TGenererEcritureAssistant&)> TraiterEcriture;

  // By position 1 .. 14 (index 0 unused); the entered labels exist on the computed-and-entered rows only, the
  // buttons on every row but AR12.
  std::array<QLabel*, NbLignesAR + 1> Libelles{};
  std::array<TLabelMonnaie*, NbLignesAR + 1> LabelsCalcules{}, LabelsSaisis{};
  std::array<QPushButton*, NbLignesAR + 1> BoutonsLignes{};
  TLabelMonnaie* LabelDividendesDistribues = nullptr;
  TEditMonnaie* EditMonnaieDistribADiv = nullptr;
  QLineEdit* MaskEditDateDecision = nullptr;
  QPushButton *XPBitBtnDirtribADiv = nullptr, *XPBitBtnAR14 = nullptr, *XPBitBtnParametres = nullptr, *XPBitBtnEdition = nullptr, *XPBitBtnEcriture = nullptr, *XPBitBtnVisuEcr = nullptr,
              *XPBitBtnSuppEcr = nullptr, *BitBtnFermer = nullptr;
  QAction *MenuItemCreationEcriture = nullptr, *MenuItemRapprochement = nullptr;
  TFormAR_EcranDetail* EcranDetail = nullptr;
  TFormDistribDividendeDetail* DistribDividende = nullptr;

 private:
  void Afficher();
  void ActiverBoutons();
  std::string ReferenceEcriture() const;
  std::unique_ptr<TGenerationES> FGenerationES;
  TMontantsAR FMontants;
  std::array<bool, NbLignesAR + 1> FRouge{};
  int32_t FNbSomVerif = 0;
  TDateTime FDateDecision = 0;
  std::string FAnneeResultat;
  bool FPrepare = false;
};

}  // namespace kel
