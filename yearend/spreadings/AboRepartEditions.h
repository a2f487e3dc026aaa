// The prints of the subscriptions and spreadings, without windows: the work tables of "DB_TEMP" the reports read,
// TMP_TABLE_ABO_REPART (the list of the records, simple or with their due dates) and TMP_TABLE_ABO_SUIVIECR (the
// follow-up of the generated entries, one row per entry line), filled from the print's parameters, and the texts
// of the layouts. Values reach SQL as parameters or literals. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The parameters of both prints (the fields of their windows).
struct TParamEditionAbo {
  TDateTime FDateDeb = 0, FDateFin = 0;
  std::string FCodeDeb, FCodeFin;  // range of record codes, both included
  int32_t FPeriodicite = -1;       // AR_PERIODICITE kept, -1 for all
  // List print: 0 simple, 1 detailed; follow-up print: the AR_TYPE kept (0 subscriptions, 1 spreadings).
  int32_t FTypeEdition = 0;
};

class TEditionAboRepart {
public:
  static constexpr const char* TableListe = "TMP_TABLE_ABO_REPART";
  static constexpr const char* TableSuivi = "TMP_TABLE_ABO_SUIVIECR";

  // The list print: recreates TMP_TABLE_ABO_REPART with the records of the code range still running at the start
  // of the period (end date on or after it, or none) and started by its end, of the periodicity; detailed, one row per due-date line with
  // its record, DATE_GEN and COL_GEN from the line's entry. Ordered by type, code (and due date). True when a row
  // was written.
  static bool LancerImpression(const TParamEditionAbo& Param);
  // The follow-up print: recreates TMP_TABLE_ABO_SUIVIECR with the lines of the entries of the due dates of the
  // period that have one, of the records of the type FTypeEdition, periodicity and code range, in code then
  // due-date order (the entry's lines in their order). True when a row was written.
  static bool LancerEdition(const TParamEditionAbo& Param);
  // Drops both work tables (the print windows' closing).
  static void DetruireTables();

  // ---- Texts of the layouts ----
  // "Liste des abonnements et répartitions charges/produits", or "Liste détaillée des ..." when detailed.
  static std::string TitreListe(bool Detaillee);
  // "Suivi des écritures d'abonnements" (type 0) or "Suivi des écritures de répartitions".
  static std::string TitreSuivi(int32_t Type);
  // The group caption of a type: "Abonnements" or "Répartitions des charges et produits".
  static std::string LibelleType(int32_t Type);
  // "Men", "Bim", "Tri", "Sem", "Ann" for 0 to 4; empty otherwise.
  static std::string AbregePeriodicite(int32_t Periodicite);
  // The day of posting as printed: "%2.2d" of a number other than 0, blank otherwise.
  static std::string JourEdition(const std::string& Jour);
};

}  // namespace kel
