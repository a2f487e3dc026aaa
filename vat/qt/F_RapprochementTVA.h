// "TVA collectée sur les débits" / "sur les encaissements" (TFormRapprochementTVA): the print of the collected-VAT
// reconciliation, A4 landscape, 12 print columns: the products of class 7 and the corrections by kind with their
// amounts per column and total, the turnover and VAT against the returns and, on VAT on receipts, the dues against
// the collected-VAT accounts. Its figures come from a hidden collected-VAT tab of its own, filled anew by each
// print (TMP_RAPP_TVA). Qt 6 Widgets, main thread.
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

class TFrameTVACollecteeSurDebit;

class TFormRapprochementTVA : public TFicheEditionRapprochementTVA {
  Q_OBJECT
public:
  explicit TFormRapprochementTVA(QWidget* Parent = nullptr);
  ~TFormRapprochementTVA() override;

  // The data prepared (the VAT control run first unless FAppelDepuisDA) and, unless diNeant, previewed; true
  // when there is something to print ("Il n'y a aucune donnée à imprimer pour cette sélection." otherwise).
  bool LancerEdition(TDestinationImpression TypeLancement, TNatureTVA Nature, bool EviterEcrInv);
  TQuickRep& Rapport() { return QuickRepRappTVA; }

  TQuickRep QuickRepRappTVA;
  TNatureTVA FTypeEdition = TNatureTVA::ntDebit;
  bool FAppelDepuisDA = false;
  std::unique_ptr<TFrameTVACollecteeSurDebit> FrameTVACollectee;

private:
  using TColonnes = std::array<Currency, 13>;  // print columns 1..12
  void Construire();
  void Calculer();
  std::string Montant(int P, const TColonnes& Valeurs) const;

  std::string FDernierType;
  TListeCodeTVA FListeCodeTVA;
  TColonnes MtTX{}, FCA{}, TotProd{}, TotDusClt{};
  // The footer's lines and the dues' lines, per print column with their totals at 0.
  TColonnes TotalCA{}, TotalTVA{}, EcartCA{}, TVADecl{}, EcartTVA{}, DusClt{}, SoldeTVA{}, EcartDus{};
  std::map<std::string, TColonnes> Dus;
  std::array<bool, 13> SoldeImprime{};
  std::string FCommentaire;
};

// The annual file's run: Effectue once it has run the VAT control for its VAT prints, the first of them a
// reconciliation; cleared when the run ends. The next reconciliation prepared as a registered edition in between
// is then called from the annual file (FAppelDepuisDA) and takes the mark: it does not run the control again.
void SignalerControleTVADossierAnnuel(bool Effectue);

// The print as a registered edition of the batch and annual-file prints, on debits or on receipts.
class TIQRRapprochementTVADebit : public TIQREditionRapprochementTVA<TFormRapprochementTVA> {
public:
  explicit TIQRRapprochementTVADebit(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionRapprochementTVA(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRRapprochementTVADebit"; }

protected:
  TNatureTVA Nature() const override { return TNatureTVA::ntDebit; }
  void AvantEdition(TFormRapprochementTVA& Edition) override;
};

class TIQRRapprochementTVAEncaissement : public TIQRRapprochementTVADebit {
public:
  using TIQRRapprochementTVADebit::TIQRRapprochementTVADebit;
  std::string ClassName() const override { return "TIQRRapprochementTVAEncaissement"; }

protected:
  TNatureTVA Nature() const override { return TNatureTVA::ntEncaissement; }
};

}  // namespace kel
