// Demonstration of the foundations while the batch program is not built: the process start-up, the
// parameter line read from the command line, the run report written through the dated log with the message
// sink installed, the trace, and an exception reaching the unhandled-exception handler with its call stack
// resolved from the executable's own symbols. Exit code 0, or 1 when something failed.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "dossier/U_UtilsGestion.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/TKELExceptionAnalyzer.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KelMessageDlg.h"

using namespace kel;

namespace {

// Writes each unhandled exception into the run report with its resolved call stack.
class GestionnaireDemo : public TCustomExceptionsNonGerees {
public:
  explicit GestionnaireDemo(TKELLogHorodatage& rapport) : FRapport(rapport) {}
  // Called while the exception is still being handled, since the stack is taken for the current
  // exception. The raw stack goes to the error log first, then the message and the resolved lines
  // go to the run report.
  void Interception(const void*, const std::exception& e) override {
    // "$BASE=" takes 6 characters, a 64-bit address at most 16 hexadecimal digits and the
    // terminator 1: 23 of the 32 bytes.
    char base[32];
    std::snprintf(base, sizeof base, "$BASE=%08llX", static_cast<unsigned long long>(AdresseBaseModule()));
    std::string pile = PileExceptionCourante(e).Texte();
    KELLog::Signaler("Pile d'appel : " + std::string(base) + " " + pile);
    FRapport.Ecrire("* ERREUR    - " + MessageException(e));
    // On Linux this link leads to the running executable, whatever its path or the current
    // directory.
    TKELExceptionAnalyzer analyseur("/proc/self/exe");
    std::string lignes = analyseur.ObtenirPileAppel(std::string(base) + " " + pile);
    size_t debut = 0, fin;
    // Only text ended by CR LF is written: "a\r\nb\r\n" gives "a", then "b", and the search from
    // offset 6 ends the loop.
    while ((fin = lignes.find("\r\n", debut)) != std::string::npos) {
      FRapport.Ecrire("    " + lignes.substr(debut, fin - debut));
      debut = fin + 2;
    }
  }

private:
  // Borrowed, not owned: the log must outlive this handler.
  TKELLogHorodatage& FRapport;
};

// Accepts 1 to 10 bytes. Kept out of line so that it has its own frame in the call stack shown.
__attribute__((noinline)) void VerifierCodeDossier(const std::string& code) {
  if (code.empty() || code.size() > 10)
    throw EKELException("TDemo.VerifierCodeDossier()", "Le code dossier \"" + code + "\" est incorrect !", 3);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that the hooks are in place before anything can throw.
  InstallerCrochetsPileAppel();
  KELParametre::Construire(argc, argv);
  InitialiserApplication();
  InitialiserParametresRegionaux();

  std::string cabinet = KELParametre::Lire("/CABINET=", '=', ' ');
  std::string dossier = KELParametre::Lire("/DOSSIER=", '=', ' ');
  std::string rep = KELParametre::Lire("/REP", '=', ' ');
  std::string fichierLog = KELParametre::Lire("/FICHIER_LOG", '=', ' ');
  // With rep "/tmp", cabinet "1" and dossier "DEMO" the report is /tmp/1DEMORapport.log.
  if (fichierLog.empty()) fichierLog = rep + "/" + cabinet + dossier + "Rapport.log";

  int code = 0;
  try {
    // Local to the try block, so the log is destroyed before the file is read back below.
    TKELLogHorodatage rapport(fichierLog);
    KelMessageDlg::DefinirRedirectionMessages([&rapport](const std::string& message, TMsgDlgType type) {
      if (type == mtError) rapport.Ecrire("* ERREUR    - " + message);
      else if (type == mtWarning) rapport.Ecrire("AVERTISSEMENT - " + message);
      else rapport.Ecrire(message);
    });
    TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<GestionnaireDemo>(rapport));

    rapport.Ecrire("Début du traitement pour le dossier \"" + dossier + "\" du cabinet \"" + cabinet + "\"");
    rapport.Ecrire("Ligne de paramètres : " + KELParametre::ObtenirChaineComplete());
    KELLog::Ecrire("TDemo.Executer", "contrôle du code dossier " + dossier);
    KelMessageDlg::Afficher("Le programme d'intégration n'est pas encore construit : seules les fondations sont "
                            "exercées.", mtWarning, mbOKSeul);
    try {
      // The suffix alone is 10 bytes, so a non-empty code always exceeds the limit: "DEMO" gives
      // 14.
      VerifierCodeDossier(dossier + "-TROP-LONG");
    } catch (const std::exception& e) {
      // Handled here, the exception leaves the exit code at 0 and the run goes on to its closing
      // line.
      TCustomExceptionsNonGerees::Traiter(nullptr, e);
    }
    rapport.Ecrire("Fin du traitement");
    // The sink and the handler both refer to the local log, so they are removed before it goes out
    // of scope.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TCustomExceptionsNonGerees::DefinirInstance(nullptr);
  } catch (const std::exception& e) {
    // Standard error is used because unwinding has already destroyed the log.
    std::cerr << "* ERREUR    - Traitement interrompu : " << MessageException(e) << " (" << NomClasseException(e)
              << ")\n";
    code = 1;
  }

  std::cout << "Rapport : " << fichierLog << "\n";
  std::ifstream f(fichierLog);
  std::cout << f.rdbuf();
  std::cout << "Fichier d'erreurs : " << KELLog::ObtenirNomFichierErreurEnCours() << "\n";
  RetirerCrochetsPileAppel();
  return code;
}
