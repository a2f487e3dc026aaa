// The steps that fill a new layout of the dossier bases and bring back the script's saved columns (see
// EtapesDossierCompta.h).
#include "data/migration/EtapesDossierCompta.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/TMoteurDAO.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// These steps fill tables and columns that a new layout of the dossier bases has just introduced,
// from older data, from the commons bases or from the TMP_ columns in which values were saved.
// Most connect to the base named by Param under a temporary alias and write only where nothing is
// there yet. The two lettering steps share one table of columns and the two tile steps one
// insertion routine. The last two steps work on the base already opened by the runner, through
// DataBaseMAJ_SQL or the DAO object DB().
constexpr const char* AliasCompta = "DB_MAJ_D_COMPTA";

// ---- Reconciliation dates ---------------------------------------------------------------------------------

using TDateJournal = std::pair<double, std::string>;

// Requete must return the date first and the journal code second, as the fields are read by
// position. Paires is added to, not replaced, so successive calls build one list in which each
// pair of date and journal appears once.
void AjouterDatesRappro(TKELDataBase& Base, const std::string& Requete, double Apres,
                        std::vector<TDateJournal>& Paires) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  for (; !q->Eof(); q->Next()) {
    if (q->Fields()[0]->IsNull()) continue;
    const double date = q->Fields()[0]->AsDateTime();
    // 0 is the empty date and is refused whatever the bound. The bound itself is excluded: with
    // Apres at 45291, 45291 is dropped and 45292 kept.
    if (date == 0 || date <= Apres) continue;
    TDateJournal paire{date, q->Fields()[1]->AsString()};
    if (std::find(Paires.begin(), Paires.end(), paire) == Paires.end()) Paires.push_back(std::move(paire));
  }
}

// ---- Tiles --------------------------------------------------------------------------------------------------

constexpr std::array<const char*, 13> TuilesCompta = {
    "ActionOuvrirDossier",   "ActionDossier",           "ActionSaisieComptable", "ActionRepriseSurExercice",
    "ActionPlanComptable",   "ActionRevision",          "ActionLettrageAutomatique", "ActionLettrageManuel",
    "ActionRapprochementBanque", "ActionGenPlaq",       "ActionEditionProvisoireJournaux", "ActionEditionGrandLivre",
    "ActionBalanceGenerale"};
constexpr std::array<const char*, 8> TuilesPaie = {
    "ActionOuvrirDossier", "ActionDossier",         "ActionParamEtabSalarie",   "ActionParamVariable",
    "ActionCalculBulletin", "ActionEditionBulletin", "ActionJournaldesSalaires", "ActionValidation"};

// ---- Dossier files --------------------------------------------------------------------------------------

// The files of Repertoire (found without regard to letter case) whose upper-case name begins with Debut and
// ends with Fin, in name order; Exact: the name is Debut + Fin.
void ChercherFichiersDossier(const std::string& Repertoire, const std::string& Debut, const std::string& Fin,
                             bool Exact, std::vector<std::string>& Fichiers) {
  namespace fs = std::filesystem;
  // The folder is looked up without regard to case because the name built from the codes may
  // differ from the one on disk on a case-sensitive system.
  const std::string dossier = KELFichier::TrouverSansCasse(Repertoire);
  std::error_code ec;
  // A missing folder adds nothing and raises no error, thanks to the error code passed in.
  if (!fs::is_directory(dossier, ec)) return;
  std::vector<std::string> trouves;
  for (const fs::directory_entry& e : fs::directory_iterator(dossier, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string nom = UpperCase(e.path().filename().string());
    // Names are compared in upper case, so Debut and Fin must be given in upper case. The size
    // test comes first to keep the two parts from overlapping and the subtraction below from
    // wrapping around. With "D_PAIE" and ".MDB", both "d_paie.mdb" and "D_PAIE2.MDB" are accepted.
    const bool retenu = Exact ? nom == Debut + Fin
                              : nom.size() >= Debut.size() + Fin.size() && nom.rfind(Debut, 0) == 0 &&
                                    nom.compare(nom.size() - Fin.size(), Fin.size(), Fin) == 0;
    if (retenu) trouves.push_back(e.path().string());
  }
  // Directory iteration has no defined order; sorting makes the processing order repeatable. Only
  // this call's finds are sorted, then appended to what Fichiers already held.
  std::sort(trouves.begin(), trouves.end());
  Fichiers.insert(Fichiers.end(), trouves.begin(), trouves.end());
}

// ---- Saved lettering codes ----------------------------------------------------------------------------------

struct TColonneLettrage {
  const char* Table;
  const char* Lettrage;
  // The column that holds the saved copy of Lettrage.
  const char* Sauvegarde;
  // A condition on the key that keeps the waiting read down to one row. Whether that row exists is
  // of no importance: the read only shows that the saved column can be named.
  const char* Sonde;
};
constexpr std::array<TColonneLettrage, 3> ColonnesLettrage = {{
    {"LIGNE_ECRITURE", "LE_LET", "TMP_LE_LET", "LE_CODE = 1"},
    {"HISTO_LIGNE_ECRITURE", "HLE_LET", "TMP_HLE_LET", "HLE_CODE = 1"},
    {"COMPTE", "CPT_DER_LET", "TMP_CPT_DER_LET", "CPT_CODE = \"1\""},
}};

// Nulls need their own test because a comparison with "" is not true for them. The outer
// parentheses let callers add an AND without changing what the OR covers.
std::string VideOuNul(const std::string& Champ) { return "(" + Champ + " IS NULL OR " + Champ + " = \"\")"; }

}  // namespace

// ---- Reconciliation dates, member number, reminder levels --------------------------------------------------

void TRecupDateRappro::Executer() {
  TBaseEtapeDossier etape(AliasCompta);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  // Stays at 0 when there is no parameter row, and the history is then taken from its beginning.
  double finEx1 = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT PAR_FIN_EX1 FROM " + NomTableParametre(AliasCompta));
    if (!q->Eof()) finEx1 = q->FieldByName("PAR_FIN_EX1").AsDateTime();
  }
  std::vector<TDateJournal> paires;
  // The bound is far below any real date, so all current lines with a date count, whereas the
  // history is limited to dates after the end of the first year.
  AjouterDatesRappro(base,
                     "SELECT DISTINCT LIGNE_ECRITURE.LE_RAPP, ECRITURE.JNL_CODE FROM LIGNE_ECRITURE INNER JOIN ECRITURE "
                     "ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE LIGNE_ECRITURE.LE_RAPP IS NOT NULL",
                     -1e9, paires);
  AjouterDatesRappro(base,
                     "SELECT DISTINCT HISTO_LIGNE_ECRITURE.HLE_RAPP, HISTO_ECRITURE.JNL_CODE FROM HISTO_LIGNE_ECRITURE "
                     "INNER JOIN HISTO_ECRITURE ON HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE "
                     "WHERE HISTO_LIGNE_ECRITURE.HLE_RAPP IS NOT NULL",
                     finEx1, paires);
  for (const auto& [date, journal] : paires) {
    const std::string condition =
        " WHERE JNL_CPT_CODE = " + LitteralTexteEtape(journal) + " AND RBQ_DATE = " + LitteralDateEtape(date);
    // A statement already recorded for this journal and date is kept with its balance. Only
    // missing ones are created, at 0, so the step can be run again.
    if (KELBdd::CompterNbEnregRequete(base, "SELECT RBQ_CODE FROM RELEVE_BQ" + condition) > 0) continue;
    KELBdd::ExecuterSQL(base, "INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE) VALUES (" +
                                  LitteralTexteEtape(journal) + ", " + LitteralDateEtape(date) + ", 0)");
  }
}

void TTransfertLISTE_DOSSIERVersPARAMETRE::Executer() {
  TBaseEtapeDossier etape(AliasCompta);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  const std::string table = NomTableParametre(AliasCompta);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT PAR_NUMADH FROM " + table);
    // A member number already present is kept, and the commons base is not even opened in that
    // case.
    if (!q->Eof() && !q->FieldByName("PAR_NUMADH").AsString().empty()) return;
  }
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  TBaseEtapeDossier commun("DB_MAJ_C_COMPTA");
  ConnecterBaseEtapeCommun(commun.Base, "C_COMPTA.MDB");
  std::string numero;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        commun.Base, "SELECT LISTE_DOSSIER.LD_NUM_ADHERENT FROM LISTE_DOSSIER INNER JOIN DESTINATAIRE ON "
                     "LISTE_DOSSIER.DEST_CODE = DESTINATAIRE.DEST_CODE WHERE LISTE_DOSSIER.CAB_CODE = " +
                         LitteralTexteEtape(cabinet) + " AND LISTE_DOSSIER.DOS_CODE = " + LitteralTexteEtape(dossier) +
                         " AND DESTINATAIRE.DEST_TYPE = \"OGA\"");
    // Without a recipient of type "OGA" for this firm and dossier there is no number to bring
    // over, and PAR_NUMADH stays as it was.
    if (q->Eof()) return;
    numero = q->FieldByName("LD_NUM_ADHERENT").AsString();
  }
  KELBdd::ExecuterSQL(etape.Base, "UPDATE " + table + " SET PAR_NUMADH = " + LitteralTexteEtape(numero));
}

// Copies reminder levels from the commons DOSSIER table to the accounts of category "C", matching
// on the account code. It runs only when PAR_REL_DOSSIER is on.
void TMajRecupDOS_NIV_REL::Executer() {
  TBaseEtapeDossier etape(AliasCompta);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(etape.Base, "SELECT PAR_REL_DOSSIER FROM " + NomTableParametre(AliasCompta));
    if (q->Eof() || !q->FieldByName("PAR_REL_DOSSIER").AsBoolean()) return;
  }
  TBaseEtapeDossier commun("DB_MAJ_C_COMMUNS");
  ConnecterBaseEtapeCommun(commun.Base, "C_COMMUN.MDB");
  std::vector<std::string> comptes;
  {
    // The codes are listed first so that no query stays open on COMPTE while its rows are being
    // updated one at a time.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(etape.Base, "SELECT CPT_CODE FROM COMPTE WHERE CPT_CATEG = \"C\" ORDER BY CPT_CODE");
    for (; !q->Eof(); q->Next()) comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  }
  for (const std::string& compte : comptes) {
    std::string niveau;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          commun.Base, "SELECT DOS_NIV_REL FROM DOSSIER WHERE CPT_CODE = " + LitteralTexteEtape(compte));
      // An account that no dossier refers to keeps its present level; only a dossier found with an
      // empty level resets it to 0.
      if (q->Eof()) continue;
      niveau = Trim(q->FieldByName("DOS_NIV_REL").AsString());
    }
    // Blank text is turned into 0 here rather than handed to StrToInt, as it is not a number: " 2
    // " gives 2 and "" gives 0.
    KELBdd::ExecuterSQL(etape.Base, Format("UPDATE COMPTE SET CPT_NIV_REL = %d WHERE CPT_CODE = %s",
                                           niveau.empty() ? 0 : StrToInt(niveau), LitteralTexteEtape(compte)));
  }
}

// ---- Tiles ----------------------------------------------------------------------------------------------------

void TAjouterTuileParDefaut::AjouterTuiles(std::span<const char* const> Actions) {
  if (Actions.empty()) return;
  TBaseEtapeDossier etape("DB_MAJ_TUILE");
  ConnecterBaseEtapeDossier(etape.Base, Param);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT COUNT(TUI_CODE) AS NB_TUILE FROM TUILE");
    // The default tiles are meant for an empty table only. A single existing tile is enough to
    // leave the set as it is.
    if (!q->Eof() && q->FieldByName("NB_TUILE").AsInteger() > 0) return;
  }
  // The position in the list becomes TUI_ORDRE, starting from 0, so reordering the arrays above
  // reorders the default tiles.
  for (size_t ordre = 0; ordre < Actions.size(); ++ordre)
    KELBdd::ExecuterSQL(etape.Base, Format("INSERT INTO TUILE (TUI_NOM_ACTION, TUI_ORDRE) VALUES (%s, %d)",
                                           LitteralTexteEtape(Actions[ordre]), static_cast<int>(ordre)));
}

void TAjouterTuileParDefautD_Compta::Executer() { AjouterTuiles(TuilesCompta); }

void TAjouterTuileParDefautD_Paie::Executer() { AjouterTuiles(TuilesPaie); }

// ---- Dossier passwords in the dossier files --------------------------------------------------------------------

void TTransfertMDPDossierDansMDB::Executer() {
  TBaseEtapeDossier commun("COMMUN");
  InitBDD(&commun.Base, KELFichier::TrouverSansCasse(ParametrageCommun().RepCommun + "/C_COMMUN.MDB"), false);
  struct TDossierProtege {
    std::string Cabinet, Dossier, MDP, Appli;
  };
  // The protected dossiers are read in full before any file is handled, so the query on the
  // commons base is closed during the long part of the work.
  std::vector<TDossierProtege> dossiers;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(commun.Base, "SELECT CAB_CODE, DOS_CODE, DOS_MDP, DOS_APPLI FROM DOSSIER");
    for (; !q->Eof(); q->Next()) {
      TDossierProtege d{q->FieldByName("CAB_CODE").AsString(), q->FieldByName("DOS_CODE").AsString(),
                        q->FieldByName("DOS_MDP").AsString(), UpperCase(q->FieldByName("DOS_APPLI").AsString())};
      if (!d.MDP.empty()) dossiers.push_back(std::move(d));
    }
  }
  const TParametrageCommun& reglages = ParametrageCommun();
  for (const TDossierProtege& d : dossiers) {
    const std::string repertoire = NomRepertoireDossier(d.Cabinet, d.Dossier);
    std::vector<std::string> fichiers;
    // The upper-cased DOS_APPLI is searched for letters, so "CP" brings in both kinds of file.
    // Accounting has one exact name, while payroll takes each file that starts with D_PAIE.
    if (d.Appli.find('C') != std::string::npos)
      ChercherFichiersDossier(reglages.RepCompta + "/" + repertoire, "D_COMPTA", ".MDB", true, fichiers);
    if (d.Appli.find('P') != std::string::npos)
      ChercherFichiersDossier(reglages.RepPaie + "/" + repertoire, "D_PAIE", ".MDB", false, fichiers);
    for (const std::string& fichier : fichiers) {
      // Declared outside the block so that the result outlives the trace suspension, which ends
      // with the block.
      bool ecrit = false;
      {
        // The statements carry the stored password: none of them goes to the trace.
        KELLog::TTraceSuspendue sansTrace;
        ecrit = TransfererMDPDossierDansBDD(fichier, "", d.MDP);
      }
      // The file's own password is changed only once the dossier's password has been written into
      // it; otherwise the file stays as it was.
      if (!ecrit) continue;
      // A failure of this change is reported and the loop goes on to the next file, so one file
      // that cannot be changed does not hold up the others.
      try {
        ChangerMDPBaseJet(fichier, "", MotDePasseJetDossier());
      } catch (const std::exception& e) {
        KELLog::Signaler("Erreur changement du mot de passe : " + MessageException(e));
      }
    }
  }
}

// ---- Saved lettering codes and labels ---------------------------------------------------------------------------

void TRecupLettrage5Caracteres::Executer() {
  TBaseEtapeDossier etape(AliasCompta);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  for (const TColonneLettrage& c : ColonnesLettrage) {
    // The script may still be making the saved column: it is waited for, and the step goes on regardless.
    EssayerLecture([&] {
      KELBdd::CreerRequete(base, Format("SELECT %s FROM %s WHERE %s", c.Sauvegarde, c.Table, c.Sonde));
    });
    // Counts the codes present in the live column. The three tables are judged separately, so one
    // can be restored while another is left alone.
    const int32_t codes = KELBdd::CreerRequete(base, Format("SELECT COUNT(*) AS NB FROM %s WHERE %s IS NOT NULL AND %s <> \"\"",
                                                            c.Table, c.Lettrage, c.Lettrage))
                              ->FieldByName("NB")
                              .AsInteger();
    // It is all or nothing for a table: one code already there means the column is in use, and
    // copying the saved values over it would erase newer lettering.
    if (codes == 0) KELBdd::ExecuterSQL(base, Format("UPDATE %s SET %s = %s", c.Table, c.Lettrage, c.Sauvegarde));
  }
}

void TMajCptLibLet::Executer() {
  TBaseEtapeDossier etape(AliasCompta);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  // Only empty labels are filled, and a saved label made of spaces is ignored. This part runs
  // whatever the version of the base.
  KELBdd::ExecuterSQL(base, "UPDATE COMPTE SET CPT_LIB = TRIM(TMP_CPT_LIB) WHERE " + VideOuNul("CPT_LIB") +
                                " AND TMP_CPT_LIB IS NOT NULL AND TRIM(TMP_CPT_LIB) <> \"\"");
  // The lettering part belongs to one passage only, from 347 to a script that declares 348. At any
  // other version the step ends with the labels.
  if (LireVersionBase(AliasCompta) != 347) return;
  const std::string script = KELFichier::TrouverSansCasse(NomFichierScriptMAJ("D_COMPTA"));
  if (LireVersionDeclaree(script, "D_COMPTA") != 348) return;
  // Unlike TRecupLettrage5Caracteres, which requires an empty column, this fills row by row: rows
  // with a code keep it and only the empty ones take the saved value.
  for (const TColonneLettrage& c : ColonnesLettrage)
    KELBdd::ExecuterSQL(base, Format("UPDATE %s SET %s = %s WHERE %s", c.Table, c.Lettrage, c.Sauvegarde,
                                     VideOuNul(c.Lettrage)));
}

// ---- Amounts of the standard-entry lines as text ------------------------------------------------------------------

namespace {

// A number as a number column's value reads once turned into text: an optional "-", digits, "." and digits.
bool NombreAvecPoint(const std::string& Texte) {
  // Skips one leading minus sign, and remembers where the digits must start so that a missing
  // integer part can be detected.
  size_t i = (!Texte.empty() && Texte[0] == '-') ? 1 : 0;
  const size_t debut = i;
  while (i < Texte.size() && Texte[i] >= '0' && Texte[i] <= '9') ++i;
  // At least one digit has to come before the point: ".5", "-.5" and "12" are all refused.
  if (i == debut || i >= Texte.size() || Texte[i] != '.') return false;
  const size_t point = i++;
  while (i < Texte.size() && Texte[i] >= '0' && Texte[i] <= '9') ++i;
  // The text must end right after the decimals and have at least one: "-12.50" passes, "12." and
  // "1.2.3" do not.
  return i == Texte.size() && i > point + 1;
}

}  // namespace

void TMontantsLignesTypeEnTexte::Executer() {
  // The pattern is a broad first filter that takes any text containing a point. NombreAvecPoint
  // then decides which of them are plain numbers.
  const std::string lecture = "SELECT LT_CODE, LT_MONTANT FROM LIGNE_TYPE WHERE LT_MONTANT LIKE \"*.*\"";
  std::vector<std::pair<int32_t, std::string>> aReecrire;
  // "1250.5" is queued as "1250,5", while text that merely contains a point is left as typed.
  // Rewritten amounts no longer match the filter, so a second run finds nothing to do for them.
  const auto retenir = [&](int32_t Code, const std::string& Montant) {
    if (NombreAvecPoint(Montant)) aReecrire.emplace_back(Code, StringReplace(Montant, ".", ",", rfReplaceAll));
  };
  // The same selection is read through the server connection when there is one, otherwise through
  // the DAO file. The writing loop has to make the same choice.
  if (DataBaseMAJ_SQL != nullptr) {
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(*DataBaseMAJ_SQL, lecture); !q->Eof(); q->Next())
      retenir(q->FieldByName("LT_CODE").AsInteger(), q->FieldByName("LT_MONTANT").AsString());
  } else {
    if (DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Param));
    const TRecordsetDAO lues = DB()->OpenRecordset(lecture);
    for (size_t l = 0; l < lues.Lignes.size(); ++l) {
      const Variant& montant = lues.Valeur(l, "LT_MONTANT");
      // Nulls are set aside before the conversion to text.
      if (!montant.EstNull()) retenir(StrToInt(KELVariant::ConvertirEnChaine(lues.Valeur(l, "LT_CODE"))),
                                      KELVariant::ConvertirEnChaine(montant));
    }
  }
  // Writing waits until the reading is over, because each update takes its row out of the very
  // filter being read.
  for (const auto& [code, montant] : aReecrire) {
    const std::string requete =
        Format("UPDATE LIGNE_TYPE SET LT_MONTANT = %s WHERE LT_CODE = %d", LitteralTexteEtape(montant), code);
    if (DataBaseMAJ_SQL != nullptr) KELBdd::ExecuterSQL(*DataBaseMAJ_SQL, requete);
    else DB()->Execute(requete);
  }
}

void TDrapeauAssociesQuibEnBooleen::Executer() {
  // Only a file base is concerned; on a server base the step does nothing.
  if (DataBaseMAJ_SQL != nullptr) return;
  if (DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Param));
  // The script's statements on PARAMETRE reach PARAMETRE_COMPTA once the table has that name: its flag came as a
  // Boolean.
  if (TableExiste("PARAMETRE_COMPTA")) return;
  // The order of the two statements matters. This one first brings the accepted spellings of true
  // to "1", so " vrai " becomes "1"; if the next ran first, it would turn them all into "0".
  DB()->Execute("UPDATE PARAMETRE SET PAR_ASSOCIE_QUIB = \"1\" WHERE UCASE(TRIM(PAR_ASSOCIE_QUIB)) IN (\"1\", \"-1\", \"TRUE\", "
                "\"VRAI\", \"O\", \"OUI\")");
  // All that is not "1" by now becomes "0", unknown text included. Null is tested separately
  // because the <> comparison does not select it.
  DB()->Execute("UPDATE PARAMETRE SET PAR_ASSOCIE_QUIB = \"0\" WHERE PAR_ASSOCIE_QUIB IS NULL OR PAR_ASSOCIE_QUIB <> \"1\"");
}

}  // namespace kel
