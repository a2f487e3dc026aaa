// The firm's VAT follow-up rows of the open dossier (see ModuleDeclaratifTVA.h).
#include "vat/returns/ModuleDeclaratifTVA.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

// Turns the figures of a stored annual return, or of one instalment, into rows of
// MODULE_DECLARATIF_TVA through one shared update-or-insert helper. Both public writers first
// prepare their column values as SQL text, then open a write block on the firm database, call the
// helper and validate the block last. The annual path reads its boxes from the dossier database
// before that block opens, so a missing or bad signature date ends it with nothing written.
const char* const Base = "DB_C_COMPTA";

using TColonnes = std::vector<std::pair<std::string, std::string>>;

// The month's row of the open firm and dossier: updated with Valeurs and SurExistante when there, else made
// with its key and Valeurs. Inside the caller's write block.
void EcrireLigne(int32_t Annee, int32_t Mois, const TColonnes& Valeurs, const TColonnes& SurExistante = {}) {
  // The names and values are pasted into the statements as they come, so callers must pass
  // finished SQL literals, made by TexteSQLTVA, ReelSQLTVA and the like. At least one column is
  // needed, or the UPDATE would have an empty SET.
  const std::string cabinet = TexteSQLTVA(CodeCabinetEnCours()), dossier = TexteSQLTVA(CodeDossierEnCours());
  const std::string cle = Format("(CAB_CODE = %s) AND (DOS_CODE = %s) AND (MD_TVA_ANNEE = %d) AND (MD_TVA_MOIS = %d)",
                                 cabinet, dossier, Annee, Mois);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT COUNT(*) AS NB FROM MODULE_DECLARATIF_TVA WHERE " + cle);
  const bool existe = !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
  // Releases the counting query before the same table is written.
  q.reset();
  if (existe) {
    std::string affectations;
    for (const TColonnes* c : {&Valeurs, &SurExistante})
      for (const auto& [colonne, valeur] : *c) affectations += (affectations.empty() ? "" : ", ") + colonne + " = " + valeur;
    KELBdd::ExecuterSQL(Base, "UPDATE MODULE_DECLARATIF_TVA SET " + affectations + " WHERE " + cle);
    return;
  }
  // The insert path leaves SurExistante out, so those columns are filled only when a row was
  // already there.
  std::string colonnes = "CAB_CODE, DOS_CODE, MD_TVA_ANNEE, MD_TVA_MOIS";
  std::string valeurs = Format("%s, %s, %d, %d", cabinet, dossier, Annee, Mois);
  for (const auto& [colonne, valeur] : Valeurs) {
    colonnes += ", " + colonne;
    valeurs += ", " + valeur;
  }
  KELBdd::ExecuterSQL(Base, "INSERT INTO MODULE_DECLARATIF_TVA (" + colonnes + ") VALUES (" + valeurs + ")");
}

}  // namespace

bool RegimeModuleDeclaratifTVA() { return Trim(DataModuleBDDCommun().EnregDossier().DOS_REG) == "ST"; }

// A return of September 2023 gives June 2024 but November 2023; one of December 2023 gives 2024
// for both. A MoisAcompte other than 6 or 11 gives Annee unchanged.
int32_t AnneeModuleDeclaratifTVA(int32_t MoisAcompte, int32_t Annee, int32_t Mois) {
  const bool suivante = (MoisAcompte == 6 && Mois >= 7 && Mois <= 12) || (MoisAcompte == 11 && (Mois == 11 || Mois == 12));
  return suivante ? Annee + 1 : Annee;
}

void EnregistrerAnnuelleModuleDeclaratifTVA(int32_t CtCode, int32_t Annee, int32_t Mois) {
  Currency base, credit;
  std::string signature;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LCT_REF, LCT_TVA, LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND LCT_REF IN "
                              "(\"57\", \"52\", \"DATE_SIGNATURE\")",
                              CtCode));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string ref = q->Fields()[0]->AsString();
      if (ref == "57") base = MontantChampTVA(*q->Fields()[1]);
      else if (ref == "52") credit = MontantChampTVA(*q->Fields()[1]);
      else signature = Trim(q->Fields()[2]->AsString());
    }
  }
  if (signature.empty()) return;
  TDateTime date = 0;
  if (!TryStrToDate(signature, date)) throw EGestion("Erreur de syntaxe dans la date : \"format JJ/MM/AAAA\" attendu !");
  const TColonnes valeurs = {{"MD_TVA_DATE_CA12_NM1", DateSQLTVA(date)},
                             {"MD_TVA_BASE_CALC_NM1", ReelSQLTVA(base)},
                             {"MD_TVA_CREDIT_IMPOT_NM1", ReelSQLTVA(credit)}};
  // Both instalment rows share this block, so June is not kept if November fails.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseC_COMPTA());
  for (const int32_t mois : {6, 11}) EcrireLigne(AnneeModuleDeclaratifTVA(mois, Annee, Mois), mois, valeurs);
  bloc.Valider();
}

void EnregistrerAcompteModuleDeclaratifTVA(int32_t Annee, int32_t Mois, const TAcompteModuleDeclaratifTVA& A) {
  // MD_TVA_GENERE is a text column: the Boolean as a text field takes it, "T" or "F".
  const TColonnes valeurs = {{"MD_TVA_MT_ACPTE", ReelSQLTVA(A.Acompte)},
                             {"MD_TVA_MT_EXCED", ReelSQLTVA(A.Excedent)},
                             {"MD_TVA_MT_TOTAL", ReelSQLTVA(A.Total)},
                             {"MD_TVA_SUSP", TexteSQLTVA(A.Suspension)},
                             {"MD_TVA_GENERE", TexteSQLTVA(A.Genere ? "T" : "F")},
                             {"MD_TVA_INIT", BooleenSQLTVA(true)}};
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseC_COMPTA());
  // The payment column takes text, hence the total is converted and quoted here, while
  // MD_TVA_MT_TOTAL receives the same amount as a number.
  EcrireLigne(Annee, Mois, valeurs, {{"MD_TVA_MT_PRELEVEMENT", TexteSQLTVA(CurrToStr(A.Total))}});
  bloc.Valider();
}

}  // namespace kel
