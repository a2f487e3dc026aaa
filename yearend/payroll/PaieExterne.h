// The separate payroll product of the suite, installed beside this program: whether it can be used and
// where its dossiers live. Its program folder is the machine setting "RepExe" of "SOFTWARE\Praxova\ZVPaie"
// (the machine settings file of foundation/KELRegistre.h stands in for the registry); the product counts
// only when that folder holds its export program "Sendrel.exe". Its data folder, for a firm that works with
// the client-platform component, is the payroll folder of the environment the component gives the firm of
// the open dossier; otherwise the value "DernierEnv" of section "ZVPAIE" of its settings file "zvllumo.ini",
// looked for in the Windows folder (none on Linux), then in "Praxova" under the application-data folder.
// Names are found without regard to letter case. Missing settings, file or folders make the product
// unavailable, silently; a failing component raises EGestion. Main thread (the component and the commons).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

class TAttente;

// The program folder (without trailing separator); empty when the setting is missing.
std::string RepertoireProgrammesPaieExterne();
// The settings file of the product; empty when none is found.
std::string FichierConfigPaieExterne();
// The data folder (trimmed, without trailing separator): the component's environment folder for a firm working
// with it (empty when the component cannot be reached; EGestion "Erreur lors de la communication avec Praxova ! "
// and the message when it fails), else that file's value (empty without file or value).
std::string RepertoireDonneesPaieExterne();
// True when the program folder is set and holds the export program, and the data folder is set and exists;
// RepDonnees receives the data folder (also when false).
bool PaieExterneDisponible(std::string& RepDonnees);

// True when the program folder is set and holds the export program, the data folder is set, and the
// product's base of the dossier Code ("<data>/<Code>/ZVPAIE<Code>.MDB") exists; both folders are returned.
bool BasePaieExterneExiste(std::string& RepExe, std::string& RepDonnees, const std::string& Code);

// ---- Which payroll the open dossier reads ------------------------------------------------------------------
// A payroll dossier of the open firm: its DOSSIER row (DB_C_COMMUN) lists "P" among its applications (DOS_APPLI)
// and its payroll folder (the dossier folder name of the firm and Code under the accounting root) holds a
// "D_PAIE*.MDB" file, letter case ignored. An empty Code is the open dossier's payroll code.
bool DossierPaieExiste(const std::string& Code = std::string());
// The product's base of the open dossier as the recovery finds it: under its payroll code, else under the dossier
// folder name of the firm and that code.
bool BasePaieExterneDossier();
// Payroll data can be read for the open dossier: with the product installed, its base under the payroll code or
// under the firm code and that code joined; else a payroll dossier of the firm. With PaieSeule false, rows
// already in PROVCP_SAL also count.
bool LiaisonPaieDisponible(bool PaieSeule);

// ---- Recovery from the product's export (the revision base "DB_D_REVISION" of the open dossier) ----------
// How the export program is run: its argument list, the program first; by default it is started without a
// shell and waited for (KELExecuter::ExecDOS). A program that tests the recovery gives its own.
using TExecutionExportPaieExterne = std::function<void(const std::vector<std::string>& Arguments)>;
void DefinirExecutionExportPaieExterne(TExecutionExportPaieExterne Execution);
// The next "#" code of the column ("#00001" when none begins with "#0"), the table read each time.
std::string NouveauCodeSalarie(const std::string& Table, const std::string& Colonne);
// Reads an export file into PROVCP_SAL (columns "_NP1" with Suivant) or ED_PLUS_PAYES, after asking
// "Souhaitez-vous effacer les informations existantes ?": Yes first deletes the rows the payroll gave (the
// "#" codes; the remuneration payable not keyed in). EGestion for a missing file; EConvertError for an
// amount that is not a number, the rows written before it kept. The wait window, when given, is titled
// "Informations salariés" and names each person read.
void LireFichierPaieExterne(const std::string& Fichier, const std::string& Table, bool Suivant, TAttente* Attente = nullptr);
// Runs the export program for the open dossier (its payroll code, else its folder name when the product
// has no base under the code; the month and year of its revision date) and reads "Export<code>.txt" from
// the dossier's folder under the temporary folder. Nothing when the product is not installed. The wait
// window, when given, says "Verification des répertoires" while the export program runs.
void RecupererPaieExterne(const std::string& Table, bool Suivant, TAttente* Attente = nullptr);

}  // namespace kel
