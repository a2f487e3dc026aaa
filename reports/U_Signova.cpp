/*
 * Certifies a PDF by writing a scrambled password file beside it, running an external program on
 * it and judging the exit code. SignovaInstalle has to succeed first in the process, because it
 * fills the folder string that CertifierDocument reads. The session number and the password key
 * are read from the registry again on each certification. Once the password file is written, a
 * guard object deletes it on every way out, exceptions included.
 */
#include "reports/U_Signova.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/PagesCode.h"

namespace kel {

namespace {

// Empty until SignovaInstalle finds a folder; a later lookup that fails leaves the earlier folder
// in place.
std::string& RepInstallSignova() {
  static std::string rep;
  return rep;
}

// Loads the whole key and scans it, comparing names without regard to case. Valeur is left
// untouched when the result is false.
bool ValeurSignova(const std::string& Nom, TValeurRegistre& Valeur) {
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, CleRegistreSignova, valeurs)) return false;
  for (const TValeurRegistre& v : valeurs)
    if (UpperCase(v.Nom) == UpperCase(Nom)) {
      Valeur = v;
      return true;
    }
  return false;
}

// The number may be stored as an integer or as text; text is trimmed first, so " 12 " is read as
// 12.
bool EntierSignova(const std::string& Nom, int32_t& Entier) {
  TValeurRegistre v;
  if (!ValeurSignova(Nom, v)) return false;
  if (v.Type == TValeurRegistre::Entier) {
    Entier = v.Valeur;
    return true;
  }
  return TryStrToInt(Trim(v.Texte), Entier);
}

std::string NomSeul(const std::string& Chemin) {
  const size_t pos = Chemin.find_last_of("/\\");
  return pos == std::string::npos ? Chemin : Chemin.substr(pos + 1);
}

// A bare file name gives ".", the current directory. "/a.pdf" gives an empty string, which still
// names the root once "/MdpDoc.ini" is appended.
std::string DossierDe(const std::string& Chemin) {
  const size_t pos = Chemin.find_last_of("/\\");
  return pos == std::string::npos ? std::string(".") : Chemin.substr(0, pos);
}

[[noreturn]] void EchecCertification(const std::string& Fichier) {
  throw EGestionKELSignova(
      Format("KELSignova : erreur lors de la procédure de certification du fichier \"%s\"", NomSeul(Fichier)));
}

// The password file holds what opens the PDF: made anew for its owner alone (an older file of that name,
// perhaps readable by others, is removed first), written whole or not at all.
void EcrireFichierMotDePasse(const std::string& Chemin, const std::string& Contenu) {
  ::unlink(Chemin.c_str());
  // O_EXCL refuses a file or link that reappeared after the unlink, and passing 0600 at creation
  // leaves no moment with wider rights.
  const int fd = ::open(Chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    throw EInOutError(Format("Impossible de créer le fichier \"%s\" : %s", Chemin, std::strerror(errno)));
  size_t ecrit = 0;
  while (ecrit < Contenu.size()) {
    // write may take only part of the data, so each turn resumes at ecrit; a call interrupted by a
    // signal is simply retried.
    const ssize_t n = ::write(fd, Contenu.data() + ecrit, Contenu.size() - ecrit);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved first, since close and unlink can overwrite errno before the message is built.
      const int err = errno;
      ::close(fd);
      ::unlink(Chemin.c_str());
      throw EInOutError(Format("Impossible d'écrire le fichier \"%s\" : %s", Chemin, std::strerror(err)));
    }
    ecrit += static_cast<size_t>(n);
  }
  ::close(fd);
}

// Ties the file's removal to a scope. Copying is disabled because each copy would delete the same
// path.
class TSuppressionFichier {
public:
  explicit TSuppressionFichier(std::string Chemin) : FChemin(std::move(Chemin)) {}
  ~TSuppressionFichier() { ::unlink(FChemin.c_str()); }
  TSuppressionFichier(const TSuppressionFichier&) = delete;
  TSuppressionFichier& operator=(const TSuppressionFichier&) = delete;

private:
  std::string FChemin;
};

}  // namespace

bool SignovaInstalle() {
  TValeurRegistre v;
  const bool present = ValeurSignova("RepInstall", v) && v.Type == TValeurRegistre::Chaine && !Trim(v.Texte).empty();
  if (present) RepInstallSignova() = Trim(v.Texte);
  return present;
}

int SessionSignova() {
  int32_t session = 0;
  if (!EntierSignova("Session", session)) return 1;
  return session + 1;
}

bool CertifierDocument(const std::string& Fichier, const std::string& MotDePasseProprietaire,
                       const std::string& MotDePasseUtilisateur) {
  // The owner password wins; the user password serves only when the owner's is empty. With "" and
  // "u" the result is "u".
  const std::string motDePasse =
      !MotDePasseProprietaire.empty() || MotDePasseUtilisateur.empty() ? MotDePasseProprietaire : MotDePasseUtilisateur;
  int32_t cle = 0;
  // The key is cast to one byte below, hence the 0 to 255 range; checking here means a missing key
  // stops before any file is written.
  if (!EntierSignova("CleMdp", cle) || cle < 0 || cle > 255)
    throw EGestionKELSignova("KELSignova : la clé des mots de passe (\"CleMdp\") n'est pas installée.");

  const std::string fichierMdp = DossierDe(Fichier) + "/MdpDoc.ini";
  const std::string contenu = "[MDPDOC]\r\nDOC_" + NomSeul(Fichier) + "=" +
                              BrouillerMotDePasse(motDePasse, static_cast<uint8_t>(cle), false) + "\r\n";
  EcrireFichierMotDePasse(fichierMdp, pagescode::VersANSI(contenu));
  // Created only after the write succeeded: a write that fails removes its own partial file.
  TSuppressionFichier suppression(fichierMdp);

  // Without the install folder the tool's bare name would be looked up along the PATH: never start that.
  std::string rep = RepInstallSignova();
  while (rep.size() > 1 && (rep.back() == '/' || rep.back() == '\\')) rep.pop_back();
  if (rep.empty()) EchecCertification(Fichier);
  const std::vector<std::string> arguments{rep + "/KELSignovaClt.exe", "-CHEMIN_REP=" + Fichier,
                                           "-SESSION=" + std::to_string(SessionSignova()), "-FORCE_CERTIF=1"};
  // Any value but 2 means failure, so a program that could not start ends in the same exception as
  // a refused certification.
  int code = -1;
  try {
    code = KELExecuter::ExecDOS(arguments, false, SW_SHOWNORMAL);
  } catch (const EKELExecuter&) {
    code = -1;
  }
  if (code != 2) EchecCertification(Fichier);
  return true;
}

}  // namespace kel
