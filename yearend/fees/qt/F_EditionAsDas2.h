// The fees return's recaps: "Récapitulation des honoraires (DAS2)" (TFormEditionAsDas2Recap, one line per
// beneficiary with its total and the total of all) and "Récapitulation des honoraires par nature (DAS2)"
// (TFormEditionAsDas2RecapDetail, the saved lines with a nature of each beneficiary, its benefits in kind,
// allowances, net VAT on author's rights and withholding, a page each). A beneficiary is its code and its origin:
// a dossier card and a firm-wide card of one code print apart. TIQRAsDas2 and TIQRAsDas2Detail prepare them
// without a window. Function code "RDA2". Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationPages.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/fees/Das2.h"

namespace kel {

class TFormEditionAsDas2Recap : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsDas2Recap(QWidget* Parent = nullptr);
  ~TFormEditionAsDas2Recap() override;
  TDateTime DatePerDeb = 0, DatePerFin = 0;
  // True when there is a beneficiary to print.
  bool Charger(const std::vector<TBeneficiaireDas2>& Liste);
  TQuickRep& Rapport() { return FRapport; }

private:
  std::vector<TBeneficiaireDas2> FListe;
  int FRangee = -1;
  Currency FTotalMt;
  TQuickRep FRapport;
};

// A saved line of the recap by nature, with its beneficiary's header values.
struct TLigneRecapDas2 {
  int32_t TierCode = 0;
  std::string TierCom;
  TDateTime Date = 0;
  std::string Lib, Nature;
  Currency Mt;
  std::string AnNat, IndNat, RetNat;
  Currency AnMt, IndMt, RetMt, TvaMt;
};
// The label of a benefit in kind ("Avantage en nature - ..."), of allowances and of withholding by code; "T"
// prints "Avantage en nature - Outils NTIC"; an unknown code its group's name alone.
std::string LibelleAvantageDas2(const std::string& Code);
std::string LibelleIndemniteDas2(const std::string& Code);
std::string LibelleRetenueDas2(const std::string& Code);

class TFormEditionAsDas2RecapDetail : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsDas2RecapDetail(QWidget* Parent = nullptr);
  ~TFormEditionAsDas2RecapDetail() override;
  TDateTime DatePerDeb = 0, DatePerFin = 0;
  // The saved lines with a nature of every beneficiary (TiersCode 0) or of one (code and origin), by code then
  // origin; the list gives the groups' headers. True when there is a line.
  bool Charger(const std::vector<TBeneficiaireDas2>& Liste, int32_t TiersCode = 0, const std::string& TiersCom = std::string());
  const std::vector<TLigneRecapDas2>& Lignes() const { return FLignes; }
  TQuickRep& Rapport() { return FRapport; }

private:
  std::vector<TBeneficiaireDas2> FListe;
  std::vector<TLigneRecapDas2> FLignes;
  int FRangee = -1;
  // The line last printed: a group's footer comes once the next group's line is read.
  int FImprimee = -1;
  const TLigneRecapDas2* Courante() const;
  const TLigneRecapDas2* Imprimee() const;
  const TBeneficiaireDas2* BeneficiaireCourant() const;
  TQuickRep FRapport;
};

// The recap previewed (nothing on an empty list).
void ImprimerRecapDas2(const TDas2& Das2, const std::vector<TBeneficiaireDas2>& Liste);
// The recap by nature previewed; false when it has no line.
bool ImprimerRecapDetailDas2(const TDas2& Das2, const std::vector<TBeneficiaireDas2>& Liste, int32_t TiersCode, const std::string& TiersCom);

// The two recaps for another window's prints: the opening pass of the return, then the report.
class TIQRAsDas2 : public TIntegrationPages {
public:
  explicit TIQRAsDas2(bool Detail = false, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsDas2() override;
  std::string ClassName() const override { return FDetail ? "TIQRAsDas2Detail" : "TIQRAsDas2"; }
  void Preparer() override;
  void Liberer() override;
  std::string TitreEdition() const override {
    return FDetail ? "Récapitulation des honoraires par nature (DAS2)" : "Récapitulation des honoraires (DAS2)";
  }

private:
  bool FDetail;
  std::unique_ptr<TDas2> FDas2;
  std::unique_ptr<TFormEditionAsDas2Recap> FRecap;
  std::unique_ptr<TFormEditionAsDas2RecapDetail> FRecapDetail;

  TQuickRep* RapportPrepare() const override;
};

// Registers TIQRAsDas2 and TIQRAsDas2Detail among the integrable editions.
void EnregistrerEditionsDas2();

}  // namespace kel
