// The run report and the message sink of the batch program (see the header).
#include "integration/U_RapportTraitement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "foundation/Format.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

std::unique_ptr<TKELLogHorodatage>& Rapport() {
  static std::unique_ptr<TKELLogHorodatage> rapport;
  return rapport;
}

// The batch runner's answer (Cancel at once, with its line in the error report), and the same line in the
// run report, where the person reading the run looks for why a window's step did nothing.
class TExecuteurModalRapport : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    EcrireRapport("Fenêtre \"" + Forme.NomForme() + "\" non affichée (exécution sans opérateur) : Annuler");
    return FBatch.Executer(Forme);
  }
  bool AvecOperateur() const override { return false; }

private:
  TExecuteurModalBatch FBatch;
};

// Why a file cannot be opened for writing, in the words a person acts on.
std::string RaisonEchecEcriture(int Erreur) {
  switch (Erreur) {
    case ENOENT:
    case ENOTDIR: return "dossier introuvable";
    case EACCES:
    case EPERM: return "accès refusé";
    case EROFS: return "support en lecture seule";
    case ENOSPC:
    case EDQUOT: return "espace disque insuffisant";
    case EISDIR: return "le chemin désigne un dossier";
    case ENAMETOOLONG: return "nom trop long";
    default: return Format("erreur système %d", Erreur);
  }
}

// The dated log keeps its failures to itself; a person running the program by hand would then look for a
// report that was never written, so the one place left to say it is standard error.
void SignalerRapportImpossible(const std::string& FichierLog) {
  const int fd = ::open(FichierLog.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  const int erreur = errno;
  std::cerr << Format("%sRapport d'exécution impossible à écrire dans \"%s\" (%s)", PrefixeErreur, FichierLog,
                      RaisonEchecEcriture(erreur))
            << std::endl;
}

}  // namespace

TKELLogHorodatage* RapportTraitement() { return Rapport().get(); }

void EcrireRapport(const std::string& Texte) {
  if (TKELLogHorodatage* rapport = RapportTraitement()) rapport->Ecrire(Texte);
}

void EcrireMessageJournal(const std::string& Message, TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      EcrireRapport(PrefixeAvertissement + Message);
      break;
    case mtError:
      EcrireRapport(PrefixeErreur + Message);
      break;
    default:
      EcrireRapport(Message);
      break;
  }
}

TSessionRapport::TSessionRapport(const std::string& FichierLog) {
  Rapport() = std::make_unique<TKELLogHorodatage>(FichierLog);
  SignalerRapportImpossible(FichierLog);
  KelMessageDlg::DefinirRedirectionMessages(&EcrireMessageJournal);
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalRapport>());
}

TSessionRapport::~TSessionRapport() {
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KELModal::DefinirExecuteur(nullptr);
  Rapport().reset();
}

}  // namespace kel
