// The recovery of the separate payroll product's export into the revision tables of the open dossier.
#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PaieExterne.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// Runs an outside export program, reads the semicolon-separated file it writes and inserts one row
// per line into PROVCP_SAL or ED_PLUS_PAYES of the revision base. RecupererPaieExterne drives the
// chain: it finds the payroll base, launches the export through a replaceable function, then hands
// the file to LireFichierPaieExterne. Inserted rows get codes starting with "#", numbered by
// NouveauCodeSalarie, and that mark is what lets a later import delete them without touching other
// rows. The remaining functions answer whether payroll data can be reached for the dossier,
// looking at the outside product first and then at the dossier's own payroll files.
const char* const BaseRev = "DB_D_REVISION";
std::string TxtExt(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// Holds the launcher in a static local, created on first use and shared by RecupererPaieExterne
// and DefinirExecutionExportPaieExterne. The reference returned is to the stored function itself,
// so assigning to it changes every later launch.
TExecutionExportPaieExterne& ExecutionExport() {
  static TExecutionExportPaieExterne execution = [](const std::vector<std::string>& Arguments) {
    KELExecuter::ExecDOS(Arguments, true);
  };
  return execution;
}

// An amount of the export: "." or the process's separator, blanks and thousands separators ignored, empty 0.
double MontantExport(const std::string& Texte) {
  // The text is normalised first so that the conversion can use the matching format settings; the
  // two helpers have to agree on the decimal separator.
  const std::string t = TexteMontantPaie(Texte);
  return t.empty() ? 0 : StrToFloat(t, ReglagesMontantPaie());
}

}  // namespace

// Replaces the launcher for all later exports. An empty Execution puts the default back, so the
// stored function can be called without testing it first.
void DefinirExecutionExportPaieExterne(TExecutionExportPaieExterne Execution) {
  ExecutionExport() = Execution ? std::move(Execution) : [](const std::vector<std::string>& Arguments) {
    KELExecuter::ExecDOS(Arguments, true);
  };
}

// Gives the next free "#" code of a table by taking the highest number found and adding one; gaps
// left by deleted rows are not filled. With "#00003" and "#00007" present, the digits after "#"
// give 3 and 7, and the result is "#00008". A table with no such code gives "#00001". The code is
// not reserved: the row must be inserted before the next call, or the same code comes back.
std::string NouveauCodeSalarie(const std::string& Table, const std::string& Colonne) {
  int32_t plus = 0;
  for (auto q = KELBdd::CreerRequete(BaseRev, "SELECT " + Colonne + " FROM " + Table + " WHERE " + Colonne + " LIKE '#0%'");
       !q->Eof(); q->Next()) {
    int32_t n = 0;
    // TryStrToInt passes over codes whose tail is not a number instead of stopping the import.
    if (TryStrToInt(q->Fields()[0]->AsString().substr(1), n) && n > plus) plus = n;
  }
  return Format("#%.5d", plus + 1).substr(0, 6);
}

// Loads the export file into Table. The file is opened before the user is asked about erasing, so
// an unreadable export raises EGestion while the existing rows are still there. If the user keeps
// the existing rows, the new ones are added after them under the following numbers.
void LireFichierPaieExterne(const std::string& Fichier, const std::string& Table, bool Suivant, TAttente* Attente) {
  std::ifstream flux(Fichier, std::ios::binary);
  if (!flux) throw EGestion(Format("Fichier \"%s\" illisible !", Fichier));
  if (Attente != nullptr) Attente->SetTitre("Informations salariés");
  if (KelMessageDlg::Afficher("Souhaitez-vous effacer les informations existantes ?", mtConfirmation, mbYesNo) == mrYes) {
    // The erasure covers four tables whichever one is being loaded. Rows of REM_A_PAYER_SAL go
    // when their entry code is null, empty, "0" or "False"; in the other three only the "#" codes
    // go, so rows under other codes stay.
    KELBdd::ExecuterSQL(BaseRev, "DELETE FROM REM_A_PAYER_SAL WHERE REM_CODE_SAISI IS NULL OR REM_CODE_SAISI = '' OR "
                                 "REM_CODE_SAISI = '0' OR REM_CODE_SAISI = 'False'");
    KELBdd::ExecuterSQL(BaseRev, "DELETE FROM PROVCP_SAL WHERE PROVCP_CODE_SAL LIKE '#%'");
    KELBdd::ExecuterSQL(BaseRev, "DELETE FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL LIKE '#%'");
    KELBdd::ExecuterSQL(BaseRev, "DELETE FROM ED_PLUS_PAYES WHERE SAL_CODE LIKE '#%'");
  }
  // Picks the set of amount columns in PROVCP_SAL: with Suivant, PROVCP_SALAIRE becomes
  // PROVCP_SALAIRE_NP1 and so on. ED_PLUS_PAYES has no such variant here.
  const std::string s = Suivant ? "_NP1" : "";
  std::string octets;
  while (std::getline(flux, octets)) {
    std::vector<std::string> f(1);
    // Every semicolon starts a new field, with no quoting rule. The stream is binary, so the
    // carriage return of a Windows line end is still in the text and has to be dropped, or it
    // would end up in the last field.
    for (char c : pagescode::DepuisANSI(octets)) {
      if (c == ';')
        f.emplace_back();
      else if (c != '\r' && c != '\n')
        f.back() += c;
    }
    // Brings each line to exactly 21 fields, so the fixed indexes below stay in range on a short
    // line. The added fields are empty and therefore count as 0 in amounts.
    f.resize(21);
    if (Attente != nullptr && (Table == "PROVCP_SAL" || Table == "ED_PLUS_PAYES"))
      Attente->SetTexte(Format("%s - %s...", f[2], f[0]));
    // Rang counts from 1 while the vector counts from 0: mt(16) reads f[15].
    const auto mt = [&](int Rang) { return KELValSQL::Monnaie(Currency::DepuisDouble(MontantExport(f[Rang - 1]))); };
    if (Table == "PROVCP_SAL") {
      const std::string valeurs[] = {mt(16), mt(17), mt(18), mt(19), mt(20)};
      KELBdd::ExecuterSQL(BaseRev, Format("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, "
                                          "PROVCP_SALAIRE%s, PROVCP_DROITS%s, PROVCP_PROV%s, PROVCP_TAUX_CS%s, PROVCP_TAUX_CF%s) "
                                          "VALUES (%s, %s, %s, %s, %s, %s, %s, %s)",
                                          s, s, s, s, s, TxtExt(NouveauCodeSalarie("PROVCP_SAL", "PROVCP_CODE_SAL")),
                                          TxtExt(f[0]), TxtExt(f[2]), valeurs[0], valeurs[1], valeurs[2], valeurs[3],
                                          valeurs[4]));
    } else if (Table == "ED_PLUS_PAYES") {
      // Fields 9 to 15 fill seven amount columns, in the order of the column list from EPP_REMUN
      // to EPP_DEP_IMMOB. EPP_TOTAL is added up here from the same fields; with 1000, 200 and five
      // empty fields it is 1200. Changing the range means changing the column list with it.
      double total = 0;
      std::string montants;
      for (int r = 9; r <= 15; ++r) {
        total += MontantExport(f[r - 1]);
        montants += ", " + mt(r);
      }
      KELBdd::ExecuterSQL(BaseRev, "INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_NOM_JF, EPP_PRENOM, EPP_ADR, EPP_CPLT, "
                                   "EPP_CP, EPP_BUREAU, EPP_REMUN, EPP_INDEMN_ALLOC, EPP_AN, EPP_REMBOURS_DEP, "
                                   "EPP_FRAIS_VOYAGES, EPP_DEP_VEH, EPP_DEP_IMMOB, EPP_TOTAL, EPP_INCLURE) VALUES (" +
                                       TxtExt(NouveauCodeSalarie("ED_PLUS_PAYES", "SAL_CODE")) + ", " + TxtExt(f[0]) + ", " +
                                       TxtExt(f[1]) + ", " + TxtExt(f[2]) + ", " + TxtExt(f[4]) + ", " + TxtExt(f[5]) + ", " +
                                       TxtExt(f[6]) + ", " + TxtExt(f[7]) + montants + ", " +
                                       KELValSQL::Monnaie(Currency::DepuisDouble(total)) + ", " +
                                       KELValSQLJet::Instance().Booleen(true) + ")");
    }
  }
}

// Requires both a "P" in the DOS_APPLI field of the dossier's record and a payroll file in its
// folder. An empty Code stands for the current payroll dossier; a blank code, an unknown dossier
// or a blank payroll folder setting gives false.
bool DossierPaieExiste(const std::string& Code) {
  const std::string code = Code.empty() ? CodeDossierPaie() : Code;
  if (Trim(code).empty()) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_APPLI FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(code);
  q->Open();
  q->First();
  if (q->Eof() || q->FieldByName("DOS_APPLI").AsString().find('P') == std::string::npos) return false;
  std::error_code ec;
  if (Trim(ParametrageCommun().RepPaie).empty()) return false;
  const fs::path repertoire = fs::path(ParametrageCommun().RepPaie) / NomRepertoireDossier(CodeCabinetEnCours(), code);
  // The error code makes a folder that cannot be opened an empty listing, hence false, instead of
  // an exception.
  for (const auto& e : fs::directory_iterator(KELFichier::TrouverSansCasse(repertoire.string()), ec)) {
    const std::string nom = UpperCase(e.path().filename().string());
    // The minimum of 10 characters is "D_PAIE" (6) plus ".MDB" (4), so prefix and extension cannot
    // overlap. The name was put in upper case, which makes the test independent of case.
    if (nom.rfind("D_PAIE", 0) == 0 && nom.size() >= 10 && nom.substr(nom.size() - 4) == ".MDB") return true;
  }
  return false;
}

// The outside base may be filed under the bare dossier code or under the directory name built from
// the office and dossier codes, so both are tried.
bool BasePaieExterneDossier() {
  std::string repExe, repDonnees;
  const std::string code = CodeDossierPaie();
  return BasePaieExterneExiste(repExe, repDonnees, code) ||
         BasePaieExterneExiste(repExe, repDonnees, NomRepertoireDossier(DataModuleBDDCommun().EnregCabinet().CAB_CODE, code));
}

// Tries the outside product, then the dossier's own payroll. With PaieSeule the answer stops
// there; otherwise rows already present in PROVCP_SAL are enough, even when no payroll source can
// be reached.
bool LiaisonPaieDisponible(bool PaieSeule) {
  const std::string code = CodeDossierPaie();
  bool disponible = false;
  std::string repExe, repDonnees;
  if (PaieExterneDisponible(repDonnees))
    disponible = BasePaieExterneExiste(repExe, repDonnees, code) ||
                 BasePaieExterneExiste(repExe, repDonnees, DataModuleBDDCommun().EnregCabinet().CAB_CODE + code);
  if (!disponible) disponible = DossierPaieExiste(code);
  if (PaieSeule || disponible) return disponible;
  return KELBdd::CompterNbEnregTable(BaseRev, "PROVCP_SAL") > 0;
}

// Returns without a message when no outside base is found under either name. The name that
// succeeded stays in code, because the export file name and the /DossierPaie argument must both
// use it.
void RecupererPaieExterne(const std::string& Table, bool Suivant, TAttente* Attente) {
  std::string repExe, repDonnees;
  std::string code = CodeDossierPaie();
  if (!BasePaieExterneExiste(repExe, repDonnees, code)) {
    code = NomRepertoireDossier(DataModuleBDDCommun().EnregCabinet().CAB_CODE, code);
    if (!BasePaieExterneExiste(repExe, repDonnees, code)) return;
  }
  const std::string nom = "Export" + code + ".txt";
  int annee = 0, mois = 0, jour = 0;
  // Only the month and year of the revision date are passed on, as the situation wanted from the
  // export.
  DecodeDate(DateRevision(), annee, mois, jour);
  const std::string temp = ParametrageCommun().RepTemporaire;
  if (Attente != nullptr) Attente->SetTexte("Verification des répertoires");
  ExecutionExport()({(fs::path(repExe) / "Sendrel.exe").string(), "/Destinataire=0", "/Nom=" + nom, "/Repertoire=" + temp,
                     "/Donnee=" + repDonnees, "/DossierPaie=" + code, "/DossierDest=" + RepertoireDossierEnCours(),
                     Format("/MoisSitu=%d", mois), Format("/AnneeSitu=%d", annee), "/FormatDate=JJMMAAAA"});
  // The path is put together from the same folder, dossier directory and file name as the
  // /Repertoire, /DossierDest and /Nom arguments; these must change together. If no file was
  // written there, the reader raises EGestion.
  LireFichierPaieExterne((fs::path(temp) / RepertoireDossierEnCours() / nom).string(), Table, Suivant, Attente);
}

}  // namespace kel
