// "TVA déductible sur les débits" / "sur les encaissements" (TFormEditionRecupTVAsurBS): the print of the deductible
// VAT reconciliation, A4 landscape, 12 print columns: the fixed assets, purchases and external services accounts with
// their pre-tax amounts per column and total, the start and end corrections, the corrected base, the theoretical VAT
// against the VAT declared and, on VAT on payments, the adjustment lines and the deductible accounts' balance; then the
// reconciliation comment. Its figures come from a hidden deductible tab of its own, loaded anew by each print
// (TMP_BSE). Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/qt/EditionRapprochementTVA.h"
#include "vat/qt/IQRTVA.h"
#include "vat/reconciliation/RapprochementTVA.h"

namespace kel {

class TFrameTVARecupSurBienServ;

class TFormEditionRecupTVAsurBS : public TFicheEditionRapprochementTVA {
  Q_OBJECT
public:
  explicit TFormEditionRecupTVAsurBS(QWidget* Parent = nullptr);
  ~TFormEditionRecupTVAsurBS() override;

  // The hidden tab loaded and the print rows built; unless diNeant, previewed. True when there is something to print
  // ("Il n'y a aucune donnée à imprimer pour cette sélection." otherwise).
  bool LancerEdition(TDestinationImpression TypeLancement, TNatureTVA Nature, bool EviterEcrInv);
  TQuickRep& Rapport() { return QuickRepRecupBS; }

  TQuickRep QuickRepRecupBS;
  TNatureTVA FTypeEdition = TNatureTVA::ntDebit;
  // The deductible VAT of the returns, as the hidden tab's load read it.
  Currency FTVARecupDecla;
  std::unique_ptr<TFrameTVARecupSurBienServ> FrameRecupSurBienServ;

private:
  using TColonnes = std::array<Currency, 13>;  // print columns 1..12, [0] their total
  void Construire();
  void Calculer();
  // The amount of print column P: blank for zero unless the column has a code (ZeroSiCode) .
  std::string Montant(int P, const TColonnes& Valeurs, bool ZeroSiCode = true) const;

  std::string FDernierType, FTitreEdition, FCommentaire;
  TListeCodeTVA ListeCodeTVA;
  std::map<std::string, TColonnes> TotProd;  // per account kind ("I", "A", "S")
  TColonnes TotauxBaseHT{}, TotBT{}, ListeNonReg{}, ListeAvanFourn{}, ListeEffAPayer{}, SoldeTVADed{};
  Currency TotalRecupTVA, TotalMt, TotDusEtTVA, TotSoldeTVADed, TotEcart;
};

// The print as a registered edition of the batch and annual-file prints, on debits or on payments.
class TIQRRecupTVAsurBS : public TIQREditionRapprochementTVA<TFormEditionRecupTVAsurBS> {
public:
  explicit TIQRRecupTVAsurBS(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionRapprochementTVA(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRRecupTVAsurBS"; }

protected:
  TNatureTVA Nature() const override { return TNatureTVA::ntDebit; }
};

class TIQRRecupTVAsurBSEncaissement : public TIQRRecupTVAsurBS {
public:
  using TIQRRecupTVAsurBS::TIQRRecupTVAsurBS;
  std::string ClassName() const override { return "TIQRRecupTVAsurBSEncaissement"; }

protected:
  TNatureTVA Nature() const override { return TNatureTVA::ntEncaissement; }
};

}  // namespace kel
