// The schema update runner: brings one base from the version stored in its VERSION table to the version
// its update script ("DB_<script name>.ver" in the Base folder) declares, by running every command from the
// section of the next version to the end of the script, then rewriting VERSION once, last.
//
// Script: the declaration line "<script name>=<version>" (blanks ignored) before the sections; sections
// "#<version>"; empty lines and ";" comments skipped; commands "MAJ=", "CHG=" (rows of a section of the data
// file "donnees.ver"), "SQL=", "DAO=", "FCT=" and "EXE=" (a registered step, TExecuterDB.h). Script and data
// file are read in the ANSI code page (CP1252).
//
// What a run guarantees on a file base (Jet file or SQLite, both files of the store):
//   - the run is serialised between processes by an exclusive advisory lock (flock) on "<base>.MAJ", held
//     from before the first command until the end; "<base>.UTL" names the holder (the connected
//     collaborator, else the computer). Both files go on every way out, exceptions included;
//   - a base another program holds open (its ".ldb" lock is held) is not updated: the caller opens it at its
//     old version;
//   - before the first command the whole file is copied to "<base>.SAVMAJ" (written under a temporary name,
//     synced, renamed); the copy is deleted once the version is written and the base closed. A copy found
//     when a run starts (the process was killed, the power went) is put back first, with a report line and
//     the store's log files of the interrupted run removed; so is it after an error that stops the run. A
//     file base is thus either at its old version, whole, or at the declared one: never half done;
//   - a failing SQL=, DAO= or step writes its message, " -> " and the command to the report file, and in a
//     batch run an "AVERTISSEMENT - " line naming the base to the run report, and the run goes on.
// On a server base (MySQL/MariaDB) the structure is brought up to date by the client component beforehand;
// the script contributes its data statements (SQL= only INSERT, UPDATE and DELETE), its steps and its
// function declarations. There nothing is put back: a MAJ= row whose key the table already holds is
// skipped (on every base), so that a run cut short can run again to its end. The version is still written
// last.
//
// Main thread only; one object per base and run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/TAttente.h"

namespace kel {

class TBaseDAO;
class TKELDataBase;
class TMoteurDAO;
struct TParametresMiseAJourBase;

// The pieces of a script line or of a step's list between the separators (an empty text gives one empty
// piece).
std::vector<std::string> DecouperScript(const std::string& Texte, char Separateur);

class TMiseAJourBase {
public:
  TMiseAJourBase();
  ~TMiseAJourBase();
  TMiseAJourBase(const TMiseAJourBase&) = delete;
  TMiseAJourBase& operator=(const TMiseAJourBase&) = delete;

  // ---- Properties ---------------------------------------------------------------------------------------
  const std::string& Base() const { return FBase; }
  // Upper-cases the name and derives the script name ("C_PLAQ" for the layout bases but C_PLAQVR, "D_PAIE"
  // for the payroll dossier bases, else the name).
  void SetBase(const std::string& Valeur);
  const std::string& NomBase() const { return FNomBase; }
  std::string ServeurSQLCommuns;
  std::string ServeurSQLDossiers;
  std::string Donnees;
  // The base's folder, without a trailing separator.
  std::string RepBase;
  std::string Mdp;
  int32_t CurrVer = 0;
  // Called once the base is found older (or a security copy is found), before anything is done to its file:
  // the caller's connection to it goes (TParametresMiseAJourBase::LibererBase).
  std::function<void()> LibererBase;

  // ---- Operations ---------------------------------------------------------------------------------------
  int32_t DerniereVersion(const std::string& FichierScript) const;
  static int32_t DerniereVersion(const std::string& FichierScript, const std::string& PNomBase);
  // Whether the base of alias PNomBase ("DB_<name>") stores the version its script declares.
  static bool VerifierVersionBaseAJour(const std::string& PNomBase);
  void ConnexionDB();
  void DeconnecterDB();
  // MAJ= (ModeCPY) and CHG= commands: the rows of the data file's section Param.
  void TraitementCmdCPY(const std::string& Param, bool ModeCPY);
  // Runs the update (see the file comment).
  void Executer();

  // The path of the base: RepBase/Base.MDB, or the ".DB" file of that name when only it exists.
  std::string CheminBase() const;
  TAttente& Attente() { return FAttente; }
  int32_t VerEnCoursLecture() const { return FVerEnCoursLecture; }
  int32_t DerVer() const { return FDerVer; }

private:
  void ExecuterScript();
  void ChercherVersion(const std::vector<std::string>& Lignes, size_t& Position);
  void TraitementCmdSQL(const std::string& Commande);
  void TraitementCmdDAO(const std::string& Commande);
  void RenommerChampSQL(const std::string& Table, const std::string& AncienChamp, const std::string& NouveauChamp);
  void TraitementCmdFCT(const std::string& Commande);
  void TraitementCmdExec(const std::string& NomClasse);
  std::string RemplacerTablesRenommees(const std::string& Commande, const std::string& Separateur);
  bool TableExiste(const std::string& Table);
  // A failing command: the report file, and the run report of a batch run.
  void SignalerErreurCommande(const std::string& Message, const std::string& Commande);
  void OuvrirDAO();
  void EcrireVersion();
  bool SurServeur() const { return FUtilisationBaseSQL; }

  std::string FBase;
  std::string FNomBase;
  std::string FScript;
  int32_t FDerVer = 0;
  int32_t FVerEnCoursLecture = 0;
  TAttente FAttente;
  std::unique_ptr<TMoteurDAO> FDBEngine;
  std::unique_ptr<TBaseDAO> FDB;
  std::unique_ptr<TKELDataBase> FDataBaseMAJ_SQL;
  bool FFonctionAjoutee = false;
  bool FUtilisationBaseSQL = false;
};

// The lock check other programs make before they open a base: when "<base>.MAJ" is held by a running
// update, the message naming its holder (first line of "<base>.UTL") is shown and the application is asked
// to end (DemanderFinApplication); a ".MAJ" nobody holds is the trace of a run cut short and is deleted.
// Returns normally.
void ControlerVerrouMAJ(const std::string& CheminBase);

// Work that must not run in two processes at once on the base of CheminBase (a file base), under the same
// "<base>.MAJ"/"<base>.UTL" pair as the schema update: a ".MAJ" already there is checked as above
// (ControlerVerrouMAJ) and the work is not run in this call (false); otherwise the lock is taken, ".UTL"
// names the holder, Travail runs, and both files go whatever Travail does (its exceptions propagate).
bool ExecuterSousVerrouMAJ(const std::string& CheminBase, const std::function<void()>& Travail);

// The application's end request: the hook a program with windows installs (it closes its main window);
// without one, in a batch run (the message sink installed) EFinProcessus ends the run with exit code 1;
// otherwise only the flag is set.
void DefinirDemandeFinApplication(std::function<void()> Demande);
void DemanderFinApplication();
bool FinApplicationDemandee();
bool DemandeFinApplicationInstallee();

// The runner as InitBDD's migration hook (U_UtilsGestionInitBDD.h), with the update steps registered: what
// every program calls once at start-up. Calling it again changes nothing.
void InstallerMiseAJourBase();
// The hook's work: one TMiseAJourBase filled from the parameters, then Executer.
void ExecuterMiseAJourBase(const TParametresMiseAJourBase& Parametres);

}  // namespace kel
