// The recapitulative statement of one nature of the invoices and credit notes assistant
// (TFormEditionAsFactureEtAvoir): the lines grouped by TTC account with HT, VAT, TTC and the previous year's HT,
// their document and selection marks, each account's totals (selected and unselected when both hold figures) and
// notes, and the general totals. The twelve integrable prints TIQRAsFactureEtAvoir + the nature code print it by
// name. The figures are yearend/invoices/EditionFactureAvoir.h's. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/framework/IQRFeuilleAssistant.h"
#include "yearend/framework/LignesEditionGroupes.h"
#include "yearend/invoices/EditionFactureAvoir.h"

namespace kel {

class TFormEditionAsFactureEtAvoir : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsFactureEtAvoir(QWidget* Parent = nullptr);
  ~TFormEditionAsFactureEtAvoir() override;
  // Reads the nature's lines of the current mode; false when there are none.
  bool OuvrirImpression(const TParamAssistant& Param);
  TQuickRep& Rapport() { return FRapport; }
  const TEditionFacture& Donnees() const { return FDonnees; }

private:
  TParamAssistant FParam;
  TEditionFacture FDonnees;
  TLignesEditionGroupes<TGroupeEditionFacture> FCurseur;
  TQuickRep FRapport;
};

class TIQRAsFactureEtAvoir : public TIQRFeuilleAssistant<TFormEditionAsFactureEtAvoir, PagesQuickRep> {
public:
  explicit TIQRAsFactureEtAvoir(std::string Nature, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsFactureEtAvoir() override;
  std::string ClassName() const override { return "TIQRAsFactureEtAvoir" + FNature; }
  void Preparer() override;
  std::string TitreEdition() const override;

private:
  std::string FNature;
};

// Registers the twelve prints by their class names (TIQRAsFactureEtAvoirFAR ...).
void EnregistrerEditionsFactureAvoir();

}  // namespace kel
