// Dossier settings readers, EDI-portal flags and web-dossier guards (see the header).
#include "dossier/ReglagesDossier.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Turns columns of the dossier's and the firm's parameter tables into booleans, modes and codes,
// fetched again at each call. Some settings come from the context tables through the two accessors
// here, others from a query on the dossier database or the commons. The portal readers share the
// commons CABINET table, whose cursor CabinetEnCoursEDI moves to the open firm. The web guards
// count rows in the MySQL copy through CompterSurCopieWeb, so they depend on that connection being
// in place.
TMemTable& ParametreReglage() { return TableContexte(TablesDossier().PARAMETRE); }
TMemTable& ParametreCabinetReglage() { return TableContexte(TablesDossier().CABINET_PARAMETRE); }

// An empty value gives '\0', which equals neither 'O' nor 'C' and so ends as "not active" without
// an index into an empty string.
char PremiereLettreReglage(const TMemTable& Table, const std::string& Champ) {
  const std::string valeur = Table.FieldByName(Champ).AsString();
  return valeur.empty() ? '\0' : valeur[0];
}

// A "O"/"N"/"C" letter of the dossier deferring to the firm's letter; the firm's alone with no dossier open.
bool LettreOuiAvecCabinet(const std::string& ColonneDossier, const std::string& ColonneCabinet) {
  // This test comes first so that the dossier's own table is not read while no dossier is open.
  if (!DossierOuvert()) return PremiereLettreReglage(ParametreCabinetReglage(), ColonneCabinet) == 'O';
  char lettre = PremiereLettreReglage(ParametreReglage(), ColonneDossier);
  // The deferral goes one level only: dossier "C" with firm "O" gives true, dossier "N" with firm
  // "O" gives false, and an empty dossier letter gives false without consulting the firm. A "C"
  // found at the firm is not followed further and gives false.
  if (lettre == 'C') lettre = PremiereLettreReglage(ParametreCabinetReglage(), ColonneCabinet);
  return lettre == 'O';
}

// The commons CABINET table on the open firm's row.
TKELTable& CabinetEnCoursEDI() {
  TKELTable& cabinet = *DataModuleBDDCommun().TableCABINET();
  const std::string code = CodeCabinetEnCours();
  // Active is tested first so that the row is not read on a closed table. A search is made only
  // when the cursor is not already on the open firm's row.
  if (!cabinet.Active() || cabinet.IsEmpty() || cabinet.FieldByName("CAB_CODE").AsString() != code) {
    if (!cabinet.Active()) cabinet.Open();
    // Raising here keeps the portal readers from answering with another firm's flags.
    if (!cabinet.FindKey({Variant(code)})) throw EGestion(Format("Code cabinet \"%s\" introuvable !", code));
  }
  return cabinet;
}

bool NonVide(const TMemTable& Table, const std::string& Champ) { return !Table.FieldByName(Champ).AsString().empty(); }

// The current environment's document-management setting, read afresh: "/CONFIG:" or the default one.
bool DocoraForcerCodeCabinetEnvironnement() {
  const std::string numero =
      KELParametre::Existe("/CONFIG:") ? KELParametre::Lire("/CONFIG:", ':') : std::string("-1");
  try {
    // An EGestion from the lookup becomes false, so a dossier that defers to the environment gets
    // no forced firm code. Other exception types pass through to the caller.
    return TEnvironnementKEL::GetInstance().RecupererEnvironnement(numero).DocoraForcerCodeCabinet;
  } catch (const EGestion&) {
    return false;
  }
}

int32_t CompterSurCopieWeb(const std::string& Requete) {
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(web, Requete);
  // The count is taken by position, so the query must put it in its first column; the alias NB
  // plays no part.
  return q->IsEmpty() ? 0 : q->Fields()[0]->AsInteger();
}

}  // namespace

bool GestionMultiHTActive() { return ParametreReglage().FieldByName("PAR_GESTION_MULTI_HT").AsBoolean(); }

int32_t ModeRapprochementBancaire() {
  // The comparison after the trim is exact: " C " gives 0, but a lower-case "c" falls through to
  // 1.
  const std::string mode = Trim(ParametreReglage().FieldByName("PAR_RAPP_BQ").AsString());
  if (mode == "C") return 0;
  if (mode == "M") return 2;
  return 1;
}

// Stored as text: an empty value (or one that is not a number) is real time, 0.
int32_t ModePublicationIVolte() {
  int32_t mode = 0;
  // The mode is put back to 0 on failure so that the answer does not depend on what a failed
  // conversion left in the variable: " 2 " gives 2, "x" gives 0.
  if (!TryStrToInt(Trim(ParametreReglage().FieldByName("PAR_MODE_PUBLICATION_IVOLTE").AsString()), mode)) mode = 0;
  return mode;
}

TDateTime DateValeurIVolte() { return ParametreReglage().FieldByName("PAR_DATE_VALEUR_IVOLTE").AsDateTime(); }

// The dossier's row is written first and the web copy second, with no transaction around both
// here. The UPDATE has no WHERE clause and sets every row of the copy's PARAMETRE; the date
// literal is built for the web database, not for the dossier's own engine.
void EcrireDateValeurIVolte(TDateTime D) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  KELBdd::EditerEnreg(parametre);
  parametre.FieldByName("PAR_DATE_VALEUR_IVOLTE").SetAsDateTime(D);
  KELBdd::ValiderOuAnnulerEnreg(parametre);
  // The copy's table names in upper case, as the structure makes them: a Linux server tells cases apart.
  if (DossierWebConnecte(true))
    KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                        Format("UPDATE PARAMETRE SET PAR_DATE_VALEUR_IVOLTE = %s",
                               KELBdd::TDateTimeToStr(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), D)));
}

bool NotesSyntheseAutoActive() { return LettreOuiAvecCabinet("PAR_NOTES_SYNTHESE_AUTO", "CAB_NOTES_SYNTHESE_AUTO"); }

// Unlike LettreOuiAvecCabinet, this compares the whole value and does not test whether a dossier
// is open. A stored "Oui" counts as yes there and as no here, so the two rules cannot be swapped.
bool BlocageRevisionSuspensActif() {
  const std::string valeur = ParametreReglage().FieldByName("PAR_BLOC_REV_SUSPENS").AsString();
  if (valeur == "O") return true;
  if (valeur == "C") return ParametreCabinetReglage().FieldByName("CAB_BLOC_REV_SUSPENS").AsString() == "O";
  return false;
}

std::string CodeDossierCabinet() { return ParametreCabinetReglage().FieldByName("CAB_DOS_CODE").AsString(); }

std::string CodeDossierPaie() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_DOS_PAIE FROM " + NomTableParametre("DB_D_COMPTA"));
  // A value made of spaces is trimmed to empty and leads to the open dossier's code, as a missing
  // row does.
  const std::string code = q->IsEmpty() ? std::string() : Trim(q->FieldByName("PAR_DOS_PAIE").AsString());
  return code.empty() ? CodeDossierEnCours() : code;
}

bool ParametreCodeDossierUnique() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT PAR_SF_DOS_CODE_UNQ FROM PARAMETRAGE");
  return !q->IsEmpty() && q->FieldByName("PAR_SF_DOS_CODE_UNQ").AsBoolean();
}

bool ForcerCodeCabinetGED(const std::string& CodeCab, const std::string& CodeDos) {
  // Empty codes leave before the query; otherwise they would find no row and raise the error below
  // instead of answering false.
  if (CodeCab.empty() || CodeDos.empty()) return false;
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_FORCER_CAB_CODE FROM DOSSIER WHERE (CAB_CODE = " + sql.Texte(CodeCab) +
                         ") AND (DOS_CODE = " + sql.Texte(CodeDos) + ")");
  if (q->IsEmpty()) throw EGestion("Code cabinet ou code dossier incorrect(s) !");
  const std::string valeur = q->FieldByName("DOS_FORCER_CAB_CODE").AsString();
  const char lettre = valeur.empty() ? '\0' : valeur[0];
  if (lettre == 'O') return true;
  if (lettre == 'C') return DocoraForcerCodeCabinetEnvironnement();
  return false;
}

bool CabinetUtiliseJDC() { return CabinetEnCoursEDI().FieldByName("CAB_WS_JDC").AsBoolean(); }
bool CabinetUtiliseASPOne() { return CabinetEnCoursEDI().FieldByName("CAB_WS_ASPONE").AsBoolean(); }
// The second portal is read only when the first answers false.
bool CabinetAvecPortailEDI() { return CabinetUtiliseJDC() || CabinetUtiliseASPOne(); }
// This looks at the stored user names, not at the portal flags, so a firm can have an account here
// while CabinetAvecPortailEDI answers false.
bool CabinetAvecCompteEDI() {
  TKELTable& cabinet = CabinetEnCoursEDI();
  return NonVide(cabinet, "CAB_WS_CPT_UTIL") || NonVide(cabinet, "CAB_WS_ASPONE_UTIL");
}
// DossierOuvert stands on the left so that the dossier's table is not read when no dossier is
// open.
bool DossierAvecCompteJDC() { return DossierOuvert() && NonVide(ParametreReglage(), "PAR_WS_CPT_UTIL"); }
bool DossierAvecCompteASPOne() { return DossierOuvert() && NonVide(ParametreReglage(), "PAR_WS_ASPONE_UTIL"); }

namespace {

// AvecCompte is the caller's own check; when false, both fields stay empty and nothing is read.
// The column names are joined into the SQL as they are, so they must remain constants of the
// program. If PARAMETRE has no row, the user is filled and the password stays empty.
TCompteWSDossier CompteDossierWS(bool AvecCompte, const char* ColonneUtilisateur, const char* ColonneMotDePasse) {
  TCompteWSDossier compte;
  if (!AvecCompte) return compte;
  compte.Utilisateur = ParametreReglage().FieldByName(ColonneUtilisateur).AsString();
  std::unique_ptr<TKELQuery> p =
      KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT ") + ColonneMotDePasse + " FROM PARAMETRE");
  if (!p->Eof()) compte.MotDePasse = p->FieldByName(ColonneMotDePasse).AsString();
  return compte;
}

}  // namespace

TCompteWSDossier CompteDossierJDC() { return CompteDossierWS(DossierAvecCompteJDC(), "PAR_WS_CPT_UTIL", "PAR_WS_MDP_UTIL"); }
TCompteWSDossier CompteDossierASPOne() {
  return CompteDossierWS(DossierAvecCompteASPOne(), "PAR_WS_ASPONE_UTIL", "PAR_WS_ASPONE_MDP");
}

// Whether the web copy is connected is not tested here: the caller has to know it, for instance
// through DossierWebConnecte.
int32_t NbOperationsWebEnAttente(const std::string& CodeFonction) {
  return CompterSurCopieWeb("SELECT COUNT(*) AS NB FROM SYNCHRO_ENREG WHERE SE_FONC_CODE = " +
                            KELValSQLJet::Instance().Texte(CodeFonction));
}

bool ControlerValidationDossierWeb() {
  if (!DossierWebConnecte(true)) return true;
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  // The check for users comes before the counts, because someone still at work on the copy could
  // add rows after they were taken.
  if (KELBdd::UtilisateurEstConnecteWeb(web)) {
    KelMessageDlg::Afficher("Opération impossible !\r\nLe dossier Web est en cours d'utilisation.", mtWarning, mbOKSeul);
    return false;
  }
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExerciceNPlus(1), a, m, j);
  // Entries keyed on the web before N+1 that the dossier has not received yet.
  const int32_t lignes = CompterSurCopieWeb(Format(
      "SELECT COUNT(*) AS NB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
      "WHERE (((ECRITURE.ECR_CODE_MDB = 0) OR (ECRITURE.ECR_CODE_MDB IS NULL)) AND "
      "((ECRITURE.ECR_ANNEE * 10000 + ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR) < %d))",
      a * 10000 + m * 100 + j));
  // Only these four function codes block the validation; journal rows with other codes are left
  // out of the count.
  const int32_t operations = CompterSurCopieWeb(
      "SELECT COUNT(*) AS NB FROM SYNCHRO_ENREG WHERE (SE_FONC_CODE = 'CCOR') OR (SE_FONC_CODE = 'CPLC') OR "
      "(SE_FONC_CODE = 'CRBQ') OR (SE_FONC_CODE = 'CLET')");
  if (lignes != 0 || operations != 0) {
    KelMessageDlg::Afficher(
        "Opération impossible !\r\nToutes les écritures/opérations client n'ont pas été récupérées.", mtWarning,
        mbOKSeul);
    return false;
  }
  return true;
}

bool JournauxRestreintsAccesEntreprise() {
  if (!DataModuleBDDCommun().ModeAccesClient() || ConnexionCollaborateur().AccesCollabComptaEntWeb()) return false;
  TMemTable& fonctions = DataModuleBDDCompta().kbmMemTableFonctionAccesClient();
  return fonctions.Active() && !fonctions.IsEmpty();
}

// True means the journal is forbidden. Afficher decides only whether the warning is shown and does
// not change the answer.
bool JournalInterditAccesEntreprise(const std::string& CodeJournal, bool Afficher) {
  if (!JournauxRestreintsAccesEntreprise()) return false;
  TMemTable& journal = TableContexte(TablesDossier().JOURNAL);
  // FindKey must run first, since JNL_IVOLTA is read from the row it reaches. It moves the cursor
  // of the table lent by the context, and an unknown journal gives false.
  if (!journal.FindKey({Variant(CodeJournal)}) || journal.FieldByName("JNL_IVOLTA").AsBoolean()) return false;
  if (Afficher)
    KelMessageDlg::Afficher(Format("Attention ! Ce journal n'est pas accessible sur %s.", "i-Volta"), mtWarning,
                            mbOKSeul);
  return true;
}

}  // namespace kel
