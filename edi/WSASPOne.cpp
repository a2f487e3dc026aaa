/*
 * Drives the ASPOne portal through the single TKELWSASPOne link and ties its deposits back to the
 * filing log. Initialisation hands over the credentials and opens a map of pending deposits,
 * DeposerDocument adds the portal's GUID with the identifiers read from the file, and
 * RenseignerGUIDDepot writes them to GEN_EDI_TDFC and closes the map. A deposit made outside that
 * span still reaches the portal but is not remembered. Link exceptions become a false result in
 * the first two calls, while the fetching calls let them through.
 */
#include "edi/WSASPOne.h"

#include <cctype>
#include <fstream>
#include <optional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/startup/U_UtilsDiversHerites.h"

namespace kel {

namespace {

// The optional separates "no session" from "session without deposits", a difference
// DeposerDocument and DepotsEnAttente rely on.
std::optional<std::map<std::string, std::set<std::string>>>& Depots() {
  static std::optional<std::map<std::string, std::set<std::string>>> depots;
  return depots;
}

const KELValSQL& SqlASP() { return KELValSQLJet::Instance(); }

bool Alphanumerique(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string ValeurCabinet(const char* Champ) {
  return KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCabinetEnCours(), Champ);
}

TTypeGenerationEDI GenerationDeProcedure(TTeleProcedureWSAspOne P) {
  switch (P) {
    case TTeleProcedureWSAspOne::TDFC: return tgeEDITDFC;
    case TTeleProcedureWSAspOne::TVA: return tgeEDITVA;
    case TTeleProcedureWSAspOne::PAIEMENT: return tgeEDIPAYE;
    case TTeleProcedureWSAspOne::REQUETE: return tgeEDIREQUETE;
    case TTeleProcedureWSAspOne::PART: return tgeEDIPART;
    default: return tgeAutre;
  }
}

}  // namespace

// Accepts groups of 8, 4, 4, 4 and 12 letters or digits joined by hyphens, 36 characters in all.
// Letters beyond F pass too; braces or trailing characters do not.
bool TWSASPOne::EstGUID(const std::string& T) {
  static const size_t longueurs[] = {8, 4, 4, 4, 12};
  size_t p = 0;
  for (size_t i = 0; i < 5; ++i) {
    if (i > 0) {
      if (p >= T.size() || T[p] != '-') return false;
      ++p;
    }
    for (size_t n = 0; n < longueurs[i]; ++n, ++p)
      if (p >= T.size() || !Alphanumerique(T[p])) return false;
  }
  return p == T.size();
}

std::set<std::string> TWSASPOne::IdentifiantsINFENT(const std::string& Fichier) {
  std::set<std::string> r;
  // Only the text up to the first line feed is searched. "INFENT12_3+BALANC7'INFENT+" yields
  // BALANC7 and INFENT12_3; the last prefix is dropped because nothing follows it. A file that
  // cannot be opened gives an empty set and the log entry.
  std::ifstream f(Fichier, std::ios::binary);
  std::string ligne;
  std::getline(f, ligne);
  for (const char* prefixe : {"INFENT", "BALANC"}) {
    const std::string p = prefixe;
    for (size_t pos = ligne.find(p); pos != std::string::npos; pos = ligne.find(p, pos + 1)) {
      size_t fin = pos + p.size();
      while (fin < ligne.size() && (Alphanumerique(ligne[fin]) || ligne[fin] == '_')) ++fin;
      if (fin > pos + p.size()) r.insert(ligne.substr(pos, fin - pos));
    }
  }
  if (r.empty()) KELLog::Signaler("Le numéro INFENT permettant l'identification est introuvable dans le fichier");
  return r;
}

// The pointer leads into the shared map, so it must not be kept past RenseignerGUIDDepot or the
// next Initialisation, which destroy that map.
const std::map<std::string, std::set<std::string>>* TWSASPOne::DepotsEnAttente() {
  return Depots() ? &*Depots() : nullptr;
}

// Only logs and never throws the exception again; the caller decides how to go on.
void TWSASPOne::LancerException(const std::exception& E) {
  KELLog::Signaler("Une erreur est survenue lors de l'appel aux API ASPOne");
  KELLog::Signaler(std::string("Message : ") + E.what());
  std::string complet;
  try {
    complet = TKELWSASPOne::GetInstance().RecupererMessageErreurComplet();
  } catch (const std::exception&) {
    // Without the link there is no fuller message.
  }
  KELLog::Signaler("Erreur DLL COM ASPOne : " + complet);
}

bool TWSASPOne::Initialisation(bool VerifierCheminReception) {
  const TCompteWSDossier compte = CompteDossierASPOne();
  std::string utilisateur = compte.Utilisateur, motDePasse = compte.MotDePasse;
  // The firm's account replaces a blank dossier account as a pair, so a user name is never
  // combined with the other account's password.
  if (Trim(utilisateur).empty()) {
    utilisateur = ValeurCabinet("CAB_WS_ASPONE_UTIL");
    motDePasse = ValeurCabinet("CAB_WS_ASPONE_MDP");
  }
  const std::string marqueBlanche =
      KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleRegistreGlobale() + "\\ASPOne", "MotDePasseMarqueBlanche");
  bool ok = true;
  try {
    TKELWSASPOne& lien = TKELWSASPOne::GetInstance();
    lien.ParametrerIdentifiants("ASPONE", marqueBlanche, utilisateur, DecrypterMotDePasse(motDePasse, CleMotDePasseCabinet));
    if (VerifierCheminReception) ok = lien.ParametrerCheminReception(ValeurCabinet("CAB_ENVOIMAIL_RECEP"));
  } catch (const std::exception& e) {
    LancerException(e);
    ok = false;
  }
  // A new map discards deposits not yet written to the log; after a failure the former map is left
  // as it was.
  if (ok) Depots().emplace();
  return ok;
}

bool TWSASPOne::DeposerDocument(const std::string& NomEnvoi, TTeleProcedureWSAspOne TeleProcedure,
                                std::string& CheminFichier, bool EnvoiReel, bool VoirConfirmation, bool AfficherMessageErreur) {
  bool depose = false;
  std::string message;
  try {
    TKELWSASPOne& lien = TKELWSASPOne::GetInstance();
    const std::string id = lien.DeposerDocument(NomEnvoi, TeleProcedure, CheminFichier, EnvoiReel);
    // Success is judged by the shape of the answer alone: anything that is not a GUID counts as a
    // refusal, and the link is then asked for its message.
    depose = EstGUID(id);
    // The identifiers have to be read now, while the file is still at CheminFichier; further down
    // it is moved to the history.
    if (depose && Depots()) (*Depots())[id] = IdentifiantsINFENT(CheminFichier);
    if (!depose) message = lien.RecupererMessageErreur();
  } catch (const std::exception& e) {
    LancerException(e);
    depose = false;
    message = e.what();
  }
  if (depose) {
    // A VAT file deposited in client access mode is not moved and stays where it is.
    if (!(DataModuleBDDCommun().ModeAccesClient() && TeleProcedure == TTeleProcedureWSAspOne::TVA))
      DeplacerFichierHistorique(CheminFichier, GenerationDeProcedure(TeleProcedure));
    if (VoirConfirmation) AfficherMessage("Le fichier est déposé auprès du portail ASPOne !", mtInformation, mbOKSeul);
  } else if (AfficherMessageErreur) {
    AfficherMessage(message, mtWarning, mbOKSeul);
  }
  return depose;
}

void TWSASPOne::RenseignerGUIDDepot() {
  if (!Depots()) return;
  for (const auto& [guid, ids] : *Depots())
    for (const std::string& id : ids)
      KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE GEN_EDI_TDFC SET GET_GUID = " + SqlASP().Texte(guid) +
                                             ", GET_TYPE_DEPOT = " + SqlASP().Texte("P") + ", GET_PORTAIL = " +
                                             SqlASP().Texte("A") + " WHERE GET_NUM = " + SqlASP().Texte(id));
  // Comes after the loop, so an exception on the way keeps the deposits for another call, and
  // writing the same GUID twice changes nothing. Later deposits are remembered only after a new
  // Initialisation.
  Depots().reset();
}

std::unique_ptr<TStringList> TWSASPOne::RecupererDeclarationsId(const std::string& DepositId, bool EnvoiReel) {
  return TKELWSASPOne::GetInstance().RecupererDeclarationsID(DepositId, EnvoiReel);
}

std::unique_ptr<TStringList> TWSASPOne::RecupererCR(const std::string& DeclarationId, bool RecupACS, bool EnvoiReel) {
  return TKELWSASPOne::GetInstance().RecupererCR(DeclarationId, RecupACS, EnvoiReel);
}

TWSASPOneIdentDest TWSASPOne::RecupererIdentifiantDestinataire(const std::string& DeclarationId) {
  return TKELWSASPOne::GetInstance().RecupererIdentifiantDestinataire(DeclarationId);
}

void TWSASPOne::RecupererReponse(TDateTime DateDebut, TDateTime DateFin) {
  // A missing receipt may be stored as NULL or as an empty text, so both are tested. Both date
  // bounds are included.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT GET_GUID FROM GEN_EDI_TDFC WHERE GET_TYPE_DECL = " + SqlASP().Texte("L") +
                         " AND (GET_FIC_MOTIF_ARS IS NULL OR GET_FIC_MOTIF_ARS = " + SqlASP().Texte("") +
                         ") AND GET_DATE >= " + SqlASP().LaDate(DateDebut) + " AND GET_DATE <= " + SqlASP().LaDate(DateFin));
  for (; !q->Eof(); q->Next()) RecupererCR(q->FieldByName("GET_GUID").AsString(), true, true);
}

// Kinds without a case here become TDFC, so this is no exact inverse of GenerationDeProcedure:
// tgeAutre gives TDFC, which that function turns into tgeEDITDFC.
TTeleProcedureWSAspOne TWSASPOne::WSJDCTypeToASPOneType(TTypeGenerationEDI TypeEDI) {
  switch (TypeEDI) {
    case tgeEDITVA: return TTeleProcedureWSAspOne::TVA;
    case tgeEDIPAYE: return TTeleProcedureWSAspOne::PAIEMENT;
    case tgeEDIREQUETE: return TTeleProcedureWSAspOne::REQUETE;
    case tgeEDIPART: return TTeleProcedureWSAspOne::PART;
    default: return TTeleProcedureWSAspOne::TDFC;
  }
}

void TWSASPOne::Liberation() { TKELWSASPOne::LiberationInstance(); }

}  // namespace kel
