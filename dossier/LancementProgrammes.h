// Starting the suite's sibling programs for the current firm, collaborator and dossier: the analysis
// program, the document-management executor, the public preview of a document of the web platform.
//
// A child starts from an argument list (never a command line a shell would split): each switch and each
// path is one argument. The collaborator's identity travels as the component's enciphered connection text,
// or as a password switch carrying the stored scrambled password; the trace of a start masks
// the password values (KELExecuter). A missing program is KELExecuter's error. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The password switch for a child: "-PASSCRYPTE=" + the stored scrambled password, never the password in
// clear, whatever the per-user setting "MDPCrypt" holds.
std::string PreparerMotDePasseLancement(const std::string& MotDePasseBrouille);
// "/REPBASE=" + the running process's value, when it was started with one; empty otherwise.
std::string ParametreRepBaseLancement();
// "-CONNEXION=" + the component's enciphered connection text of the connected collaborator ("/SERVER=",
// "/BASE=", else the client component's SQL server and base, with the "/PASSCRYPTE=" password); empty when
// the collaborator has no COLLABORATEUR row.
std::string ParametreConnexionLancement(const std::string& CodeDossier);
// The analysis program of RepProgramme for the open firm, waited for; Parametres are further arguments.
void LancerApplication(const std::string& CodeDossier, const std::vector<std::string>& Parametres);
// Saves the instructions into the per-user temporary folder (the open dossier's folder name + ".wd") and
// starts the document-management executor ("KELExecute.exe" of RepertoireExecutablesGED, else of the
// programs' folder) on it, without waiting.
void LancerExecutionKEL(const TStringList& Instructions);
// The file LancerExecutionKEL writes.
std::string FichierInstructionsKEL();
// Opens the platform's public preview of the document (its id percent-encoded) through the shell.
void OuvrirApercuDocumentPublic(const std::string& IdDocument);
// The client-database program: its machine key, whose value "REPINST" names its installation folder, and its
// executable there.
inline constexpr const char* CleRegistreClientSQL = "SOFTWARE\\Praxova\\ZVCLIENTSQL";
inline constexpr const char* ExecutableClientSQL = "ZvClient.exe";
// The installation folder of the client-database program ("REPINST" of its machine key, without quotes nor
// final separator); true when its executable is there. Never raises.
bool RepertoireClientSQL(std::string& Rep);
// The folder of the document-management executables, computed once (again with Recharger): "/REPEXEGED" when
// given, else the installation folder of the firm-client program; empty when that program is not installed.
std::string RepertoireExecutablesGED(bool Recharger);

}  // namespace kel
