// What the two prints of the year-end VAT reconciliation share (collected, F_RapprochementTVA.h; deductible,
// F_EditionRecupTVAsurBS.h): their rows read from the print's table, the row being printed, the 12 print columns,
// and the bands that show them: the code and rate headings, and a row's amounts and total. Qt 6 Widgets, main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/reconciliation/RapprochementTVA.h"

namespace kel {

class TFicheEditionRapprochementTVA : public TFicheBDDEdition {
public:
  using TFicheBDDEdition::TFicheBDDEdition;

protected:
  using TLigne = TLigneEditionRapprochementTVA;
  // The row being printed (the first before the report starts); null when there is none.
  const TLigne* Courante() const;
  // Unless diNeant: "Il n'y a aucune donnée à imprimer pour cette sélection." without rows, else the preview. True when
  // there are rows.
  bool Montrer(TDestinationImpression TypeLancement);
  // The report goes through FLignes from the first row.
  void ParcourirLignes(TQuickRep& Rapport);
  // The page header (returned: the dossier on the left, the period on the right, the title centred) and the page
  // footer (page, date, time, firm).
  TQRCustomBand& AjouterEntetePied(TQuickRep& Rapport, const std::string& NomEntete, const std::string& NomPied);
  // At the report's start: back to the first row, the title, the firm, the dossier and the period.
  void DebuterRapport(TQuickRep& Rapport, const std::string& Titre);
  // The group header on the rows' TYPE ("QRGroupType"), its caption ("QRLabelType") that of the group's first row.
  TQRGroup& AjouterGroupeType(TQuickRep& Rapport, std::function<std::string(const TLigne&)> Libelle);
  // The code (NomCode1..12) and rate (NomTaux1..12) headings of the print columns.
  void EntetesColonnes(TQRCustomBand& Entete, const std::string& NomCode, const std::string& NomTaux);
  // The row's total of its 20 amounts ("QRExprSommeN") and its amounts under their print columns ("QRLabelMonMt1..12");
  // a zero amount is left blank with ZeroVide.
  void MontantsLigne(TQRCustomBand& Detail, bool ZeroVide);

  std::vector<TLigne> FLignes;
  long FIndex = -1;
  TColonnesEditionTVA FColonnes;
  TQRLabel *FTitre = nullptr, *FCabinet = nullptr, *FDossier = nullptr, *FPeriode = nullptr;
};

}  // namespace kel
