// What the mapper's tests (on the dossier's stores and on the web copy) build their hand-overs from: the
// generator's header and line tables with the columns the mapper writes, and rows, due dates and approvals
// filled as the generator fills them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/memtable/MemTable.h"
#include "entries/engine/EcritureTypes.h"
#include "foundation/Conversions.h"

namespace kel {

using TChampsSynchro = std::vector<std::pair<const char*, TFieldType>>;

// The list is a function-local static, built on the first call and returned by reference, so
// tables made from it share one column set. A column that a row helper below sets by name has to
// be listed here with a matching type.
inline const TChampsSynchro& ChampsEcritureSynchro() {
  static const TChampsSynchro champs = {{"ECR_CODE", ftInteger},      {"ECR_ANNEE", ftInteger},
                                        {"ECR_MOIS", ftInteger},      {"ECR_MON", ftString},
                                        {"ECR_EXT", ftBoolean},       {"ECR_REF", ftString},
                                        {"JNL_CODE", ftString},       {"ECR_GED", ftString},
                                        {"ECR_IVOLTA", ftDateTime},   {"ECR_STATUT", ftInteger},
                                        {"ECR_NOTE", ftString},       {"ECR_URL", ftString},
                                        {"ECR_COL_VAL", ftString},    {"ECR_COL_SAI", ftString},
                                        {"ECR_NUM_FEC", ftInteger},   {"ECR_DATE_VAL", ftDateTime},
                                        {"ECR_DATE_SAI", ftDateTime}, {"ECR_COL_ORG", ftString},
                                        {"ECR_DATE_ORG", ftDateTime}, {"ECR_TYPE_FACT", ftInteger},
                                        {"ECR_TRANS", ftDateTime},    {"ECR_DATE_VALEUR_IVOLTE", ftDateTime},
                                        {"ECR_EIC", ftInteger}};
  return champs;
}

// LE_CODE is a line's own key and ECR_CODE the code of its header, so the two tables are joined by
// value alone.
inline const TChampsSynchro& ChampsLigneSynchro() {
  static const TChampsSynchro champs = {
      {"LE_CODE", ftInteger},        {"ECR_CODE", ftInteger},    {"LE_JOUR", ftInteger},
      {"LE_PIECE", ftString},        {"LE_FACTURE", ftString},   {"LE_LIB", ftString},
      {"LE_LET", ftString},          {"LE_LETP1", ftBoolean},    {"LE_LET_PARTIEL", ftBoolean},
      {"LE_ANC", ftDateTime},        {"LE_RAPP", ftDateTime},    {"LE_DEB_ORG", ftCurrency},
      {"LE_CRE_ORG", ftCurrency},    {"LE_DEB_PIV", ftCurrency}, {"LE_CRE_PIV", ftCurrency},
      {"LE_VAL_ECR", ftInteger},     {"LE_FOLIO", ftInteger},    {"LE_BQE_DOSSIER", ftInteger},
      {"LE_BQE_TIERS", ftInteger},   {"LE_ORDRE", ftInteger},    {"CPT_CODE", ftString},
      {"TVA_CODE", ftString},        {"LE_QTE", ftCurrency},     {"LE_CHAMP_LIBRE1", ftString},
      {"LE_CHAMP_LIBRE2", ftString}, {"LE_GED", ftString},       {"LE_TAUX", ftFloat},
      {"LE_DATE_TVA", ftDateTime},   {"LE_CONV", ftBoolean},     {"LE_NOTE", ftString},
      {"LE_URL", ftString},          {"UN_CODE", ftString},      {"LE_REGL", ftString},
      {"LE_CPT_TRF", ftString},      {"LE_QTE2", ftCurrency},    {"UN_CODE2", ftString},
      {"LE_INFOS_EIC", ftString},    {"LE_DATE_LET", ftDateTime}};
  return champs;
}

// A table as the generator keeps one: the columns of its database table, keyed on its code.
inline std::unique_ptr<TMemTable> TableGenerateurSynchro(const TChampsSynchro& Champs, const char* Cle) {
  auto t = std::make_unique<TMemTable>();
  // Only text columns get a length: ECR_REF is added with 250, ECR_MOIS with 0.
  for (const auto& [nom, type] : Champs) t->FieldDefs().Add(nom, type, type == ftString ? 250 : 0);
  // Columns and key are declared before Open. The key is unique, so a test gives each row of a
  // table its own code, such as -1 and -2 for two new lines.
  t->AddIndex("PrimaryKey", Cle, ixPrimary | ixUnique);
  t->SetIndexName("PrimaryKey");
  t->Open();
  // The caller owns the table. The hand-over takes the raw pointer from get(), so the unique_ptr
  // has to stay alive until the run has finished with it.
  return t;
}

// A header of March 2024 in the journal "OD".
inline void AjouterEcritureSynchro(TMemTable& t, int32_t Code, const std::string& Ref, const std::string& Mon = "M") {
  // Code is negative for a new entry, or the server's code for a stored one. Columns not set
  // below, such as ECR_GED, are left as Append leaves them.
  t.Append();
  t.FieldByName("ECR_CODE").SetAsInteger(Code);
  // Year, month, default ECR_MON and journal repeat the literals of the web test's EnteteWeb, so
  // that both sides describe the same entry.
  t.FieldByName("ECR_ANNEE").SetAsInteger(2024);
  t.FieldByName("ECR_MOIS").SetAsInteger(3);
  t.FieldByName("ECR_MON").SetAsString(Mon);
  t.FieldByName("ECR_REF").SetAsString(Ref);
  t.FieldByName("JNL_CODE").SetAsString("OD");
  t.Post();
}

// A line of the 12th on account 401000 with its pivot debit.
inline void AjouterLigneSynchro(TMemTable& t, int32_t Code, int32_t EcrCode, const std::string& Lib,
                                int64_t Debit = 0) {
  // EcrCode has to repeat the header's code, temporary or stored; nothing here checks that the
  // header exists.
  t.Append();
  t.FieldByName("LE_CODE").SetAsInteger(Code);
  t.FieldByName("ECR_CODE").SetAsInteger(EcrCode);
  // Only the day is held here: 12 under a header of 2024 and 3 means 12 March 2024.
  t.FieldByName("LE_JOUR").SetAsInteger(12);
  t.FieldByName("LE_LIB").SetAsString(Lib);
  t.FieldByName("CPT_CODE").SetAsString("401000");
  // Debit counts whole currency units, and the default writes an explicit zero.
  t.FieldByName("LE_DEB_PIV").SetValue(Currency::DepuisEntier(Debit));
  t.FieldByName("LE_TAUX").SetAsFloat(1.0);
  t.Post();
}

// A due date of 30/04/2024 paid by cheque.
inline TEcheance EcheanceSynchro(int32_t LeCode, int32_t EchCode, int64_t Montant) {
  // BAPs is not filled here; a test that needs approvals on the due date attaches a list itself.
  TEcheance e;
  e.LE_CODE = LeCode;
  e.ECH_CODE = EchCode;
  e.ECH_DATE = EncodeDate(2024, 4, 30);
  e.ECH_MONTANT = Currency::DepuisEntier(Montant);
  e.ECH_REGL = 'C';
  return e;
}

// An approval of 02/04/2024.
inline TBAP BAPSynchro(int32_t LeCode, const std::string& Validateur) {
  // ECH_CODE is not set, so the approval is tied to the line alone. For one on a due date the web
  // test sets it afterwards, to -3 for due date -3.
  TBAP b;
  b.LE_CODE = LeCode;
  b.BAP_VALIDATEUR = Validateur;
  // With a fixed date, two calls with the same arguments give equal approvals: V1, V1, V2 is how
  // the web test checks that two rows are stored.
  b.BAP_DATE_VALIDATION = EncodeDate(2024, 4, 2);
  return b;
}

}  // namespace kel
