// The web management service client (see the header).
#include "dossier/web/WebServiceJAFO.h"

#include <nlohmann/json.hpp>

#include "dossier/context/AdressePlateformeWeb.h"
#include "foundation/KELParametre.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Both slashes matter: Envoyer puts the connection key directly before this path and the operation
// name directly after it, adding no separator. With no key the action starts at the first slash.
const char* const CheminService = "/iPraxova/KELJafoService.svc/";

// Parsing runs with exceptions off, so malformed or empty text gives a discarded value rather than
// a parse error of the library. That value is not an object, nor is a valid array or a bare
// string, so all of them end in the same EConvertError. Quoi only names the message in the error
// text.
json LireObjetJafo(const std::string& Texte, const char* Quoi) {
  json j = json::parse(Texte, nullptr, false);
  if (!j.is_object()) throw EConvertError(std::string("Réponse JSON invalide (") + Quoi + ") : " + Texte);
  return j;
}

// A member as text: a string as it is, a number or a Boolean in its JSON form, absent or null empty.
std::string TexteJafo(const json& Objet, const char* Nom) {
  auto it = Objet.find(Nom);
  if (it == Objet.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // The number 2 becomes "2" and true becomes "true", which lets DemanderStatut read "etat"
  // whether it comes as 2 or as "2".
  return it->dump();
}

// Stricter than TexteJafo: an absent or null member counts as 0, but a number sent as text, such
// as "12.5", raises instead of being converted.
double NombreJafo(const json& Objet, const char* Nom) {
  auto it = Objet.find(Nom);
  if (it == Objet.end() || it->is_null()) return 0;
  if (it->is_number()) return it->get<double>();
  throw EConvertError(std::string("Valeur numérique attendue pour \"") + Nom + "\" : " + it->dump());
}

// Absent or null counts as false; 0, 1 or the text "true" raises, since only a JSON Boolean is
// accepted.
bool BooleenJafo(const json& Objet, const char* Nom) {
  auto it = Objet.find(Nom);
  if (it == Objet.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  throw EConvertError(std::string("Valeur booléenne attendue pour \"") + Nom + "\" : " + it->dump());
}

// The elements of an array member; absent or null gives none.
const json& TableauJafo(const json& Objet, const char* Nom) {
  // Static because the function returns a reference: a local array would be gone before the
  // caller's loop began. In the other case the reference points into Objet, which therefore has to
  // outlive the loop.
  static const json vide = json::array();
  auto it = Objet.find(Nom);
  if (it == Objet.end() || it->is_null()) return vide;
  if (!it->is_array()) throw EConvertError(std::string("Tableau attendu pour \"") + Nom + "\"");
  return *it;
}

// Called on array elements before their members are read. On a string or a number, find gives
// end(), so without this check the readers above would take every member as absent and quietly
// produce a blank record.
void VerifierObjetJafo(const json& Element, const char* Nom) {
  if (!Element.is_object()) throw EConvertError(std::string("Objet attendu dans \"") + Nom + "\"");
}

// Expects an object, which ConvertirJsonEnKELExport has checked. One malformed line raises and so
// abandons the whole export, not just this entry.
TKELEcriture LireEcritureJafo(const json& e) {
  TKELEcriture ecriture;
  ecriture.Id = TexteJafo(e, "id");
  ecriture.Date = TexteJafo(e, "date");
  ecriture.NumPiece = TexteJafo(e, "numPiece");
  ecriture.ErrPieces = TexteJafo(e, "errPieces");
  for (const json& l : TableauJafo(e, "lignes")) {
    VerifierObjetJafo(l, "lignes");
    TKELLigneEcriture ligne;
    ligne.LibelleCompteComptable = TexteJafo(l, "libelleCompteComptable");
    ligne.CompteComptable = TexteJafo(l, "compteComptable");
    ligne.CompteComptableAuxiliaire = TexteJafo(l, "compteComptableAuxiliaire");
    // The amount is kept as received, sign included, and the side is carried apart by IsDebit. A
    // line with neither member reads as 0 with IsDebit false.
    ligne.Montant = NombreJafo(l, "montant");
    ligne.IsDebit = BooleenJafo(l, "isDebit");
    ligne.LibelleEcriture = TexteJafo(l, "libelleEcriture");
    ligne.Date = TexteJafo(l, "date");
    ecriture.Lignes.push_back(std::move(ligne));
  }
  // Either the list of the attached documents or only whether there are some.
  auto pj = e.find("piecesJointes");
  // Absent, null or of another type, the member leaves both fields at their defaults. An empty
  // array therefore gives the same result as false: no identifiers and the flag unset.
  if (pj != e.end()) {
    if (pj->is_array()) {
      for (const json& v : *pj) {
        // Checked before get, which would cut 12.7 down to 12 without an error. The text "12" is
        // refused as well.
        if (!v.is_number_integer()) throw EConvertError("Identifiant de pièce jointe invalide : " + v.dump());
        ecriture.FPiecesJointesInt.push_back(v.get<int64_t>());
      }
    } else if (pj->is_boolean()) {
      ecriture.FPiecesJointesBool = pj->get<bool>();
    }
  }
  return ecriture;
}

}  // namespace

// ---- Messages -------------------------------------------------------------------------------------------------

std::unique_ptr<TKELExportsJafo> ConvertirJsonEnKELExport(const std::string& Json) {
  // Held in a named variable because the nested loops below walk references into it.
  const json racine = LireObjetJafo(Json, "exports");
  // The result is never null: an object without "exports" gives an empty list, and text that is
  // not an object has already raised.
  auto exports = std::make_unique<TKELExportsJafo>();
  for (const json& x : TableauJafo(racine, "exports")) {
    VerifierObjetJafo(x, "exports");
    TKELExportComptableJafo exp;
    // The error text of an export is carried along, not raised, and its journals are still read. A
    // caller has to look at ErreurExport itself.
    exp.ErreurExport = TexteJafo(x, "erreurExport");
    for (const json& j : TableauJafo(x, "journaux")) {
      VerifierObjetJafo(j, "journaux");
      TKELJournal journal;
      journal.CodeJournal = TexteJafo(j, "codeJournal");
      journal.LibelleApplication = TexteJafo(j, "libelleApplication");
      for (const json& e : TableauJafo(j, "ecrituresComptables")) {
        VerifierObjetJafo(e, "ecrituresComptables");
        journal.EcrituresComptables.push_back(LireEcritureJafo(e));
      }
      exp.Journaux.push_back(std::move(journal));
    }
    exports->KELExports.push_back(std::move(exp));
  }
  return exports;
}

TKELJsonStatutDemandeJAFO ConvertirJsonEnKELJsonStatutDemandeJAFO(const std::string& Json) {
  const json j = LireObjetJafo(Json, "statutDemande");
  // Filled by position, in the order the struct declares its members. All four are strings, so a
  // changed order would still compile and would swap the texts.
  return {TexteJafo(j, "etat"), TexteJafo(j, "avancement"), TexteJafo(j, "errmsg"), TexteJafo(j, "errmsgcomplet")};
}

std::string TKELJsonExportComptaJAFO::FormaterEnJson() const {
  // The ordered variant writes the members in the order they are assigned; plain json would sort
  // them by name.
  ojson j;
  j["datedebut"] = Datedebut;
  j["datefin"] = DateFin;
  j["avecpj"] = Avecpj;
  // The library's dump throws on text that is not valid UTF-8, so the strings given to these
  // structs have to be UTF-8 already.
  return j.dump();
}

std::string TKELJsonDateExportJAFO::FormaterEnJson() const {
  ojson j;
  j["dateexport"] = Dateexport;
  return j.dump();
}

std::string TKELComptesComptables::FormaterEnJson() const {
  // Created as an array so that no accounts gives {"comptescomptables":[]}; a default value with
  // nothing pushed into it would be written as null.
  ojson liste = ojson::array();
  for (const TKELCompteComptable& c : Comptescomptables) {
    ojson o;
    o["compteComptable"] = c.CompteComptable;
    o["libelle"] = c.Libelle;
    o["message"] = c.LeMessage;
    liste.push_back(std::move(o));
  }
  ojson j;
  j["comptescomptables"] = std::move(liste);
  return j.dump();
}

// Reads the same layout that TKELComptesComptables::FormaterEnJson writes, so the accounts sent
// and those answered share one type. A missing list gives an empty result, not null.
std::unique_ptr<TKELComptesComptables> ConvertirJsonEnKELComptesComptables(const std::string& Json) {
  const json j = LireObjetJafo(Json, "comptescomptables");
  auto comptes = std::make_unique<TKELComptesComptables>();
  for (const json& c : TableauJafo(j, "comptescomptables")) {
    VerifierObjetJafo(c, "comptescomptables");
    comptes->Comptescomptables.push_back({TexteJafo(c, "compteComptable"), TexteJafo(c, "libelle"), TexteJafo(c, "message")});
  }
  return comptes;
}

std::string TKELTransfertEcritureComptaGED::FormaterEnJson() const {
  ojson j;
  // Of the three members, "idPdc" is written as a JSON number and the other two as strings.
  j["idEcriture"] = IdEcriture;
  j["idPdc"] = IdPdc;
  j["nomEcriture"] = NomEcriture;
  return j.dump();
}

// ---- Client ---------------------------------------------------------------------------------------------------

TWebServiceJAFO::TWebServiceJAFO() : FWebPost(std::make_unique<TWebPostService>(true)) {
  TParametresServeurWeb parametres;
  // The client's current port goes in first, so it is the one that stays if ParametrerServeurWeb
  // leaves the port alone.
  parametres.Port = FWebPost->Port();
  ParametrerServeurWeb(parametres);
  // Each added header brings its own line break in front and none after it, so another one can be
  // appended the same way.
  std::string entete = parametres.Header + "\r\nUUID: " + KELParametre::Lire("/UUID=");
  if (KELParametre::Existe("/CNX=")) {
    // The key serves twice: as a header here and as the start of every action path in Envoyer.
    // Without the parameter it stays empty and the path begins with CheminService.
    FLeCnx = KELParametre::Lire("/CNX=");
    entete += "\r\nCNX: " + FLeCnx;
  }
  FWebPost->SetHeader(entete);
  FWebPost->SetModeHttps(parametres.ModeHttps);
  FWebPost->SetPort(parametres.Port);
  FWebPost->SetServer(parametres.Server);
  FWebPost->SetTimeOut(100000);
}

TWebServiceJAFO::~TWebServiceJAFO() = default;

// Every operation passes through here. The answer, the status code and the server's error text are
// left in FWebPost, so a caller has to read them before the next operation is sent.
void TWebServiceJAFO::Envoyer(const char* Operation, TMethode Methode, const std::string& Corps) {
  FWebPost->SetAction(FLeCnx + CheminService + Operation);
  FWebPost->SetMethode(Methode);
  // Set even when empty, so that a request without content does not go out with the body of the
  // operation before it.
  FWebPost->SetBody(Corps);
  FWebPost->Execute();
}

void TWebServiceJAFO::EnvoyerAvecErreurServeur(const char* Operation, TMethode Methode, const std::string& Corps) {
  try {
    Envoyer(Operation, Methode, Corps);
  } catch (const EWebPostService&) {
    // With no server text, the original exception goes on unchanged, with its own message.
    if (FWebPost->KELError().empty()) throw;
    throw EWebPostService(FWebPost->KELError());
  }
}

bool TWebServiceJAFO::DossierExisteDansJAFO() {
  Envoyer("isJafoDossierExiste", TMethode::GET, "");
  // A failed exchange raises from Envoyer, so false means that an answer came and was something
  // other than "true".
  return FWebPost->PostResult() == "true";
}

std::string TWebServiceJAFO::RecupererDateExport() {
  Envoyer("recupereDateExport", TMethode::POST, "");
  // The text is handed over as received, with no JSON reading, so any quotes around it stay.
  return FWebPost->PostResult();
}

void TWebServiceJAFO::SupprimerDemande() { Envoyer("supprimeDemande", TMethode::GET, ""); }

void TWebServiceJAFO::PreparerDemande() { Envoyer("prepareDemande", TMethode::GET, ""); }

void TWebServiceJAFO::DemanderStatut() {
  // Cleared before the exchange, so that a failure or an empty answer does not leave the status
  // and progress of the previous poll on show.
  FAvancement.clear();
  FStatutDemande = TStatutDemande::Aucune;
  EnvoyerAvecErreurServeur("statutDemande", TMethode::GET, "");
  const std::string reponse = FWebPost->PostResult();
  if (reponse.empty()) return;
  const TKELJsonStatutDemandeJAFO statut = ConvertirJsonEnKELJsonStatutDemandeJAFO(reponse);
  int32_t etat = 0;
  try {
    size_t lus = 0;
    etat = std::stoi(statut.Etat, &lus);
    // stoi stops at the first character that does not fit: "2x" gives 2 with one character read
    // out of two. The throw only serves to reach the catch below, which also takes empty and
    // out-of-range text, so all three give the same message.
    if (lus != statut.Etat.size()) throw std::invalid_argument("etat");
  } catch (const std::exception&) {
    throw EConvertError("État de demande invalide : \"" + statut.Etat + "\"");
  }
  // Assigned only once the status has converted; after an invalid one, Aucune and the empty
  // progress set at the start remain.
  FAvancement = statut.Avancement;
  FStatutDemande = static_cast<TStatutDemande>(etat);
  FErrMsg = statut.ErrMsg;
  FErrComplet = statut.ErrMsgComplet;
}

void TWebServiceJAFO::DemanderExportsComptable(const TKELJsonExportComptaJAFO& KELJsonExportCompta) {
  Envoyer("demandeExportsComptable", TMethode::POST, KELJsonExportCompta.FormaterEnJson());
}

std::unique_ptr<TKELExportsJafo> TWebServiceJAFO::RecupererEcritureComptable() {
  EnvoyerAvecErreurServeur("recupereEcrituresComptable", TMethode::POST, "");
  // An empty answer raises EConvertError here, because the reader demands an object.
  // AjouteComptesComptables differs and returns null in that case.
  return ConvertirJsonEnKELExport(FWebPost->PostResult());
}

void TWebServiceJAFO::SauvegarderDateExport(const TKELJsonDateExportJAFO& KELJsonDateExportJAFO) {
  EnvoyerAvecErreurServeur("sauvegardeDateExport", TMethode::POST, KELJsonDateExportJAFO.FormaterEnJson());
}

std::unique_ptr<TKELComptesComptables> TWebServiceJAFO::AjouteComptesComptables(
    const TKELComptesComptables& KELComptesComptables) {
  EnvoyerAvecErreurServeur("ajouteComptesComptables", TMethode::POST, KELComptesComptables.FormaterEnJson());
  const std::string reponse = FWebPost->PostResult();
  // Null tells an empty answer apart from an object without accounts, which gives an empty list.
  // Callers have to test the pointer.
  if (reponse.empty()) return nullptr;
  return ConvertirJsonEnKELComptesComptables(reponse);
}

std::string TWebServiceJAFO::TransfereEcritureComptableGed(
    const TKELTransfertEcritureComptaGED& KELTransfertEcritureComptaGED) {
  // EnvoyerAvecErreurServeur is not used because status 400 has to be tested before the server's
  // own text, which would otherwise take precedence. For any other status the handling is the same
  // as there.
  try {
    Envoyer("transfereEcritureComptableGed", TMethode::POST, KELTransfertEcritureComptaGED.FormaterEnJson());
  } catch (const EWebPostService&) {
    if (FWebPost->StatusCode() == "400") {
      // The raised message replaces the server's answer, so the log is where that answer can still
      // be found.
      KELLog::Ecrire("TransfereEcritureComptableGed", FWebPost->PostResult());
      throw EWebPostService("Vous devez définir un plan de classement GED pour la fonction CSAI");
    }
    if (FWebPost->KELError().empty()) throw;
    throw EWebPostService(FWebPost->KELError());
  }
  return FWebPost->PostResult();
}

}  // namespace kel
