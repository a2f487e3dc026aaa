// System facts read from Linux: /proc/self for the executable and the memory, gethostname, the password
// database. The executable's version comes from the build (KEL_VERSION) since an ELF file has no version
// block.
#include "foundation/KELSysteme.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {


}  // namespace

// KEL_VERSION may be given quoted or bare (-DKEL_VERSION=5.12.3.401); the text is read either way.
#define KEL_TEXTE2(x) #x
#define KEL_TEXTE(x) KEL_TEXTE2(x)

std::string KELSysteme::ObtenirCheminExecutable() {
  std::vector<char> tampon(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", tampon.data(), tampon.size() - 1);
  if (n <= 0) return std::string();
  return std::string(tampon.data(), static_cast<size_t>(n));
}

std::string KELSysteme::ObtenirNomExecutable() {
  std::string chemin = ObtenirCheminExecutable();
  std::string nom = chemin.substr(chemin.find_last_of('/') + 1);
  std::string r;
  for (char c : utf8::MinusculesAscii(nom))
    if (c != '"') r += c;
  return r;
}

std::string KELSysteme::ObtenirNomOrdinateur() {
  char tampon[256] = {};
  if (gethostname(tampon, sizeof tampon - 1) != 0) return "?";
  std::string nom = Trim(tampon);
  return nom.empty() ? "?" : nom;
}

std::string KELSysteme::ObtenirNomUtilisateur() {
  long taille = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> tampon(taille > 0 ? static_cast<size_t>(taille) : 16384);
  struct passwd pw{};
  struct passwd* resultat = nullptr;
  if (getpwuid_r(geteuid(), &pw, tampon.data(), tampon.size(), &resultat) == 0 && resultat != nullptr &&
      resultat->pw_name != nullptr && resultat->pw_name[0] != '\0')
    return utf8::Debut(resultat->pw_name, 256);
  const char* env = std::getenv("USER");
  return env != nullptr ? utf8::Debut(env, 256) : std::string();
}

TDateTime KELSysteme::ObtenirDateExecutable() {
  struct stat st{};
  if (stat("/proc/self/exe", &st) != 0) return 0;
  return DateHeureDepuisUnix(st.st_mtim.tv_sec);
}

int64_t KELSysteme::ObtenirMemoireUtilisee() {
  std::ifstream statm("/proc/self/statm");
  long long totales = 0, residentes = 0;
  if (!(statm >> totales >> residentes)) return 0;
  long page = sysconf(_SC_PAGESIZE);
  return static_cast<int64_t>(residentes) * (page > 0 ? page : 4096);
}

std::string KELChemin::GetCheminTemp() {
  const char* env = std::getenv("TMPDIR");
  std::string chemin = env != nullptr && env[0] != '\0' ? env : "/tmp";
  while (chemin.size() > 1 && chemin.back() == '/') chemin.pop_back();
  return chemin;
}

bool KELVersionFichier::LireTexteVersion(const std::string& Texte, TKELEnregVersionFichier& EnregVer) {
  EnregVer = ObtenirNouvEnreg();
  std::string t = Trim(Texte);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  if (t.empty()) return false;
  uint16_t* parties[] = {&EnregVer.Majeure, &EnregVer.Mineure, &EnregVer.SousVersion, &EnregVer.NumConstr};
  size_t pos = 0;
  for (int i = 0; i < 4 && pos <= t.size(); ++i) {
    size_t fin = t.find('.', pos);
    std::string morceau = t.substr(pos, fin == std::string::npos ? std::string::npos : fin - pos);
    if (morceau.empty() || morceau.size() > 5 || morceau.find_first_not_of("0123456789") != std::string::npos) {
      EnregVer = ObtenirNouvEnreg();
      return false;
    }
    unsigned long v = std::stoul(morceau);
    if (v > 0xFFFF) {
      EnregVer = ObtenirNouvEnreg();
      return false;
    }
    *parties[i] = static_cast<uint16_t>(v);
    if (fin == std::string::npos) return true;
    pos = fin + 1;
  }
  // More than four parts, or a trailing point.
  EnregVer = ObtenirNouvEnreg();
  return false;
}

bool KELVersionFichier::Obtenir(TKELEnregVersionFichier& EnregVer) {
#ifdef KEL_VERSION
  return LireTexteVersion(KEL_TEXTE(KEL_VERSION), EnregVer);
#else
  EnregVer = ObtenirNouvEnreg();
  return false;
#endif
}

std::string KELVersionFichier::FormaterEnreg(const TKELEnregVersionFichier& Version,
                                             TKELFormatVersionFichier FormatVer) {
  const int maj = Version.Majeure, min = Version.Mineure, ss = Version.SousVersion, constr = Version.NumConstr;
  switch (FormatVer) {
    case kelfvfMajMin: return Format("%d.%d", maj, min);
    case kelfvfMajMinSsVer: return Format("%d.%.2d.%.2d", maj, min, ss);
    case kelfvfMajMinSsVerConstr: return Format("%d.%.2d.%.2d.%d", maj, min, ss, constr);
    case kelfvfMajMinEtConstr: return Format("%d.%.2d Construction %d", maj, min, constr);
    case kelfvfMajMinSsVerEtConstr: return Format("%d.%.2d.%.2d Construction %d", maj, min, ss, constr);
  }
  throw EKELException("KELVersionFichier.FormaterEnreg()", "Le formatage demandé est invalide", 0);
}

std::string KELVersionFichier::ObtenirChaine(TKELFormatVersionFichier FormatVer) {
  TKELEnregVersionFichier v;
  if (!Obtenir(v)) return "<Pas de version>";
  return FormaterEnreg(v, FormatVer);
}

}  // namespace kel
