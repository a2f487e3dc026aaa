#include "foundation/startup/U_UtilsDivers.h"

#include "foundation/KELChaine.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KelMessageDlg.h"

namespace kel {

namespace {
uint8_t gModeApplicatif = 0;
int gCouleurPanneau = 0;
}  // namespace

std::string CleRegistreGlobale() { return "Software\\VELTA-ROMIS\\Global"; }

void DefinirModeApplicatif(uint8_t mode) {
  if (gModeApplicatif != 0)
    throw Exception(
        "Impossible de définir plusieurs modes applicatifs simultanément (Application win32/Serveur Web/Client Web) !");
  gModeApplicatif = mode;
}

uint8_t ModeApplicatif() { return gModeApplicatif; }
void ReinitialiserModeApplicatif() { gModeApplicatif = 0; }
int CouleurPanneau() { return gCouleurPanneau; }

void InitialiserApplication() {
  KELLog::CreerFichierLog(KELChemin::GetCheminTemp(), "", false);
  KELLog::EcrireInfoAppli();
  KELLog::Signaler("Compilé avec les directives suivantes : DAL");

  bool tracer = KELParametre::Existe("/TRACER") ||
                KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale(), "Tracer") == "1";
  KELLog::DefinirSiActive(tracer);
  KELLog::AutoriserTracer();
  std::string avertissement = KELLog::AfficherMessageTracer(KELSysteme::ObtenirNomExecutable());
  if (!avertissement.empty())
    KelMessageDlg::Afficher(avertissement, mtWarning, mbOKSeul);
  else
    KELLog::AutoriserTracer();

  gModeApplicatif = 0;
  gCouleurPanneau = 0;
  if (KELParametre::Existe("/COULEUR"))
    gCouleurPanneau = KELChaine::ConvertirEnEntier(KELParametre::Lire("/COULEUR", '=', ' '), true);
}

}  // namespace kel
