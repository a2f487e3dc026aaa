// The print of the VAT control statement of a newly generated return (TFormEditionEtatControleTVA): for each
// chapter, box and account, the lines the generation classified, the box's total, what the earlier returns
// declared and what remains, the first line of the declared period splitting an account into its balances before
// and after. A4 portrait; nothing shown when the generation detail is empty. The preview's own button writes the
// same lines to the desktop as a semicolon-separated file and hands it to the spreadsheet application. Qt 6
// Widgets, main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "vat/returns/EtatControleTVA.h"

namespace kel {

class TFormEditionEtatControleTVA : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionEtatControleTVA(QWidget* Parent = nullptr);
  ~TFormEditionEtatControleTVA() override;

  // Detail lines printed (set by the caller before AfficherPrevisualisation).
  bool FDetail = true;

  // Reads the statement of the period into the report; the number of its lines (0: nothing to show).
  size_t Preparer(int32_t Mois, int32_t Annee);
  // Prepares the statement and shows it in the preview, modal; nothing when the generation detail is empty.
  void AfficherPrevisualisation(int32_t Mois, int32_t Annee);
  // The preview's "Export au format CSV": the statement's file on the desktop, opened in the spreadsheet
  // application; nothing written without one. False when nothing was written.
  bool ExporterCSV();
  TQuickRep& Rapport() { return FRapport; }
  const TEtatControleTVA* Etat() const { return FEtat.get(); }

private:
  const TLigneControleTVA* Ligne() const;
  void Construire();

  TQuickRep FRapport;
  std::unique_ptr<TEtatControleTVA> FEtat;
  // The line being printed (-1 before the first).
  long FIndex = -1;
  TGestionBoutonPrevGen FBoutons;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
  TQRShape* FCadreCompte = nullptr;
  TQRExpr* FTotalCompte = nullptr;
};

}  // namespace kel
