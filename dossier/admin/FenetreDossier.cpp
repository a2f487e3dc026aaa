// Dossier window rules (see FenetreDossier.h).
#include "dossier/admin/FenetreDossier.h"

#include <nlohmann/json.hpp>

#include "data/remote/web/TWebPostService.h"
#include "dossier/DossiersSQL.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "platformlink/composant/U_DialogueQuibClientProduction.h"

namespace kel {

// Starts from the defaults of TDispositionFiscale, and each chart sets only what differs; a chart
// not named here keeps the group controls hidden. For "BIC" with "S", regime "RN" enables the
// non-integration box and shows the group exit, while "RS" does neither, though the group controls
// stay visible.
TDispositionFiscale DispositionFiscale(const std::string& Plan, const std::string& Imposition, const std::string& RegimeFiscal,
                                       bool TravailCompta) {
  TDispositionFiscale d;
  const bool societe = Imposition == "S", revenus = Imposition == "R";
  if (Plan == "BIC") {
    d.GroupeVisible = d.TypeGroupeVisible = d.NonIntegreVisible = true;
    d.NonIntegreActif = d.SortieGroupeVisible = societe && RegimeFiscal == "RN";
  } else if (Plan == "NOT") {
    d.GroupeVisible = d.TypeGroupeVisible = d.NonIntegreVisible = d.NonIntegreActif = societe;
    d.SortieGroupeVisible = true;
  } else if (Plan == "SCI") {
    // NonIntegreActif stays false here, which goes with the forced state: the box is shown but
    // cannot be changed.
    d.GroupeVisible = d.TypeGroupeVisible = d.NonIntegreVisible = d.NonIntegreForce = revenus;
    d.SocieteOfferte = false;
  }
  d.ImpositionVisible = Plan != "BNC" && Plan != "BNA";
  d.RegimeFiscalVisible = d.ImpositionVisible && Plan != "SCI" && !(Plan == "NOT" && revenus);
  if (Plan != "SCI") d.ChoixRegimeFiscal = {"RN", "RS", "SS"};
  d.SuccursaleVisible = Plan == "BIC";
  // Does not depend on TravailCompta, so the box can keep its tick even while it is hidden.
  d.Decl2258Garde = societe && Plan == "BIC";
  d.Decl2258Visible = d.Decl2258Garde && TravailCompta;
  return d;
}

// Returns one shared instance by reference, so a change made through it applies to every later
// check.
TAdresseVIES& AdresseVIES() {
  static TAdresseVIES adresse;
  return adresse;
}

// The key and the SIREN follow each other without a separator: "12" and "123456789" end the path
// with "FR/vat/12123456789".
std::string CheminVIES(const std::string& Cle, const std::string& Siren) {
  return "taxation_customs/vies/rest-api/ms/FR/vat/" + TWebServiceIPraxova::EncoderPourUrl(Cle) +
         TWebServiceIPraxova::EncoderPourUrl(Siren);
}

TResultatVIES VerifierNumeroTVA(const std::string& Cle, const std::string& Siren) {
  if (Cle.empty()) return {"Le code CEE n'est pas renseigné !", mtInformation, "DOS_CEE"};
  if (Siren.empty()) return {"Le numéro de SIREN n'est pas renseigné !", mtInformation, "DOS_SIREN"};
  if (Siren.size() < 9) return {"Le numéro de SIREN n'est pas correctement renseigné !", mtInformation, "DOS_SIREN"};
  // Built once because an exception during the call and a status other than 200 both end in this
  // message, which names no column to focus.
  const TResultatVIES erreurConnexion{
      "Erreur lors de la connexion au serveur de vérification ! \r\nVeuillez réessayer ultérieurement.", mtError, ""};
  TWebPostService web(false);
  web.SetServer(AdresseVIES().Serveur);
  web.SetPort(AdresseVIES().Port);
  web.SetModeHttps(true);
  web.SetMethode(TMethode::GET);
  web.SetAction(CheminVIES(Cle, Siren));
  web.SetGenererExceptionPost(false);
  try {
    web.Execute();
  } catch (const Exception&) {
    return erreurConnexion;
  }
  if (web.StatusCode() != "200") return erreurConnexion;
  // Parsing without exceptions turns a malformed body into a value that is not an object, so it is
  // reported as an invalid number, not as a connection error. The presence and type tests must
  // precede the read, which would otherwise fail on a missing or non-text "userError".
  const nlohmann::json reponse = nlohmann::json::parse(web.PostResult(), nullptr, false);
  const bool valide = reponse.is_object() && reponse.contains("userError") && reponse["userError"].is_string() &&
                      reponse["userError"].get<std::string>() == "VALID";
  if (valide) return {"Le code TVA intracommunautaire est valide !", mtInformation, ""};
  return {"Le code TVA intracommunautaire est invalide !", mtWarning, ""};
}

TCacheDossiersSQL::TCacheDossiersSQL(TExiste Existe) : FExiste(std::move(Existe)) {
  // The default asks by dossier code alone; the firm then serves only in the cache key.
  if (!FExiste) FExiste = [](const std::string&, const std::string& CodeDos) { return DossierExisteSurServeur(CodeDos); };
}

// Negative answers are kept as well, so a schema created later is seen only after Vider. If the
// question throws, nothing is stored and the next call asks again.
bool TCacheDossiersSQL::Existe(const std::string& CodeCab, const std::string& CodeDos) {
  const std::string cle = CodeCab + "-" + CodeDos;
  if (auto it = FReponses.find(cle); it != FReponses.end()) return it->second;
  const bool existe = FExiste(CodeCab, CodeDos);
  FReponses[cle] = existe;
  return existe;
}

std::optional<std::string> AdapterObservationsTheme(const std::string& Texte, bool Sombre) {
  static const std::string Noir = "red0\\green0\\blue0", Blanc = "red255\\green255\\blue255";
  const std::string& de = Sombre ? Noir : Blanc;
  const std::string& vers = Sombre ? Blanc : Noir;
  // Returning nothing, rather than an unchanged copy, lets the caller tell that there is nothing
  // to rewrite.
  if (Texte.find(Sombre ? "\\" + Noir : Blanc) == std::string::npos) return std::nullopt;
  std::string r;
  size_t debut = 0;
  for (size_t p = Texte.find(de); p != std::string::npos; p = Texte.find(de, debut)) {
    r.append(Texte, debut, p - debut);
    r += vers;
    // The search resumes after the replaced part, so inserted text is never examined again. The
    // backslash before "red" is outside the pattern and is carried over by the append.
    debut = p + de.size();
  }
  r.append(Texte, debut, std::string::npos);
  return r;
}

// The two empty-looking results differ: nothing means the platform could not be reached or
// connected, while an empty set means that it connected but gave no usable code.
std::optional<std::set<std::string>> DossiersAutorisesPlateforme(TProduitPlateforme Produit, const std::string& CodeCabinet) {
  std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(false);
  if (!lien || !lien->MySqlAccessible() || !lien->Connecter()) return std::nullopt;
  std::set<std::string> codes;
  TArrayOfIDossier dossiers;
  try {
    dossiers = Produit == TProduitPlateforme::Tous
                   ? lien->DossiersAutorises()
                   : lien->DossiersAutorisesProduction(static_cast<int32_t>(Produit), CodeCabinet);
  } catch (const std::exception& e) {
    // The platform connected but could not tell: its dossiers stay out rather than all coming in.
    KELLog::Signaler(std::string("Dossiers autorisés Praxova : ") + e.what());
    return codes;
  }
  // Codes are stored trimmed, so whatever is compared with the set must be trimmed too; blank
  // codes are dropped and duplicates merge.
  for (const TypeIDossier& d : dossiers)
    if (!Trim(d.Code).empty()) codes.insert(Trim(d.Code));
  return codes;
}

// False also covers a component that could not be created or did not connect, so it does not prove
// that the client base is not nomad.
bool BaseClientNomadePlateforme() {
  std::unique_ptr<TKELProduction> production = CreerDialogueQuibClient<TKELProduction>(false);
  return production && production->Connecter() && production->BaseQuibClientNomade();
}

}  // namespace kel
