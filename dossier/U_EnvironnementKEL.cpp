// The numbered environments kept in the per-user settings store.
#include "dossier/U_EnvironnementKEL.h"

#include <memory>
#include <utility>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace {

std::unique_ptr<TEnvironnementKEL>& Instance() {
  static std::unique_ptr<TEnvironnementKEL> instance;
  return instance;
}

// The text fields and their value names, in one table so that reading and writing cannot drift apart.
using TChampTexte = std::string TKELEnvironnement::*;
const std::vector<std::pair<const char*, TChampTexte>>& ChampsTexte() {
  static const std::vector<std::pair<const char*, TChampTexte>> champs = {
      {"Libelle", &TKELEnvironnement::Libelle},
      {"SrvSQLCommuns", &TKELEnvironnement::SrvSQLCommuns},
      {"SrvSQLDossiers", &TKELEnvironnement::SrvSQLDossiers},
      {"JsonConfig", &TKELEnvironnement::JsonConfig},
      {"WinProgramme", &TKELEnvironnement::WinProgramme},
      {"WinCommun", &TKELEnvironnement::WinCommun},
      {"WinLedra", &TKELEnvironnement::WinLedra},
      {"RudIded", &TKELEnvironnement::RudIded},
      {"VedOvavo", &TKELEnvironnement::VedOvavo},
      {"WinImages", &TKELEnvironnement::WinImages},
      {"WinTransfert", &TKELEnvironnement::WinTransfert},
      {"WinTemporaire", &TKELEnvironnement::WinTemporaire},
      {"WinTrelvo", &TKELEnvironnement::WinTrelvo},
      {"DocoraServeur", &TKELEnvironnement::DocoraServeur},
      {"DocoraBase", &TKELEnvironnement::DocoraBase},
      {"ImageDeFond", &TKELEnvironnement::ImageDeFond},
      {"SrvSQLIVolte", &TKELEnvironnement::SrvSQLIVolte},
      {"SrvSQLSuite", &TKELEnvironnement::SrvSQLSuite},
      {"BaseSuite", &TKELEnvironnement::BaseSuite},
  };
  return champs;
}

// Digits only: the number is part of a key path.
bool EstNumero(const std::string& Texte) {
  if (Texte.empty()) return false;
  for (char c : Texte)
    if (c < '0' || c > '9') return false;
  return true;
}

bool EstVrai(const std::string& Texte) {
  const std::string t = UpperCase(Trim(Texte));
  return t == "1" || t == "TRUE" || t == "VRAI";
}

}  // namespace

TEnvironnementKEL& TEnvironnementKEL::GetInstance() {
  if (!Instance()) Instance() = std::make_unique<TEnvironnementKEL>();
  return *Instance();
}

void TEnvironnementKEL::LibererInstance() { Instance().reset(); }

std::string TEnvironnementKEL::CleEnvironnement(const std::string& Numero) {
  return CleRegistreGlobale() + "\\Repertoires" + Numero;
}

int TEnvironnementKEL::ObtenirNumeroEnvParDefaut(bool AfficherMessage) const {
  (void)AfficherMessage;
  const std::string valeur = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale(), "EnvironnementParDefaut"));
  if (!EstNumero(valeur)) return -1;
  return KELChaine::ConvertirEnEntier(valeur);
}

TKELEnvironnement TEnvironnementKEL::RecupererEnvironnement(const std::string& Numero) const {
  std::string numero = Trim(Numero);
  if (numero == "-1") numero = std::to_string(ObtenirNumeroEnvParDefaut(false));
  std::vector<TValeurRegistre> valeurs;
  // "-1" left after the default lookup means none is recorded; a number must be digits only, so that a
  // text such as "1\x" can never reach another key.
  if (!EstNumero(numero) ||
      !TStockRegistre::LireCle(HKEY_CURRENT_USER, CleEnvironnement(numero), valeurs))
    throw EGestion(Format("L'environnement \"%s\" demandé n'existe pas !", Numero));

  TKELEnvironnement environnement;
  environnement.Numero = numero;
  for (const TValeurRegistre& v : valeurs) {
    const std::string texte = v.Type == TValeurRegistre::Chaine ? v.Texte : std::to_string(v.Valeur);
    if (UpperCase(v.Nom) == "VERIFIERMISEAJOUR") {
      environnement.VerifierMiseAJour = EstVrai(texte);
      continue;
    }
    if (UpperCase(v.Nom) == "DOCORAFORCERCODECABINET") {
      environnement.DocoraForcerCodeCabinet = EstVrai(texte);
      continue;
    }
    for (const auto& [nom, champ] : ChampsTexte())
      if (UpperCase(v.Nom) == UpperCase(nom)) environnement.*champ = texte;
  }
  return environnement;
}

void TEnvironnementKEL::EnregistrerEnvironnement(const TKELEnvironnement& Environnement) const {
  std::vector<TValeurRegistre> valeurs;
  for (const auto& [nom, champ] : ChampsTexte()) valeurs.push_back({nom, TValeurRegistre::Chaine, Environnement.*champ, 0});
  valeurs.push_back({"VerifierMiseAJour", TValeurRegistre::Chaine, Environnement.VerifierMiseAJour ? "1" : "0", 0});
  valeurs.push_back(
      {"DocoraForcerCodeCabinet", TValeurRegistre::Chaine, Environnement.DocoraForcerCodeCabinet ? "1" : "0", 0});
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, CleEnvironnement(Trim(Environnement.Numero)), valeurs);
}

bool TEnvironnementKEL::EstExisteDansQuib(const std::string& Numero, TKELEnvironnement& Environnement) const {
  (void)Numero, (void)Environnement;
  return false;
}

void TEnvironnementKEL::AffecterEnvironnementQUIB(const TKELEnvironnement& Environnement,
                                                  bool AutoriserRafraichissementListeEnv,
                                                  bool EnvironnementADeployer) const {
  (void)Environnement, (void)AutoriserRafraichissementListeEnv, (void)EnvironnementADeployer;
}

}  // namespace kel
