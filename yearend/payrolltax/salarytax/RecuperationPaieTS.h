// The salary-tax recovery from payroll: the lock of the months asked, the lines read from payroll (the suite's
// payslips or the separate payroll product's export) written into the establishments, employees,
// establishment-years and monthly salaries of the year, the overwrite of the months and the purge of what it
// leaves empty, and the separate product's export program and file.
//
// Guarantees: the separate product's recovery reads and checks its whole file before anything is deleted: a failed
// export (exit code not 0, no file, unreadable file) is reported and changes nothing; a line that cannot be read
// costs that line only. Values are bound to the statements. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// The payroll establishment code that stands for the payroll dossier itself.
inline constexpr const char* EtablissementDossierPaieTS = "#DOS";

// One employee's taxable salary of a month in one establishment, as payroll gives it.
struct TLignePaieTS {
  int32_t Secteur = 0;
  std::string EtaCode, EtaRS, SalCode, Nom, Prenom, Secu;
  int32_t Mois = 0;
  Currency Montant;
};

// The refusal of a recovery of months PerDeb to PerFin of the year: the month lists' message when one is 0, the
// month lock's when a month of the year at or after PerDeb is declared. Empty when the recovery may run (a last
// month before the first then recovers nothing).
std::string VerifierPeriodesRecuperationTS(int32_t Annee, int32_t PerDeb, int32_t PerFin);

// Deletes every salary row of months PerDeb to PerFin of the year.
void EcraserMoisTS(int32_t Annee, int32_t PerDeb, int32_t PerFin);
// Writes the lines into the year: the establishment (its name from payroll; "#DOS" recorded as CodeDossierPaie),
// its establishment-year (created in the line's sector with SecteurDesLignes, else in sector 1), the employee, and
// one salary row per employee, establishment-year and month holding the sum of its lines (replacing the row's
// earlier salary). The number of salary rows written.
int32_t EnregistrerLignesPaieTS(int32_t Annee, const std::vector<TLignePaieTS>& Lignes, bool SecteurDesLignes,
                                const std::string& CodeDossierPaie);
// Deletes the establishments without establishment-year and the employees without salary row.
void PurgerOrphelinsTS();

// The lines of the suite's payroll for months PerDeb to PerFin of the payroll dossier open in the payroll module
// (its year Annee): one per activity subject to the salary tax (ACT_ASS_TAXE_SAL "01") having a payslip of the
// month, with its employee and establishment, its amount the payroll element "F7[7003]" of the activity over the
// month's payslip lines, rounded to 4 decimals. The payslip lines go through the temporary table TMP_BULLETINS_TS.
// Texte, when given, receives "Récupération du dossier %s, période %s" (CodePaie, the month) before each month.
std::vector<TLignePaieTS> LignesPaieSuiteTS(int32_t Annee, int32_t PerDeb, int32_t PerFin, const std::string& CodePaie = std::string(),
                                            const std::function<void(const std::string&)>& Texte = {});

// Whether the suite's payroll has a base of the dossier's payroll code (CodeDossierPaie) under the firm's folder
// name.
bool PaieSuiteTSDisponible();
// The recovery from the suite's payroll dossier CodePaie (the dossier's CodeDossierPaie) for months PerDeb to PerFin of the year: the
// payroll commons and dossier opened for the year, the lines read, the payroll closed; then, with Ecraser, the
// months emptied before the lines are written and the orphans purged after. False, nothing changed, when the
// payroll dossier does not open (the payroll layer's errors pass, the payroll closed).
// The payroll commons open in Attente, the caller's wait window, when it has one.
bool RecupererPaieSuiteTS(int32_t Annee, int32_t PerDeb, int32_t PerFin, bool Ecraser, const std::string& CodePaie,
                          const std::function<void(const std::string&)>& Texte = {}, TAttente* Attente = nullptr);

// Reads the separate product's export (";"-separated, system code page): the lines of months PerDeb to PerFin.
// A line that cannot be read is left out and described in Erreurs ("Ligne %d : ..."). EGestion "Le fichier
// d'export de la paie "%s" est introuvable ou illisible !" when the file cannot be opened.
std::vector<TLignePaieTS> LireExportPaieTS(const std::string& Fichier, int32_t PerDeb, int32_t PerFin, std::vector<std::string>& Erreurs);

// The argument list of the separate product's export program for the months PerDeb to PerFin of the year.
std::vector<std::string> ArgumentsExportPaieTS(const std::string& RepExe, const std::string& NomFichier, const std::string& RepTemp,
                                               const std::string& RepDonnees, const std::string& CodePaie, const std::string& RepDossier,
                                               int32_t Annee, int32_t PerDeb, int32_t PerFin);
// How the export program runs: its argument list, its exit code. By default KELExecuter::ExecDOS (no shell, waited
// for); the tests give their own.
using TExecutionExportPaieTS = std::function<int32_t(const std::vector<std::string>& Arguments)>;
void DefinirExecutionExportPaieTS(TExecutionExportPaieTS Execution);

// The separate product's base of the open dossier: true with its payroll code (the dossier's payroll code, else
// the firm-and-code folder name) and its program and data folders.
bool BasePaieExterneTS(std::string& CodePaie, std::string& RepExe, std::string& RepDonnees);

// The recovery from the separate product for months PerDeb to PerFin of the year (its months overwritten): the
// export runs, its file is read whole, then the months are emptied, the lines written and the orphans purged.
// The message of a failure (nothing changed), or empty; the lines left out go to Erreurs.
std::string RecupererPaieExterneTS(int32_t Annee, int32_t PerDeb, int32_t PerFin, std::vector<std::string>& Erreurs);

}  // namespace kel
