#include "yearend/payroll/RecuperationROREvuv.h"

#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

std::string ProgrammeRecuperationROREvuv() { return (fs::path(ParametrageCommun().RepProgramme) / "VORASTIN.exe").string(); }

std::vector<std::string> CommandeRecuperationROREvuv(const std::string& DateDebut, const std::string& DateFin) {
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  return {ProgrammeRecuperationROREvuv(), "/DATEDEB=" + DateDebut, "/DATEFIN=" + DateFin, "/DOSSIER=" + dossier,
          "/FICHIER=" + (fs::path(RepDossierCompta()) / (dossier + "_ROREVUV.csv")).string()};
}

bool LancerRecuperationROREvuv(const std::string& DateDebut, const std::string& DateFin) {
  const std::string programme = ProgrammeRecuperationROREvuv();
  if (!fs::is_regular_file(programme) || KELSysteme::EstProcessusActif("VORASTIN.exe")) {
    KelMessageDlg::Afficher("Programme non trouvé ou déjà en cours d'exécution !", mtInformation, mbOKSeul);
    return false;
  }
  const std::vector<std::string> commande = CommandeRecuperationROREvuv(DateDebut, DateFin);
  // The report shows the command line as the program receives it: the program and the file in double quotes,
  // their own double quotes doubled. The program itself is run with its arguments apart, through no shell.
  const auto entreGuillemets = [](const std::string& Texte) {
    std::string t = "\"";
    for (char c : Texte) t += c == '"' ? std::string("\"\"") : std::string(1, c);
    return t + "\"";
  };
  std::string ligne = entreGuillemets(commande[0]);
  for (size_t i = 1; i + 1 < commande.size(); ++i) ligne += " " + commande[i];
  ligne += " /FICHIER=" + entreGuillemets(commande.back().substr(std::string("/FICHIER=").size()));
  KELLog::Signaler("Exécution de " + ligne);
  KELExecuter::ExecDOS(commande, false);
  return true;
}

}  // namespace kel
