// Environment window rules.
#include "dossier/admin/GestionEnvironnements.h"

#include <sys/statfs.h>

#include <filesystem>

#include "dossier/U_EnvironnementKEL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

std::string CheminInvalide(const std::string& Valeur) { return Format("Le chemin spécifié n'est pas valide (%s) !", Valeur); }

std::string AvecSeparateur(std::string Chemin) {
  while (!Chemin.empty() && (Chemin.back() == '/' || Chemin.back() == '\\')) Chemin.pop_back();
  return Chemin + "/";
}

// The magic numbers of the network file systems a temporary folder must not be on.
bool SystemeReseau(long Type) {
  switch (static_cast<unsigned long>(Type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x65735546:  // FUSE (sshfs and the like)
    case 0x564C:      // NCP
    case 0x5346414F:  // AFS
    case 0x47504653:  // GPFS
    case 0x00C36400:  // CEPH
    case 0x01021997:  // 9P
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TGestionEnvironnements::ContientLecteur(const std::string& Chemin) {
  const std::string c = Trim(Chemin);
  if (c.size() >= 2 && std::isalpha(static_cast<unsigned char>(c[0])) && c[1] == ':') return true;
  if (c.rfind("\\\\", 0) == 0) return true;
  return !c.empty() && c[0] == '/';
}

bool TGestionEnvironnements::SurDisqueLocal(const std::string& Chemin) {
  fs::path p = fs::path(KELFichier::NormaliserSeparateurs(Trim(Chemin)));
  std::error_code ec;
  while (!p.empty() && !fs::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
  struct statfs info {};
  if (statfs(p.c_str(), &info) != 0) return true;  // nothing to judge by: no question asked
  return !SystemeReseau(info.f_type);
}

std::string TGestionEnvironnements::DevelopperLocalAppData(const std::string& Chemin) {
  const std::string marque = "%LOCALAPPDATA%";
  const size_t p = UpperCase(Chemin).find(marque);
  if (p == std::string::npos) return Chemin;
  std::string local = RepertoireParent(KELChemin::GetCheminTempUtilisateur());
  return Chemin.substr(0, p) + local + Chemin.substr(p + marque.size());
}

std::optional<TRefusSaisie> TGestionEnvironnements::VerifierAjout(const std::string& Nom, const std::string& RepProgrammes,
                                                                  const std::string& RacineDonnees,
                                                                  bool RepSpecifiqueAffiche) {
  if (Trim(Nom).empty()) return TRefusSaisie{MessageTousLesChamps, "Nom"};
  if (Trim(RacineDonnees).empty()) return TRefusSaisie{MessageTousLesChamps, "RacineDonnees"};
  if (!ContientLecteur(RacineDonnees)) return TRefusSaisie{CheminInvalide(RacineDonnees), "RacineDonnees"};
  if (!RepSpecifiqueAffiche) {
    if (Trim(RepProgrammes).empty()) return TRefusSaisie{MessageTousLesChamps, "Programmes"};
    if (!ContientLecteur(RepProgrammes)) return TRefusSaisie{CheminInvalide(RepProgrammes), "Programmes"};
  }
  return std::nullopt;
}

std::optional<TRefusSaisie> TGestionEnvironnements::VerifierSaisie(TConfigRep& Config, const TConfigRep& Avant,
                                                                   const TContexteSaisie& Contexte) {
  if ((!Contexte.RepExeSpec && Trim(Config.WinProgramme).empty()) || Trim(Config.WinCommun).empty() ||
      Trim(Config.WinLedra).empty())
    return TRefusSaisie{MessageChampsObligatoires, Trim(Config.WinCommun).empty() ? "WinCommun" : "WinProgramme"};

  Config.WinCommun = DevelopperLocalAppData(Config.WinCommun);
  Config.WinLedra = DevelopperLocalAppData(Config.WinLedra);
  Config.RudIded = DevelopperLocalAppData(Config.RudIded);
  const std::pair<const char*, std::string*> dossiers[] = {
      {"WinProgramme", &Config.WinProgramme}, {"WinCommun", &Config.WinCommun},   {"WinLedra", &Config.WinLedra},
      {"RudIded", &Config.RudIded},           {"WinTemporaire", &Config.WinTemporaire}, {"VedOvavo", &Config.VedOvavo},
      {"WinImages", &Config.WinImages},       {"WinTransfert", &Config.WinTransfert}, {"WinTresquin", &Config.WinTresquin},
      {"DOSProgramme", &Config.DOSProgramme}, {"DOSCommun", &Config.DOSCommun},   {"DOSCompta", &Config.DOSCompta},
      {"DOSPaie", &Config.DOSPaie},           {"DOSGestCab", &Config.DOSGestCab}, {"DOSTemporaire", &Config.DOSTemporaire},
      {"DOSRevUX", &Config.DOSRevUX}};
  for (const auto& [nom, valeur] : dossiers) {
    const std::string v = Trim(*valeur);
    if (v.empty()) continue;
    if (std::string(nom) == "WinTransfert") {
      std::string chiffres = v;
      std::erase(chiffres, '.');
      std::erase(chiffres, ':');
      int64_t n = 0;
      if (TryStrToInt64(chiffres, n)) continue;
    }
    if (!ContientLecteur(v)) return TRefusSaisie{CheminInvalide(*valeur), nom};
  }

  bool repondu = false;
  for (const auto& [nom, valeur] : {std::pair<const char*, std::string*>{"WinTemporaire", &Config.WinTemporaire},
                                    std::pair<const char*, std::string*>{"DOSTemporaire", &Config.DOSTemporaire}}) {
    if (repondu) break;
    if (Trim(*valeur).empty()) {
      repondu = true;
      continue;
    }
    if (SurDisqueLocal(*valeur)) continue;
    const std::string question =
        Format("Le disque spécifié pour le répertoire temporaire n'est pas un lecteur local. Nous vous conseillons "
               "d'utiliser un disque local (par exemple le disque \"C\").\r\nVoulez-vous continuer et utiliser le "
               "répertoire \"%s\" ?",
               *valeur);
    if (!Contexte.Demander || !Contexte.Demander(question)) return TRefusSaisie{"", nom};
    repondu = true;
  }

  const bool communs = !Trim(Config.WinAdrSrvDonnees).empty();
  const bool dossiersSrv = !Trim(Config.WinAdrSrvDossiers).empty();
  const bool praxova = !Trim(Config.DocoraServeur).empty() && !Trim(Config.DocoraBase).empty();
  if (communs != dossiersSrv)
    return TRefusSaisie{communs ? "Le Serveur SQL des dossiers n'est pas renseigné !"
                                : "Le Serveur SQL des communs n'est pas renseigné !",
                        communs ? "WinAdrSrvDossiers" : "WinAdrSrvDonnees"};
  if (!communs && Contexte.CommunsSQLAvant && !Contexte.TravailComptaOuPaie && praxova) {
    if (!Contexte.Demander || !Contexte.Demander("Vous allez supprimer les serveurs SQL de comptabilité.\r\nÊtes-vous sûr ?")) {
      Config.WinAdrSrvDonnees = Avant.WinAdrSrvDonnees;
      Config.WinAdrSrvDossiers = Avant.WinAdrSrvDossiers;
    }
  }
  if (communs && dossiersSrv) {
    if (!praxova)
      return TRefusSaisie{"Si les serveurs SQL de comptabilité sont renseignés, vous devez indiquer le serveur et la "
                          "base de Praxova.",
                          "DocoraServeur"};
    if (Contexte.TesterCommunsActif) return TRefusSaisie{"Vous devez vous connecter au Serveur SQL des communs !", "WinAdrSrvDonnees"};
    if (Contexte.TesterDossiersActif)
      return TRefusSaisie{"Vous devez vous connecter au Serveur SQL des dossiers !", "WinAdrSrvDossiers"};
  }

  const bool serveur = !Trim(Config.DocoraServeur).empty(), base = !Trim(Config.DocoraBase).empty();
  if (serveur && !base) return TRefusSaisie{"Le nom de la base Praxova n'est pas renseigné !", "DocoraBase"};
  if (base && !serveur) return TRefusSaisie{"Le nom du serveur Praxova n'est pas renseigné !", "DocoraServeur"};
  if (Contexte.ActiverGED && !(serveur && base))
    return TRefusSaisie{Format("Si %s est activée, le nom du serveur ainsi que la base de %s doivent être renseignés.",
                               "KEL GED", "Praxova"),
                        "DocoraServeur"};
  return std::nullopt;
}

std::optional<std::string> TGestionEnvironnements::RefusNom(const std::string& Nom, const std::vector<std::string>& Libelles) {
  if (Trim(Nom).empty() || Nom.back() == '*')
    return std::string("Vous ne pouvez pas utiliser un nom d'environnement vide ou qui se termine par le caractère \"*\".");
  for (const std::string& l : Libelles)
    if (UpperCase(l) == UpperCase(Nom)) return std::string(MessageExisteDeja);
  return std::nullopt;
}

TConfigRep TGestionEnvironnements::NouvelEnvironnement(int Numero, const std::string& Nom, const std::string& RepProgrammes,
                                                       const std::string& RacineDonnees, bool RepExeSpec) {
  TConfigRep c;
  c.ValeursParDefaut();
  c.WinAdrSrvDonnees.clear();
  c.WinAdrSrvDossiers.clear();
  c.NumConfig = Numero;
  c.Libelle = Nom;
  if (!RepExeSpec) c.WinProgramme = RepProgrammes;
  const std::string r = AvecSeparateur(RacineDonnees);
  c.WinCommun = r + "Commun";
  c.WinLedra = r + "Donnees";
  c.RudIded = r + "Paie";
  c.WinTransfert = r + "Transfert";
  const int source = TConfigRep::PremierEnvironnementConfigMaj();
  if (source >= 0) {
    TConfigRep maj;
    maj.NumConfig = source;
    maj.Lire();
    c.WinTransfert = maj.WinTransfert;
  }
  // A package brings its report layouts and pictures.
  if (!KELSysteme::EstExecutionMSIX()) {
    c.VedOvavo = r + "Etats";
    c.WinImages = c.VedOvavo + "/Bmp";
    c.ImageFond = c.WinImages + "/praxova.jpg";
  }
  return c;
}

std::optional<std::string> TGestionEnvironnements::SupprimerEnvironnement(
    int NumEnv, const std::function<bool(const std::string&)>& Confirmer) {
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  if (environnements.ExisteEnvNonDisponible())
    return std::string("La suppression d'environnements n'est pas autorisée s'il existe des environnements non disponibles.");
  const std::string defaut =
      KELRegistre::Lire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "Libelle");
  TConfigRep courant;
  courant.NumConfig = NumEnv;
  courant.Lire();
  if (courant.Libelle == defaut) return std::string("Il n'est pas possible de supprimer l'environnement actif !");
  if (Confirmer && !Confirmer("Etes-vous sûr de vouloir supprimer cet environnement ?")) return std::string();
  const int dernier = static_cast<int>(environnements.ListeEnvironnements().size()) - 1;
  if (dernier <= 0) return std::string("Impossible de supprimer le dernier environnement !");
  for (int i = NumEnv; i < dernier; ++i) {
    TConfigRep suivant;
    suivant.NumConfig = i + 1;
    suivant.Lire();
    suivant.NumConfig = i;
    suivant.Enregistrer(true);
  }
  environnements.SupprimerEnvironnementBDR(dernier, true);
  return std::nullopt;
}

std::string TGestionEnvironnements::RacineDonnees(const std::string& Commun, const std::string&, const std::string&) {
  // Three folders sharing their parent share the commons folder's: the commons folder's parent stands either way.
  if (Trim(Commun).empty()) return {};
  return AvecSeparateur(RepertoireParent(Commun));
}

void TGestionEnvironnements::RemplacerRacine(TConfigRep& Config, const std::string& Ancienne, const std::string& Nouvelle) {
  const std::string nouvelle = AvecSeparateur(Nouvelle);
  const auto remplacer = [&](std::string& Champ, const std::string& SiVide) {
    if (Trim(Champ).empty()) {
      Champ = nouvelle + SiVide;
      return;
    }
    if (!Ancienne.empty()) Champ = StringReplace(Champ, Ancienne, nouvelle, rfReplaceAll | rfIgnoreCase);
  };
  remplacer(Config.WinCommun, "Commun");
  remplacer(Config.WinLedra, "Donnees");
  remplacer(Config.RudIded, "Paie");
  remplacer(Config.WinTransfert, "Transfert");
  if (KELSysteme::EstExecutionMSIX()) return;
  remplacer(Config.VedOvavo, "Etats");
  remplacer(Config.WinImages, "Etats/Bmp");
  remplacer(Config.ImageFond, "Etats/Bmp/" + fs::path(KELFichier::NormaliserSeparateurs(Config.ImageFond)).filename().string());
}

}  // namespace kel
