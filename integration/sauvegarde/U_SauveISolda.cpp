// The backup of the web payroll base (see U_SauveISolda.h).
#include "integration/sauvegarde/U_SauveISolda.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "integration/sauvegarde/U_ISoldaCommun.h"

namespace kel {

namespace {

std::string FichierProgrammes(const std::string& Nom) {
  const std::string dossier = ParametrageCommun().RepProgramme;
  return dossier.empty() ? Nom : dossier + "/" + Nom;
}

// A value of the MySQL tools' option file between double quotes: the characters the tools read as escapes or
// as the end of the value (a quote, a backslash, a line break) are escaped, so that the value stays one value.
std::string ValeurOptionMySQL(const std::string& Valeur) {
  std::string r = "\"";
  for (const char c : Valeur) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '"': r += "\\\""; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      case '\b': r += "\\b"; break;
      default: r += c;
    }
  }
  return r + "\"";
}

// Deletes the account file when the run is over, however it ends.
struct TSuppressionFichier {
  std::string Chemin;
  ~TSuppressionFichier() {
    if (!Chemin.empty()) ::unlink(Chemin.c_str());
  }
};

[[noreturn]] void EchecExecution(const std::string& Details) {
  throw EKELException("TSauve.ExecuterSauvegardeBaseISolda()", Details);
}

}  // namespace

std::string GenererFichierConfigurationMySQL() {
  const std::string chemin = FichierProgrammes("my.cnf");
  // A file, or a link, left under that name is removed: the new one is made by this process, for this user.
  ::unlink(chemin.c_str());
  const std::string brouille =
      KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "COLLABORATEUR", "COL_CODE", "ADMIN", "COL_MDP");
  const std::string texte = "[client]\nuser=" + ValeurOptionMySQL("root") + "\npassword=" +
                            ValeurOptionMySQL(LowerCase(DebrouillerMotDePasseAuto(brouille, CleMotDePasseCollaborateur))) +
                            "\n";
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::string();
  bool ecrit = ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
  ecrit = ::close(fd) == 0 && ecrit;
  if (!ecrit) {
    ::unlink(chemin.c_str());
    return std::string();
  }
  return chemin;
}

std::string ObtenirCommandeSauvegardeBaseISolda() {
  const std::string script = FichierProgrammes("mysql_SauveISolda.bat");
  if (!KELFichier::Existe(script))
    throw EKELException("TSauve.ObtenirCommandeSauvegardeBaseISolda()",
                        "Le fichier de commande " + script + " est introuvable");
  return script;
}

std::string ExecuterSauvegardeBaseISolda(const std::string& RepertoireCible) {
  // The settings are read first: without them the password file is not even written.
  const TParametrageCommun& p = ParametrageCommun();
  const std::string serveur = Trim(p.SrvSQLSuite);
  std::string hote;
  int32_t port = 0;
  if (serveur.empty())
    EchecExecution("Echec d'extraction de l'hôte et du port du serveur MySQL de la configuration actuelle : le réglage "
                   "\"SrvSQLSuite\" n'est pas renseigné");
  if (!SeparerHotePort(serveur, hote, port, 0) || Trim(hote).empty())
    EchecExecution("Echec d'extraction de l'hôte et du port du serveur MySQL de la configuration actuelle (\"" + serveur +
                   "\")");
  if (port == 0) port = 3306;
  const std::string base = Trim(p.BaseSuite);
  if (base.empty())
    EchecExecution("La base MySQL de la configuration actuelle n'est pas connue : le réglage \"BaseSuite\" n'est pas "
                   "renseigné");

  TSuppressionFichier configuration{GenererFichierConfigurationMySQL()};
  if (configuration.Chemin.empty()) return "Echec de génération du fichier de configuration pour les outils MySQL";
  const std::string script = ObtenirCommandeSauvegardeBaseISolda();
  const int32_t code = KELExecuter::ExecDOS(
      std::vector<std::string>{script, Trim(hote), std::to_string(port), base, CodeDossierEnCours(), RepertoireCible},
      true, SW_HIDE);
  if (code != 0) return "Echec d'exécution de la sauvegarde de la base iSolda (code: " + std::to_string(code) + ")";
  return std::string();
}

bool SauvegarderBaseISolda(const std::string& RepertoireCible) {
  const std::string echec = "Echec de sauvegarde de la base " + ISoldaCommun::GetNom() + "\r\n";
  try {
    if (!ISoldaCommun::EstActif("", "")) return true;
    const std::string erreur = ExecuterSauvegardeBaseISolda(RepertoireCible.empty() ? RepDossierPaie() : RepertoireCible);
    if (erreur.empty()) return true;
    KelMessageDlg::Afficher(echec + erreur, mtError, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(echec + "Exception : " + MessageException(e), mtError, mbOKSeul);
  }
  return false;
}

}  // namespace kel
