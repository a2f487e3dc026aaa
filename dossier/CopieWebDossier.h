// Where the web copy of a dossier comes in: a published dossier's accounting database has a copy on the web
// SQL server ("d_" + the dossier code, structure DB_D_IVOLTA.STRUCT) in which the client company works, next
// to a web copy of the accounting commons ("C_COMPTA", DB_C_IVOLTA.STRUCT). The accounting data module owns
// both database objects (MySQLDataBaseDB_D_COMPTA, _MySQLDatabaseDB_C_COMPTA); this unit opens them, tells
// whether the dossier's copy is connected, and holds the small lookups of the module that other features
// call.
//
// The web copy's statements arrive in the Jet dialect with the escape-character translation off, so its
// MySQL session runs with NO_BACKSLASH_ESCAPES: a backslash in a literal is an ordinary character and a
// value ending in "\" cannot end its literal early.
//
// The copy is reachable in company-access mode, or when the client component said its server is reachable;
// without the component (this build) only company-access mode reaches it. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace kel {

class TKELDataBase;

// The dossier's web copy is connected and, unless IgnorerPublication, the dossier is not in publication
// mode (PAR_MODE_PUBLICATION_IVOLTE 0).
bool DossierWebConnecte(bool IgnorerPublication);

// The account control: with no dossier open, CAB_CTRL_CPT of the firm; otherwise PAR_CTRL_CPT, "C" deferring
// to the firm, else true when it starts with "O".
bool ControleComptesActif();

// Prepares Base as the open dossier's web copy ("d_" + code in lower case, DB_D_IVOLTA.STRUCT), opens it
// with Connecter and catches up its missing tables and its structure with MettreAJourStructure, on the web data
// server or behind the accounting service alike. Never raises: an error gives false, with its error box and
// the closing warning when AfficherErreur.
bool OuvrirBaseDossierWeb(TKELDataBase& Base, bool Connecter, bool MettreAJourStructure, bool AfficherErreur);

// The catch-up of an older web copy's structure, run after its missing tables are created when the copy is
// opened to be caught up; installed by the update runner (it lives above this library). Its error fails the
// opening as a connection error does. None: only the missing tables are created.
void DefinirRattrapageStructureWeb(std::function<void(TKELDataBase&)> Rattrapage);

// The web-copy step of the dossier opening for a published dossier (DOS_PUBLI_WEB), when the opening asks for
// it and no interface macro runs: false when the opening must fail.
bool OuvrirCopieWebALOuverture();

// The suite's program running: the accounting program takes the stricter web-copy rule at dossier opening.
enum class TProgrammeSuite { Integration, Compta, Paie, Autre };
// The program of an executable's file name (lower-cased, as KELSysteme gives it): the batch program "merav",
// the interactive accounting program "zozivedid.exe", the payroll program "mrvpaie.exe".
TProgrammeSuite ProgrammeSuite(const std::string& Executable);
// The program running, as the start-up's step 30 names it from the executable (Autre before it and after its
// end); a test names the program it stands for.
TProgrammeSuite ProgrammeSuiteEnCours();
void DefinirProgrammeSuiteEnCours(TProgrammeSuite Programme);

}  // namespace kel
