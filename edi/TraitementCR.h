// A batch of answers to filings applied to the filing log: each file read by LireFichierCR, each message
// matched to the rows of the interchange it answers, their levels, dates and report texts written back, the
// states sent to the practice's progress table when it is fed, and the outcome of every file written to the
// temporary table TMP_CR_TRAITEMENT that the report window shows.
//
// A report applied ends as "<name>.CLU" in the history folder of its kind, an answer to a request as
// "<name>.REPONSE" where it was; a file the reader refuses stays where it was, to be read again. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "edi/LectureCR.h"
#include "foundation/KELTypes.h"

namespace kel {

// The position, from 1, of the file being read.
using TProgressionCR = std::function<void(int32_t Position)>;
// Shows the report window over TMP_CR_TRAITEMENT; false when it found nothing to show.
using TAffichageCR = std::function<bool()>;

// Drops and creates the empty TMP_CR_TRAITEMENT of the temporary database.
void CreerTableTMP_CR_TRAITEMENT();
// Declares the columns and keys of the outcome table again, after a refresh of the temporary database forgot them.
void DeclarerTableTMP_CR_TRAITEMENT();
// One outcome row (the dossier code trimmed).
struct TLigneCRTraitement {
  std::string NomFichier, Etat, Type, Libelle, Dossier, Cabinet, RaisonSociale, Destinataire;
};
void AjouterLigneCRTraitement(const TLigneCRTraitement& Ligne);
// DOS_RS of the dossier in the commons; empty when unknown.
std::string RaisonSocialeDossierCR(const std::string& Cabinet, const std::string& Dossier);
// The number of outcome rows; unless SansAffichage, Affichage (when given) shows them, and the warning
// "Il n'y a aucune donnée à afficher !" follows when it found nothing to show.
int32_t AfficherResultatCR(bool SansAffichage, const TAffichageCR& Affichage);
// Applies the files Fichiers of Repertoire, in order, and returns the number of outcome rows. Unless
// SansAffichage, Affichage (when given) shows them. An empty list only warns.
int32_t TraiterFichiersCR(const std::string& Repertoire, const TStringList& Fichiers, const TProgressionCR& Progression,
                          bool SansAffichage, const TAffichageCR& Affichage = {});
// The selection of the log rows a message answers: its origin number, narrowed to the rows of its initial
// sender when it names one that has rows.
std::string RequeteEnvoisDuCR(const TCRTDFC& Message, const std::string& Alias = "DB_C_COMPTA");

}  // namespace kel
