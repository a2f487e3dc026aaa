// The unexpected-error report (see U_ErreurInattendue.h).
#include "foundation/log/U_ErreurInattendue.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

const char* const LigneEtoilesEI = "**************************";
const char* const CleReglagesErreursEI = "Software\\VELTA-ROMIS\\Global\\ErreursInattendues";

std::mutex& VerrouRapportsEI() {
  static std::mutex verrou;
  return verrou;
}

// No HTTP client is linked into this library: without an installed post the report stays here.
class TPosteSansHoteEI : public IPosteErreurInattendue {
public:
  TReponse Poster(const std::string&, const std::string&) override {
    return {0, "aucun client HTTP n'est installé : le rapport reste sur ce poste"};
  }
};

struct TInterfacesEI {
  std::mutex Verrou;
  std::shared_ptr<IContexteErreurInattendue> Contexte;
  std::shared_ptr<IFenetresErreurInattendue> Fenetres;
  std::shared_ptr<IPosteErreurInattendue> Poste;
  std::function<void(bool)> Attacher;
};

TInterfacesEI& InterfacesEI() {
  static TInterfacesEI* i = new TInterfacesEI;  // never freed: a report may be sent while the process ends
  return *i;
}

std::shared_ptr<IContexteErreurInattendue> ContexteEI() {
  std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
  if (!InterfacesEI().Contexte) return std::make_shared<IContexteErreurInattendue>();
  return InterfacesEI().Contexte;
}

std::string HexaAdresseEI(uintptr_t a) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%08llX", static_cast<unsigned long long>(a));
  return tampon;
}

bool ContientEI(const std::string& texte, const char* motif) { return texte.find(motif) != std::string::npos; }

std::string LireOctetsEI(const std::string& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

bool EcrireOctetsEI(const std::string& chemin, const std::string& octets) {
  std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
  flux << octets;
  flux.close();
  return static_cast<bool>(flux);
}

std::string JoindreEI(const TStringList& lignes) {
  std::string r;
  for (const std::string& l : lignes) r += l + "\r\n";
  return r;
}

std::string NomSansExtensionExeEI(std::string nom) {
  if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".exe") == 0) nom.resize(nom.size() - 4);
  return nom;
}

}  // namespace

namespace erreur_inattendue {

std::string EnUTF8AvecBOM(const std::string& Octets) {
  static const std::string bom = "\xEF\xBB\xBF";
  std::string texte;
  if (Octets.compare(0, 3, bom) == 0) {
    texte = Octets.substr(3);
  } else {
    bool utf8Valide = true;
    for (size_t i = 0; i < Octets.size() && utf8Valide;) {
      const unsigned char c = static_cast<unsigned char>(Octets[i]);
      size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
      if (n == 0 || i + n > Octets.size() || (n == 2 && c < 0xC2)) utf8Valide = false;
      for (size_t k = 1; utf8Valide && k < n; ++k)
        if ((static_cast<unsigned char>(Octets[i + k]) & 0xC0) != 0x80) utf8Valide = false;
      i += n == 0 ? 1 : n;
    }
    if (utf8Valide) {
      texte = Octets;
    } else {
      texte = pagescode::DepuisANSI(Octets);
      if (texte.empty() && !Octets.empty())
        for (unsigned char c : Octets) utf8::Ajouter(texte, static_cast<char32_t>(c));
    }
  }
  return bom + texte;
}

std::string Base64EnLignes(const std::vector<uint8_t>& Octets) {
  const std::string b = CryptageAES::Base64_Encode(Octets);
  std::string r;
  for (size_t i = 0; i < b.size(); i += 76) {
    if (i > 0) r += "\r\n";
    r += b.substr(i, 76);
  }
  return r;
}

}  // namespace erreur_inattendue

std::string TInformationsErreurInattendue::VersJSON() const {
  nlohmann::ordered_json j;
  j["typeAlerte"] = TypeAlerte;
  j["programme"] = Programme;
  j["version"] = Version;
  j["nomCabinet"] = NomCabinet;
  j["origine"] = Origine;
  j["codeDossier"] = CodeDossier;
  j["messageErreur"] = MessageErreur;
  j["collaborateur"] = Collaborateur;
  j["listeFichiers"] = nlohmann::ordered_json::array();
  for (const TFichierErreurInattendue& f : ListeFichiers) {
    nlohmann::ordered_json o;
    o["typeFichier"] = f.TypeFichier;
    o["nom"] = f.Nom;
    o["data"] = f.Data;
    j["listeFichiers"].push_back(std::move(o));
  }
  // A message may hold bytes that are not UTF-8 (an exception's text from outside): replaced, never raised.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string HotePlateformeErreurs() { return Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleReglagesErreursEI, "Hote")); }
std::string HoteTestErreurs() { return Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleReglagesErreursEI, "HoteTest")); }

// ---- The report object ------------------------------------------------------------------------------------

TErreurInattendue::TErreurInattendue(const std::string& Message)
    : FMessageAlerte(Message), FType(taeiInformation) {
  Rassembler();
}

TErreurInattendue::TErreurInattendue(const std::exception& E)
    : FEx(&E), FPile(PileExceptionCourante(E)), FType(taeiErreur) {
  Rassembler();
}

TErreurInattendue::~TErreurInattendue() = default;

std::string TErreurInattendue::NomVersionSysteme(int Code) {
  switch (Code) {
    case 0: return "Windows 3.51";
    case 1: return "Windows NT";
    case 2: return "Windows 95";
    case 3: return "Windows 98";
    case 4: return "Windows Me";
    case 5: return "Windows 2000";
    case 6: return "Windows XP";
    case 7: return "Windows serveur 2003";
    case 8: return "Windows Vista";
    case 9: return "Windows 7";
    case 99: return "Nouvelle version";
    case -1: return "Erreur";
    default: return "";
  }
}

std::string TErreurInattendue::DecrireObjet(const TEmetteur* Objet) {
  if (Objet == nullptr) return "nil";
  if (Objet->EstComposant) return Objet->Nom + ": " + Objet->NomClasse;
  return Objet->NomClasse;
}

void TErreurInattendue::Rassembler() {
  const auto ctx = ContexteEI();
  TStringList& l = FInformations;
  const IContexteErreurInattendue::TConfiguration c = ctx->Configuration();
  l.push_back(LigneEtoilesEI);
  l.push_back("Configuration des applications");
  l.push_back("");
  l.push_back(Format("Nom de la configuration \"%s\"", c.Nom));
  l.push_back(Format("Répertoire programmes : %s", c.RepProgrammes));
  l.push_back(Format("Répertoire communs : %s", c.RepCommuns));
  l.push_back(Format("Répertoire compta : %s", c.RepCompta));
  l.push_back(Format("Répertoire paie : %s", c.RepPaie));
  l.push_back(Format("Répertoire états : %s", c.RepEtats));
  l.push_back(Format("Répertoire des images : %s", c.RepImages));
  l.push_back(Format("Répertoire temporaire : %s", Trim(c.RepTemporaire).empty() ? KELChemin::GetCheminTempUtilisateur() : c.RepTemporaire));
  l.push_back(Format("Répertoire de transfert : %s", c.RepTransfert));
  l.push_back(Format("Répertoire Quadrex : %s", c.RepQuadrex));
  l.push_back("");
  l.push_back(LigneEtoilesEI);
  l.push_back("Configuration Praxova");
  l.push_back("");
  l.push_back(Format("Serveur : %s", c.Serveur));
  l.push_back(Format("Base : %s", c.Base));
  l.push_back("");
  l.push_back(LigneEtoilesEI);
  if (FEx != nullptr) {
    l.push_back(MessageException(*FEx));
    l.push_back("Exception = " + NomClasseException(*FEx));
  } else {
    // The alert's own text, so that the report file keeps what was alerted even when the post fails.
    l.push_back(FMessageAlerte);
  }
  TKELEnregVersionFichier v;
  KELVersionFichier::Obtenir(v);
  const bool aVersion = v.Majeure != 0 || v.Mineure != 0 || v.SousVersion != 0 || v.NumConstr != 0;
  const std::string version = aVersion ? Format("%d.%d.%d.%d", static_cast<int>(v.Majeure), static_cast<int>(v.Mineure),
                                                static_cast<int>(v.SousVersion), static_cast<int>(v.NumConstr))
                                       : std::string();
  const TDateTime dateExe = KELSysteme::ObtenirDateExecutable();
  l.push_back(Format("%s %s %s%s", KELSysteme::ObtenirCheminExecutable(), version,
                     FormatDateTime(FormatSettings().ShortDateFormat, dateExe),
                     std::string(ctx->ModeClientAcces() ? " i-Volta" : "")));
  l.push_back("Version Windows = " + NomVersionSysteme(ctx->VersionSysteme()));
  l.push_back("Ordinateur = " + KELSysteme::ObtenirNomOrdinateur());
  l.push_back("Utilisateur = " + KELSysteme::ObtenirNomUtilisateur());
  l.push_back("Cabinet = " + ctx->NomCabinet());
  l.push_back("TSE = " + KELValSQLJet::Instance().Booleen(ctx->SessionDistante()));
  if (ctx->CabinetEnCours()) l.push_back("Code cabinet = " + ctx->CodeCabinet());
  if (ctx->DossierOuvert()) l.push_back("Code dossier = " + ctx->CodeDossier());

  std::shared_ptr<IFenetresErreurInattendue> fenetres;
  {
    std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
    fenetres = InterfacesEI().Fenetres;
  }
  l.push_back(LigneEtoilesEI);
  l.push_back("Liste des fenêtres visibles");
  if (fenetres) {
    const std::vector<std::string> visibles = fenetres->FenetresVisibles();
    for (int i = static_cast<int>(visibles.size()) - 1; i >= 0; --i)
      l.push_back(Format("Fenêtre n°%d", i) + " = " + visibles[static_cast<size_t>(i)]);
  }
  l.push_back("");
  l.push_back(LigneEtoilesEI);
  l.push_back("Liste des logs en cache");
  KELLog::AjouterErreursEnCache(l);
  l.push_back("");
  l.push_back(LigneEtoilesEI);
  l.push_back("Liste des fiches crées");
  if (fenetres) {
    try {
      const std::vector<std::string> fiches = fenetres->FichesCreees();
      for (size_t i = 0; i < fiches.size(); ++i) l.push_back(Format("Fiche n°%d", static_cast<int>(i)) + " = " + fiches[i]);
    } catch (...) {
      l.push_back("Erreur avec le CreerFiches");
    }
  }
  l.push_back("");
  l.push_back(LigneEtoilesEI);
  l.push_back("Liste des processus");
  TStringList processus;
  KELSysteme::ObtenirListeProcessus(processus);
  l.insert(l.end(), processus.begin(), processus.end());
  l.push_back("");
  try {
    KELLog::Signaler(JoindreEI(l));
  } catch (const std::exception&) {
    // A report file that cannot be written loses the context line; the report is still built and sent.
  }
}

void TErreurInattendue::AjouterSender(const TEmetteur* Sender) {
  FSender = Sender;
  FInformations.push_back(LigneEtoilesEI);
  FInformations.push_back("Sender = " + DecrireObjet(Sender));
  if (Sender != nullptr && Sender->EstComposant) {
    FInformations.push_back("Sender.Owner = " + DecrireObjet(Sender->Owner));
    if (Sender->Owner != nullptr && Sender->Owner->Genre == TEmetteur::Fiche)
      FInformations.push_back("Sender.Owner.ActiveControl = " + DecrireObjet(Sender->Owner->ControleActif));
    else if (Sender->Owner != nullptr && Sender->Owner->Genre == TEmetteur::Cadre)
      FInformations.push_back("Sender.Owner.ActiveControl = " +
                              DecrireObjet(Sender->FicheParente ? Sender->FicheParente->ControleActif : nullptr));
  }
  FInformations.push_back("");
}

std::string TErreurInattendue::EcrireFichierContexte() {
  const std::string chemin = KELChemin::GetCheminTempUtilisateur() + "/erreurapplication.log";
  std::error_code ec;
  fs::remove(chemin, ec);
  // A file of an earlier report that could not be removed is neither written over nor sent as this one's.
  const bool ecrit = !fs::exists(chemin, ec) && !ec && EcrireOctetsEI(chemin, JoindreEI(FInformations));
  if (!ecrit || !fs::exists(chemin, ec) || ec) {
    KelMessageDlg::Afficher(Format("Impossible de créer le fichier: \"%s\"", chemin), mtWarning, mbOKSeul);
    return std::string();
  }
  return chemin;
}

std::string TErreurInattendue::EcrireFichierPile() {
  const std::string chemin = KELChemin::GetCheminTempUtilisateur() + "/stacktraceapplication.log";
  std::error_code ec;
  fs::remove(chemin, ec);
  // Addresses are written at the width of the platform (16 digits on 64 bits), never cut to 8.
  std::string texte = "$BASE=" + HexaAdresseEI(AdresseBaseModule()) + "\r\n";
  const TPileAppel& pile = FPile;
  if (pile.Nombre() > 0) texte += "$" + HexaAdresseEI(pile.Adresses[0]) + "\r\n";
  const std::string textePile = pile.Texte();
  texte += textePile.size() > 40 ? textePile : CapturerPileAppel().Texte();
  if (!EcrireOctetsEI(chemin, texte)) return std::string();
  return chemin;
}

bool TErreurInattendue::Envoyer() {
  const auto ctx = ContexteEI();
  const std::string fichierContexte = EcrireFichierContexte();
  const std::string fichierPile = FType == taeiErreur ? EcrireFichierPile() : std::string();

  TInformationsErreurInattendue& d = FDocument;
  if (ctx->DossierOuvert()) d.CodeDossier = ctx->CodeDossier();
  d.TypeAlerte = FType;
  const std::string exe = NomSansExtensionExeEI(KELSysteme::ObtenirNomExecutable());
  if (exe == "zozivedid")
    d.Programme = ctx->ModeClientAcces() ? "Volta Web" : "Comptabilité";
  else if (exe == "mrvpaie")
    d.Programme = "Paylora";
  TKELEnregVersionFichier v;
  KELVersionFichier::Obtenir(v);
  d.Version = Format("%d.%d.%d.%d", static_cast<int>(v.Majeure), static_cast<int>(v.Mineure),
                     static_cast<int>(v.SousVersion), static_cast<int>(v.NumConstr));
  d.Origine = DecrireObjet(FSender);
  d.NomCabinet = ctx->NomCabinet();
  d.Collaborateur = ctx->Collaborateur();
  if (d.Collaborateur.empty()) d.Collaborateur = KELSysteme::ObtenirNomUtilisateur();
  d.MessageErreur = FEx != nullptr ? MessageException(*FEx) : FMessageAlerte;

  const std::string temp = KELChemin::GetCheminTempUtilisateur();
  const std::pair<std::string, int32_t> fichiers[] = {
      {fichierContexte, 1}, {fichierPile, 0}, {KELLog::ObtenirNomFichierErreurEnCours(), 1}};
  for (size_t i = 0; i < 3; ++i) {
    const std::string& chemin = fichiers[i].first;
    std::error_code ec;
    if (chemin.empty() || !fs::is_regular_file(chemin, ec)) continue;
    try {
      const std::string nom = fs::path(chemin).filename().string();
      const std::string contenu = erreur_inattendue::EnUTF8AvecBOM(LireOctetsEI(chemin));
      // Rewritten through a copy: the report's own files take the copy's place, the program's report file
      // (still written by the program in its own code page) is left as it is.
      const std::string copie = temp + "/" + nom + ".tmp";
      if (!EcrireOctetsEI(copie, contenu)) continue;
      if (i < 2)
        fs::rename(copie, chemin, ec);
      else
        fs::remove(copie, ec);
      TFichierErreurInattendue f;
      f.TypeFichier = fichiers[i].second;
      f.Nom = nom;
      f.Data = erreur_inattendue::Base64EnLignes(KELZip::ArchiverEnMemoire(nom, contenu));
      d.ListeFichiers.push_back(std::move(f));
    } catch (const std::exception&) {
      // A file that cannot be packed is left out; the others are sent.
    }
  }
  return TWebServiceErreurInattendue().EnvoyerErreurInattendue(d.VersJSON());
}

void TErreurInattendue::EnvoyerInformation(const std::string& Message) {
  std::lock_guard<std::mutex> garde(VerrouRapportsEI());
  try {
    TErreurInattendue rapport(Message);
    rapport.Envoyer();
  } catch (const std::exception&) {
    // The caller is never stopped by its report.
  }
}

void TErreurInattendue::EnvoyerErreur(const std::exception& E) {
  std::lock_guard<std::mutex> garde(VerrouRapportsEI());
  try {
    TErreurInattendue rapport(E);
    rapport.Envoyer();
  } catch (const std::exception&) {
  }
}

bool TErreurInattendue::EstErreurAttendue(const TEmetteur* Sender, const std::exception& E, std::string& Message) {
  Message = MessageException(E);
  const std::string classe = NomClasseException(E);
  const std::string bas = LowerCase(Message);
  if (auto g = dynamic_cast<const EGestion*>(&E)) return !g->ErreurInattendue();
  if (auto d = dynamic_cast<const EDivers*>(&E)) return !d->ErreurInattendue();
  if (classe == "EPrinter" || classe == "EConvertError" || classe == "EKELExecuter") return true;
  if (classe == "EInOutError") {
    if (ContientEI(bas, "32"))
      Message = "L'application ne peut pas accéder à un fichier car il est déjà en cours d'utilisation. \r\n" + Message;
    else if (ContientEI(bas, "112"))
      Message = "Vous n'avez pas suffisamment d'espace disque ou n'avez pas le niveau de sécurité requis pour écrire "
                "à cet emplacement. \r\n" +
                Message;
    return true;
  }
  if (classe == "EDBEngineError") {
    for (const char* m : {"format de base de données", "signet non valide", "unrecognized database format",
                          "impossible d'utiliser", "impossible de mettre à jour"})
      if (ContientEI(bas, m)) {
        Message = "L'application ne peut pas accéder à la base de données.\r\nNous vous conseillons d'effectuer une "
                  "analyse.\r\nMenu -> Outils -> Utilitaire -> Analyse...\r\n" +
                  Message;
        return true;
      }
    return false;
  }
  if (classe == "EDatabaseError") {
    for (const char* m : {"valeur incorrecte pour le champ", "est pas une valeur entière correcte pour le champ",
                          "est pas une valeur booléenne correcte pour le champ",
                          "est pas une valeur flottante correcte pour le champ", "est pas une valeur correcte pour le champ"})
      if (ContientEI(bas, m)) return true;
    return false;
  }
  if (classe == "EMoteurImpression") return !ContientEI(bas, "violation d'accès");
  if (classe == "EDBEditError") {
    const TEmetteur* actif = nullptr;
    if (Sender != nullptr && Sender->Owner != nullptr) {
      if (Sender->Owner->Genre == TEmetteur::Fiche)
        actif = Sender->Owner->ControleActif;
      else if (Sender->Owner->Genre == TEmetteur::Cadre && Sender->FicheParente != nullptr)
        actif = Sender->FicheParente->ControleActif;
    }
    return actif != nullptr && (actif->NomClasse == "TMaskEdit" || actif->NomClasse == "TDBEditDate");
  }
  return false;
}

void TErreurInattendue::AfficherFeuille(const TEmetteur* Sender, const std::exception& E) {
  std::function<void(bool)> attacher;
  {
    std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
    attacher = InterfacesEI().Attacher;
  }
  TErreurInattendue rapport(E);
  rapport.AjouterSender(Sender);
  if (attacher) attacher(false);
  std::string message;
  if (EstErreurAttendue(Sender, E, message)) {
    KelMessageDlg::Afficher(message, mtError, mbOKSeul);
  } else {
    KelMessageDlg::Afficher(Format("Erreur d'application : \"%s\"", MessageException(E)), mtError, mbOKSeul);
    std::lock_guard<std::mutex> garde(VerrouRapportsEI());
    rapport.Envoyer();
  }
  // Attached again after an unexpected error too: a later failure of the same run is still reported.
  if (attacher) attacher(true);
}

void TErreurInattendue::DefinirContexte(std::shared_ptr<IContexteErreurInattendue> Contexte) {
  std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
  InterfacesEI().Contexte = std::move(Contexte);
}

void TErreurInattendue::DefinirFenetres(std::shared_ptr<IFenetresErreurInattendue> Fenetres) {
  std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
  InterfacesEI().Fenetres = std::move(Fenetres);
}

bool TErreurInattendue::FenetresInstallees() {
  std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
  return InterfacesEI().Fenetres != nullptr;
}

void TErreurInattendue::DefinirPoste(std::shared_ptr<IPosteErreurInattendue> Poste) {
  std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
  InterfacesEI().Poste = std::move(Poste);
}

void TErreurInattendue::DefinirAttachementGestionnaire(std::function<void(bool)> Attacher) {
  std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
  InterfacesEI().Attacher = std::move(Attacher);
}

// ---- The post ---------------------------------------------------------------------------------------------

std::string TWebServiceErreurInattendue::Adresse() {
  const bool essai = KELVersionFichier::EstVersionAlpha() || KELSysteme::EstEnvironnementDeveloppementActif();
  const std::string hote = essai ? HoteTestErreurs() : HotePlateformeErreurs();
  if (hote.empty()) return std::string();
  return "https://" + hote + "/apierreursinattendues";
}

bool TWebServiceErreurInattendue::EnvoyerErreurInattendue(const std::string& Json) {
  const auto tracer = [](const std::string& texte) {
    try {
      KELLog::Ecrire("WebServiceInattendue", Format("Erreur lors de l'envoi de l'erreur inattendue, message : %s", texte));
    } catch (...) {
    }
  };
  try {
    const std::string adresse = Adresse();
    if (adresse.empty()) {
      tracer("aucun hôte de la plateforme web n'est réglé : le rapport reste sur ce poste");
      return false;
    }
    // The platform reads nothing enciphered with another phrase: without it the report stays on this machine.
    const std::string phrase = PhraseCryptageServicesWeb();
    if (phrase.empty()) {
      tracer(MessagePhraseServicesWebAbsente());
      return false;
    }
    TContexteCrypto contexte;
    TCleCrypto cle;
    CryptageAES::CreerCle(phrase, contexte, cle);
    const std::string corps = "\"" + CryptageAES::EncrypterAES128Url(cle, Json) + "\"";
    CryptageAES::LibererCle(contexte, cle);
    std::shared_ptr<IPosteErreurInattendue> poste;
    {
      std::lock_guard<std::mutex> g(InterfacesEI().Verrou);
      poste = InterfacesEI().Poste;
    }
    if (!poste) poste = std::make_shared<TPosteSansHoteEI>();
    const IPosteErreurInattendue::TReponse reponse = poste->Poster(adresse + "/ErreurInattendue", corps);
    if (reponse.Statut == 200) return true;
    tracer(reponse.Texte);
  } catch (const std::exception& e) {
    tracer(MessageException(e));
  } catch (...) {
    tracer("erreur inconnue");
  }
  return false;
}

}  // namespace kel
