/*
 * Writes piece and invoice numbers into LIGNE_ECRITURE, marks lines out of the VAT control, and
 * answers the questions asked before such actions. Refusal tests and writes are separate calls:
 * ModifierNumeroLignes consults no lock, so ModificationNumeroRefusee has to be asked beforehand.
 * Values and codes travel as bound parameters in queries created for a single statement, and no
 * state is kept between calls. The VAT count and the VAT exclusion share one selection, which
 * keeps their numbers in agreement.
 */
#include "revision/ledger/ActionsEcritureGL.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace actions_ecriture {

const char* const AliasDossier = "DB_D_COMPTA";

// Parametre is the placeholder's name without its colon and must match the one in Sql. Reaching
// the end right after Open means that no row matched.
bool Existe(const std::string& Sql, const char* Parametre, int32_t Valeur) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, Sql, false);
  q->ParamByName(Parametre).SetValue(Variant(Valeur));
  q->Open();
  return !q->Eof();
}

// One update of a number column keyed by one code, the value and the code as parameters.
void Modifier(std::unique_ptr<TKELQuery> q, const std::string& Valeur, const char* Cle, int32_t Code) {
  q->ParamByName("VALEUR").SetValue(Variant(Valeur));
  q->ParamByName(Cle).SetValue(Variant(Code));
  q->ExecSQL();
}

// Steps back one day from the first of the next month, so leap years need no table: 2024 and 2
// give 1 March 2024 less one day, 29 February. December is apart because month 13 is not a date.
TDateTime FinDuMois(int32_t Annee, int32_t Mois) {
  return Mois >= 12 ? EncodeDate(Annee, 12, 31) : EncodeDate(Annee, Mois + 1, 1) - 1;
}

}  // namespace actions_ecriture

using actions_ecriture::Existe;
using actions_ecriture::Modifier;

const char* ColonneNumero(TNumeroLigne Numero) { return Numero == tnPiece ? "LE_PIECE" : "LE_FACTURE"; }

int LongueurNumero(TNumeroLigne Numero) { return Numero == tnPiece ? 16 : 20; }

bool DateBloqueeEntreprise(const TLigneGLN& Ligne) {
  // A month outside 1 to 12 has no last day to compare, so such a line is not refused here.
  if (!BlocageEntrepriseActif() || Ligne.ECR_MOIS < 1 || Ligne.ECR_MOIS > 12) return false;
  const TDateTime blocage = DateBlocageEntreprise();
  // The whole month must be covered by the lock: a lock at 15 March leaves a March line open, one
  // at 31 March refuses it.
  if (blocage < actions_ecriture::FinDuMois(Ligne.ECR_ANNEE, Ligne.ECR_MOIS)) return false;
  KelMessageDlg::Afficher(
      "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " + DateToStr(blocage),
      mtWarning, mbOKSeul);
  return true;
}

bool ModificationNumeroRefusee(const TLigneGLN& Ligne) {
  // The || chain stops at the first refusal, so later tests do not run and do not add a second
  // message. A line without a date is tested with date 0.
  return JournalBloqueALaDate(Ligne.JNL_CODE, ojModification, true, Ligne.LE_DATE.value_or(0)) ||
         EcritureBloquee(Ligne.ECR_CODE, true) || EcritureValidee(Ligne.ECR_CODE, true) || DateBloqueeEntreprise(Ligne);
}

void ModifierNumeroLignes(TNumeroLigne Numero, const std::vector<TLigneGLN>& Lignes, const std::string& Valeur) {
  // A column name cannot be a bound parameter, so it is concatenated into the SQL; it comes from
  // the two literals of ColonneNumero, while the value stays bound.
  const std::string colonne = ColonneNumero(Numero);
  // Cut in characters: an accented number keeps its whole length and no character is split.
  const std::string valeur = utf8::Debut(Valeur, static_cast<size_t>(LongueurNumero(Numero)));
  // Read once before the loop, so one call treats its lines alike even if the connection changes
  // meanwhile.
  const bool web = DossierWebConnecte(false);
  for (const TLigneGLN& l : Lignes) {
    // An UPDATE that matches no row raises no error by itself; this lookup is what turns a
    // vanished entry into an exception.
    if (!Existe("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = :ECR_CODE", "ECR_CODE", l.ECR_CODE))
      throw EGestion("Ecriture non trouvée !");
    // Two lines of the same entry outside a "B" journal run the same update twice, with the same
    // result.
    if (TypeJournal(l.JNL_CODE) != "B") {
      Modifier(KELBdd::CreerRequete(actions_ecriture::AliasDossier,
                                    "UPDATE LIGNE_ECRITURE SET " + colonne + " = :VALEUR WHERE ECR_CODE = :ECR_CODE", false),
               valeur, "ECR_CODE", l.ECR_CODE);
      if (web)
        Modifier(KELBdd::CreerRequete(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                                      "UPDATE LIGNE_ECRITURE SET " + colonne + " = :VALEUR WHERE ECR_CODE_MDB = :ECR_CODE", false),
                 valeur, "ECR_CODE", l.ECR_CODE);
      continue;
    }
    if (!Existe("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = :LE_CODE", "LE_CODE", l.LE_CODE))
      throw EGestion("Ligne d'écriture non trouvée !");
    Modifier(KELBdd::CreerRequete(actions_ecriture::AliasDossier, "UPDATE LIGNE_ECRITURE SET " + colonne + " = :VALEUR WHERE LE_CODE = :LE_CODE",
                                  false),
             valeur, "LE_CODE", l.LE_CODE);
    if (web)
      Modifier(KELBdd::CreerRequete(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                                    "UPDATE LIGNE_ECRITURE SET " + colonne + " = :VALEUR WHERE LE_CODE_MDB = :LE_CODE", false),
               valeur, "LE_CODE", l.LE_CODE);
  }
}

namespace actions_ecriture {

// Reads all the codes into memory first, so ExclureEcritureControleTVA updates the rows after this
// query is closed. NULL and empty codes are both filtered, as either can stand for no code.
std::vector<int32_t> LignesControleTVA(int32_t EcrCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = :ECR_CODE AND TVA_CODE IS NOT NULL AND TVA_CODE <> '' AND "
      "TVA_CODE <> 'NON_AFFECTE'",
      false);
  q->ParamByName("ECR_CODE").SetValue(Variant(EcrCode));
  q->Open();
  std::vector<int32_t> lignes;
  for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("LE_CODE").AsInteger());
  return lignes;
}

}  // namespace actions_ecriture

int NbLignesControleTVA(int32_t EcrCode) { return static_cast<int>(actions_ecriture::LignesControleTVA(EcrCode).size()); }

// Lines already at 'NON_AFFECTE' are not selected, so a second call on the same entry changes
// nothing and returns 0.
int ExclureEcritureControleTVA(int32_t EcrCode) {
  const std::vector<int32_t> lignes = actions_ecriture::LignesControleTVA(EcrCode);
  for (int32_t l : lignes) {
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete(
        actions_ecriture::AliasDossier, "UPDATE LIGNE_ECRITURE SET TVA_CODE = 'NON_AFFECTE' WHERE LE_CODE = :LE_CODE", false);
    u->ParamByName("LE_CODE").SetValue(Variant(l));
    u->ExecSQL();
  }
  return static_cast<int>(lignes.size());
}

std::string LibelleCommun(const std::vector<const TLigneGLN*>& Lignes) {
  std::string libelle;
  for (const TLigneGLN* l : Lignes) {
    // Null pointers and empty labels neither set nor contradict the common label: "", "LOYER",
    // "LOYER" give "LOYER", while "LOYER", "ACHAT" give an empty string at once.
    if (l == nullptr || l->LE_LIB.empty()) continue;
    if (libelle.empty()) libelle = l->LE_LIB;
    else if (l->LE_LIB != libelle) return "";
  }
  return libelle;
}

bool LigneLettreeParmi(const std::vector<const TLigneGLN*>& Lignes) {
  // Trimmed because a lettering column holding just spaces counts as not lettered.
  for (const TLigneGLN* l : Lignes)
    if (l != nullptr && !Trim(l->LE_LET).empty()) return true;
  return false;
}

}  // namespace kel
