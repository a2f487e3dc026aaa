// The firm's VAT follow-up rows of the open dossier (MODULE_DECLARATIF_TVA on the firm accounting database, one
// row per firm, dossier, year and month), kept for the dossiers of regime "ST": the figures of the last annual
// CA12 return on the rows of the two instalment months that follow it, and each instalment's amounts on its own
// month's row. The EDI-TVA sending records its payment in these rows afterwards.
//
// A row missing is made with its key; a row there is updated, so a second run never adds one. Each writing is
// one write block of the firm database: a failure leaves no row half written and reaches the caller, the return
// or instalment already stored staying as stored. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The open dossier's regime is "ST" (DOS_REG).
bool RegimeModuleDeclaratifTVA();

// The year of the instalment month's row (6 or 11) that follows a return of Annee and Mois: the return's year,
// the next one for June after a return of July to December, and for November after one of November or December.
int32_t AnneeModuleDeclaratifTVA(int32_t MoisAcompte, int32_t Annee, int32_t Mois);

// The stored return CtCode of Annee and Mois: its boxes "57" (the instalments' base) and "52" (the tax credit),
// a missing box counting 0, and its signature date ("DATE_SIGNATURE") into the rows of June and then November
// that follow it. An empty signature date writes nothing; one that is no date raises EGestion.
void EnregistrerAnnuelleModuleDeclaratifTVA(int32_t CtCode, int32_t Annee, int32_t Mois);

// An instalment's figures on the row of its month.
struct TAcompteModuleDeclaratifTVA {
  // The instalment ("3514_MONTANT"), the credit imputed ("CREDIT"), the amount to pay.
  Currency Acompte, Excedent, Total;
  // "S": suspended.
  std::string Suspension;
  // The run met no error.
  bool Genere = true;
};
// A row there also gets the amount to pay as its payment text (MD_TVA_MT_PRELEVEMENT); a new row leaves it empty.
void EnregistrerAcompteModuleDeclaratifTVA(int32_t Annee, int32_t Mois, const TAcompteModuleDeclaratifTVA& Acompte);

}  // namespace kel
