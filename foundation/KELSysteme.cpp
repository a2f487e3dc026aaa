// System facts read from Linux (/proc, gethostname, the password database), the build's version, and
// program starts through posix_spawn: never a shell, so no text from outside can change what runs beyond
// the program and arguments it names.
#include "foundation/KELSysteme.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

extern char** environ;

namespace kel {

namespace {

// A file of /proc read whole; what could be read before its process ended (the read then fails with
// ESRCH, which the standard streams report by throwing), else empty.
std::string LireFichierProc(const std::string& chemin) {
  std::string contenu;
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return contenu;
  char tampon[4096];
  for (;;) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n > 0) {
      contenu.append(tampon, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(fd);
  return contenu;
}

std::string NomFinal(const std::string& chemin) { return chemin.substr(chemin.find_last_of('/') + 1); }

// Name of a process's executable: the file its exe link names (readable for our own processes), else its
// first argument, else the kernel's command name. Empty when the process has gone.
std::string NomProcessus(const std::string& pid) {
  const std::string base = "/proc/" + pid;
  std::vector<char> tampon(PATH_MAX + 1);
  const ssize_t n = ::readlink((base + "/exe").c_str(), tampon.data(), tampon.size() - 1);
  if (n > 0) {
    std::string cible(tampon.data(), static_cast<size_t>(n));
    const std::string supprime = " (deleted)";
    if (cible.size() > supprime.size() && cible.compare(cible.size() - supprime.size(), supprime.size(), supprime) == 0)
      cible.resize(cible.size() - supprime.size());
    return NomFinal(cible);
  }
  const std::string ligne = LireFichierProc(base + "/cmdline");
  const std::string premier = ligne.substr(0, ligne.find('\0'));
  if (!premier.empty()) return NomFinal(premier);
  std::string commande = LireFichierProc(base + "/comm");
  while (!commande.empty() && commande.back() == '\n') commande.pop_back();
  return commande;
}

// Asked again at every call (a debugger may attach at any time), for every record of an interchange file:
// the status read in one go and its lines walked as views.
bool EstSousDebogueur() {
  const std::string statut = LireFichierProc("/proc/self/status");
  std::string_view reste = statut;
  while (!reste.empty()) {
    const size_t fin = reste.find('\n');
    const std::string_view ligne = reste.substr(0, fin);
    if (ligne.substr(0, 10) == "TracerPid:") return TrimVue(ligne.substr(10)) != "0";
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
  }
  return false;
}

// ---- Program starts ----

// The value of a "-PASSCRYPTE=" argument is only scrambled, which anyone can reverse: the trace shows
// "***" in its place.
std::string MasquerMotDePasse(std::string texte) {
  // The scrambled switch and the plain one a sibling program reads, the enciphered connection text (it holds
  // the collaborator's password), and the secrets of this program's own line that a child started with that
  // line receives: none of their values reaches the trace.
  for (const std::string cle :
       {"-PASSCRYPTE=", "-PASS=", "-CONNEXION=", "/MDPC=", "/MDPC_SQL=", "/PASSCRYPTE=", "/UUID=", "/CNX="}) {
    size_t pos = 0;
    while ((pos = UpperCase(texte).find(cle, pos)) != std::string::npos) {
      size_t debut = pos + cle.size(), fin = debut;
      if (fin < texte.size() && texte[fin] == '"') {
        fin = texte.find('"', fin + 1);
        fin = fin == std::string::npos ? texte.size() : fin + 1;
      } else {
        while (fin < texte.size() && texte[fin] != ' ' && texte[fin] != '"') ++fin;
      }
      texte.replace(debut, fin - debut, "***");
      pos = debut + 3;
    }
  }
  return texte;
}

// The trace line of a start, when tracing is on. The accounting program started by its bare name is left
// out of the trace.
void TracerAppel(const char* prefixe, const std::string& programme) {
  if (!KELLog::EstActive()) return;
  if (std::string("zozivedid.exe").find(LowerCase(programme)) != std::string::npos) return;
  KELLog::Ecrire(prefixe + MasquerMotDePasse(programme));
}

std::string TexteArguments(const std::vector<std::string>& arguments) {
  std::string texte;
  for (const std::string& a : arguments) {
    if (!texte.empty()) texte += ' ';
    texte += a.find(' ') != std::string::npos || a.empty() ? "\"" + a + "\"" : a;
  }
  return texte;
}

// Starts the program of arguments[0]: a path (found without regard to case, made absolute so that the
// working folder does not change its meaning) or a bare name looked for on PATH. The process id, 0 when
// the start fails.
THandleProcessus Demarrer(std::vector<std::string> arguments, const std::string& dossierTravail) {
  if (arguments.empty() || arguments[0].empty()) return 0;
  if (arguments[0].find_first_of("/\\") != std::string::npos) {
    arguments[0] = KELFichier::TrouverSansCasse(arguments[0]);
    std::error_code ec;
    const std::filesystem::path absolu = std::filesystem::absolute(arguments[0], ec);
    if (!ec) arguments[0] = absolu.string();
  }
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dossierTravail.empty()) posix_spawn_file_actions_addchdir_np(&actions, dossierTravail.c_str());
  pid_t pid = 0;
  const int erreur = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return erreur == 0 ? pid : 0;
}

int32_t Attendre(THandleProcessus pid) {
  int statut = 0;
  while (::waitpid(static_cast<pid_t>(pid), &statut, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(statut)) return WEXITSTATUS(statut);
  if (WIFSIGNALED(statut)) return 128 + WTERMSIG(statut);
  return -1;
}

// A process nobody waits for is still collected at its end, so that it leaves no zombie behind.
void Liberer(THandleProcessus pid) {
  std::thread([pid] { Attendre(pid); }).detach();
}

// What the shell's "open" starts: an address, a folder or a document goes to the desktop's opener; a
// program runs with the parameters.
std::vector<std::string> ArgumentsOuvrir(const std::string& programme, const std::string& parametres) {
  if (programme.find("://") != std::string::npos || LowerCase(programme).compare(0, 7, "mailto:") == 0)
    return {"xdg-open", programme};
  const std::string chemin =
      programme.find_first_of("/\\") != std::string::npos ? KELFichier::TrouverSansCasse(programme) : programme;
  struct stat st{};
  if (::stat(chemin.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ::access(chemin.c_str(), X_OK) != 0))
    return {"xdg-open", chemin};
  std::vector<std::string> arguments{chemin};
  for (std::string& p : KELExecuter::DecouperLigneCommande(parametres)) arguments.push_back(std::move(p));
  return arguments;
}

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

void KELSysteme::ObtenirListeProcessus(TStringList& Strings) {
  Strings.clear();
  std::vector<long> pids;
  // Processes end while /proc is read: every step takes its error code, so a vanished entry ends or skips
  // the walk instead of raising.
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    if (!nom.empty() && nom.size() < 10 && nom.find_first_not_of("0123456789") == std::string::npos)
      pids.push_back(std::stol(nom));
  }
  std::sort(pids.begin(), pids.end());
  for (long pid : pids) {
    std::string nom = NomProcessus(std::to_string(pid));
    if (!nom.empty()) Strings.push_back(std::move(nom));
  }
}

bool KELSysteme::EstProcessusActif(const std::string& NomProcessus) {
  TStringList processus;
  ObtenirListeProcessus(processus);
  const std::string cherche = LowerCase(NomProcessus);
  return std::any_of(processus.begin(), processus.end(), [&](const std::string& p) { return LowerCase(p) == cherche; });
}

bool KELSysteme::EstEnvironnementDeveloppementActif(bool ToutesInstances) {
  if (EstSousDebogueur()) return true;
  if (!ToutesInstances) return false;
  // The test programs pin the answer: a developer debugging another program on the same machine must not
  // turn their records and masks strict halfway through a run.
  if (const char* fixe = std::getenv("KEL_DEBOGUEUR_SUR_MACHINE"); fixe && *fixe) return std::string(fixe) == "1";
  static std::atomic<int> trouve{-1};
  if (const int deja = trouve.load(std::memory_order_acquire); deja >= 0) return deja == 1;
  TStringList processus;
  ObtenirListeProcessus(processus);
  const bool actif = std::any_of(processus.begin(), processus.end(), [](const std::string& p) {
    return p == "gdb" || p == "lldb" || p == "gdbserver" || p == "lldb-server";
  });
  trouve.store(actif ? 1 : 0, std::memory_order_release);
  return actif;
}

bool KELSysteme::EstExecutionMSIX() {
  return KELRegistre::Lire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX") == "OUI";
}

std::string KELHachage::MD5(const std::string& Chaine) {
  std::string ascii;
  for (size_t pos = 0; pos < Chaine.size();) {
    const char32_t c = utf8::Lire(Chaine, pos);
    if (c < 0x80) ascii += static_cast<char>(c);
    else ascii += c >= 0x10000 ? "??" : "?";  // a surrogate pair is two units, each one "?"
  }
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_Digest(ascii.data(), ascii.size(), empreinte, &taille, EVP_md5(), nullptr) != 1) return std::string();
  std::string hex;
  for (unsigned int i = 0; i < taille; ++i) hex += Format("%02x", static_cast<unsigned>(empreinte[i]));
  return hex;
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

bool KELVersionFichier::ObtenirDepuisFichier(const std::string& Fichier, TKELEnregVersionFichier& EnregVer) {
  struct stat fichier{}, executable{};
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  if (::stat(chemin.c_str(), &fichier) == 0 && ::stat("/proc/self/exe", &executable) == 0 &&
      fichier.st_dev == executable.st_dev && fichier.st_ino == executable.st_ino)
    return Obtenir(EnregVer);
  EnregVer = ObtenirNouvEnreg();
  return false;
}

std::string KELVersionFichier::ObtenirChaineDepuisFichier(const std::string& Fichier, TKELFormatVersionFichier FormatVer) {
  TKELEnregVersionFichier v;
  if (!ObtenirDepuisFichier(Fichier, v)) return "<Pas de version>";
  return FormaterEnreg(v, FormatVer);
}

bool KELVersionFichier::EstVersionAlpha() {
#ifdef KEL_VERSION_ALPHA
  return true;
#else
  return false;
#endif
}

// ---- KELExecuter -----------------------------------------------------------------------------------

std::vector<std::string> KELExecuter::DecouperLigneCommande(const std::string& LigneCommande) {
  std::vector<std::string> arguments;
  std::string courant;
  bool dansArgument = false, entreGuillemets = false;
  const std::string& s = LigneCommande;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if ((c == ' ' || c == '\t') && !entreGuillemets) {
      if (dansArgument) arguments.push_back(std::move(courant));
      courant.clear();
      dansArgument = false;
      ++i;
      continue;
    }
    dansArgument = true;
    if (c == '\\') {
      size_t n = 0;
      while (i + n < s.size() && s[i + n] == '\\') ++n;
      if (i + n < s.size() && s[i + n] == '"') {
        courant.append(n / 2, '\\');
        if (n % 2 == 1) {
          courant += '"';
          ++i;
        }
      } else {
        courant.append(n, '\\');
      }
      i += n;
    } else if (c == '"') {
      if (entreGuillemets && i + 1 < s.size() && s[i + 1] == '"') {
        courant += '"';
        i += 2;
      } else {
        entreGuillemets = !entreGuillemets;
        ++i;
      }
    } else {
      courant += c;
      ++i;
    }
  }
  if (dansArgument) arguments.push_back(std::move(courant));
  return arguments;
}

THandleProcessus KELExecuter::ExecWin(const std::string& Programme, bool ControlerExistance, bool LibererHandle,
                                      TAffichage Affichage) {
  TracerAppel("ExecWin: Appel du programme ", Programme);
  if (ControlerExistance) {
    std::string chemin;
    if (!Programme.empty() && Programme[0] == '"') {
      const size_t fin = Programme.find('"', 1);
      chemin = Programme.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
    } else {
      if (EstSousDebogueur())
        KelMessageDlg::Afficher("Vous devez ajouter des guillemets lors de l'appel à cet exécutable !", mtWarning,
                                mbOKSeul);
      chemin = Programme.substr(0, Programme.find(' '));
    }
    if (!KELFichier::Existe(chemin)) throw EKELExecuter(Format("Programme \"%s\" non trouvé !", chemin));
  }
  (void)Affichage;
  const THandleProcessus pid = Demarrer(DecouperLigneCommande(Programme), std::string());
  if (pid == 0 || !LibererHandle) return pid;
  Liberer(pid);
  return 0;
}

THandleProcessus KELExecuter::ExecWin(const std::vector<std::string>& Arguments, bool ControlerExistance,
                                      bool LibererHandle, TAffichage Affichage) {
  TracerAppel("ExecWin: Appel du programme ", TexteArguments(Arguments));
  const std::string programme = Arguments.empty() ? std::string() : Arguments[0];
  if (ControlerExistance && !KELFichier::Existe(programme))
    throw EKELExecuter(Format("Programme \"%s\" non trouvé !", programme));
  (void)Affichage;
  const THandleProcessus pid = Demarrer(Arguments, std::string());
  if (pid == 0 || !LibererHandle) return pid;
  Liberer(pid);
  return 0;
}

int32_t KELExecuter::ExecDOS(const std::string& Programme, bool ControlerExistance, TAffichage Affichage) {
  const THandleProcessus pid = ExecWin(Programme, ControlerExistance, false, Affichage);
  return pid == 0 ? -1 : Attendre(pid);
}

int32_t KELExecuter::ExecDOS(const std::vector<std::string>& Arguments, bool ControlerExistance, TAffichage Affichage) {
  const THandleProcessus pid = ExecWin(Arguments, ControlerExistance, false, Affichage);
  return pid == 0 ? -1 : Attendre(pid);
}

void KELExecuter::ExecShellAttendre(const std::string& Programme, const std::string& Parametres, TAffichage AffOption,
                                    bool AffMess, bool RunAdmin) {
  (void)AffOption;
  TracerAppel("ExecShellAttendre : Appel du programme ", Programme);
  std::vector<std::string> arguments = ArgumentsOuvrir(Programme, Parametres);
  if (RunAdmin && ::geteuid() != 0) arguments.insert(arguments.begin(), "pkexec");
  const THandleProcessus pid = Demarrer(arguments, std::string());
  if (pid == 0) {
    if (AffMess) KelMessageDlg::Afficher("Erreur à l'exécution de la commande !", mtWarning, mbOKSeul);
    return;
  }
  Attendre(pid);
  if (AffMess) KelMessageDlg::Afficher("La commande été exécutée avec succès !", mtInformation, mbOKSeul);
}

void KELExecuter::LancePrg(const std::string& Programme, const std::string& Parametres, bool VerifExistance) {
  TracerAppel("LancePrg : Appel du programme ", Programme);
  if (VerifExistance && !KELFichier::Existe(Programme)) {
    KelMessageDlg::Afficher(Programme + " " + Parametres + " introuvable !", mtWarning, mbOKSeul);
    return;
  }
  std::string dossier;
  const size_t separateur = Programme.find_last_of("/\\");
  if (!KELChemin::CheminEstRelatif(Programme) && separateur != std::string::npos)
    dossier = KELFichier::TrouverSansCasse(Programme.substr(0, separateur == 0 ? 1 : separateur));
  const THandleProcessus pid = Demarrer(ArgumentsOuvrir(Programme, Parametres), dossier);
  if (pid != 0) Liberer(pid);
}

}  // namespace kel
