/*
 * Loads a dossier's payroll export into the revision base, one line at a time, the first field of
 * each line choosing the table it feeds. IntegrerFichier reads the whole file, then hands each
 * line to ImporterLigne, which treats the H1 to H5 types itself and passes TSE and TSS lines to
 * ImporterLigneTaxeSalaires. The numbers of a line are converted before its first write, so an
 * unreadable one leaves the base as it was. Members remember, across lines, the types already
 * seen, the months already replaced and the last code generated per table, so an instance stands
 * for one import. Remarks gather in one list, and whether it is empty decides if the file is
 * deleted or kept under an error name.
 */
#include "yearend/payroll/IntegrationORIsPaie.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// The base that every query and statement below is addressed to.
const char* const Base = "DB_D_REVISION";
std::string TxtORI(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string MtORI(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
void ExecuterORI(const std::string& Sql) { KELBdd::ExecuterSQL(Base, Sql); }

// A number of the file that cannot be read: the line is listed, not imported.
struct ENombreIllisible {
  // The field as it stands in the file, before any clean-up, so that the report quotes what the
  // user can search for.
  std::string Texte;
};

// An amount: "." or the process's separator, blanks and thousands separators ignored, empty 0.
double Montant(const std::string& Texte) {
  // The text is normalised first and then read with the matching settings; the two helpers go
  // together. An empty result counts as 0, so callers that need a value must test for it
  // themselves.
  const std::string t = TexteMontantPaie(Texte);
  if (t.empty()) return 0;
  double v = 0;
  if (!TryStrToFloat(t, v, ReglagesMontantPaie())) throw ENombreIllisible{Texte};
  return v;
}

}  // namespace

// Takes the file "<dossier code>_ROREVUV.csv" in the dossier's accounting folder, and the revision
// period from the current context, so the dossier's data must be loaded beforehand.
TIntegrationROREvuv::TIntegrationROREvuv()
    : TIntegrationROREvuv((fs::path(RepDossierCompta()) / (DataModuleBDDCommun().EnregDossier().DOS_CODE + "_ROREVUV.csv"))
                              .string(),
                          DataModuleBDDCommun().EnregDossier().DOS_CODE, RevisionApresFinExercice()) {}

TIntegrationROREvuv::TIntegrationROREvuv(const std::string& Fichier, const std::string& CodeDossier, bool RevisionApresFin)
    : FFichier(Fichier), FCodeDossier(CodeDossier), FRevisionApresFin(RevisionApresFin) {}

// Texte brings its own ": " because it follows the line number directly. An entry does not mean
// that the line was refused: several callers list a remark and still write the row, yet one remark
// is enough for the file to be kept under its error name.
void TIntegrationROREvuv::Erreur(const std::string& Texte) {
  FErreurs.Liste().Ajouter("- Ligne " + std::to_string(FNumLigne) + Texte);
}

// Gives the next "#" code of a table. The base is searched only at the first request for that
// table; afterwards the number is counted in memory. With "#00012" as the highest code found,
// substr(1) reads 12 and the result is "#00013". The counter is kept by table name alone, so a
// table must always be asked for with the same column.
std::string TIntegrationROREvuv::CodeGenere(const std::string& Table, const std::string& Colonne) {
  auto index = FIndex.find(Table);
  if (index == FIndex.end()) {
    int32_t plus = 0;
    for (auto q = KELBdd::CreerRequete(Base, "SELECT " + Colonne + " FROM " + Table + " WHERE " + Colonne + " LIKE '#0%'");
         !q->Eof(); q->Next()) {
      int32_t n = 0;
      if (TryStrToInt(q->Fields()[0]->AsString().substr(1), n) && n > plus) plus = n;
    }
    index = FIndex.emplace(Table, plus).first;
  }
  return Format("#%.5d", ++index->second).substr(0, 6);
}

// Imports one line. FNumLigne must already hold its number, since the messages use it.
void TIntegrationROREvuv::ImporterLigne(const std::string& Ligne) {
  auto f = ChampsLignePaie(Ligne);
  const std::string type = f[0];
  // Short lines are padded with empty fields, so that every index up to 16 is valid here and in
  // ImporterLigneTaxeSalaires.
  f.resize(17);
  // The tables emptied at the first readable line of each type. RAP_DADS is not among them because
  // its row is updated in place.
  static const std::map<std::string, std::vector<const char*>> tables = {
      {"H1", {"RAP_DADS_FIN_EXERCICE"}}, {"H2", {"PROVCP_SAL"}}, {"H3", {"REM_A_PAYER_SAL"}},
      {"H4", {"RTTCOMP_SAL"}},                       {"H5", {"ED_PLUS_PAYES"}}};
  if (type == "TSE" || type == "TSS") {
    ImporterLigneTaxeSalaires(type, f);
    return;
  }
  // A type outside the table, such as a heading line, is listed and skipped before FTypesVus is
  // touched.
  const auto vides = tables.find(type);
  if (vides == tables.end()) {
    FErreurs.Liste().Ajouter("- La ligne " + std::to_string(FNumLigne) + ": de type \"" + type + "\" n'est pas reconnu.");
    return;
  }
  // Every number of the line is read before anything is written.
  double m[17] = {};
  // Ranks count from 1 while the fields count from 0: m[4] is the number held by f[3].
  const auto lire = [&](std::initializer_list<int> Rangs) {
    for (int r : Rangs) m[r] = Montant(f[r - 1]);
  };
  // Column suffixes of the period being revised and of the other one. After the year end, H2
  // writes its computed provision to PROVCP_PROV_NP1 and m[8] to PROVCP_PROV; otherwise they go to
  // PROVCP_PROV and PROVCP_PROV_NM1. The two suffixes must differ, since the same INSERT names
  // both columns.
  const std::string s = FRevisionApresFin ? "_NP1" : "", autre = FRevisionApresFin ? "" : "_NM1";
  try {
    if (type == "H1") lire({2, 3});
    if (type == "H2") lire({4, 5, 6, 7, 8, 9});
    if (type == "H3") lire({4, 5});
    if (type == "H4") lire({4, 5, 6, 7, 8, 9, 10});
    if (type == "H5") lire({10, 11, 12, 13, 14, 15, 16});
  } catch (const ENombreIllisible& e) {
    Erreur(": Valeur numérique incorrecte \"" + e.Texte + "\", ligne non intégrée.");
    return;
  }
  // Decided after the numbers are read, so a line that is refused does not empty its table. A type
  // absent from the file keeps its former rows, and later lines of the same type add to the first.
  const bool premiere = !FTypesVus[type];
  if (premiere) {
    FTypesVus[type] = true;
    for (const char* t : vides->second) ExecuterORI(std::string("DELETE FROM ") + t);
  }
  // With two lines whose second field is 100 then 50, the first sets RDADS_DEB_EX to 100, whatever
  // it held, and the second brings it to 150. The third field gets a row of its own for each line.
  if (type == "H1") {
    // The reconciliation's one row keeps its declared total and its document: the file gives its beginning
    // amount (the sum of its lines).
    if (KELBdd::CreerRequete(Base, "SELECT RDADS_DEB_EX FROM RAP_DADS")->Eof())
      ExecuterORI("INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) VALUES ('1', 0, " + MtORI(m[2]) +
                  ", -1, FALSE)");
    else
      ExecuterORI(premiere ? "UPDATE RAP_DADS SET RDADS_DEB_EX = " + MtORI(m[2])
                           : "UPDATE RAP_DADS SET RDADS_DEB_EX = RDADS_DEB_EX + " + MtORI(m[2]));
    ExecuterORI("INSERT INTO RAP_DADS_FIN_EXERCICE (RDADS_FE_MT) VALUES (" + MtORI(m[3]) + ")");
  } else if (type == "H2") {
    // Tests the text, not the number: a typed 0 passes, an empty field is listed. The row is
    // written in both cases.
    if (Trim(f[3]).empty()) Erreur(": Manque du salaire annuel");
    auto cpt = KELBdd::CreerRequete(Base, "SELECT PROVCP_GEST_CALC FROM PROVCP_CPT");
    // 26 days when PROVCP_GEST_CALC is 1; 22 for any other value or when the settings table has no
    // row.
    const double jours = !cpt->Eof() && cpt->FieldByName("PROVCP_GEST_CALC").AsInteger() == 1 ? 26 : 22;
    cpt.reset();
    // Daily salary times days, rounded to four decimals: 2000 over 22 days for 5 days gives
    // 454.5455.
    const double provision = std::round(m[4] / jours * m[5] * 10000) / 10000;
    ExecuterORI(Format("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE%s, "
                       "PROVCP_DROITS%s, PROVCP_PROV%s, PROVCP_TAUX_CS%s, PROVCP_PROV%s, PROVCP_TAUX_CF%s) VALUES (%s, %s, "
                       "%s, %s, %s, %s, %s, %s, %s)",
                       s, s, s, s, autre, s, TxtORI(CodeGenere("PROVCP_SAL", "PROVCP_CODE_SAL")), TxtORI(f[1]), TxtORI(f[2]),
                       MtORI(m[4]), MtORI(m[5]), MtORI(provision), MtORI(m[7]), MtORI(m[8]), MtORI(m[9])));
  } else if (type == "H3") {
    std::string code = f[5];
    // The table was emptied at the first H3 line, so a code found here normally comes from an
    // earlier line of the same file. The later line overwrites its names and rates instead of
    // adding a second row.
    if (!Trim(code).empty() &&
        !KELBdd::CreerRequete(Base, "SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = " + TxtORI(code))->Eof()) {
      Erreur(": Code salarié déjà existant. Les données ont été mises à jour.");
      ExecuterORI("UPDATE REM_A_PAYER_SAL SET REM_NOM_SAL = " + TxtORI(f[1]) + ", REM_PRENOM_SAL = " + TxtORI(f[2]) +
                  ", REM_TAUX_CS = " + MtORI(m[4]) + ", REM_TAUX_CF = " + MtORI(m[5]) + " WHERE REM_CODE_SAL = " +
                  TxtORI(code));
      return;
    }
    // A missing code does not stop the import: the employee gets a generated one, and the remark
    // tells the user.
    if (Trim(code).empty()) {
      code = CodeGenere("REM_A_PAYER_SAL", "REM_CODE_SAL");
      Erreur(": Code salarié non renseigné, affectation d'un code par défaut.");
    }
    ExecuterORI("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES (" +
                TxtORI(code) + ", " + TxtORI(f[1]) + ", " + TxtORI(f[2]) + ", " + MtORI(m[4]) + ", " + MtORI(m[5]) + ")");
  } else if (type == "H4") {
    // Unlike H2, the amount itself is tested, so a typed 0 is listed like an empty field. The row
    // is still written.
    if (m[4] == 0) Erreur(": Aucun salaire saisie !");
    ExecuterORI(Format("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_SALAIRE%s, "
                       "RTTCOMP_DROITS_RTT%s, RTTCOMP_DROITS_COMP%s, RTTCOMP_TAUX_CS%s, RTTCOMP_TAUX_CF%s, "
                       "RTTCOMP_SALAIRE_BASE%s, RTTCOMP_SALAIRE_BASE%s) VALUES (%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                       s, s, s, s, s, s, autre, TxtORI(CodeGenere("RTTCOMP_SAL", "RTTCOMP_CODE_SAL")), TxtORI(f[1]),
                       TxtORI(f[2]), MtORI(m[4]), MtORI(m[5]), MtORI(m[6]), MtORI(m[7]), MtORI(m[8]), MtORI(m[9]),
                       MtORI(m[10])));
  } else if (type == "H5") {
    if (m[10] == 0) Erreur(": Manque du salaire annuel !");
    double total = 0;
    // The total is the sum of ranks 10 to 16, the seven amounts inserted just before it.
    for (int r = 10; r <= 16; ++r) total += m[r];
    ExecuterORI(Format("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_NOM_JF, EPP_PRENOM, EPP_EMPLOI, EPP_ADR, EPP_CPLT, "
                       "EPP_CP, EPP_BUREAU, EPP_REMUN, EPP_INDEMN_ALLOC, EPP_AN, EPP_REMBOURS_DEP, EPP_FRAIS_VOYAGES, "
                       "EPP_DEP_VEH, EPP_DEP_IMMOB, EPP_TOTAL, EPP_INCLURE) VALUES (%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
                       "%s, %s, %s, %s, %s, %s, %s, %s)",
                       TxtORI(CodeGenere("ED_PLUS_PAYES", "SAL_CODE")), TxtORI(f[1]), TxtORI(f[2]), TxtORI(f[3]), TxtORI(f[4]),
                       TxtORI(f[5]), TxtORI(f[6]), TxtORI(f[7]), TxtORI(f[8]), MtORI(m[10]), MtORI(m[11]), MtORI(m[12]),
                       MtORI(m[13]), MtORI(m[14]), MtORI(m[15]), MtORI(m[16]), MtORI(total),
                       KELValSQLJet::Instance().Booleen(true)));
  }
}

namespace {

// A whole number of the file: empty 0; a text that is not one is unreadable.
int32_t EntierORI(const std::string& Texte) {
  const std::string t = Trim(Texte);
  if (t.empty()) return 0;
  int32_t v = 0;
  if (!TryStrToInt(t, v)) throw ENombreIllisible{Texte};
  return v;
}

// The key of a new row of a table whose text key the base does not give: the highest number plus one.
std::string CleSuivanteORI(const std::string& Table, const std::string& Colonne) {
  // Keys are text, so they are compared as numbers here: "9" and "10" give "11", where a text
  // order would put "9" last. Keys that are not whole numbers are ignored, and an empty table
  // gives "1". Nothing is reserved, so the caller must insert the row before asking again.
  int32_t plus = 0;
  for (auto q = KELBdd::CreerRequete(Base, "SELECT " + Colonne + " FROM " + Table); !q->Eof(); q->Next()) {
    int32_t n = 0;
    if (TryStrToInt(q->Fields()[0]->AsString(), n) && n > plus) plus = n;
  }
  return std::to_string(plus + 1);
}

// The establishment-year row; empty when there is none.
std::string CodeTaxeEtablissementORI(const std::string& CodeEtab, int32_t Annee) {
  auto q = KELBdd::CreerRequete(Base, Format("SELECT TTE_CODE FROM TS_TAXE_ETABLISSEMENT WHERE TSE_ETA_CODE = %s AND "
                                             "TTE_ANNEE = %d",
                                             TxtORI(CodeEtab), Annee));
  return q->Eof() ? std::string() : q->FieldByName("TTE_CODE").AsString();
}

bool ExisteORI(const std::string& Sql) { return !KELBdd::CreerRequete(Base, Sql)->Eof(); }

}  // namespace

// Imports a TSE line (an establishment and its year) or a TSS line (an employee's month). F must
// have been padded by ImporterLigne; its indexes count from 0 here. A TSS line attaches to an
// establishment-year row, so the TSE line that creates it has to come earlier in the file, unless
// the base already has that row.
void TIntegrationROREvuv::ImporterLigneTaxeSalaires(const std::string& Type, const std::vector<std::string>& F) {
  // Every number of the line is read before anything is written.
  int32_t secteur = 0, annee = 0, mois = 0;
  double caNonAssujetti = 0, caTotal = 0, base = 0;
  try {
    if (Type == "TSE") {
      secteur = EntierORI(F[3]);
      caNonAssujetti = Montant(F[4]);
      caTotal = Montant(F[5]);
      annee = EntierORI(F[7]);
    } else {
      mois = EntierORI(F[7]);
      annee = EntierORI(F[8]);
      base = Montant(F[9]);
    }
  } catch (const ENombreIllisible& e) {
    Erreur(": Valeur numérique incorrecte \"" + e.Texte + "\", ligne non intégrée.");
    return;
  }
  const std::string& codeEtab = F[1];
  if (Type == "TSE") {
    const std::string cle = " WHERE TSE_ETA_CODE = " + TxtORI(codeEtab);
    const bool existe = ExisteORI("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT" + cle);
    // An unknown establishment is created only with a code. Otherwise a remark is listed and the
    // treatment goes on to the year row, which makes its own check.
    if (existe || !codeEtab.empty()) {
      if (!existe) ExecuterORI("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE) VALUES (" + TxtORI(codeEtab) + ")");
      std::string valeurs = "TSE_ETA_LIB = " + TxtORI(F[2]);
      // DOM is stored as 0 and TOM as 1. Any other text, empty included, leaves the stored rate
      // alone and adds a remark, while the label is still updated.
      if (F[6] == "DOM" || F[6] == "TOM")
        valeurs += F[6] == "DOM" ? ", TSE_ETA_TAUX_SPECIF = 0" : ", TSE_ETA_TAUX_SPECIF = 1";
      else
        Erreur(": Seulement DOM ou TOM est accepté pour le taux spécifique !");
      ExecuterORI("UPDATE TS_ETABLISSEMENT SET " + valeurs + cle);
    } else {
      Erreur(": Manque du code établissement ajout impossible !");
    }
    std::string tte = CodeTaxeEtablissementORI(codeEtab, annee);
    // The new row is inserted without its year, which the UPDATE below always sets. Until then
    // CodeTaxeEtablissementORI cannot find it, so the two statements must stay together.
    if (tte.empty() && !codeEtab.empty() && annee != 0) {
      tte = CleSuivanteORI("TS_TAXE_ETABLISSEMENT", "TTE_CODE");
      ExecuterORI("INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE) VALUES (" + TxtORI(tte) + ", " +
                  TxtORI(codeEtab) + ")");
    }
    if (tte.empty()) {
      Erreur(": Manque du code établissement ou de l'année ajout impossible !");
      return;
    }
    std::string valeurs = "TTE_CA_NON_ASSUJETTI_NM1 = " + MtORI(caNonAssujetti) + ", TTE_CA_NM1 = " + MtORI(caTotal) +
                          Format(", TTE_ANNEE = %d", annee);
    // The file numbers sectors from 1, the base from 0: 2 is stored as '1'. Outside 1 to 3 the
    // sector is left as it was, and the turnover figures and year are still written.
    if (secteur >= 1 && secteur <= 3)
      valeurs += Format(", TTE_SECTEUR = '%d'", secteur - 1);
    else
      Erreur(": Numéro de secteur inconnu !");
    ExecuterORI("UPDATE TS_TAXE_ETABLISSEMENT SET " + valeurs + " WHERE TTE_CODE = " + TxtORI(tte));
    return;
  }
  const std::string& codeSal = F[2];
  const std::string nic = Trim(F[3]);
  const std::string tte = CodeTaxeEtablissementORI(codeEtab, annee);
  // Leaves before the month is cleared, so an employee line without its establishment-year deletes
  // nothing.
  if (tte.empty()) {
    Erreur(": Aucun établissement avec le code " + codeEtab + " ou l'année " + std::to_string(annee) +
           " existe ! Ajout impossible du salarié " + codeSal);
    return;
  }
  if (mois == 0 || codeSal.empty() || annee == 0) {
    Erreur(": Manque du Mois, du Code salarié ou de l'Année, ajout impossible !");
    return;
  }
  // The month's employees of the establishment-year are replaced by the file's, once per import.
  if (FMoisRemplaces.insert(tte + ";" + std::to_string(mois)).second)
    ExecuterORI(Format("DELETE FROM TS_TAXE_SALARIE WHERE TTE_CODE = %s AND TTS_HIST_SAL_MOIS = %d", TxtORI(tte), mois));
  // New rows take the number given beside the code. The rows are found under either, so that a second
  // import of the same file neither fails on the employee's key nor doubles his month.
  const std::string code = nic.empty() ? codeSal : nic;
  // The employee's own code is tried first, then the number from the file; without that number
  // both are the same and the second search changes nothing.
  std::string salarie;
  for (const std::string& c : {codeSal, code})
    if (salarie.empty() && ExisteORI("SELECT TSS_SAL_CODE FROM TS_SALARIE WHERE TSS_SAL_CODE = " + TxtORI(c))) salarie = c;
  if (salarie.empty()) {
    salarie = code;
    ExecuterORI("INSERT INTO TS_SALARIE (TSS_SAL_CODE) VALUES (" + TxtORI(salarie) + ")");
  }
  // Runs for known and new employees alike, so the names and number in the file replace those
  // stored.
  ExecuterORI("UPDATE TS_SALARIE SET TSS_SAL_NOM = " + TxtORI(F[4]) + ", TSS_SAL_PRENOM = " + TxtORI(F[5]) +
              ", TSS_SAL_SS = " + TxtORI(F[6]) + " WHERE TSS_SAL_CODE = " + TxtORI(salarie));
  // Since the month has been cleared for this import, a row found here comes from an earlier line
  // for the same employee and month. Its base is then replaced, not added to: 1000 followed by
  // 1200 leaves 1200.
  std::string tts;
  for (const std::string& c : {codeSal, code}) {
    if (!tts.empty()) break;
    auto q = KELBdd::CreerRequete(Base, Format("SELECT TTS_CODE FROM TS_TAXE_SALARIE WHERE TSS_SAL_CODE = %s AND TTE_CODE = %s "
                                               "AND TTS_HIST_SAL_MOIS = %d",
                                               TxtORI(c), TxtORI(tte), mois));
    if (!q->Eof()) tts = q->FieldByName("TTS_CODE").AsString();
  }
  if (tts.empty()) {
    tts = CleSuivanteORI("TS_TAXE_SALARIE", "TTS_CODE");
    ExecuterORI("INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TTE_CODE, TSS_SAL_CODE) VALUES (" + TxtORI(tts) + ", " + TxtORI(tte) +
                ", " + TxtORI(code) + ")");
  }
  // Also completes a row just inserted, which has no month yet; without it the search above would
  // miss that row on the next line for the employee.
  ExecuterORI(Format("UPDATE TS_TAXE_SALARIE SET TTS_HIST_SAL_MOIS = %d, TTS_HIST_SAL_SALAIRE = %s WHERE TTS_CODE = %s", mois,
                     MtORI(base), TxtORI(tts)));
}

// Runs the import and then settles what becomes of the file: deleted when there is nothing to
// report, otherwise renamed and the remarks shown.
void TIntegrationROREvuv::IntegrerFichier() {
  FErreurs.Liste().Vider();
  std::ifstream flux(FFichier, std::ios::binary);
  // Raised before any write, so a missing file leaves the tables untouched.
  if (!flux) throw EGestion(Format("Fichier \"%s\" illisible !", FFichier));
  std::vector<std::string> lignes;
  for (std::string octets; std::getline(flux, octets);) lignes.push_back(pagescode::DepuisANSI(octets));
  // Closed before the import because the file is deleted or renamed at the end, which Windows can
  // refuse while it is open.
  flux.close();
  // The wait window says which part of the file is being read; a failure is reported by it and leaves the
  // file where it is, neither deleted nor renamed.
  static const std::map<std::string, const char*> textes = {
      {"H1", "Intégration Raprochement DADS"},         {"H2", "Intégration provision CP"},
      {"H3", "Intégration rémunération à payer"},      {"H4", "Intégration Prov. RTT/ Repos comp."},
      {"H5", "Intégration personnes mieux rémunérés"}, {"TSE", "Intégration TSE"},
      {"TSS", "Intégration TSS"}};
  TAttente attente("AttenteIntegrationFichier");
  attente.SetTexte("Vérification du fichier...");
  attente.SetValeurMax(static_cast<int>(lignes.size()));
  attente.SetPosition(0);
  // The work is only set here; Executer runs it. It captures local variables by reference, so it
  // must not outlive this call.
  attente.SurTraitement = [&](TAttente*) {
    for (const std::string& ligne : lignes) {
      // Counted before the line is treated, so messages number from 1 and include lines that are
      // refused.
      ++FNumLigne;
      const std::string type = ChampsLignePaie(ligne)[0];
      // A type without a text leaves the previous one on display.
      if (const auto texte = textes.find(type); texte != textes.end()) attente.SetTexte(texte->second);
      ImporterLigne(ligne);
      attente.SetPosition(FNumLigne);
    }
  };
  attente.Executer();
  // Passed to remove and rename so that a file system failure does not raise an exception once the
  // rows are written.
  std::error_code ec;
  if (FErreurs.Liste().EstVide()) {
    KelMessageDlg::Afficher("Traitement terminé", mtInformation, mbOKSeul);
    fs::remove(FFichier, ec);
    return;
  }
  const std::string erreur = (fs::path(FFichier).parent_path() / (FCodeDossier + "_ROREVUV_ERR.csv")).string();
  // An error file left by an earlier import is not overwritten; the imported file then keeps its
  // name.
  if (!fs::exists(erreur)) fs::rename(FFichier, erreur, ec);
  FErreurs.Liste().Ajouter("- Fichier renommé " + FCodeDossier + "_ROREVUV" + "_ERR.csv");
  FErreurs.Caption = "Compte rendu intégration ORIs paie";
  FErreurs.BoutonContinuer = false;
  FErreurs.AfficherModal();
  FErreurs.Liste().Vider();
}

// Entry point for the current dossier. A new object each time gives fresh counters and fresh lists
// of types and months already replaced.
void ImporterORIsPaie() {
  TIntegrationROREvuv integration;
  integration.IntegrerFichier();
}

}  // namespace kel
