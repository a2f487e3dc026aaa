// The salary-tax recovery from payroll (see RecuperationPaieTS.h).
#include "yearend/payrolltax/salarytax/RecuperationPaieTS.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELSysteme.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/BulletinsPaie.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/PaieExterne.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTSOutils.h"
#include "yearend/payrolltax/salarytax/SalariesTS.h"

namespace kel {

using namespace ts;

namespace {

namespace fs = std::filesystem;

// Brings monthly taxable salaries from payroll into the salary-tax tables by two routes that share
// the same writers. RecupererPaieSuiteTS reads payslips through LignesPaieSuiteTS;
// RecupererPaieExterneTS runs an export program and parses its file with LireExportPaieTS. Both
// hold their lines in memory before anything is deleted, then empty the months, write with
// EnregistrerLignesPaieTS and purge last, because the purge judges rows by what the new lines
// still refer to. Neither route calls VerifierPeriodesRecuperationTS, so the caller has to run it
// first.
TExecutionExportPaieTS ExecutionParDefaut() {
  return [](const std::vector<std::string>& Arguments) { return KELExecuter::ExecDOS(Arguments, true); };
}

// Holds the one runner shared by the process, built on first use. It is returned by reference so
// that DefinirExecutionExportPaieTS can assign into it.
TExecutionExportPaieTS& ExecutionExport() {
  static TExecutionExportPaieTS execution = ExecutionParDefaut();
  return execution;
}

// An amount of the export: the process's decimal separator or ".", blanks ignored.
bool MontantExport(const std::string& Texte, Currency& Montant) {
  std::string t;
  // With a comma as separator, "1 234.50" becomes "1234,50" before conversion.
  for (char c : Trim(Texte))
    if (c != ' ') t += c == '.' ? FormatSettings().DecimalSeparator : c;
  // An empty amount fails instead of counting as zero, so its line is reported and not recorded as
  // a nil salary.
  return !t.empty() && TryStrToCurr(t, Montant);
}

std::string DateExport(int32_t Annee, int32_t Mois, bool Fin) {
  // The end date is the first of the following month less one day, which needs no table of month
  // lengths: February 2024 gives 1 March less 1, "29022024". December rolls over to 1 January of
  // the next year, giving "3112" and the year asked.
  const TDateTime d = Fin ? EncodeDate(Mois == 12 ? Annee + 1 : Annee, Mois == 12 ? 1 : Mois + 1, 1) - 1 : EncodeDate(Annee, Mois, 1);
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  return Format("%.2d%.2d%.4d", j, m, a);
}

}  // namespace

std::string VerifierPeriodesRecuperationTS(int32_t Annee, int32_t PerDeb, int32_t PerFin) {
  if (PerDeb < 1 || PerDeb > 12 || PerFin < 1 || PerFin > 12)
    return "Veuillez sélectionner des périodes début et fin pour la récupération de données !";
  if (MoisVerrouilleTS(Annee, PerDeb)) return MessageMoisVerrouilleTS;
  return "";
}

// The salary rows are matched to the year through their establishment-year, the month alone being
// common to every year. Both bounds are included, and a last month before the first runs no
// statement.
void EcraserMoisTS(int32_t Annee, int32_t PerDeb, int32_t PerFin) {
  for (int32_t m = PerDeb; m <= PerFin; ++m)
    Executer(BaseTS, "DELETE FROM TS_TAXE_SALARIE WHERE TTS_HIST_SAL_MOIS = :MOIS AND TTE_CODE IN (SELECT TTE_CODE FROM "
                     "TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN)",
             {{"MOIS", Variant(m)}, {"AN", Variant(Annee)}});
}

int32_t EnregistrerLignesPaieTS(int32_t Annee, const std::vector<TLignePaieTS>& Lignes, bool SecteurDesLignes,
                                const std::string& CodeDossierPaie) {
  // (employee, establishment-year, month) -> the sum of its lines.
  std::map<std::tuple<std::string, std::string, int32_t>, Currency> sommes;
  // Zero means that no new code has been asked for yet. NouveauCodeTS is called at most once per
  // table in a run, and the following codes are counted up here.
  int32_t tte = 0, tts = 0;
  for (const TLignePaieTS& l : Lignes) {
    const std::string eta = l.EtaCode == EtablissementDossierPaieTS ? CodeDossierPaie : l.EtaCode;
    if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE", {{"CODE", Variant(eta)}}) > 0)
      Executer(BaseTS, "UPDATE TS_ETABLISSEMENT SET TSE_ETA_LIB = :LIB WHERE TSE_ETA_CODE = :CODE", {{"LIB", Variant(l.EtaRS)}, {"CODE", Variant(eta)}});
    else
      Executer(BaseTS, "INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES (:CODE, :LIB)", {{"CODE", Variant(eta)}, {"LIB", Variant(l.EtaRS)}});

    std::string code;
    {
      // When several establishment-years exist for the year, the lowest TTE_CODE in the column's
      // order is taken. An existing one keeps its sector, whatever the line says.
      auto q = Requete(BaseTS, "SELECT TTE_CODE FROM TS_TAXE_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE AND TTE_ANNEE = :AN ORDER BY TTE_CODE",
                       {{"CODE", Variant(eta)}, {"AN", Variant(Annee)}});
      if (!q->Eof()) code = q->Fields()[0]->AsString();
    }
    if (code.empty()) {
      if (tte == 0) tte = NouveauCodeTS("TS_TAXE_ETABLISSEMENT", "TTE_CODE");
      code = std::to_string(tte++);
      // Sectors are stored from 0, so the 0 written without SecteurDesLignes is sector 1.
      Executer(BaseTS, "INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_SECTEUR, TTE_ANNEE) VALUES (:TTE, :CODE, :SECT, :AN)",
               {{"TTE", Variant(code)}, {"CODE", Variant(eta)}, {"SECT", Variant(std::to_string(SecteurDesLignes ? l.Secteur : 0))},
                {"AN", Variant(Annee)}});
    }

    const TParametresTS salarie = {{"NOM", Variant(l.Nom)}, {"PRE", Variant(l.Prenom)}, {"SS", Variant(l.Secu)}, {"CODE", Variant(l.SalCode)}};
    if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_SALARIE WHERE TSS_SAL_CODE = :CODE", {{"CODE", Variant(l.SalCode)}}) > 0)
      Executer(BaseTS, "UPDATE TS_SALARIE SET TSS_SAL_NOM = :NOM, TSS_SAL_PRENOM = :PRE, TSS_SAL_SS = :SS WHERE TSS_SAL_CODE = :CODE", salarie);
    else
      Executer(BaseTS, "INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS) VALUES (:CODE, :NOM, :PRE, :SS)", salarie);

    const TParametresTS cle = {{"SAL", Variant(l.SalCode)}, {"TTE", Variant(code)}, {"MOIS", Variant(l.Mois)}};
    // The row is created with zero amounts so that the UPDATE after the loop finds one for each
    // key. A row already there keeps its professional expenses and gross tax, since only its
    // salary is replaced.
    if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_SALARIE WHERE TSS_SAL_CODE = :SAL AND TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS",
               cle) == 0) {
      if (tts == 0) tts = NouveauCodeTS("TS_TAXE_SALARIE", "TTS_CODE");
      TParametresTS p = cle;
      p.emplace_back("TTS", Variant(std::to_string(tts++)));
      Executer(BaseTS, "INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, "
                       "TTS_HIST_SAL_FRAIS_PROF, TTS_HIST_SAL_TAXE_BRUTE) VALUES (:TTS, :SAL, :TTE, :MOIS, '0', '0', '0')",
               p);
    }
    // The first access to a key creates a zero sum. Two lines of 1000 and 250.50 for the same
    // employee, establishment-year and month thus end as one salary of 1250.50, each line being
    // rounded to 4 decimals before it is added.
    Currency& somme = sommes[{l.SalCode, code, l.Mois}];
    somme = somme + l.Montant.Arrondir(4);
  }
  // Written once the sums are complete, and as a replacement, not an addition: recovering the same
  // lines twice leaves the same salaries.
  for (const auto& [cle, somme] : sommes)
    Executer(BaseTS, "UPDATE TS_TAXE_SALARIE SET TTS_HIST_SAL_SALAIRE = :SALAIRE WHERE TSS_SAL_CODE = :SAL AND TTE_CODE = :TTE AND "
                     "TTS_HIST_SAL_MOIS = :MOIS",
             {{"SALAIRE", Variant(TexteMontantTS(somme))}, {"SAL", Variant(std::get<0>(cle))}, {"TTE", Variant(std::get<1>(cle))},
              {"MOIS", Variant(std::get<2>(cle))}});
  // Counts the distinct keys, so it can be lower than the number of lines received.
  return static_cast<int32_t>(sommes.size());
}

void PurgerOrphelinsTS() {
  // The IS NOT NULL filter is essential: a single null in the subquery would make NOT IN unknown
  // for the other codes, and no orphan would be deleted.
  KELBdd::ExecuterSQL(BaseTS, "DELETE FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE NOT IN (SELECT TSE_ETA_CODE FROM TS_TAXE_ETABLISSEMENT WHERE "
                              "TSE_ETA_CODE IS NOT NULL)");
  KELBdd::ExecuterSQL(BaseTS, "DELETE FROM TS_SALARIE WHERE TSS_SAL_CODE NOT IN (SELECT TSS_SAL_CODE FROM TS_TAXE_SALARIE WHERE "
                              "TSS_SAL_CODE IS NOT NULL)");
}

// Secteur is left at 0 in these lines, which is why the caller records them without
// SecteurDesLignes.
std::vector<TLignePaieTS> LignesPaieSuiteTS(int32_t Annee, int32_t PerDeb, int32_t PerFin, const std::string& CodePaie,
                                            const std::function<void(const std::string&)>& Texte) {
  std::vector<TLignePaieTS> lignes;
  std::set<int32_t> activites;
  for (auto q = Requete("DB_D_PAIE", "SELECT ACT_CODE FROM ACTIVITE WHERE ACT_ASS_TAXE_SAL = '01'", {}); !q->Eof(); q->Next())
    activites.insert(q->Fields()[0]->AsInteger());
  // Leaves before the temporary table is built when no activity is subject to the tax or the range
  // is reversed.
  if (activites.empty() || PerFin < PerDeb) return lignes;
  // The callback keeps only payslip lines of the activities collected above, so the table holds
  // nothing the formula would not need.
  CreerTableBulletins("TMP_BULLETINS_TS", PerDeb, Annee, PerFin, Annee, 'E', "", "", "", "", 0, true,
                      [&activites](int32_t, TKELQuery& Ligne) { return activites.count(Ligne.FieldByName("ACT_CODE").AsInteger()) > 0; });
  for (int32_t p = PerDeb; p <= PerFin; ++p) {
    if (Texte) Texte(Format("Récupération du dossier %s, période %d", CodePaie, p));
    // Loaded once per month and handed to the formula for each activity of that month.
    auto bulletins = Requete("DB_TEMP", "SELECT * FROM TMP_BULLETINS_TS WHERE BUL_PERIODE = :P ORDER BY ACT_CODE, RUB_CODE", {{"P", Variant(p)}});
    // The GROUP BY reduces several payslips of one activity in the month to a single row. Without
    // it the formula, which already works over the month's lines, would be counted once per
    // payslip. An employee with two activities still gives two lines, added together by
    // EnregistrerLignesPaieTS.
    auto r = Requete("DB_D_PAIE",
                     "SELECT ACTIVITE.ACT_ASS_TAXE_SAL, ETABLISSEMENT.ETA_CODE, ETABLISSEMENT.ETA_RS, BULLETIN.BUL_PERIODE, SALARIE.SAL_CODE, "
                     "ACTIVITE.ACT_CODE, SALARIE.SAL_NOM, SALARIE.SAL_NOM_MAR, SALARIE.SAL_PRE, SALARIE.SAL_SECU FROM ((BULLETIN INNER JOIN "
                     "ACTIVITE ON ACTIVITE.ACT_CODE = BULLETIN.ACT_CODE) INNER JOIN SALARIE ON SALARIE.SAL_CODE = ACTIVITE.SAL_CODE) INNER "
                     "JOIN ETABLISSEMENT ON ETABLISSEMENT.ETA_CODE = ACTIVITE.ETA_CODE WHERE BULLETIN.BUL_PERIODE = :P AND "
                     "ACTIVITE.ACT_ASS_TAXE_SAL = '01' GROUP BY ACTIVITE.ACT_ASS_TAXE_SAL, ETABLISSEMENT.ETA_CODE, ETABLISSEMENT.ETA_RS, "
                     "BULLETIN.BUL_PERIODE, SALARIE.SAL_CODE, ACTIVITE.ACT_CODE, SALARIE.SAL_NOM, SALARIE.SAL_NOM_MAR, SALARIE.SAL_PRE, "
                     "SALARIE.SAL_SECU ORDER BY SALARIE.SAL_CODE, ACTIVITE.ACT_CODE",
                     {{"P", Variant(p)}});
    for (; !r->Eof(); r->Next()) {
      TLignePaieTS l;
      l.EtaCode = r->FieldByName("ETA_CODE").AsString(), l.EtaRS = r->FieldByName("ETA_RS").AsString();
      l.SalCode = r->FieldByName("SAL_CODE").AsString(), l.Nom = r->FieldByName("SAL_NOM_MAR").AsString();
      l.Prenom = r->FieldByName("SAL_PRE").AsString(), l.Secu = r->FieldByName("SAL_SECU").AsString();
      l.Mois = p;
      l.Montant = ValeurFormulePaie(*bulletins, "F7[7003]", r->FieldByName("ACT_CODE").AsInteger()).Arrondir(4);
      lignes.push_back(std::move(l));
    }
  }
  return lignes;
}

bool PaieSuiteTSDisponible() {
  return DernierMillesimePaie(NomRepertoireDossier(DataModuleBDDCommun().EnregCabinet().CAB_CODE, CodeDossierPaie())) > 0;
}

bool RecupererPaieSuiteTS(int32_t Annee, int32_t PerDeb, int32_t PerFin, bool Ecraser, const std::string& CodePaie,
                          const std::function<void(const std::string&)>& Texte, TAttente* Attente) {
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  // The dossier is closed before the commons, the reverse of the opening order. The same closing
  // serves the start, a refused opening, an exception and the normal end.
  const auto fermer = [&paie] {
    paie.FermerDossier();
    paie.FermerCommun();
  };
  fermer();
  paie.OuvrirCommun(Attente);
  // Set before OuvrirDossier, so that the dossier opens with the year already chosen.
  paie.FMillesime = Annee;
  std::vector<TLignePaieTS> lignes;
  try {
    if (!paie.OuvrirDossier(CodePaie, true, false)) {
      fermer();
      return false;
    }
    // The lines are copied into memory here, which lets the payroll be closed before the
    // salary-tax tables are touched.
    lignes = LignesPaieSuiteTS(Annee, PerDeb, PerFin, CodePaie, Texte);
  } catch (...) {
    fermer();
    throw;
  }
  fermer();
  // A reversed range counts as a success with nothing written.
  if (PerFin < PerDeb) return true;
  // Without Ecraser, salaries absent from the new lines stay in place, and those found again are
  // replaced.
  if (Ecraser) EcraserMoisTS(Annee, PerDeb, PerFin);
  EnregistrerLignesPaieTS(Annee, lignes, false, CodePaie);
  if (Ecraser) PurgerOrphelinsTS();
  return true;
}

std::vector<TLignePaieTS> LireExportPaieTS(const std::string& Fichier, int32_t PerDeb, int32_t PerFin, std::vector<std::string>& Erreurs) {
  std::ifstream flux(Fichier, std::ios::binary);
  std::error_code ec;
  // The second test matters because on some platforms a directory can be opened as a stream.
  if (!flux || !fs::is_regular_file(Fichier, ec))
    throw EGestion(Format("Le fichier d'export de la paie \"%s\" est introuvable ou illisible !", Fichier));
  std::vector<TLignePaieTS> lignes;
  std::string octets;
  // Blank and rejected lines are counted too, so the number in a message is the line's place in
  // the file.
  for (int32_t numero = 1; std::getline(flux, octets); ++numero) {
    // Starts with one empty field and adds one per semicolon, so "a;b;" gives three fields, the
    // last empty. Quotes have no special meaning.
    std::vector<std::string> f(1);
    for (char c : pagescode::DepuisANSI(octets)) {
      // The file is read in binary, so a carriage return may remain at the end of the line and is
      // dropped here.
      if (c == ';')
        f.emplace_back();
      else if (c != '\r' && c != '\n')
        f.back() += c;
    }
    if (f.size() == 1 && Trim(f[0]).empty()) continue;
    // Further fields are accepted and ignored; the ninth, f[8], is never read.
    if (f.size() < 10) {
      Erreurs.push_back(Format("Ligne %d : %d zones au lieu de 10, ligne ignorée.", numero, static_cast<int32_t>(f.size())));
      continue;
    }
    TLignePaieTS l;
    if (!TryStrToInt(Trim(f[0]), l.Secteur) || l.Secteur < 0 || l.Secteur > 3) {
      Erreurs.push_back(Format("Ligne %d : secteur \"%s\" incorrect, ligne ignorée.", numero, f[0]));
      continue;
    }
    if (!TryStrToInt(Trim(f[7]), l.Mois) || l.Mois < 1 || l.Mois > 12) {
      Erreurs.push_back(Format("Ligne %d : mois \"%s\" incorrect, ligne ignorée.", numero, f[7]));
      continue;
    }
    if (!MontantExport(f[9], l.Montant)) {
      Erreurs.push_back(Format("Ligne %d : salaire \"%s\" incorrect, ligne ignorée.", numero, f[9]));
      continue;
    }
    l.EtaCode = Trim(f[1]), l.EtaRS = Trim(f[2]), l.SalCode = Trim(f[3]), l.Nom = Trim(f[4]), l.Prenom = Trim(f[5]), l.Secu = Trim(f[6]);
    if (l.EtaCode.empty() || l.SalCode.empty()) {
      Erreurs.push_back(Format("Ligne %d : code établissement ou salarié absent, ligne ignorée.", numero));
      continue;
    }
    // The range is applied after the checks, so a faulty line is reported even when its month was
    // not asked for.
    if (l.Mois >= PerDeb && l.Mois <= PerFin) lignes.push_back(std::move(l));
  }
  return lignes;
}

std::vector<std::string> ArgumentsExportPaieTS(const std::string& RepExe, const std::string& NomFichier, const std::string& RepTemp,
                                               const std::string& RepDonnees, const std::string& CodePaie, const std::string& RepDossier,
                                               int32_t Annee, int32_t PerDeb, int32_t PerFin) {
  // The program's path comes first, its switches after. For January to March 2023 the dates built
  // are 01012023 and 31032023.
  return {(fs::path(RepExe) / "Sendrel.exe").string(),
          "/Destinataire=4",
          "/Nom=" + NomFichier,
          "/Repertoire=" + RepTemp,
          "/Donnee=" + RepDonnees,
          "/DossierPaie=" + CodePaie,
          "/DossierDest=" + RepDossier,
          "/Datedeb= " + DateExport(Annee, PerDeb, false),
          "/Datefin=" + DateExport(Annee, PerFin, true),
          "/FormatDate=JJMMAAAA"};
}

void DefinirExecutionExportPaieTS(TExecutionExportPaieTS Execution) {
  // An empty function restores the default runner, so the stored one can always be called.
  ExecutionExport() = Execution ? std::move(Execution) : ExecutionParDefaut();
}

bool BasePaieExterneTS(std::string& CodePaie, std::string& RepExe, std::string& RepDonnees) {
  CodePaie = CodeDossierPaie();
  // The plain code is tried first, then the folder name. CodePaie keeps the form that matched, and
  // the export's file name and switches are built from it; after a failure it holds the last form
  // tried.
  if (BasePaieExterneExiste(RepExe, RepDonnees, CodePaie)) return true;
  CodePaie = NomRepertoireDossier(DataModuleBDDCommun().EnregCabinet().CAB_CODE, CodeDossierPaie());
  return BasePaieExterneExiste(RepExe, RepDonnees, CodePaie);
}

std::string RecupererPaieExterneTS(int32_t Annee, int32_t PerDeb, int32_t PerFin, std::vector<std::string>& Erreurs) {
  std::string code, repExe, repDonnees;
  if (!BasePaieExterneTS(code, repExe, repDonnees)) return "Il n'y a aucun dossier de paie pour ce dossier de comptabilité !";
  const std::string nom = "Export" + code + ".txt";
  const std::string temp = ParametrageCommun().RepTemporaire;
  // Must agree with the folder, dossier and file name given to the program below, or its export
  // would not be found.
  const fs::path fichier = fs::path(temp) / RepertoireDossierEnCours() / nom;
  // A file left by an earlier export is never taken for this one's.
  std::error_code ec;
  // With the error code argument, a file that does not exist raises no exception.
  fs::remove(fichier, ec);
  const int32_t retour =
      ExecutionExport()(ArgumentsExportPaieTS(repExe, nom, temp, repDonnees, code, RepertoireDossierEnCours(), Annee, PerDeb, PerFin));
  if (retour != 0)
    return Format("L'export de la paie a échoué (code retour %d) : aucune donnée n'a été modifiée.", retour);
  std::vector<TLignePaieTS> lignes;
  try {
    // Rejected lines do not stop the recovery: they go to Erreurs and the others are written. Only
    // an EGestion becomes a returned message; other exceptions pass to the caller.
    lignes = LireExportPaieTS(fichier.string(), PerDeb, PerFin, Erreurs);
  } catch (const EGestion& e) {
    return std::string(e.what()) + "\r\nAucune donnée n'a été modifiée.";
  }
  if (PerFin < PerDeb) return "";
  EcraserMoisTS(Annee, PerDeb, PerFin);
  // The sector comes from each line here. "#DOS" is recorded under the dossier's own payroll code,
  // even when the base was found under the folder name.
  EnregistrerLignesPaieTS(Annee, lignes, true, CodeDossierPaie());
  PurgerOrphelinsTS();
  return "";
}

}  // namespace kel
