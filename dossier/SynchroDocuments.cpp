#include "dossier/SynchroDocuments.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "data/TKELDAL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

std::string NomFichierSynchro(const std::string& Chemin) {
  const size_t p = Chemin.rfind('/');
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}

// The names the service hands back become paths in the dossier folder: only a plain file name is taken,
// never one that could reach another folder.
void VerifierNomFichierSynchro(const std::string& Nom) {
  if (Nom.empty() || Nom == "." || Nom == ".." || Nom.find_first_of("/\\") != std::string::npos ||
      Nom.find('\0') != std::string::npos)
    throw EGestion(Format("Nom de fichier refusé pour la synchronisation : \"%s\".", Nom));
}

std::vector<std::string> DecouperListeSynchro(const std::string& Liste) {
  std::vector<std::string> r;
  size_t debut = 0;
  while (debut < Liste.size()) {
    size_t fin = Liste.find(';', debut);
    if (fin == std::string::npos) fin = Liste.size();
    if (fin > debut) r.push_back(Liste.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return r;
}

uintmax_t TailleFichierSynchro(const std::string& Chemin) {
  std::error_code ec;
  const uintmax_t t = std::filesystem::file_size(Chemin, ec);
  return ec ? 0 : t;
}

std::string CheminDeLigne(const std::string& Ligne) { return Ligne.substr(0, Ligne.find('=')); }

}  // namespace

TSynchroDocuments::TSynchroDocuments(std::vector<std::string> Ext, IKELMoteurWebService* MoteurWebService)
    : FExtensions(std::move(Ext)), FMoteurWS(MoteurWebService) {}

TStringList TSynchroDocuments::ListerFichiersLocaux() const {
  TStringList liste;
  if (FExtensions.empty()) {
    KELFichier::Chercher(FRepertoire, "*.*", liste);
  } else {
    for (const std::string& e : FExtensions) KELFichier::Chercher(FRepertoire, "*." + e, liste);
  }
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  return liste;
}

std::string TSynchroDocuments::LireContenuFichier(const std::string& Fichier) {
  std::ifstream f(Fichier, std::ios::binary);
  if (!f) throw EGestion(Format("Impossible de lire le fichier \"%s\" !", Fichier));
  std::ostringstream contenu;
  contenu << f.rdbuf();
  return pagescode::DepuisANSI(contenu.str());
}

void TSynchroDocuments::OuvertureDossier(const std::string& Rep) {
  if (FMoteurWS == nullptr)
    throw EGestion(
        "Ouverture dossier: aucun moteur web service n'a été défini pour la synchronisation des fichiers.");
  // A folder given in either form (with or without its separator, Windows-style or not) is the same folder.
  std::string rep = Rep;
  while (!rep.empty() && (rep.back() == '/' || rep.back() == '\\')) rep.pop_back();
  FRepertoire = rep + "/";
  ExecuterSousAttente("Synchronisation ouverture dossier...", [this] { RecupererFichiers(); });
}

void TSynchroDocuments::ExecuterSousAttente(const std::string& Texte, const std::function<void()>& Travail) {
  TAttente attente;
  FAttente = &attente;
  attente.SetTexte(Texte);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  try {
    attente.Executer();
  } catch (...) {
    FAttente = nullptr;
    throw;
  }
  FAttente = nullptr;
}

void TSynchroDocuments::RecupererFichiers() {
  FSLHash = ListerFichiersLocaux();
  TStringList tailles;
  for (std::string& ligne : FSLHash) {
    tailles.push_back(ligne + "=" + std::to_string(TailleFichierSynchro(ligne)));
    ligne += "=" + MD5Fichier(ligne);
  }
  std::string nonTrouves;
  const std::string aRecuperer =
      FMoteurWS->ObtenirFichiersModifies(FRepertoire, FSLHash, tailles, FExtensions, nonTrouves);

  for (const std::string& nom : DecouperListeSynchro(nonTrouves)) {
    VerifierNomFichierSynchro(nom);
    const std::string chemin = FRepertoire + nom;
    const auto it = std::find_if(FSLHash.begin(), FSLHash.end(),
                                 [&](const std::string& l) { return CheminDeLigne(l) == chemin; });
    if (it != FSLHash.end()) FSLHash.erase(it);
    std::remove(chemin.c_str());
  }

  const std::vector<std::string> noms = DecouperListeSynchro(aRecuperer);
  if (noms.empty()) return;
  FAttente->SetValeurMax(static_cast<int>(std::count(aRecuperer.begin(), aRecuperer.end(), ';')));
  int position = 0;
  for (const std::string& nom : noms) {
    VerifierNomFichierSynchro(nom);
    FAttente->SetTexte("Synchronisation du fichier " + nom);
    const std::optional<std::string> recu = FMoteurWS->RecevoirFichier(nom);
    // A file the service could not send (the user has been warned) keeps its local bytes and the digest they
    // were listed with: the next opening asks for it again, and the closing does not send the old copy back.
    if (!recu) {
      FAttente->SetPosition(++position);
      continue;
    }
    // The service keeps the Base64 of the text's UTF-8 bytes; the file gets them back as CP1252.
    const auto utf8 = CryptageAES::Base64_Decode(*recu);
    const std::string chemin = FRepertoire + nom;
    // Written beside it, then put in its place: a writing cut short (a full disk) leaves the local file whole,
    // so the closing never sends a truncated copy over the service's one.
    const std::string provisoire = chemin + ".synchro~";
    {
      std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
      const std::string octets = pagescode::VersANSI(std::string(utf8.begin(), utf8.end()));
      f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
      f.close();
      std::error_code ec;
      if (!f) {
        std::filesystem::remove(provisoire, ec);
        throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", chemin));
      }
      std::filesystem::rename(provisoire, chemin, ec);
      if (ec) {
        std::filesystem::remove(provisoire, ec);
        throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", chemin));
      }
    }
    const std::string ligne = chemin + "=" + MD5Fichier(chemin);
    const auto it = std::find_if(FSLHash.begin(), FSLHash.end(),
                                 [&](const std::string& l) { return CheminDeLigne(l) == chemin; });
    if (it != FSLHash.end())
      *it = ligne;
    else
      FSLHash.push_back(ligne);
    FAttente->SetPosition(++position);
  }
}

void TSynchroDocuments::FermetureDossier() {
  if (FMoteurWS == nullptr)
    throw EGestion(
        "Fermeture dossier: aucun moteur web service n'a été défini pour la synchronisation des fichiers.");
  ExecuterSousAttente("Synchronisation fermeture dossier...", [this] { EnvoyerFichiersModifies(); });
}

void TSynchroDocuments::EnvoyerFichiersModifies() {
  TStringList courants = ListerFichiersLocaux();
  std::string aSupprimer;
  for (const std::string& ligne : FSLHash) {
    const std::string chemin = CheminDeLigne(ligne);
    const auto it = std::find(courants.begin(), courants.end(), chemin);
    if (it == courants.end()) {
      aSupprimer += NomFichierSynchro(chemin) + ";";
    } else if (ligne.substr(chemin.size() + 1) == MD5Fichier(chemin)) {
      courants.erase(it);
    }
  }
  // Name and content apart: a name holding "=" stays whole.
  std::vector<std::pair<std::string, std::string>> fichiers;
  for (const std::string& chemin : courants)
    fichiers.emplace_back(NomFichierSynchro(chemin), LireContenuFichier(chemin));
  if (aSupprimer.empty() && fichiers.empty()) return;
  if (fichiers.empty()) {
    FMoteurWS->EnvoyerFichiers(FRepertoire, aSupprimer, "", "");
    return;
  }
  FAttente->SetValeurMax(static_cast<int>(fichiers.size()));
  int position = 0;
  for (const auto& [nom, contenu] : fichiers) {
    FAttente->SetTexte("Synchronisation du fichier " + nom);
    // The deletions go with the first file only.
    FMoteurWS->EnvoyerFichiers(FRepertoire, position == 0 ? aSupprimer : std::string(), nom, contenu);
    FAttente->SetPosition(++position);
  }
}

}  // namespace kel
