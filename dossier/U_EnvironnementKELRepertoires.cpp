// Directory sets of the environments, the shared defaults file and the transfer of old settings.
#include "dossier/U_EnvironnementKELRepertoires.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

std::string SansDelimiteur(std::string Texte) {
  while (!Texte.empty() && (Texte.back() == '\\' || Texte.back() == '/')) Texte.pop_back();
  return Texte;
}

bool NumeroValide(int n) { return n >= -1 && n <= 99; }

std::string Booleen(bool b) { return b ? "TRUE" : "FALSE"; }

// The fields of the text line, in their order (the two integers are handled by their place).
struct TChampLigne {
  const char* Nom;
  std::string TConfigRep::*Texte;
  bool TConfigRep::*Booleen;
  int TConfigRep::*Entier;
};

const std::vector<TChampLigne>& ChampsLigne() {
  using C = TConfigRep;
  static const std::vector<TChampLigne> champs = {
      {"NumConfig", nullptr, nullptr, &C::NumConfig},
      {"WinProgramme", &C::WinProgramme, nullptr, nullptr},
      {"WinAdrSrvDonnees", &C::WinAdrSrvDonnees, nullptr, nullptr},
      {"WinCommun", &C::WinCommun, nullptr, nullptr},
      {"WinLedra", &C::WinLedra, nullptr, nullptr},
      {"RudIded", &C::RudIded, nullptr, nullptr},
      {"WinGestCab", &C::WinGestCab, nullptr, nullptr},
      {"VedOvavo", &C::VedOvavo, nullptr, nullptr},
      {"WinImages", &C::WinImages, nullptr, nullptr},
      {"WinTransfert", &C::WinTransfert, nullptr, nullptr},
      {"WinTemporaire", &C::WinTemporaire, nullptr, nullptr},
      {"WinTresquin", &C::WinTresquin, nullptr, nullptr},
      {"WinConfigMaj", nullptr, &C::WinConfigMaj, nullptr},
      {"DOSProgramme", &C::DOSProgramme, nullptr, nullptr},
      {"DOSCommun", &C::DOSCommun, nullptr, nullptr},
      {"DOSCompta", &C::DOSCompta, nullptr, nullptr},
      {"DOSPaie", &C::DOSPaie, nullptr, nullptr},
      {"DOSGestCab", &C::DOSGestCab, nullptr, nullptr},
      {"DOSTemporaire", &C::DOSTemporaire, nullptr, nullptr},
      {"DOSRevUX", &C::DOSRevUX, nullptr, nullptr},
      {"Libelle", &C::Libelle, nullptr, nullptr},
      {"DocoraServeur", &C::DocoraServeur, nullptr, nullptr},
      {"DocoraBase", &C::DocoraBase, nullptr, nullptr},
      {"DocoraForcerCodeCabinet", nullptr, &C::DocoraForcerCodeCabinet, nullptr},
      {"ProgrammeGed", nullptr, nullptr, &C::ProgrammeGed},
      {"ImageFond", &C::ImageFond, nullptr, nullptr},
      {"VerifierMajFtp", nullptr, &C::VerifierMajFtp, nullptr},
      {"WinRecupParamPerso", nullptr, &C::WinRecupParamPerso, nullptr},
  };
  return champs;
}

// The text members of a set and the environment fields they come from and go to; folders and servers are
// written without a trailing separator. WinGestCab is never read from an environment: it is not here.
struct TLienEnvironnement {
  std::string TConfigRep::*Rep;
  std::string TKELEnvironnement::*Env;
  bool SansDelimiteur;
};

const std::vector<TLienEnvironnement>& LiensEnvironnement() {
  using C = TConfigRep;
  using E = TKELEnvironnement;
  static const std::vector<TLienEnvironnement> liens = {
      {&C::WinProgramme, &E::WinProgramme, true},         {&C::WinAdrSrvDonnees, &E::SrvSQLCommuns, true},
      {&C::WinAdrSrvDossiers, &E::SrvSQLDossiers, true},  {&C::WinSrvCommunsPaie, &E::SrvSQLCommunsPaie, true},
      {&C::WinSrvDossiersPaie, &E::SrvSQLDossiersPaie, true}, {&C::WinCommun, &E::WinCommun, true},
      {&C::WinLedra, &E::WinLedra, true},                 {&C::RudIded, &E::RudIded, true},
      {&C::VedOvavo, &E::VedOvavo, true},                 {&C::WinImages, &E::WinImages, true},
      {&C::WinTransfert, &E::WinTransfert, true},         {&C::WinTemporaire, &E::WinTemporaire, true},
      {&C::WinTresquin, &E::WinTresquin, true},           {&C::DOSProgramme, &E::DOSProgramme, true},
      {&C::DOSCommun, &E::DOSCommun, true},               {&C::DOSCompta, &E::DOSCompta, true},
      {&C::DOSPaie, &E::DOSPaie, true},                   {&C::DOSGestCab, &E::DOSGestCab, true},
      {&C::DOSTemporaire, &E::DOSTemporaire, true},       {&C::DOSRevUX, &E::DOSRevUX, true},
      {&C::Libelle, &E::Libelle, false},                  {&C::DocoraServeur, &E::DocoraServeur, false},
      {&C::DocoraBase, &E::DocoraBase, false},            {&C::ImageFond, &E::ImageDeFond, false},
      {&C::SrvSQLSuite, &E::SrvSQLSuite, false},          {&C::BaseSuite, &E::BaseSuite, false},
  };
  return liens;
}

const char* const MessageLigneIllisible = "Erreur lors de la lecture des données de l'environnement !";

}  // namespace

void EcrireFichierConfiguration(const std::string& Chemin, const std::string& Texte) {
  const std::string temporaire = Chemin + ".tmp";
  bool ok = false;
  {
    std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
    if (f) {
      f << Texte;
      f.flush();
      ok = static_cast<bool>(f);
    }
  }
  if (!ok || std::rename(temporaire.c_str(), Chemin.c_str()) != 0) {
    ::unlink(temporaire.c_str());
    throw EInOutError(Format("Impossible d'écrire le fichier \"%s\" !", Chemin));
  }
}

// ---- One set -----------------------------------------------------------------------------------------------------

void TConfigRep::ValeursParDefaut() {
  if (KELSysteme::EstExecutionMSIX()) {
    // A packaged suite has no folders beside its programs to propose.
    for (std::string* r : {&WinProgramme, &WinCommun, &WinLedra, &RudIded, &VedOvavo, &WinImages, &WinTransfert, &WinTresquin,
                           &ImageFond, &WinSrvCommunsPaie, &WinSrvDossiersPaie})
      r->clear();
  } else {
    const std::string p = RepertoireParent(SansDelimiteur(RepertoireParent(KELSysteme::ObtenirCheminExecutable())));
    WinProgramme = p + "/Exe";
    WinCommun = p + "/Commun";
    WinLedra = p + "/Donnees";
    RudIded = p + "/Paie";
    VedOvavo = p + "/Etats";
    WinImages = p + "/Etats/Bmp";
    WinTransfert = p + "/Transfert";
    WinTresquin = "C:\\WScan";
    ImageFond = p + "/Etats/Bmp/praxova.jpg";
  }
  WinTemporaire.clear();
  DOSProgramme.clear(), DOSCommun.clear(), DOSCompta.clear(), DOSPaie.clear(), DOSGestCab.clear();
  DOSTemporaire.clear(), DOSRevUX.clear();
  Libelle.clear(), DocoraServeur.clear(), DocoraBase.clear();
  DocoraForcerCodeCabinet = VerifierMajFtp = WinConfigMaj = WinRecupParamPerso = ConfigRecupereeDepuisGI = false;
  ProgrammeGed = 0;
}

void TConfigRep::Lire() {
  ValeursParDefaut();
  if (KELParametre::Existe("/FICHIERCONFIG=")) {
    const TParametrageCommun& p = ParametrageCommun();
    WinProgramme = p.RepProgramme;
    WinAdrSrvDonnees = p.AdrSrvDonnees;
    WinAdrSrvDossiers.clear();
    WinCommun = p.RepCommun;
    WinLedra = p.RepCompta;
    RudIded = p.RepPaie;
    VedOvavo = p.RepEtat;
    WinImages = p.RepCheminImages;
    WinTransfert = p.RepTransfert;
    WinTemporaire = p.RepTemporaire;
    WinTresquin = p.RepTrelvo;
    DocoraServeur = p.QuibClientSQLServeur;
    DocoraBase = p.QuibClientSQLBase;
    ProgrammeGed = ProgrammeGED();
    ImageFond = p.ImageFond;
    // The program runs with the file's values: an environment of the settings store would show another
    // configuration than the one in use.
    return;
  }
  if (!NumeroValide(NumConfig)) {
    throw EGestion(Format("Le numéro d'environnement \"%d\" demandé n'est pas correct !", NumConfig));
  }
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  if (environnements.ListeEnvironnements().empty()) return;

  const TKELEnvironnement e = environnements.RecupererEnvironnement(std::to_string(NumConfig));
  const bool placeholder = e.Libelle == LibelleEnvNonDisponible;
  for (const TLienEnvironnement& l : LiensEnvironnement()) this->*l.Rep = e.*l.Env;
  WinConfigMaj = !placeholder && e.WinConfigMaj;
  WinRecupParamPerso = !placeholder && e.WinRecupParamPerso;
  DocoraForcerCodeCabinet = !placeholder && e.DocoraForcerCodeCabinet;
  VerifierMajFtp = !placeholder && e.VerifierMiseAJour;
  ProgrammeGed = placeholder ? 0 : e.ProgrammeGED;
  ConfigRecupereeDepuisGI = e.EstDeployeDansQuibClient;
}

void TConfigRep::Enregistrer(bool EstAutoriseRafraichissementListeEnv) {
  if ((Libelle == LibelleEnvNonDisponible && NumConfig != -1) || KELParametre::Existe("/FICHIERCONFIG=") ||
      !NumeroValide(NumConfig))
    return;
  TKELEnvironnement e;
  e.Numero = std::to_string(NumConfig);
  for (const TLienEnvironnement& l : LiensEnvironnement())
    e.*l.Env = l.SansDelimiteur ? SansDelimiteur(this->*l.Rep) : this->*l.Rep;
  // A packaged suite takes its programs and report layouts from its package.
  if (KELSysteme::EstExecutionMSIX()) e.WinProgramme.clear(), e.VedOvavo.clear();
  e.WinGestCab = WinGestCab;
  e.WinConfigMaj = WinConfigMaj;
  e.WinRecupParamPerso = WinRecupParamPerso;
  e.ProgrammeGED = ProgrammeGed;
  e.DocoraForcerCodeCabinet = DocoraForcerCodeCabinet;
  e.VerifierMiseAJour = VerifierMajFtp;
  e.EstDeployeDansQuibClient = ConfigRecupereeDepuisGI;
  EnvironnementsKEL().AffecterEnvironnementBDR(e, EstAutoriseRafraichissementListeEnv);
}

void TConfigRep::Supprimer() { EnvironnementsKEL().SupprimerEnvironnement(NumConfig); }

bool TConfigRep::Existe() const { return EnvironnementsKEL().Existe(std::to_string(NumConfig)); }

std::string TConfigRep::Texte() const {
  std::string ligne;
  for (const TChampLigne& c : ChampsLigne()) {
    if (&c != &ChampsLigne().front()) ligne += ";";
    if (c.Texte)
      ligne += this->*c.Texte;
    else if (c.Booleen)
      ligne += Booleen(this->*c.Booleen);
    else
      ligne += std::to_string(this->*c.Entier);
  }
  return ligne;
}

std::string TConfigRep::ChampAvecSeparateur() const {
  for (const TChampLigne& c : ChampsLigne())
    if (c.Texte && (this->*c.Texte).find(';') != std::string::npos) return c.Nom;
  return {};
}

void TConfigRep::SetTexte(const std::string& Ligne) {
  std::vector<std::string> champs;
  std::string reste = Ligne;
  while (!reste.empty() && (reste.back() == '\r' || reste.back() == '\n')) reste.pop_back();
  size_t debut = 0;
  for (;;) {
    const size_t pos = reste.find(';', debut);
    champs.push_back(reste.substr(debut, pos == std::string::npos ? std::string::npos : pos - debut));
    if (pos == std::string::npos) break;
    debut = pos + 1;
  }
  TConfigRep lu = *this;
  bool lisible = champs.size() == ChampsLigne().size();
  for (size_t i = 0; lisible && i < champs.size(); ++i) {
    const TChampLigne& c = ChampsLigne()[i];
    if (c.Texte) {
      lu.*c.Texte = champs[i];
    } else if (c.Booleen) {
      lu.*c.Booleen = champs[i] == "TRUE";
    } else {
      int32_t n = 0;
      lisible = TryStrToInt(champs[i], n);
      lu.*c.Entier = n;
    }
  }
  if (lisible && !NumeroValide(lu.NumConfig)) lisible = false;
  if (!lisible) {
    ValeursParDefaut();
    throw EGestion(MessageLigneIllisible);
  }
  *this = lu;
}

void TConfigRep::Exporter(const std::string& Chemin) const {
  const std::pair<const char*, const std::string*> lignes[] = {
      {"RepProgramme", &WinProgramme},       {"AdrSrvDonnees", &WinAdrSrvDonnees}, {"RepCommun", &WinCommun},
      {"RepCompta", &WinLedra},              {"RepPaie", &RudIded},                {"RepTemporaire", &WinTemporaire},
      {"RepEtat", &VedOvavo},                {"RepImages", &WinImages},            {"RepTransfert", &WinTransfert},
      {"RepTresquin", &WinTresquin},         {"QuibClientSQLServeur", &DocoraServeur},
      {"QuibClientSQLBase", &DocoraBase},    {"ImageFond", &ImageFond}};
  std::string texte;
  for (const auto& [nom, valeur] : lignes) texte += std::string(nom) + "=" + *valeur + "\r\n";
  EcrireFichierConfiguration(Chemin, texte);
}

// ---- Whole sets -------------------------------------------------------------------------------------------------------

void TConfigRep::AjouterParametreConfig(int NumEnv) {
  if (KELParametre::Existe("/CONFIG:")) return;
  const int numero = NumEnv == -1 ? EnvironnementsKEL().ObtenirNumeroEnvParDefaut(false) : NumEnv;
  KELParametre::Ajouter("/CONFIG:" + std::to_string(numero));
}

void TConfigRep::DefinirEnvironnementParDefaut(int NumEnv) {
  TTransfertConfigGED::Executer();
  if (NumEnv < 0) return;
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  if (!environnements.Existe(std::to_string(NumEnv))) {
    KELParametre::Supprimer("/CONFIG:", ':');
    throw EGestion(Format("L'environnement n°%d n'existe pas !", NumEnv));
  }
  TConfigRep config;
  config.NumConfig = NumEnv;
  config.Lire();
  config.NumConfig = -1;
  config.Enregistrer(true);
  AjouterParametreConfig(NumEnv);
}

int TConfigRep::PremierEnvironnementConfigMaj() {
  for (const TKELEnvironnement& e : EnvironnementsKEL().ListeEnvironnements())
    if (e.WinConfigMaj) return StrToInt(e.Numero);
  return -1;
}

bool TConfigRep::ExisteProgrammeGEDParDefaut() {
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), valeurs))
    return false;
  for (const TValeurRegistre& v : valeurs)
    if (!v.LigneBrute && UpperCase(v.Nom) == "PROGRAMME GED") return true;
  return false;
}

std::string EnregistrerConfigurationsParDefaut(const std::string& RepCommun) {
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  std::string texte;
  for (int n = -1; n <= 99; ++n) {
    if (!environnements.Existe(std::to_string(n))) continue;
    TConfigRep config;
    config.NumConfig = n;
    config.Lire();
    // The line has no quoting: a ";" would move every later field of the line by one.
    const std::string champ = config.ChampAvecSeparateur();
    if (!champ.empty())
      throw EGestion(Format("Le champ \"%s\" de l'environnement \"%s\" contient un \";\" : le paramétrage par défaut "
                            "n'a pas été enregistré.",
                            champ, config.Libelle));
    texte += config.Texte() + "\r\n";
  }
  const std::string fichier = SansDelimiteur(RepCommun) + "/" + FichierConfigurationsParDefaut;
  EcrireFichierConfiguration(fichier, texte);
  return fichier;
}

bool RestaurerConfigurationsParDefaut(const std::string& Fichier) {
  if (!KELFichier::Existe(Fichier)) {
    KelMessageDlg::Afficher("Fichier introuvable ! \r\n" + Fichier, mtWarning, mbOKSeul);
    return false;
  }
  const TStringList lignes = KELFichier::DecouperLignes(KELFichier::LireFichier(Fichier));
  for (int n = -1; n <= 99; ++n) {
    TConfigRep config;
    config.NumConfig = n;
    if (config.Existe()) config.Supprimer();
  }
  for (const std::string& ligne : lignes) {
    if (Trim(ligne).empty()) continue;
    TConfigRep config;
    try {
      config.SetTexte(ligne);
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    }
    config.Enregistrer(true);
  }
  return true;
}

// ---- Old document-store settings ---------------------------------------------------------------------------------------

void TTransfertConfigGED::Executer() {
  const std::string racine = "Software\\VELTA-ROMIS";
  const std::string cleDefaut = EnvironnementKELUtils::CheminCleEnvRegistre(-1);
  std::vector<TValeurRegistre> defaut;
  if (TStockRegistre::LireCle(HKEY_CURRENT_USER, cleDefaut, defaut))
    for (const TValeurRegistre& v : defaut)
      if (!v.LigneBrute && UpperCase(v.Nom) == "IMAGE DE FOND") return;

  struct TLigne {
    const char* Cle;
    const char* Ancien;
    const char* Nouveau;  // null: not copied
  };
  const TLigne lignes[] = {{"Global\\Autres", "Programme GED", "Programme GED"},
                           {"Global\\Autres", "Image de fond", "Image de fond"},
                           {"Docora", "CheminProgramme", nullptr},
                           {"Docora", "Serveur", "DocoraServeur"},
                           {"Docora", "Base", "DocoraBase"},
                           {"Docora", "Forcer code cabinet", "DocoraForcerCodeCabinet"}};
  TAttente attente("AttenteTransfertConfigGED");
  attente.SetTexte("Transfert des configurations.");
  attente.SetValeurMax(5);
  attente.SurTraitement = [&](TAttente* Sender) {
    int position = 0;
    for (const TLigne& l : lignes) {
      Sender->SetPosition(position++);
      const std::string ancienneCle = racine + "\\" + l.Cle;
      std::vector<TValeurRegistre> valeurs;
      if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, ancienneCle, valeurs)) continue;
      const TValeurRegistre* trouvee = nullptr;
      for (const TValeurRegistre& v : valeurs)
        if (!v.LigneBrute && UpperCase(v.Nom) == UpperCase(l.Ancien)) trouvee = &v;
      if (!trouvee) continue;
      if (l.Nouveau) {
        TValeurRegistre nouvelle = *trouvee;
        nouvelle.Nom = l.Nouveau;
        // Integers and Booleans are kept as the decimal text the environment keys hold.
        if (nouvelle.Type == TValeurRegistre::Entier) {
          nouvelle.Type = TValeurRegistre::Chaine;
          nouvelle.Texte = std::to_string(trouvee->Valeur);
        }
        TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, cleDefaut, {nouvelle});
        for (int n = 0; EnvironnementKELUtils::ExisteCleEnvDansBDR(n); ++n)
          TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(n), {nouvelle});
      }
      TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, ancienneCle, l.Ancien);
    }
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, racine + "\\Docora");
  };
  attente.Executer();
}

}  // namespace kel
