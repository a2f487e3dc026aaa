// The batch program: the command-line run that integrates one client dossier into the firm's databases.
//
// ExecuterMerav is the whole job: it reads the switches, opens the run report (U_RapportTraitement.h),
// connects and opens the commons for the firm, checks the firm and the dossier, then either recovers a
// prepared dossier folder (no "/TYPEMET=") or hands one file ("/FICHIER=") to its importer, and ends with the
// closing lines and the exit code. The steps it strings together (U_MeravEtapes.cpp) read and set the run
// state EtatTraitement.
//
// Exit code: 0 when the run did its job, record-level problems being report lines; 1 when it could not (a report
// that cannot be written, which stops the run before it does anything, or that lost lines on the way; a missing
// mandatory switch, an unknown firm or dossier, a protected dossier, a dossier code used by another firm, nothing
// to recover, a one-file run whose file is missing or of a kind no step handles (one report line each, the
// dossier left unopened), a configuration or database that cannot be opened, an import refused or interrupted, a
// source document that could not be filed, an exception). Whatever happens after the report is open, the report
// ends with "Fin du traitement" and the duration line, and the dossier and the commons are closed completely (no
// connection, session row or temporary copy left behind). Strictly sequential on the main thread; the background
// threads of the imports belong to objects that join them when they go, at the latest as the process ends.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/TListeErreurs.h"

namespace kel {

// The run state, for the whole process.
struct TEtatTraitement {
  std::string CodeCabinet;       // "/CABINET="
  std::string CodeDossier;       // "/DOSSIER="
  std::string RepertoireSource;  // "/REP=", else the desktop folder
  std::string TypeMethode;       // "/TYPEMET=": empty = folder recovery, else one-file mode; "I" = also filing
  std::string FichierATraiter;   // "/FICHIER="
  std::string NomDocument;       // "/NOMDOC="
  int32_t IdDocument = 0;        // "/IDDOC=" (0 when absent)
  std::string FichierLog;        // the report path
  std::string NomFichier;        // name part of FichierATraiter
  std::string ExtensionFichier;  // its extension with the dot, as typed
  bool RazCompta = false;
  bool RazImmo = false;
  bool FichierUnique = false;    // one-file mode with an existing file: the steps read FichierATraiter
  bool ErreurTraitement = false; // a step met errors; blocks the document filing
  bool DossierTrouve = false;
  bool Poursuivre = false;
  // Set by a step when the run could not do its job (an import refused or interrupted): exit code 1.
  bool EchecTraitement = false;
  // A reader refused the last line of a file cut in it (the rest of the file was imported).
  bool FichierCoupe = false;
  // An interrupted import (IN or generic) of this run's file left entries in the dossier, as the row of its import in
  // the dossier's base says (SignalerImportInterrompu): the entries whose code is above Marque (history entries: above
  // MarqueHisto, -1 none), Ecritures of them when the row was last written, or EnCours when the group it was storing
  // then was committed, from the file as it was then (its size, content and path). The step counts what the dossier
  // holds of them, says so, and removes them before importing the file again, when the file is as it was and the
  // dossier holds one of those counts (or none); otherwise the file is not imported (its entries would be there twice).
  struct TImportInterrompu {
    bool Present = false;
    int64_t Marque = -1;
    int64_t MarqueHisto = -1;
    int32_t Ecritures = 0;
    int32_t EnCours = 0;
    std::string Fichier;  // size, content and path, as the row keeps them
    std::string Nom;      // the file's path and the import's start, as the row names them
    std::string Debut;
  } ImportInterrompuDuFichier;
  TDateTime DateDocument = 0;
  TDateTime Debut = 0;
  TDateTime Fin = 0;
  TStringList ListeFichiersDossier;
  // The step files the run did not import (unreadable, or refused whole), their paths made canonical: not copied
  // into the dossier folder.
  TStringList FichiersNonImportes;
  // The shared error list of the importers (the error-list window's list); never cleared by the run.
  TListeErreurs Erreurs;
};
TEtatTraitement& EtatTraitement();

// The main block: the whole run for that command line; the exit code. Never raises.
int ExecuterMerav(int argc, const char* const argv[]);

// The mandatory switches, then the firm and the dossier rows of the commons; false (with the report lines)
// when the run cannot go on.
bool VerifierParametres();
// Whether the dossier's row holds a password; sets DossierTrouve when the row exists.
bool DossierProtegeParMotDePasse(const std::string& CodeCabinet, const std::string& CodeDossier);

// The two modes, the dossier and the commons being open. Both close the dossier and the commons at the end.
void RecupererRepertoire();
void TraiterFichierUnique();

// ---- The steps (U_MeravEtapes.cpp) -----------------------------------------------------------------------

// The root folder of the dossiers: the settings value "WinLedra" of the suite's "Repertoires" key, or the
// configuration's dossier folder (RepCompta) when that value is empty.
std::string RepertoireDossiers();
// RepertoireDossiers/NomRepertoireDossier(firm, dossier).
std::string CheminDossier();

// What one-file mode does with a file, from its name part and its extension (the dispatch table).
enum class TEtapeFichier { Aucune, TiersINTDOS, FichierIN, FichierIM, FichierTRS, InterfaceGenerique, Sauvegarde };
TEtapeFichier EtapeFichierUnique(const std::string& NomFichier, const std::string& ExtensionFichier);

bool EstFichierSauvegarde();
// What a restore killed on the dossier left in its folder (TRestaure::NettoyerRestaurationsAbandonnees): the run
// on a dossier starts with it, and its report says so when a restore was undone.
void NettoyerRestaurationsInterrompues();
// What a killed run left: the bases of an interrupted clearing (their copy set aside removed, with the logs left
// beside), and logs found without their base, set aside under a name of their own so that a base made in its place
// does not take them in; each said in the report. The run on a dossier starts with it, before the dossier opens.
void NettoyerEffacementsInterrompus();
// Removes a base of the dossier's folder (Base: its name, any letter case) for a clearing: the base moved aside
// (one rename), then its logs ("-wal", "-shm", "-journal"), then the base, so that no instant leaves a base
// without its log, and a log left without its base is set aside by the next run. Supprimee: there was one. False,
// with its line, when it could not be removed (nothing is to be imported on top of it).
bool EffacerBaseDossier(const std::string& Base, bool& Supprimee);
// The accounting import a killed run left under way in the dossier (its row in the dossier's base: the file and what
// the dossier holds of it): one report line naming the dossier, and the row goes, unless this run imports that file
// again (ImportInterrompuDuFichier). Also the fixed-asset import's record. Run once the dossier is open
// (PreparerRecuperation).
void SignalerImportInterrompu();
bool PreparerRecuperation();
void CreerDossierSiAbsent();
void ViderDonneesDossier();
void RecupererFichierIN();
void RecupererFichierIM();
void RecupererImmoASCII();
void RecupererTiersINTDOS();
void RecupererDestinataires();
// The five import steps of a folder recovery in their order. The IN file imported is noted in the dossier's base, in
// the transaction that ends its import, until the run ends: a recovery killed after it does not import it again, and
// says so in the report. Clearing the accounting data first takes the note with them.
void RecupererEtapesRepertoire();
// The run has done its steps: the notes of the files imported go (the dossier's last write of the run).
void TerminerEtapesRecuperation();
void CopierFichiersDossier();
void RecupererFichierTRS();
void RecupererInterfaceGenerique();
void RestaurerSauvegarde();
// Filing of the source document after a one-file run ("/TYPEMET=I") through the client component's deposit
// basket; a filing that was due and failed (no component, no document id answered) is an error line and
// makes the run fail.
void ClasserDocumentSource();

}  // namespace kel
