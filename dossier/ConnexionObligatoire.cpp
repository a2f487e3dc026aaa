// The connection of a database the running work cannot go without (see ConnexionObligatoire.h).
#include "dossier/ConnexionObligatoire.h"

#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Opens a database through InitBDD and turns a failure into a report entry, two error boxes and an
// EFinProcessus that callers must let through.
void ConnecterBaseObligatoire(TKELDataBase& Base, const std::string& Fichier, bool MettreAJour) {
  try {
    InitBDD(&Base, Fichier, MettreAJour, "", "", "", false, true);
  } catch (const EFinProcessus&) {
    // Caught ahead of the general handler, so an end of program already decided below keeps its
    // exit code and adds no boxes here.
    throw;
  } catch (const std::exception& e) {
    KELLog::Signaler(e.what());
    KelMessageDlg::Afficher(Format("Erreur lors de la connexion à la base de données !\r\nFichier : \"%s\"", Fichier),
                            mtError, mbOKSeul);
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    throw EFinProcessus(e.what(), 1);
  }
}

}  // namespace kel
