// Dossier password rules (see MotDePasseDossier.h).
#include "dossier/admin/MotDePasseDossier.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DossiersSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

std::string Dans(const std::string& Racine, const std::string& Nom) { return (fs::path(Racine) / Nom).string(); }

bool NomCommence(const std::string& Nom, const std::string& Debut, const std::string& Fin) {
  const std::string n = UpperCase(Nom);
  return n.size() >= Debut.size() + Fin.size() && n.compare(0, Debut.size(), Debut) == 0 &&
         n.compare(n.size() - Fin.size(), Fin.size(), Fin) == 0;
}

// A connection of its own on the parameter table of a dossier file, as the password is written there.
std::unique_ptr<TKELDataBase> ConnexionParametre(const std::string& Fichier, std::string& Table) {
  const std::string structure = UpperCase(Fichier).find("D_COMPTA") != std::string::npos ? "D_COMPTA" : "D_PAIE";
  auto base = KELBdd::CreerConnexion(Fichier, "MDP_LIGNES", true, "", RepertoireBase(), "DB_" + structure + ".STRUCT");
  Table = NomTableParametre("MDP_LIGNES");
  return base;
}

// True when the file's parameter table has no row: writing the password then inserts one.
bool SansLigneParametre(const std::string& Fichier) {
  try {
    std::string table;
    const std::unique_ptr<TKELDataBase> base = ConnexionParametre(Fichier, table);
    return KELBdd::CompterNbEnregRequete("MDP_LIGNES", "SELECT PAR_CODE FROM " + table) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

void SupprimerLignesParametre(const std::string& Fichier) {
  std::string table;
  const std::unique_ptr<TKELDataBase> base = ConnexionParametre(Fichier, table);
  KELBdd::ExecuterSQL("MDP_LIGNES", "DELETE FROM " + table);
}

}  // namespace

std::optional<std::string> TRegleMotDePasseDossier::VerifierAvantSaisie(const std::string& CodeCab, const std::string& CodeDos) {
  if (!BaseExiste("D_COMPTA.MDB", CodeCab, CodeDos))
    return std::string("Veuillez ouvrir le dossier au moins une fois avant de modifier son mot de passe");
  if (TConnexionDossier::VerifierUtilisateursConnectes(true, false, CodeCab, CodeDos, false, false)) return std::string();
  const TParametrageCommun& p = ParametrageCommun();
  if (CommunsSansServeur() && p.RepPaie != p.RepCompta) {
    const fs::path rep = fs::path(p.RepPaie) / NomRepertoireDossier(CodeCab, CodeDos);
    std::error_code ec;
    if (fs::is_directory(rep, ec))
      for (const auto& e : fs::directory_iterator(rep, ec))
        if (NomCommence(e.path().filename().string(), "", ".LDB"))
          return std::string("Le dossier est en cours d'utilisation (présence de fichier .ldb).\r\n"
                             "Le dossier doit être fermé pour saisir un mot de passe.");
  }
  return std::nullopt;
}

std::optional<std::string> TRegleMotDePasseDossier::ControlerSaisie(const std::string& CodeCab, const std::string& CodeDos,
                                                                    const std::string& Ancien, const std::string& Nouveau,
                                                                    const std::string& Confirmation) {
  const std::string ancien = Trim(Ancien), nouveau = Trim(Nouveau), confirmation = Trim(Confirmation);
  if (DossierAvecMDP(CodeCab, CodeDos)) {
    if (ancien.empty()) return std::string("Opération abandonnée : vous devez saisir l'ancien mot de passe !");
    if (!VerifierMDPDossier(CodeCab, CodeDos, ancien))
      return std::string("Opération abandonnée : erreur dans la saisie de l'ancien mot de passe !");
  }
  if (nouveau != confirmation) return std::string("Opération abandonnée : les deux mots de passe saisis ne sont pas identiques !");
  return std::nullopt;
}

std::string TRegleMotDePasseDossier::FormeStockee(const std::string& Clair) {
  const std::string forme = CrypterMotDePasse(UpperCase(Trim(Clair)), CleMotDePasseDossier, false);
  return forme == "#" ? std::string() : forme;
}

std::vector<std::string> TRegleMotDePasseDossier::FichiersDossier(const std::string& CodeCab, const std::string& CodeDos,
                                                                  const std::string& Applis) {
  std::vector<std::string> fichiers;
  const TParametrageCommun& p = ParametrageCommun();
  const std::string nom = NomRepertoireDossier(CodeCab, CodeDos);
  if (Applis.find('C') != std::string::npos) {
    // The delivered name, whatever the letter case the folder keeps it in.
    const fs::path rep = fs::path(p.RepCompta) / nom;
    std::string trouve = Dans(rep.string(), "D_COMPTA.mdb");
    std::error_code ec;
    if (fs::is_directory(rep, ec))
      for (const auto& e : fs::directory_iterator(rep, ec))
        if (UpperCase(e.path().filename().string()) == "D_COMPTA.MDB") trouve = e.path().string();
    if (fs::exists(trouve, ec)) fichiers.push_back(trouve);
  }
  if (Applis.find('P') != std::string::npos) {
    const fs::path rep = fs::path(p.RepPaie) / nom;
    std::error_code ec;
    std::vector<std::string> paie;
    if (fs::is_directory(rep, ec))
      for (const auto& e : fs::directory_iterator(rep, ec))
        if (e.is_regular_file() && NomCommence(e.path().filename().string(), "D_PAIE", ".MDB")) paie.push_back(e.path().string());
    std::sort(paie.begin(), paie.end());
    fichiers.insert(fichiers.end(), paie.begin(), paie.end());
  }
  return fichiers;
}

std::vector<std::string> TRegleMotDePasseDossier::Appliquer(TMemTable& Dossier, const std::string& NouveauClair) {
  const std::string cab = Dossier.FieldByName("CAB_CODE").AsString(), dos = Dossier.FieldByName("DOS_CODE").AsString();
  const std::string ancien = Dossier.FieldByName("DOS_MDP").AsString();
  const std::string nouveau = FormeStockee(NouveauClair);
  const auto tracer = [&dos](const std::string& Base, const std::string& Message) {
    KELLog::Ecrire("TRegleMotDePasseDossier.Appliquer", "Mot de passe du dossier " + dos + " non reporté dans " + Base + " : " + Message);
  };
  // A base keeping the former password while the dossier row has the new one closes the dossier at its next
  // opening: every base takes the new password first, and the row only once they all did.
  struct TEcrit {
    std::string Fichier;
    bool SansLigne;  // the row was inserted with the password
  };
  std::vector<TEcrit> ecrits;
  std::vector<std::string> echecs;
  for (const std::string& f : FichiersDossier(cab, dos, Dossier.FieldByName("DOS_APPLI").AsString())) {
    try {
      const bool sansLigne = SansLigneParametre(f);
      if (!TransfererMDPDossierDansBDD(f, ancien, nouveau)) {
        echecs.push_back(f);
        continue;
      }
      ecrits.push_back({f, sansLigne});
      ChangerMDPBaseJet(f, ancien, nouveau);
    } catch (const std::exception& e) {
      tracer(f, e.what());
      echecs.push_back(f);
    }
  }
  const std::string schema = KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", dos);
  bool serveur = false;
  if (echecs.empty()) {
    try {
      if (DossierExisteSurServeur(dos)) {
        TransfererMDPDossierDansBaseMariaDB(dos, nouveau);
        serveur = true;
      }
    } catch (const std::exception& e) {
      tracer(schema, e.what());
      echecs.push_back(schema);
    }
  }
  // The bases written are given back their former password (a row inserted for it is removed).
  const auto remettre = [&] {
    for (const TEcrit& e : ecrits) {
      try {
        if (e.SansLigne)
          SupprimerLignesParametre(e.Fichier);
        else if (!TransfererMDPDossierDansBDD(e.Fichier, nouveau, ancien))
          tracer(e.Fichier, "ancien mot de passe non remis");
      } catch (const std::exception& x) {
        tracer(e.Fichier, x.what());
      }
    }
    if (serveur) {
      try {
        TransfererMDPDossierDansBaseMariaDB(dos, ancien);
      } catch (const std::exception& e) {
        tracer(schema, e.what());
      }
    }
  };
  if (!echecs.empty()) {
    remettre();
    return echecs;
  }
  try {
    if (Dossier.State() != dsEdit && Dossier.State() != dsInsert) Dossier.Edit();
    Dossier.FieldByName("DOS_MDP").SetAsString(nouveau);
    Dossier.Post();
  } catch (...) {
    if (Dossier.State() == dsEdit || Dossier.State() == dsInsert) Dossier.Cancel();
    remettre();
    throw;
  }
  // The password typed before in this process is no longer the dossier's: the next opening asks again.
  OublierMotDePasseSaisi(cab, dos);
  return echecs;
}

}  // namespace kel
