// The stored-entry viewer's rules (see VisuEcr.h).
#include "entries/forms/VisuEcr.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Serves the viewer of stored entries: it finds an entry's journal, builds the query of the lines,
// applies the refusals and passes a correction on to the grid entry form. The journal type found
// by TrouverEcritureVisu is what RequeteVisuEcr needs to choose its sort order. The grid form is
// reached through a single function kept here for the whole program, created empty on first use.
// Until DefinirCorrectionSaisieGrille fills it, a correction request simply answers false.
TCorrectionSaisieGrille& CorrectionGrille() {
  static TCorrectionSaisieGrille corriger;
  return corriger;
}

}  // namespace

TJournalVisuEcr TrouverEcritureVisu(int32_t EcrCode) {
  auto ecr = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE FROM ECRITURE WHERE ECR_CODE = :C", false);
  ecr->ParamByName("C").SetAsInteger(EcrCode);
  ecr->Open();
  if (ecr->IsEmpty()) throw EGestion(Format("Ecriture %d introuvable !", EcrCode));
  TJournalVisuEcr j;
  j.Code = ecr->FieldByName("JNL_CODE").AsString();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // Being separate from the entry's query, this one tells an unknown entry from a missing journal,
  // each with its own message.
  auto jnl = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_TYPE FROM JOURNAL WHERE JNL_CODE = :J", false);
  jnl->ParamByName("J").SetAsString(j.Code);
  jnl->Open();
  if (jnl->IsEmpty()) throw EGestion(Format("Journal \"%s\" introuvable !", j.Code));
  j.Type = jnl->FieldByName("JNL_TYPE").AsString();
  return j;
}

// Codes 5 and 9 give "(ECRITURE.ECR_CODE = 5) OR (ECRITURE.ECR_CODE = 9)". An empty list would
// give "WHERE ()", which is not valid SQL, hence the need for at least one code.
std::string RequeteVisuEcr(const std::vector<int32_t>& Codes, const std::string& TypeJournal) {
  std::string condition;
  for (const int32_t code : Codes)
    condition += Format(condition.empty() ? "(ECRITURE.ECR_CODE = %d)" : " OR (ECRITURE.ECR_CODE = %d)", code);
  return "SELECT LIGNE_ECRITURE.ECR_CODE, LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECR_MON, ECRITURE.JNL_CODE, "
         "LE_ORDRE, LE_PIECE, LE_FACTURE, ECR_IVOLTA, CPT_CODE, JNL_TYPE, LE_GED, ECR_GED, LE_LIB, LE_LET, LE_LETP1, "
         "LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, LE_TAUX, ECR_EIC, ECR_EXT, ECR_REF, ECR_COL_BLOQUE, "
         "TVA_CODE, ECR_DATE_VAL, LE_RAPP, LE_LET_PARTIEL "
         "FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
         "LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE "
         "WHERE (" + condition + ") " +
         (TypeJournal == "P" ? "ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE "
                             : "ORDER BY ECR_ANNEE, ECR_MOIS, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE ");
}

TDateTime DateLigneVisu(int32_t Annee, int32_t Mois, int32_t Jour) {
  TDateTime d = 0;
  // 31 April gives 0 instead of an exception, so one bad day does not stop the display of the
  // other lines.
  if (!TryEncodeDate(Annee, Mois, Jour, d)) return 0;
  return d;
}

bool RefusVerrouEntrepriseVisu(TDateTime Date) {
  // The lock day itself is refused: with a lock at 30 June, 30 June stops the command and 1 July
  // passes.
  if (!BlocageEntrepriseActif() || Date > DateBlocageEntreprise()) return false;
  KelMessageDlg::Afficher("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
                              DateToStr(DateBlocageEntreprise()),
                          mtInformation, mbOKSeul);
  return true;
}

bool RefusJournalVisu(const std::string& Journal, TOperationJournal Operation, TDateTime Date) {
  return JournalBloqueALaDate(Journal, Operation, true, Date);
}

bool RefusEditionDefinitiveVisu(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  // The day is replaced by 1, so the whole month gets one answer: 2 March and 17 March are both
  // tested as 1 March.
  TErreurEcriture e = ControlerDateEcriture(1, m, a, true, "");
  // Any other error from this control is ignored without a message, as this refusal concerns the
  // definitive editions alone.
  if (e != eeInfDateEdDef) return false;
  AfficherErreurEcriture(e);
  return true;
}

void DefinirCorrectionSaisieGrille(TCorrectionSaisieGrille Corriger) { CorrectionGrille() = std::move(Corriger); }
bool CorrectionSaisieGrilleInstallee() { return static_cast<bool>(CorrectionGrille()); }
// False means either that no form is installed or that the form itself answered false;
// CorrectionSaisieGrilleInstallee tells the two apart.
bool CorrigerDansSaisieGrille(int32_t EcrCode, int32_t LeCode, bool AutoriserLettrage) {
  return CorrectionGrille() && CorrectionGrille()(EcrCode, LeCode, AutoriserLettrage);
}

}  // namespace kel
