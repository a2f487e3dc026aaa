// Dossier password rules (see MotDePasseDossier.h).
#include "dossier/admin/MotDePasseDossier.h"

#include <algorithm>
#include <filesystem>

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
  if (Dossier.State() != dsEdit && Dossier.State() != dsInsert) Dossier.Edit();
  Dossier.FieldByName("DOS_MDP").SetAsString(nouveau);
  Dossier.Post();
  // The password typed before in this process is no longer the dossier's: the next opening asks again.
  OublierMotDePasseSaisi(cab, dos);
  std::vector<std::string> echecs;
  for (const std::string& f : FichiersDossier(cab, dos, Dossier.FieldByName("DOS_APPLI").AsString())) {
    try {
      if (TransfererMDPDossierDansBDD(f, ancien, nouveau)) ChangerMDPBaseJet(f, ancien, nouveau);
      else echecs.push_back(f);
    } catch (const std::exception& e) {
      KELLog::Ecrire("TRegleMotDePasseDossier.Appliquer", "Mot de passe du dossier " + dos + " non reporté dans " + f + " : " + e.what());
      echecs.push_back(f);
    }
  }
  if (DossierExisteSurServeur(dos)) TransfererMDPDossierDansBaseMariaDB(dos, nouveau);
  return echecs;
}

}  // namespace kel
