// The stocks assistant's registered prints, made by class name for the batch and annual-file prints: the
// depreciation follow-up (TIQRORI_RSTK_Suivi), the stocks and work-in-progress statement (TIQRORI_RSTK_Stock), the
// inventory (TIQRORI_RSTK_Inventaire) and the detailed inventory of the stored lines (TIQRORI_RSTK_StockDetail),
// on their common base TIQRORI_RSTK. Preparer builds the print, Executer records its pages (none when there is
// nothing to print), Liberer frees them. EnregistrerEditionsStocks registers the four at start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "yearend/stocks/EditionsStocks.h"

namespace kel {

class TIQRORI_RSTK : public TIntegrationQR {
public:
  TIQRORI_RSTK(TEditionStocks Type, std::string Lib = "", bool IntegrerListe = false);
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override;
  std::string TitreEdition() const override { return FEdition.Titre; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionStocks FType;
  TEditionTableau FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

class TIQRORI_RSTK_Suivi : public TIQRORI_RSTK {
public:
  TIQRORI_RSTK_Suivi() : TIQRORI_RSTK(esSuiviDepreciation) {}
  std::string ClassName() const override { return "TIQRORI_RSTK_Suivi"; }
};
class TIQRORI_RSTK_Stock : public TIQRORI_RSTK {
public:
  TIQRORI_RSTK_Stock() : TIQRORI_RSTK(esStocksEtEnCours) {}
  std::string ClassName() const override { return "TIQRORI_RSTK_Stock"; }
};
class TIQRORI_RSTK_Inventaire : public TIQRORI_RSTK {
public:
  TIQRORI_RSTK_Inventaire() : TIQRORI_RSTK(esInventaire) {}
  std::string ClassName() const override { return "TIQRORI_RSTK_Inventaire"; }
};
class TIQRORI_RSTK_StockDetail : public TIQRORI_RSTK {
public:
  TIQRORI_RSTK_StockDetail() : TIQRORI_RSTK(esInventaireDetaille) {}
  std::string ClassName() const override { return "TIQRORI_RSTK_StockDetail"; }
};

void EnregistrerEditionsStocks();

}  // namespace kel
