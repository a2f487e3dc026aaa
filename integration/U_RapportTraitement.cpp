// The run report and the message sink of the batch program (see the header).
#include "integration/U_RapportTraitement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <utility>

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

// The dated log keeps its failures to itself; a person running the program by hand would then look for a
// report that was never written, so the one place left to say it is standard error.
// False when the header lines were not written.
bool SignalerRapportImpossible(const std::string& FichierLog, int ErreurEcriture) {
  const int fd = ::open(FichierLog.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  if (fd >= 0 && ErreurEcriture == 0) return true;
  // Opened but not written to (a full disk): the write says why.
  int erreur = fd >= 0 ? ErreurEcriture : errno;
  // The report was never made: the folder says why when it exists (read-only, no right to write there).
  if (erreur == ENOENT) {
    const size_t separateur = FichierLog.find_last_of('/');
    const std::string dossier = separateur == std::string::npos ? std::string(".")
                                : separateur == 0                ? std::string("/")
                                                                 : FichierLog.substr(0, separateur);
    struct stat infos {};
    if (::stat(dossier.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode))
      erreur = ::access(dossier.c_str(), W_OK | X_OK) != 0 ? errno : EACCES;
  }
  std::cerr << Format("%sRapport d'exécution impossible à écrire dans \"%s\" (%s) : le traitement n'est pas fait.",
                      PrefixeErreur, FichierLog, RaisonEchecFichier(erreur))
            << std::endl;
  return false;
}

}  // namespace

std::string RaisonEchecFichier(int Erreur) {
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
    case EIO: return "erreur d'entrée-sortie";
    default: return Format("erreur système %d", Erreur);
  }
}

TKELLogHorodatage* RapportTraitement() { return Rapport().get(); }

void EcrireRapport(const std::string& Texte) {
  TKELLogHorodatage* rapport = RapportTraitement();
  if (rapport == nullptr) return;
  if (Texte.find_first_of("\r\n") == std::string::npos) {
    rapport->Ecrire(Texte);
    return;
  }
  // The lines after the first sit under the text of the first, past its prefix.
  std::string retrait;
  for (const char* prefixe : {PrefixeErreur, PrefixeAvertissement})
    if (Texte.rfind(prefixe, 0) == 0) retrait.assign(std::char_traits<char>::length(prefixe), ' ');
  bool premiere = true;
  for (size_t debut = 0; debut <= Texte.size();) {
    size_t fin = Texte.find_first_of("\r\n", debut);
    if (fin == std::string::npos) fin = Texte.size();
    const std::string ligne = Texte.substr(debut, fin - debut);
    if (!ligne.empty()) {
      rapport->Ecrire(premiere ? ligne : retrait + ligne);
      premiere = false;
    }
    debut = fin + (Texte.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
  }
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

void EcrireReponseSansOperateur(int Reponse) {
  static const std::pair<int, const char*> boutons[] = {{mrOk, "OK"},      {mrCancel, "Annuler"}, {mrAbort, "Abandonner"},
                                                        {mrRetry, "Recommencer"}, {mrIgnore, "Ignorer"}, {mrYes, "Oui"},
                                                        {mrNo, "Non"}};
  const char* libelle = "aucune";
  for (const auto& [code, texte] : boutons)
    if (code == Reponse) libelle = texte;
  EcrireRapport(std::string("Réponse sans opérateur : ") + libelle);
}

TSessionRapport::TSessionRapport(const std::string& FichierLog) {
  Rapport() = std::make_unique<TKELLogHorodatage>(FichierLog);
  FEcrivable = SignalerRapportImpossible(FichierLog, Rapport()->ErreurEcriture());
  KelMessageDlg::DefinirRedirectionMessages(&EcrireMessageJournal);
  KelMessageDlg::DefinirRedirectionReponses(&EcrireReponseSansOperateur);
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalRapport>());
}

bool TSessionRapport::Complet() const {
  const TKELLogHorodatage* rapport = Rapport().get();
  if (rapport == nullptr || rapport->ErreurEcriture() == 0) return true;
  std::cerr << Format("%sRapport d'exécution incomplet : des lignes n'ont pas pu être écrites dans \"%s\" (%s).",
                      PrefixeErreur, rapport->FichierLogHorodatage(), RaisonEchecFichier(rapport->ErreurEcriture()))
            << std::endl;
  return false;
}

TSessionRapport::~TSessionRapport() {
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirRedirectionReponses(nullptr);
  KELModal::DefinirExecuteur(nullptr);
  Rapport().reset();
}

}  // namespace kel
