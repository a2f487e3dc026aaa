// The ASPOne portal through the ASPOne link of the client component: deposits of the filings' EDIFACT files,
// the pending deposits' identifiers written into the filing log, and the portal's declarations, recipients and
// reports for the report fetch. The white-label password is a setting of the installation (none built in).
// Class operations only; main thread.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "edi/HistoriqueEDI.h"
#include "foundation/KELTypes.h"
#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

class TWSASPOne {
public:
  TWSASPOne() = delete;

  // Gives the link the white-label and account credentials, and the firm's reception folder when asked (its
  // answer is the result); a true result starts an empty map of pending deposits.
  static bool Initialisation(bool VerifierCheminReception);
  // True when the portal answered a deposit identifier (a GUID).
  static bool DeposerDocument(const std::string& NomEnvoi, TTeleProcedureWSAspOne TeleProcedure, std::string& CheminFichier,
                              bool EnvoiReel, bool VoirConfirmation, bool AfficherMessage);
  static void RenseignerGUIDDepot();
  static std::unique_ptr<TStringList> RecupererDeclarationsId(const std::string& DepositId, bool EnvoiReel);
  static std::unique_ptr<TStringList> RecupererCR(const std::string& DeclarationId, bool RecupACS, bool EnvoiReel);
  static TWSASPOneIdentDest RecupererIdentifiantDestinataire(const std::string& DeclarationId);
  static void RecupererReponse(TDateTime DateDebut, TDateTime DateFin);
  static TTeleProcedureWSAspOne WSJDCTypeToASPOneType(TTypeGenerationEDI TypeEDI);
  static void Liberation();
  static void LancerException(const std::exception& E);

  // The INFENT and BALANC identifiers of the file's first line, sorted, each once.
  static std::set<std::string> IdentifiantsINFENT(const std::string& Fichier);
  static bool EstGUID(const std::string& Texte);
  // The deposits waiting for RenseignerGUIDDepot (null before a successful Initialisation).
  static const std::map<std::string, std::set<std::string>>* DepotsEnAttente();
};

}  // namespace kel
