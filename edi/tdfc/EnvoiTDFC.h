// The EDI-TDFC run's file handling around the interchange writer: the release numbers of the forms year,
// the sender reference of a file and its name, the removal of a refused file with every log row its
// messages wrote, the firm's daily file counter, and the decisions of the end of a generation (securing,
// the key-figures program's arguments). No windows here; main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// "2701" for the forms year 2027, else "2601": the four routes share it.
std::string NumeroReleaseTDFC(int32_t Millesime);

// The sender reference of a file: the firm's DGI approval number for a direct sending, else the last seven
// digits of a new interchange control reference; then the last digit of the year, the day of the year on
// three digits and the day's file number on three (CompteurJour + 1 when the counter is of today, else 1).
std::string ReferenceEmetteurTDFC(bool EnvoiDirect, const std::string& AgrementDGI, int32_t ReferenceControle,
                                  TDateTime Aujourdhui, TDateTime DateCompteur, int32_t CompteurJour);

// The special sending that marks a file name ("ATTESTOG", "CRMOGA", "ECF"; empty for none).
struct TEnvoiSpecialTDFC {
  bool AttestationOG = false, CompteRenduMission = false, ExamenConformite = false;
  std::string Marque() const;
};
// The file: folder (its trailing delimiter dropped), "/", stem, "_", the reference and the direct recipient's
// code, ".ca" and the last digit of the forms year; the special sending's mark goes before the file name's
// extension, never into the folder.
std::string CheminFichierTDFC(const std::string& Dossier, const std::string& NomFichier, const std::string& Reference,
                              const std::string& CodeDestinataire, const std::string& Millesime,
                              const TEnvoiSpecialTDFC& Special);

// Deletes the generated file of index Indice (every one for -1) and, in one statement on DB_C_COMPTA, the
// GEN_EDI_TDFC rows of the deleted files' messages. A run step holds one file and the keys of all its
// messages: the file takes every key with it. A file that cannot be deleted is left, its rows too.
void SupprimerFichiersGeneresTDFC(std::vector<std::string>& ListeFicGen, const std::vector<std::string>& ListeNumOrig,
                                  int32_t Indice);

// The firm's daily counter (CABINET_PARAMETRE): its date and number, and one more file counted today.
struct TCompteurJourTDFC {
  TDateTime Date = 0;
  int32_t Numero = 0;
};
TCompteurJourTDFC LireCompteurJourTDFC(const std::string& CodeCabinet);
void AvancerCompteurJourTDFC(const std::string& CodeCabinet, TDateTime Aujourdhui);

// A direct file whose first recipient is the DGI is secured when the setting is "TRUE"; nothing else is.
bool FichierASecuriserTDFC(bool Direct, const std::string& TypesDestinataires, const std::string& SecurisationFichier);

// The key-figures import program's argument list (program first, one item each, no quoting needed).
// MotDePasse is the collaborator's launch-password argument: callers never trace the list.
std::vector<std::string> ArgumentsChiffresClesTDFC(const std::string& Programme, const std::string& Collaborateur,
                                                   const std::string& MotDePasse, const std::string& Serveur,
                                                   const std::string& Base, const std::string& Fichier,
                                                   const std::string& CodeClient);

}  // namespace kel
