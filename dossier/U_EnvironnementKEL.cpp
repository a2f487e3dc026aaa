// The numbered environments, merged from the settings store and the client component.
#include "dossier/U_EnvironnementKEL.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_EnvironnementKELRepertoires.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "platformlink/composant/U_DialogueQuibClientProduction.h"

namespace kel {

namespace {

std::unique_ptr<TEnvironnementKEL>& Instance() {
  static std::unique_ptr<TEnvironnementKEL> instance;
  return instance;
}

const char* const CleGlobale = "Software\\VELTA-ROMIS\\Global";
const char* const NomPraxova = "Praxova";

// A registry value: its name, the name earlier versions of this program gave it (read when the current one
// is missing), and the record's field.
struct TValeurEnv {
  const char* Nom;
  const char* AncienNom;
  std::string TKELEnvironnement::*Texte;
  bool TKELEnvironnement::*Booleen;
  bool SansDelimiteur;  // folder or server: written without a trailing path delimiter
};

const std::vector<TValeurEnv>& ValeursEnv() {
  using E = TKELEnvironnement;
  static const std::vector<TValeurEnv> valeurs = {
      {"WinProgramme", nullptr, &E::WinProgramme, nullptr, true},
      {"WinAdrSrvDonnees", "SrvSQLCommuns", &E::SrvSQLCommuns, nullptr, true},
      {"WinAdrSrvDossiers", "SrvSQLDossiers", &E::SrvSQLDossiers, nullptr, true},
      {"WinCommun", nullptr, &E::WinCommun, nullptr, true},
      {"WinLedra", nullptr, &E::WinLedra, nullptr, true},
      {"RudIded", nullptr, &E::RudIded, nullptr, true},
      {"VedOvavo", nullptr, &E::VedOvavo, nullptr, true},
      {"WinImages", nullptr, &E::WinImages, nullptr, true},
      {"WinTransfert", nullptr, &E::WinTransfert, nullptr, true},
      {"WinTemporaire", nullptr, &E::WinTemporaire, nullptr, true},
      {"WinTresquin", "WinTrelvo", &E::WinTresquin, nullptr, true},
      {"WinConfigMaj", nullptr, nullptr, &E::WinConfigMaj, false},
      {"WinRecupParamPerso", nullptr, nullptr, &E::WinRecupParamPerso, false},
      {"DOSProgramme", nullptr, &E::DOSProgramme, nullptr, true},
      {"DOSCommun", nullptr, &E::DOSCommun, nullptr, true},
      {"DOSCompta", nullptr, &E::DOSCompta, nullptr, true},
      {"DOSPaie", nullptr, &E::DOSPaie, nullptr, true},
      {"DOSGestCab", nullptr, &E::DOSGestCab, nullptr, true},
      {"DOSTemporaire", nullptr, &E::DOSTemporaire, nullptr, true},
      {"DOSRevUX", nullptr, &E::DOSRevUX, nullptr, true},
      {"DocoraServeur", nullptr, &E::DocoraServeur, nullptr, false},
      {"DocoraBase", nullptr, &E::DocoraBase, nullptr, false},
      {"DocoraForcerCodeCabinet", nullptr, nullptr, &E::DocoraForcerCodeCabinet, false},
      {"Libelle", nullptr, &E::Libelle, nullptr, false},
      {"Image de fond", "ImageDeFond", &E::ImageDeFond, nullptr, false},
      {"Verifier mise a jour", "VerifierMiseAJour", nullptr, &E::VerifierMiseAJour, false},
      // The installation's own settings of the suite's MySQL server and base (the web payroll backup).
      {"SrvSQLSuite", nullptr, &E::SrvSQLSuite, nullptr, false},
      {"BaseSuite", nullptr, &E::BaseSuite, nullptr, false},
  };
  return valeurs;
}

std::string SansDelimiteurFinal(std::string Texte) {
  while (!Texte.empty() && (Texte.back() == '\\' || Texte.back() == '/')) Texte.pop_back();
  return Texte;
}

bool SameText(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

bool TexteVrai(const std::string& Texte) {
  const std::string t = UpperCase(Trim(Texte));
  return t == "1" || t == "TRUE" || t == "VRAI";
}

const TValeurRegistre* TrouverValeur(const std::vector<TValeurRegistre>& Valeurs, const char* Nom) {
  if (!Nom) return nullptr;
  for (const TValeurRegistre& v : Valeurs)
    if (!v.LigneBrute && SameText(v.Nom, Nom)) return &v;
  return nullptr;
}

std::string TexteValeur(const TValeurRegistre& v) {
  return v.Type == TValeurRegistre::Entier ? std::to_string(v.Valeur) : v.Texte;
}

// The number read as an integer for the sort; a number that is not one (never written here) goes last.
int NumeroEntier(const std::string& Numero) {
  int32_t n = 0;
  return TryStrToInt(Numero, n) ? n : 1000;
}

// The canonical decimal text of 0 to 99: the only numbers the gap pass can give a place.
bool EstNumeroEnvironnement(const std::string& Texte) {
  int32_t n = 0;
  return TryStrToInt(Texte, n) && n >= 0 && n <= 99 && std::to_string(n) == Texte;
}

bool ComposantInstalle() {
  std::string rep;
  return RepertoireClientSQL(rep);
}

bool CollaborateurConnecteViaQuib() { return ConnexionCollaborateur().ConnexionCollaborateurViaQuib(); }

bool ModeAccesClient() { return DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient(); }

// The values of an environment's key; false when it does not exist. A settings file that exists but cannot
// be read hides whether the key is there: that is the read error, never an absent environment.
bool LireCleEnvironnement(const std::string& Chemin, std::vector<TValeurRegistre>& Valeurs) {
  bool lisible = true;
  const bool existe = TStockRegistre::LireCle(HKEY_CURRENT_USER, Chemin, Valeurs, &lisible);
  if (!lisible) throw EGestion(Format("Une erreur s'est produite lors de la lecture du registre \"%s\".", Chemin));
  return existe;
}

// Opens key "Repertoires"n and reads "DocoraServeur" and "DocoraBase"; false when the key does not exist.
bool LireDocora(const std::string& NomCle, std::string& Serveur, std::string& Base) {
  std::vector<TValeurRegistre> valeurs;
  if (!LireCleEnvironnement(std::string(CleGlobale) + "\\" + NomCle, valeurs)) return false;
  const TValeurRegistre* s = TrouverValeur(valeurs, "DocoraServeur");
  const TValeurRegistre* b = TrouverValeur(valeurs, "DocoraBase");
  Serveur = s ? TexteValeur(*s) : std::string();
  Base = b ? TexteValeur(*b) : std::string();
  return true;
}

bool ConnecterCollaborateur(const TEnregIdentifiantsQUIB& Id, const std::string& Serveur, const std::string& Base) {
  return ConnexionCollaborateur().ConnecterCollaborateurViaQUIB(Id.Utilisateur, Id.MotDePasse, Serveur, Base);
}

TKELEnvironnement Placeholder(int Numero) {
  TKELEnvironnement e;
  e.Numero = std::to_string(Numero);
  e.Libelle = LibelleEnvNonDisponible;
  return e;
}

}  // namespace

// ---- Utilities -----------------------------------------------------------------------------------------------

std::string EnvironnementKELUtils::RecupererNomCleEnvRegistre(int NumEnv) {
  return NumEnv == -1 ? std::string("Repertoires") : "Repertoires" + std::to_string(NumEnv);
}

std::string EnvironnementKELUtils::CheminCleEnvRegistre(int NumEnv) {
  return std::string(CleGlobale) + "\\" + RecupererNomCleEnvRegistre(NumEnv);
}

bool EnvironnementKELUtils::ExisteCleEnvDansBDR(int NumEnv) {
  std::vector<TValeurRegistre> valeurs;
  return TStockRegistre::LireCle(HKEY_CURRENT_USER, CheminCleEnvRegistre(NumEnv), valeurs);
}

TAppliEnv EnvironnementKELUtils::AppliEnvDuNom(const std::string& NomExecutable) {
  return KELChaine::PosIgnoreCase("MRVMenu", NomExecutable) > 0 ? taeMRVMenu : taeProduction;
}

std::string& EnvironnementKELUtils::NomExecutableForce() {
  static std::string nom;
  return nom;
}

TAppliEnv EnvironnementKELUtils::ObtenirAppliEnvEnCours() {
  return AppliEnvDuNom(NomExecutableForce().empty() ? KELSysteme::ObtenirNomExecutable() : NomExecutableForce());
}

// ---- Instance -------------------------------------------------------------------------------------------------

TEnvironnementKEL& TEnvironnementKEL::ObtenirInstance() {
  if (!Instance()) {
    auto instance = std::make_unique<TEnvironnementKEL>();
    // Kept before loading: the fallback on the first available environment makes it the default through
    // the directory sets, which read the list of this instance.
    Instance() = std::move(instance);
    try {
      Instance()->ChargerEnvironnements();
    } catch (...) {
      Instance().reset();
      throw;
    }
  }
  return *Instance();
}

void TEnvironnementKEL::LibererInstance() { Instance().reset(); }

TEnvironnementKEL& EnvironnementsKEL() { return TEnvironnementKEL::ObtenirInstance(); }

TEnvironnementKEL::TEnvironnementKEL() = default;
TEnvironnementKEL::~TEnvironnementKEL() = default;

const std::vector<TKELEnvironnement>& TEnvironnementKEL::ListeEnvironnements() {
  if (!FEnvironnementsRecuperes) ChargerEnvironnements();
  return FListeEnvironnements;
}

int TEnvironnementKEL::IndexEnvironnement(const std::string& NumEnv) const {
  for (size_t i = 0; i < FListeEnvironnements.size(); ++i)
    if (FListeEnvironnements[i].Numero == NumEnv) return static_cast<int>(i);
  return -1;
}

TKELEnvironnement TEnvironnementKEL::RecupererEnvironnement(const std::string& NumEnv) {
  int32_t n = 0;
  if (!TryStrToInt(NumEnv, n)) throw EConvertError(Format("\"%s\" n'est pas une valeur entière valide", NumEnv));
  const std::string numero = n == -1 ? std::to_string(ObtenirNumeroEnvParDefaut(true)) : NumEnv;
  ListeEnvironnements();
  const int index = IndexEnvironnement(numero);
  if (index < 0) throw EGestion(Format("L'environnement \"%s\" demandé n'existe pas !", numero));
  return FListeEnvironnements[static_cast<size_t>(index)];
}

bool TEnvironnementKEL::Existe(const std::string& NumEnv) {
  ListeEnvironnements();
  const int index = IndexEnvironnement(NumEnv);
  return index >= 0 && FListeEnvironnements[static_cast<size_t>(index)].Libelle != LibelleEnvNonDisponible;
}

bool TEnvironnementKEL::ExisteEnvNonDisponible() {
  for (const TKELEnvironnement& e : ListeEnvironnements())
    if (e.Libelle == LibelleEnvNonDisponible) return true;
  return false;
}

int TEnvironnementKEL::PremierEnvironnementDisponible() const {
  for (size_t i = 0; i < FListeEnvironnements.size(); ++i)
    if (FListeEnvironnements[i].Libelle != LibelleEnvNonDisponible) return static_cast<int>(i);
  return -1;
}

// ---- Default environment ----------------------------------------------------------------------------------------

int TEnvironnementKEL::ObtenirNumeroEnvParDefaut(bool AfficherMessage) {
  ListeEnvironnements();
  std::vector<TValeurRegistre> valeurs;
  std::string libelle = "NON TROUVE";
  if (LireCleEnvironnement(EnvironnementKELUtils::CheminCleEnvRegistre(-1), valeurs)) {
    const TValeurRegistre* v = TrouverValeur(valeurs, "Libelle");
    libelle = v ? TexteValeur(*v) : std::string();
  } else {
    // A default kept by number by an earlier version of this program becomes the default key, once.
    const std::string ancien = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleGlobale, "EnvironnementParDefaut"));
    if (!ancien.empty() && Existe(ancien)) {
      TConfigRep::DefinirEnvironnementParDefaut(std::stoi(ancien));
      TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, CleGlobale, "EnvironnementParDefaut");
      return std::stoi(ancien);
    }
  }

  if (libelle != "NON TROUVE" && libelle != LibelleEnvNonDisponible) {
    // Under the development environment the scan goes on, to warn of a second environment of that label.
    const bool developpement = KELSysteme::EstEnvironnementDeveloppementActif();
    int trouve = -1;
    for (const TKELEnvironnement& e : FListeEnvironnements) {
      if (!SameText(e.Libelle, libelle)) continue;
      if (trouve < 0) {
        trouve = NumeroEntier(e.Numero);
        if (!developpement) break;
      } else {
        if (AfficherMessage)
          KelMessageDlg::Afficher("Attention ! Plusieurs environnements ont le même libellé que celui de "
                                  "l'environnement par défaut !",
                                  mtWarning, mbOKSeul);
        break;
      }
    }
    if (trouve >= 0) return trouve;
  }

  const int index = PremierEnvironnementDisponible();
  if (index >= 0) {
    const TKELEnvironnement premier = FListeEnvironnements[static_cast<size_t>(index)];
    if (AfficherMessage)
      KelMessageDlg::Afficher(Format("L'environnement par défaut n'a pas été identifié. L'environnement nommé \"%s\" "
                                     "a été pris par défaut.",
                                     premier.Libelle),
                              mtInformation, mbOKSeul);
    const int numero = NumeroEntier(premier.Numero);
    TConfigRep::DefinirEnvironnementParDefaut(numero);
    return numero;
  }
  if (AfficherMessage)
    KelMessageDlg::Afficher(Format("L'environnement par défaut avec le libellé \"%s\" n'a pas été identifié.", libelle),
                            mtWarning, mbOKSeul);
  return -1;
}

bool TEnvironnementKEL::EnvironnementCommunsSQL() {
  int32_t n = 0;
  const std::string config = KELParametre::Lire("/CONFIG:", ':');
  if (!TryStrToInt(config, n)) n = ObtenirNumeroEnvParDefaut(true);
  return EnvironnementCommunsSQL(n);
}

bool TEnvironnementKEL::EnvironnementCommunsSQL(int EnvNum) {
  return !RecupererEnvironnement(std::to_string(EnvNum)).SrvSQLCommuns.empty();
}

// ---- Production service -------------------------------------------------------------------------------------------

TEnregIdentifiantsQUIB TEnvironnementKEL::LireIdentifiantsQuib() {
  TEnregIdentifiantsQUIB id;
  id.Utilisateur = KELParametre::Lire("/UTIL=");
  id.MotDePasse = KELParametre::Existe("/PASSCRYPTE=")
                      ? DecrypterMotDePasse(KELParametre::Lire("/PASSCRYPTE="), CleMotDePasseCollaborateur)
                      : KELParametre::Lire("/MDPC=");
  id.Serveur = KELParametre::Lire("/SERVER=");
  id.Base = KELParametre::Lire("/BASE=");
  return id;
}

bool TEnvironnementKEL::ConnecterProductionQuib(std::unique_ptr<TKELProduction>& Production) {
  Production.reset();
  bool resultat = false;
  try {
    Production = CreerDialogueQuibClient<TKELProduction>(true);
    if (!Production) return false;
    resultat = ConnecterProductionQuibEtapes(*Production);
  } catch (const EGestion& e) {
    KELLog::Signaler(e.Message());
    throw;
  } catch (const EEnvironnementException& e) {
    KELLog::Signaler(e.Message());
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    throw EFinProcessus(e.Message(), 1);
  } catch (const std::exception& e) {
    KELLog::Signaler(e.what());
    resultat = false;
  }
  return resultat;
}

bool TEnvironnementKEL::ConnecterProductionQuibEtapes(TKELProduction& Production) {
  if (!CollaborateurConnecteViaQuib()) {
    if (FRefusConnexionAQuibClient) return false;
    const TEnregIdentifiantsQUIB id = LireIdentifiantsQuib();
    if (!id.Serveur.empty() && !id.Base.empty()) {
      ConnecterCollaborateur(id, id.Serveur, id.Base);
    } else if (KELParametre::Existe("/CONFIG:")) {
      const std::string n = KELParametre::Lire("/CONFIG:", ':');
      const std::string nomCle = "Repertoires" + n;
      std::string serveur, base;
      if (LireDocora(nomCle, serveur, base)) {
        if (!serveur.empty() && !base.empty() && ComposantInstalle() && !ConnecterCollaborateur(id, serveur, base))
          throw EGestion(Format("Votre environnement \"%s\" est relié à %s, vous devez vous y connecter.", n, NomPraxova));
      } else if (!ComposantInstalle()) {
        throw EGestion(Format("Votre environnement \"%s\" n'existe pas.", n));
      } else if (!ConnecterCollaborateur(id, id.Serveur, id.Base)) {
        throw EGestion(Format("Votre environnement \"%s\" n'existe pas ou est relié à %s, vous devez vous y connecter.",
                              n, NomPraxova));
      }
    } else {
      std::string serveur, base;
      LireDocora("Repertoires", serveur, base);
      if (ComposantInstalle() && !ConnecterCollaborateur(id, serveur, base)) {
        if (EnvironnementKELUtils::ObtenirAppliEnvEnCours() == taeMRVMenu) {
          FRefusConnexionAQuibClient = true;
          return false;
        }
        if (!serveur.empty() && !base.empty())
          throw EEnvironnementException(
              "Votre dernier environnement exécuté est relié à Praxova, vous devez vous y connecter.\r\n"
              "Si vous souhaitez vous connecter à un autre environnement, veuillez passer par le menu de production");
        FRefusConnexionAQuibClient = true;
        return false;
      }
    }
  }
  const TEnregIdentifiantsQUIB id = LireIdentifiantsQuib();
  if (!ComposantInstalle()) return false;
  // The password is never traced: only the outcome is.
  const bool connecte = Production.Connecter(id.Utilisateur, id.MotDePasse, id.Serveur, id.Base);
  if (!connecte) KELLog::Signaler("La connexion à Praxova ne s'est pas effectuée !");
  return connecte;
}

// ---- Loading -------------------------------------------------------------------------------------------------------

TKELEnvironnement TEnvironnementKEL::LireEnvironnementBDR(const std::string& NumEnv) const {
  std::vector<TValeurRegistre> valeurs;
  TKELEnvironnement e;
  e.Numero = NumEnv;
  if (!LireCleEnvironnement(std::string(CleGlobale) + "\\Repertoires" + NumEnv, valeurs)) return e;
  for (const TValeurEnv& d : ValeursEnv()) {
    const TValeurRegistre* v = TrouverValeur(valeurs, d.Nom);
    if (!v) v = TrouverValeur(valeurs, d.AncienNom);
    if (!v) continue;
    if (d.Texte)
      e.*d.Texte = TexteValeur(*v);
    else
      e.*d.Booleen = TexteVrai(TexteValeur(*v));
  }
  const TValeurRegistre* ged = TrouverValeur(valeurs, "Programme GED");
  if (!ged) ged = TrouverValeur(valeurs, "ProgrammeGED");
  int32_t n = 0;
  if (ged && TryStrToInt(Trim(TexteValeur(*ged)), n)) e.ProgrammeGED = n;
  e.EstDeployeDansQuibClient = false;
  return e;
}

void TEnvironnementKEL::ChargerEnvironnements() {
  FListeEnvironnements.clear();
  PasseComposant();
  PasseRegistre();
  PasseTrous();
  FEnvironnementsRecuperes = true;
}

void TEnvironnementKEL::PasseComposant() {
  if (ModeAccesClient()) return;
  std::unique_ptr<TKELProduction> production;
  if (!ConnecterProductionQuib(production)) return;
  const TArrayOfKELEnvironnement quib = production->RecupererEnvironnements();
  const bool menu = EnvironnementKELUtils::ObtenirAppliEnvEnCours() == taeMRVMenu;
  std::vector<TKELEnvironnement> liste;
  for (const TKELEnvironnement& q : quib) {
    if (q.Numero == "-1") {
      production->SupprimerEnvironnement(q.Numero);
      continue;
    }
    int32_t n = 0;
    const bool numerique = TryStrToInt(q.Numero, n);
    if (!q.JsonConfig.empty()) {
      TKELEnvironnement d = q;
      // The installation's own settings are no part of the deployed form: the registry's are kept, else the
      // copy below would erase them.
      if (numerique && EnvironnementKELUtils::ExisteCleEnvDansBDR(n)) {
        const TKELEnvironnement r = LireEnvironnementBDR(q.Numero);
        d.SrvSQLSuite = r.SrvSQLSuite;
        d.BaseSuite = r.BaseSuite;
      }
      if ((d.DocoraServeur.empty() && d.DocoraBase.empty()) || d.WinConfigMaj) AffecterEnvironnementBDR(d, false);
      liste.push_back(d);
      continue;
    }
    if (!numerique || !EnvironnementKELUtils::ExisteCleEnvDansBDR(n)) {
      if (!menu || !numerique) continue;
      const std::string nomCle = EnvironnementKELUtils::RecupererNomCleEnvRegistre(n);
      if (q.SrvSQLCommuns.empty() && q.SrvSQLDossiers.empty()) {
        production->SupprimerEnvironnement(q.Numero);
        KelMessageDlg::Afficher(Format("Le numéro d'environnement \"%s\" est présent et incomplet dans %s \r\n"
                                       "mais la clé \"%s\" n'existe pas dans la base de registre !\r\n"
                                       "Cet environnement erroné a été supprimé.",
                                       q.Numero, NomPraxova, nomCle),
                                mtWarning, mbOKSeul);
        continue;
      }
      TKELEnvironnement cree;
      cree.Numero = q.Numero;
      cree.Libelle = q.Libelle;
      cree.WinProgramme = RepertoireParent(KELSysteme::ObtenirCheminExecutable());
      AffecterEnvironnementBDR(cree, false);
      KelMessageDlg::Afficher(Format("Le numéro d'environnement \"%s\" est incomplet.\r\n"
                                     "Veuillez renseigner son répertoire racine des données.",
                                     q.Numero),
                              mtWarning, mbOKSeul);
    }
    TKELEnvironnement e = LireEnvironnementBDR(q.Numero);
    // The component's servers hold over the registry's.
    if (!q.SrvSQLCommuns.empty() && !q.SrvSQLDossiers.empty()) {
      e.SrvSQLCommuns = q.SrvSQLCommuns;
      e.SrvSQLDossiers = q.SrvSQLDossiers;
    }
    if (!q.SrvSQLCommunsPaie.empty()) e.SrvSQLCommunsPaie = q.SrvSQLCommunsPaie;
    if (!q.SrvSQLDossiersPaie.empty()) e.SrvSQLDossiersPaie = q.SrvSQLDossiersPaie;
    liste.push_back(e);
  }
  FListeEnvironnements = std::move(liste);
}

void TEnvironnementKEL::PasseRegistre() {
  for (const std::string& nomCle : TStockRegistre::SousCles(HKEY_CURRENT_USER, CleGlobale)) {
    const size_t pos = UpperCase(nomCle).find("REPERTOIRES");
    if (pos == std::string::npos || nomCle == "Repertoires") continue;
    std::string numero = nomCle;
    numero.erase(pos, 11);
    // Only the numbers this program writes have a place in the list (a key renamed by hand would break
    // the list's numbering).
    if (!EstNumeroEnvironnement(numero)) {
      KELLog::Signaler(Format("La clé \"%s\" ne désigne pas un environnement : elle est ignorée.", nomCle));
      continue;
    }
    int index = IndexEnvironnement(numero);
    if (index < 0) {
      TKELEnvironnement e = LireEnvironnementBDR(numero);
      if (FRefusConnexionAQuibClient && (!e.DocoraServeur.empty() || !e.DocoraBase.empty())) continue;
      FListeEnvironnements.push_back(e);
      continue;
    }
    TKELEnvironnement& listee = FListeEnvironnements[static_cast<size_t>(index)];
    if (!listee.SrvSQLDossiers.empty()) AffecterEnvironnementBDR(listee, false);
    if (listee.EstDeployeDansQuibClient && listee.WinProgramme.empty()) {
      const std::string programme = KELRegistre::Lire(HKEY_CURRENT_USER, std::string(CleGlobale) + "\\" + nomCle,
                                                      "WinProgramme");
      if (!programme.empty()) {
        listee.WinProgramme = programme;
        const TKELEnvironnement copie = listee;
        AffecterEnvironnementQUIB(copie, false, true);
      }
    }
  }
}

void TEnvironnementKEL::PasseTrous() {
  if (FListeEnvironnements.empty()) return;
  std::stable_sort(FListeEnvironnements.begin(), FListeEnvironnements.end(),
                   [](const TKELEnvironnement& a, const TKELEnvironnement& b) {
                     return NumeroEntier(a.Numero) < NumeroEntier(b.Numero);
                   });
  // A number held by both a deployed and a registry record (never made here) is listed once.
  FListeEnvironnements.erase(std::unique(FListeEnvironnements.begin(), FListeEnvironnements.end(),
                                         [](const TKELEnvironnement& a, const TKELEnvironnement& b) {
                                           return NumeroEntier(a.Numero) == NumeroEntier(b.Numero);
                                         }),
                             FListeEnvironnements.end());
  // Every number is 0 to 99 and listed once: the loop ends with the list numbered 0 to the last.
  const int dernier = NumeroEntier(FListeEnvironnements.back().Numero);
  const std::string ivolte = ParametrageCommun().QuibClientSQLServeur;
  for (int i = 0; i <= dernier; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (k < FListeEnvironnements.size() && NumeroEntier(FListeEnvironnements[k].Numero) == i) {
      if (FListeEnvironnements[k].SrvSQLIVolte.empty()) FListeEnvironnements[k].SrvSQLIVolte = ivolte;
      continue;
    }
    FListeEnvironnements.insert(FListeEnvironnements.begin() + i, Placeholder(i));
  }
}

// ---- Writing ----------------------------------------------------------------------------------------------------

void TEnvironnementKEL::AffecterEnvironnementBDR(const TKELEnvironnement& Environnement,
                                                 bool AutoriserRafraichissementListeEnv) {
  std::vector<TValeurRegistre> valeurs;
  auto ajouter = [&](const char* nom, const std::string& texte) {
    TValeurRegistre v;
    v.Nom = nom;
    v.Texte = texte;
    valeurs.push_back(v);
  };
  // A packaged suite keeps the report-layout folder the key holds (its own is in the package).
  const bool msix = KELSysteme::EstExecutionMSIX();
  for (const TValeurEnv& d : ValeursEnv()) {
    if (msix && d.Texte == &TKELEnvironnement::VedOvavo) continue;
    if (d.Texte)
      ajouter(d.Nom, d.SansDelimiteur ? SansDelimiteurFinal(Environnement.*d.Texte) : Environnement.*d.Texte);
    else
      ajouter(d.Nom, Environnement.*d.Booleen ? "1" : "0");
  }
  ajouter("WinGestCab", Environnement.WinGestCab);
  ajouter("Programme GED", std::to_string(Environnement.ProgrammeGED));
  if (Environnement.Numero == "-1") ajouter("EnvironnementDeployeDansQuib", Environnement.EstDeployeDansQuibClient ? "1" : "0");
  int32_t n = 0;
  if (!TryStrToInt(Environnement.Numero, n) || n < -1)
    throw EGestion(Format("Le numéro d'environnement \"%s\" demandé n'est pas correct !", Environnement.Numero));
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(n), valeurs);
  if (AutoriserRafraichissementListeEnv) ChargerEnvironnements();
}

void TEnvironnementKEL::AffecterEnvironnementQUIB(const TKELEnvironnement& Environnement,
                                                  bool AutoriserRafraichissementListeEnv, bool EnvironnementADeployer) {
  std::unique_ptr<TKELProduction> production;
  if (!ConnecterProductionQuib(production)) return;
  production->setEnvironnement(Environnement, EnvironnementADeployer);
  production.reset();
  if (AutoriserRafraichissementListeEnv) ChargerEnvironnements();
  // The list as it now stands, read without loading it (this runs within a loading too).
  const int index = IndexEnvironnement(Environnement.Numero);
  if (index >= 0 && !FListeEnvironnements[static_cast<size_t>(index)].SrvSQLCommuns.empty())
    CreerCompteSystemeSQL(Environnement.SrvSQLCommuns, Environnement.SrvSQLDossiers);
}

void TEnvironnementKEL::CreerCompteSystemeSQL(const std::string& SrvCommuns, const std::string& SrvDossiers) {
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
  if (!connexion) return;
  // Without the pass phrase the component hands out no account: the deployment goes on, saying what is missing.
  const std::string phrase = PhraseCompteSysteme();
  if (phrase.empty()) {
    KelMessageDlg::Afficher(Format("Le compte système n'a pas été créé sur les serveurs \"%s\" et \"%s\".\r\n%s",
                                   SrvCommuns, SrvDossiers, MessagePhraseCompteSystemeAbsente()),
                            mtWarning, mbOKSeul);
    return;
  }
  const TEnregIdentifiantsQUIB id = LireIdentifiantsQuib();
  if (!connexion->Connecter(id.Utilisateur, id.MotDePasse, id.Serveur, id.Base)) return;
  const TKELConnexionSysteme compte = connexion->GetCompteKELSys(phrase);
  const std::pair<const std::string*, const char*> serveurs[] = {{&SrvCommuns, "Choix du serveur des communs"},
                                                                 {&SrvDossiers, "Choix du serveur des dossiers"}};
  for (const auto& [serveur, titre] : serveurs) {
    if (connexion->ConnectMaintenance(compte.Login, compte.Password, *serveur)) continue;
    bool connecte = false;
    do {
      connecte = connexion->ConnectMaintenanceAvecIHM(*serveur, titre);
    } while (!connecte && !connexion->GetServeur().empty());
    if (connecte) connexion->CreerUtilisateur(compte.Login, compte.Password);
  }
}

void TEnvironnementKEL::DesactiverDeploiementEnvironnementQUIB(const TKELEnvironnement& Environnement) {
  std::unique_ptr<TKELProduction> production;
  if (!ConnecterProductionQuib(production)) return;
  const int index = IndexEnvironnement(Environnement.Numero);
  if (index < 0 || !FListeEnvironnements[static_cast<size_t>(index)].EstDeployeDansQuibClient) return;
  production->DesactiverDeploiementEnvironnement(Environnement);
  production.reset();
  ChargerEnvironnements();
}

bool TEnvironnementKEL::EstExisteDansQuib(const std::string& NumEnv, TKELEnvironnement& Environnement) {
  std::unique_ptr<TKELProduction> production;
  if (!ConnecterProductionQuib(production)) return false;
  Environnement = production->getEnvironnement(NumEnv);
  return true;
}

void TEnvironnementKEL::SupprimerEnvironnementQUIB(int NumEnv, bool AutoriserRafraichissementListeEnv) {
  std::unique_ptr<TKELProduction> production;
  if (ConnecterProductionQuib(production)) {
    const int index = IndexEnvironnement(std::to_string(NumEnv));
    if (index >= 0) {
      const TKELEnvironnement& e = FListeEnvironnements[static_cast<size_t>(index)];
      if (e.EstDeployeDansQuibClient || !e.SrvSQLCommuns.empty() || !e.SrvSQLDossiers.empty())
        production->SupprimerEnvironnement(std::to_string(NumEnv));
    }
  }
  production.reset();
  if (AutoriserRafraichissementListeEnv) ChargerEnvironnements();
}

void TEnvironnementKEL::SupprimerEnvironnementBDR(int NumEnv, bool AutoriserRafraichissementListeEnv) {
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(NumEnv));
  if (AutoriserRafraichissementListeEnv) ChargerEnvironnements();
}

void TEnvironnementKEL::SupprimerEnvironnement(int NumEnv) {
  SupprimerEnvironnementQUIB(NumEnv, false);
  SupprimerEnvironnementBDR(NumEnv, true);
}

void TEnvironnementKEL::AffecterEnvironnementKEL(int NumEnv, const std::string& SRVCommun, const std::string& SRVDonnee) {
  TConfigRep config;
  config.NumConfig = NumEnv;
  config.Lire();
  const std::string fichier = SansDelimiteurFinal(config.WinCommun) + "/EnvironnementSQL.kel";
  if (config.WinCommun.empty() || !KELFichier::Existe(fichier)) return;
  TStringList lignes = KELFichier::DecouperLignes(KELFichier::LireFichier(fichier));
  for (std::string& ligne : lignes) {
    const size_t egal = ligne.find('=');
    if (egal == std::string::npos) continue;
    const std::string nom = Trim(ligne.substr(0, egal));
    if (SameText(nom, "WinAdrSrvDonnees")) ligne = nom + "=" + SRVCommun;
    else if (SameText(nom, "WinAdrSrvDossiers")) ligne = nom + "=" + SRVDonnee;
  }
  std::string texte;
  for (const std::string& l : lignes) texte += l + "\r\n";
  EcrireFichierConfiguration(fichier, texte);
}

}  // namespace kel
