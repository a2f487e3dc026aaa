// The production service's environments and their JSON folder settings.
#include "platformlink/composant/U_DialogueQuibClientProduction.h"

#include <nlohmann/json.hpp>

#include "foundation/Format.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

using TChampTexte = std::string TKELEnvironnement::*;
using TChampBooleen = bool TKELEnvironnement::*;

// Describes one JSON member by its key and a pointer to the field of the record. Exactly one of
// the two pointers is set, and EcrireMembre and LireMembre choose the type by it.
struct TMembreJson {
  const char* Nom;
  TChampTexte Texte;
  TChampBooleen Booleen;  // null for a text member
};

// The members in the order they are written; ProgrammeGED (a number) goes between DOSRevUX and NovaxelDossier.
const TMembreJson MembresAvantGED[] = {
    {"WinProgramme", &TKELEnvironnement::WinProgramme, nullptr},
    {"WinCommun", &TKELEnvironnement::WinCommun, nullptr},
    {"WinLedra", &TKELEnvironnement::WinLedra, nullptr},
    {"RudIded", &TKELEnvironnement::RudIded, nullptr},
    {"WinGestCab", &TKELEnvironnement::WinGestCab, nullptr},
    {"VedOvavo", &TKELEnvironnement::VedOvavo, nullptr},
    {"WinImages", &TKELEnvironnement::WinImages, nullptr},
    {"WinTransfert", &TKELEnvironnement::WinTransfert, nullptr},
    {"WinTemporaire", &TKELEnvironnement::WinTemporaire, nullptr},
    {"WinTresquin", &TKELEnvironnement::WinTresquin, nullptr},
    {"WinConfigMaj", nullptr, &TKELEnvironnement::WinConfigMaj},
    {"WinRecupParamPerso", nullptr, &TKELEnvironnement::WinRecupParamPerso},
    {"DOSProgramme", &TKELEnvironnement::DOSProgramme, nullptr},
    {"DOSCompta", &TKELEnvironnement::DOSCompta, nullptr},
    {"DOSPaie", &TKELEnvironnement::DOSPaie, nullptr},
    {"DOSGestCab", &TKELEnvironnement::DOSGestCab, nullptr},
    {"DOSTemporaire", &TKELEnvironnement::DOSTemporaire, nullptr},
    {"DOSRevUX", &TKELEnvironnement::DOSRevUX, nullptr},
};
// A text member added to either table is written and, at the same time, required on reading, so a
// JSON text stored without it would be refused. A boolean member can be added without that effect.
const TMembreJson MembresApresGED[] = {
    {"NovaxelDossier", &TKELEnvironnement::NovaxelDossier, nullptr},
    {"NovaxelUtilMdp", &TKELEnvironnement::NovaxelUtilMdp, nullptr},
    {"NovaxelRechercheDossier", &TKELEnvironnement::NovaxelRechercheDossier, nullptr},
    {"NovaxelNovaPilote", &TKELEnvironnement::NovaxelNovaPilote, nullptr},
    {"NovaxelSQL", &TKELEnvironnement::NovaxelSQL, nullptr},
    {"DocoraServeur", &TKELEnvironnement::DocoraServeur, nullptr},
    {"DocoraBase", &TKELEnvironnement::DocoraBase, nullptr},
    {"DocoraForcerCodeCabinet", nullptr, &TKELEnvironnement::DocoraForcerCodeCabinet},
    {"Libelle", &TKELEnvironnement::Libelle, nullptr},
    {"ImageDeFond", &TKELEnvironnement::ImageDeFond, nullptr},
    {"VerifierMiseAJour", nullptr, &TKELEnvironnement::VerifierMiseAJour},
};

void EcrireMembre(nlohmann::ordered_json& j, const TMembreJson& m, const TKELEnvironnement& e) {
  if (m.Texte)
    j[m.Nom] = e.*m.Texte;
  else
    j[m.Nom] = e.*m.Booleen;
}

// False when a required text member is missing or not a text.
bool LireMembre(const nlohmann::json& j, const TMembreJson& m, TKELEnvironnement& e) {
  const auto it = j.find(m.Nom);
  if (m.Booleen) {
    // A flag that is missing or of another type keeps the value already in the record and does not
    // invalidate the text.
    if (it != j.end() && it->is_boolean()) e.*m.Booleen = it->get<bool>();
    return true;
  }
  // WinProgramme is the one text member of the tables that may be missing; it is then emptied.
  if (m.Texte == &TKELEnvironnement::WinProgramme) {
    e.WinProgramme = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    return true;
  }
  // The scanned bank documents' folder is written "WinTresquin" and also read under its other name.
  const auto lu = it == j.end() && m.Texte == &TKELEnvironnement::WinTresquin ? j.find("WinScorvi") : it;
  // The second name is tried only when "WinTresquin" is absent. If that key exists with a value
  // that is not text, the member is refused even if the other name is present.
  if (lu == j.end() || !lu->is_string()) return false;
  e.*m.Texte = lu->get<std::string>();
  return true;
}

}  // namespace

std::string TKELProduction::EcrireJsonConfig(const TKELEnvironnement& Environnement) {
  // ordered_json keeps the order of insertion, which the two tables rely on; the plain json type
  // would sort the keys.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const TMembreJson& m : MembresAvantGED) EcrireMembre(j, m, Environnement);
  j["ProgrammeGED"] = Environnement.ProgrammeGED;
  for (const TMembreJson& m : MembresApresGED) EcrireMembre(j, m, Environnement);
  return j.dump();
}

void TKELProduction::LireJsonConfig(TKELEnvironnement& Environnement) {
  // An environment without JSON is left as it is, its servers and label included, and nothing is
  // reported.
  if (Environnement.JsonConfig.empty()) return;
  bool valide = false;
  try {
    // parse throws on malformed text, which the catch below turns into an invalid result. Text
    // that parses but is not an object, such as a list, leaves valide false as well.
    const nlohmann::json j = nlohmann::json::parse(Environnement.JsonConfig);
    if (j.is_object()) {
      valide = true;
      // LireMembre stands to the left of &&, so it runs for each member even after one has failed,
      // and a single failure is enough to keep valide false.
      for (const TMembreJson& m : MembresAvantGED) valide = LireMembre(j, m, Environnement) && valide;
      for (const TMembreJson& m : MembresApresGED) valide = LireMembre(j, m, Environnement) && valide;
      const auto ged = j.find("ProgrammeGED");
      // Optional: without an integer here the record keeps its earlier ProgrammeGED, whereas
      // SrvSQLIVolte below is emptied when its member is missing.
      if (ged != j.end() && ged->is_number_integer()) Environnement.ProgrammeGED = ged->get<int32_t>();
      const auto ivolte = j.find("ServeurIVolte");
      Environnement.SrvSQLIVolte = ivolte != j.end() && ivolte->is_string() ? ivolte->get<std::string>() : std::string();
    }
  } catch (const std::exception&) {
    valide = false;
  }
  if (valide) return;
  // The number is put into the message before the record is reset, because the reset replaces the
  // whole record and not just the folder settings.
  KELLog::Signaler(Format("Erreur dans le format JSon des informations de l'environnement %s ", Environnement.Numero));
  Environnement = TKELEnvironnement();
}

bool TKELProduction::Connecter() { return ConnecterParametres(*this); }

bool TKELProduction::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                               const std::string& Adresse, const std::string& NomBase) {
  // Keeps the outcome for EstConnecte. The overload without arguments comes through here too, by
  // way of ConnecterParametres.
  FEstConnecte = TKELProductionBase::Connecter(Utilisateur, MotDePasse, Adresse, NomBase);
  return FEstConnecte;
}

TKELEnvironnement TKELProduction::getEnvironnement(const std::string& Numero) {
  // The number "-1" yields a default record without calling the component.
  if (Numero == "-1") return {};
  TKELEnvironnement e = TKELProductionBase::getEnvironnement(Numero);
  LireJsonConfig(e);
  return e;
}

TArrayOfKELEnvironnement TKELProduction::RecupererEnvironnements() {
  TArrayOfKELEnvironnement r = TKELProductionBase::RecupererEnvironnements();
  // A record whose JSON is refused stays in the list as a default one, so the number and order of
  // entries are those the component gave.
  for (TKELEnvironnement& e : r) LireJsonConfig(e);
  return r;
}

bool TKELProduction::setEnvironnement(const TKELEnvironnement& e, bool EnvADeployer) {
  return TKELProductionBase::setEnvironnement(e.Numero, e.Libelle, e.SrvSQLCommuns, e.SrvSQLDossiers,
                                              e.SrvSQLCommunsPaie, e.SrvSQLDossiersPaie,
                                              EnvADeployer ? EcrireJsonConfig(e) : std::string());
}

bool TKELProduction::DesactiverDeploiementEnvironnement(const TKELEnvironnement& e) {
  return TKELProductionBase::setEnvironnement(e.Numero, e.Libelle, e.SrvSQLCommuns, e.SrvSQLDossiers,
                                              e.SrvSQLCommunsPaie, e.SrvSQLDossiersPaie, std::string());
}

}  // namespace kel
