// The report file, the trace and the dated log (see U_KELLog.h for what each guarantees).
//
// Files are written with POSIX open(O_APPEND) + one write() + close(): the whole line goes in one call, so
// even two processes sharing a report file do not cut each other's lines, and the line is in the file
// (the page cache) when the call returns. The process-wide state is allocated once and never freed, so a
// worker or a static destructor that logs while the process ends finds it still there.
#include "foundation/log/U_KELLog.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <array>
#include <mutex>
#include <optional>

#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/Utf8.h"
#include "foundation/Conversions.h"
#include "foundation/InstantLocal.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

constexpr size_t TailleCache = 30;
constexpr size_t LongueurMaxTrace = 1024;
constexpr int NombreArchives = 7;
const char* const FinLigne = "\r\n";

// One report line per call: CRLF pairs become one blank, and so does a lone LF or CR (the line end of
// Linux texts and of wrapped exception messages), which would otherwise split the line.
std::string UneSeuleLigne(const std::string& texte);
// Program names (in the lower-case path of the executable) that never show the trace-mode warning.
const char* const ProgrammesSansAvertissement[] = {"merav", "kelimportmulti"};

// ---------------------------------------------------------------------------------------------------
// Dates: days since 30/12/1899 in local time, as the rest of the program counts them.

TDateTime MaintenantSysteme() { return Now(); }

std::string FormaterDateHeure(const std::string& f, TDateTime d) { return FormatDateTime(f, d); }

// The user's date-time layout; a date without time shows the date alone, as the platform does.
std::string DateHeureEnTexte(TDateTime d) { return DateTimeToStr(d); }

// A date in the user's short date layout; nothing when the text is not a valid date.
std::optional<TDateTime> LireDateCourte(const std::string& texte) {
  TDateTime d;
  if (!TryStrToDate(texte, d)) return std::nullopt;
  return d;
}

// ---------------------------------------------------------------------------------------------------
// Text encodings and files.

// Converts between UTF-8 and CP1252; a character the target cannot hold (or an invalid byte) becomes "?".
std::string Convertir(const std::string& s, const char* vers, const char* depuis, bool depuisUtf8) {
  std::string r;
  iconv_t cd = iconv_open(vers, depuis);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (unsigned char c : s) r += c < 0x80 ? static_cast<char>(c) : '?';
    return r;
  }
  std::string tampon(s.size() * 3 + 4, '\0');
  size_t pos = 0;
  while (pos < s.size()) {
    char* entree = const_cast<char*>(s.data()) + pos;
    size_t resteEntree = s.size() - pos;
    char* sortie = tampon.data();
    size_t resteSortie = tampon.size();
    size_t n = iconv(cd, &entree, &resteEntree, &sortie, &resteSortie);
    r.append(tampon.data(), static_cast<size_t>(sortie - tampon.data()));
    pos = static_cast<size_t>(entree - s.data());
    if (n != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // Unconvertible or invalid: one character (one byte for CP1252 input) becomes "?".
    r += '?';
    if (depuisUtf8)
      utf8::Lire(s, pos);
    else
      ++pos;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return r;
}

std::string VersAnsi(const std::string& s) { return Convertir(s, "CP1252", "UTF-8", true); }
std::string DepuisAnsi(const std::string& s) { return Convertir(s, "UTF-8", "CP1252", false); }

bool Existe(const std::string& chemin) {
  struct stat st{};
  return stat(chemin.c_str(), &st) == 0;
}

// Writes the bytes with one open/write/close; creates the file, and empties it when vider. 0 or errno. With
// Prive, the file is the user's alone (0600, looser rights brought back) and a link in its place is refused.
// The bytes go whole or not at all: a write cut short (a full disk) is taken back, so that the file never ends
// on a piece of a line. With Reserve, that much room is then kept allocated past the file's end (its size
// unchanged), so that the next writes still find room on a disk that fills meanwhile.
int EcrireFichier(const std::string& chemin, const std::string& octets, bool vider, bool Prive = false,
                  off_t Reserve = 0) {
  int fd = open(chemin.c_str(),
                O_WRONLY | O_CREAT | O_CLOEXEC | (vider ? O_TRUNC : O_APPEND) | (Prive ? O_NOFOLLOW : 0),
                Prive ? 0600 : 0644);
  if (fd < 0) return errno;
  struct stat infos {};
  if (Prive && fstat(fd, &infos) == 0 && (infos.st_mode & 077) != 0 && fchmod(fd, 0600) != 0) {
    const int erreur = errno;
    close(fd);
    return erreur;
  }
  const off_t debut = lseek(fd, 0, SEEK_END);
  size_t ecrits = 0;
  int erreur = 0;
  while (ecrits < octets.size()) {
    ssize_t n = write(fd, octets.data() + ecrits, octets.size() - ecrits);
    if (n < 0) {
      if (errno == EINTR) continue;
      erreur = errno;
      break;
    }
    ecrits += static_cast<size_t>(n);
  }
  if (erreur != 0 && ecrits > 0 && debut >= 0) (void)!ftruncate(fd, debut);
  if (erreur == 0 && Reserve > 0 && debut >= 0)
    (void)fallocate(fd, FALLOC_FL_KEEP_SIZE, debut + static_cast<off_t>(octets.size()), Reserve);
  if (close(fd) != 0 && erreur == 0) erreur = errno;
  return erreur;
}

bool LireFichier(const std::string& chemin, std::string& contenu) {
  contenu.clear();
  FILE* f = std::fopen(chemin.c_str(), "rb");
  if (f == nullptr) return false;
  char tampon[65536];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) contenu.append(tampon, n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

std::string RemplacerTout(std::string s, const std::string& ancien, const std::string& nouveau) {
  for (size_t pos = s.find(ancien); pos != std::string::npos; pos = s.find(ancien, pos + nouveau.size()))
    s.replace(pos, ancien.size(), nouveau);
  return s;
}

std::string UneSeuleLigne(const std::string& texte) {
  std::string s = RemplacerTout(texte, "\r\n", " ");
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

// ---------------------------------------------------------------------------------------------------
// Process-wide state.

struct EtatLog {
  std::atomic<bool> TracerActif{false};
  std::atomic<bool> AvertissementAutorise{false};
  std::atomic<KELLog::THorloge> Horloge{nullptr};
  std::mutex VerrouRapport;
  std::string NomFichierErreur;  // under VerrouRapport
  std::mutex VerrouCache;
  // The last trace lines with their moment, formatted only when read (tracing off traces a lot: every
  // statement a dossier runs). A ring whose texts keep their room from one line to the next, so that a line
  // costs no allocation once the ring has gone round. The moment is the system clock's raw one, read as a local
  // date-time (as Now() reads it) only when the line is; the moment of a clock set by DefinirHorloge is kept as
  // it gave it; the line's method and text are kept apart and put together ("Methode -> texte") when it is read.
  struct TLigneCache {
    struct timespec Instant {};
    TDateTime Moment = 0;
    bool DeLHorloge = false;
    std::string Methode;
    std::string Texte;
    TDateTime Date() const { return DeLHorloge ? Moment : DateHeureDepuisInstant(Instant); }
  };
  std::array<TLigneCache, TailleCache> Cache;  // under VerrouCache, as the two below
  size_t Premiere = 0;                          // the oldest line's slot
  size_t Nombre = 0;                            // lines held
};

thread_local int NiveauTraceSuspendue = 0;

// Each thread makes its trace lines in a text of its own, which keeps its room from one line to the next. A
// thread's objects are destroyed in the reverse order of their making, and the main thread's before the
// program's statics: a destructor that traces after this text is gone (a window freed at exit) makes its
// line in a text of the moment. The mark is a plain value, readable once the thread's objects are gone.
thread_local bool tTexteLigneDetruit = false;
struct TTexteLigne {
  std::string Texte;
  ~TTexteLigne() { tTexteLigneDetruit = true; }
};
thread_local TTexteLigne tTexteLigne;

EtatLog& Etat() {
  static EtatLog* etat = new EtatLog;
  return *etat;
}

std::string Horodatage(TDateTime Moment) { return FormaterDateHeure("dd/mm/yyyy hh:nn:ss:zzz", Moment) + " "; }
std::string HorodatageRapport() { return Horodatage(KELLog::Maintenant()); }

std::string LigneRapport(const std::string& texte) { return VersAnsi(HorodatageRapport() + texte + FinLigne); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// KELLog

void KELLog::Activer() { Etat().TracerActif = true; }
void KELLog::Desactiver() { Etat().TracerActif = false; }
void KELLog::DefinirSiActive(bool Valeur) { Etat().TracerActif = Valeur; }
bool KELLog::EstActive() { return Etat().TracerActif; }
void KELLog::AutoriserTracer() { Etat().AvertissementAutorise = true; }

std::string KELLog::AfficherMessageTracer(const std::string& NomAppli) {
  EtatLog& e = Etat();
  if (!e.AvertissementAutorise || !e.TracerActif) return std::string();
  if (KELParametre::Existe("/ONESHOT") || KELParametre::Existe("/BQE_AFFECT_AUTO")) return std::string();
  for (const char* nom : ProgrammesSansAvertissement)
    if (NomAppli.find(nom) != std::string::npos) return std::string();
  if (!e.AvertissementAutorise.exchange(false)) return std::string();
  return "Mode trace : l'application peut subir quelques ralentissements !";
}

bool KELLog::CreerFichierLog(const std::string& Repertoire, const std::string& NomFichier, bool /*Forcer*/) {
  EtatLog& e = Etat();
  std::lock_guard<std::mutex> verrou(e.VerrouRapport);
  std::string nom = NomFichier;
  if (nom.empty()) {
    std::string exe = KELSysteme::ObtenirNomExecutable();
    size_t point = exe.find_last_of('.');
    if (point != std::string::npos && point > 0) exe.erase(point);
    nom = Format("erreurs_%s.rpt", exe);
  }
  std::string chemin = Repertoire;
  if (chemin.empty() || chemin.back() != '/') chemin += '/';
  chemin += nom;
  const std::string entete = Format("Rapport d'erreurs (%s/%s)", KELSysteme::ObtenirNomOrdinateur(),
                                    KELSysteme::ObtenirNomUtilisateur());
  if (EcrireFichier(chemin, LigneRapport(entete), true, true) != 0) {
    e.NomFichierErreur.clear();
    return false;
  }
  e.NomFichierErreur = chemin;
  return true;
}

bool KELLog::EstFichierErreurActif() {
  std::lock_guard<std::mutex> verrou(Etat().VerrouRapport);
  return !Etat().NomFichierErreur.empty();
}

std::string KELLog::ObtenirNomFichierErreurEnCours() {
  std::lock_guard<std::mutex> verrou(Etat().VerrouRapport);
  return Etat().NomFichierErreur;
}

void KELLog::EcrireInfoAppli() {
  Signaler("Version du logiciel : " + KELVersionFichier::ObtenirChaine(kelfvfMajMinSsVerConstr));
  Signaler("Nom du répertoire : " + KELSysteme::ObtenirCheminExecutable());
  Signaler("Date de l'exécutable : " + DateHeureEnTexte(KELSysteme::ObtenirDateExecutable()));
}

void KELLog::Signaler(const std::string& Chaine) {
  EtatLog& e = Etat();
  std::lock_guard<std::mutex> verrou(e.VerrouRapport);
  const std::string& nom = e.NomFichierErreur;
  if (nom.empty()) return;
  int erreur = 0;
  if (!Existe(nom))
    erreur = EcrireFichier(nom,
                           LigneRapport("*** Droits insuffisants sur le répertoire (droit de listage) ou fichier "
                                        "de log recréé suite à effacement !"),
                           false, true);
  if (erreur == 0) erreur = EcrireFichier(nom, LigneRapport(UneSeuleLigne(Chaine)), false, true);
  if (erreur != 0)
    throw EFOpenError(Format("Ecriture dans le fichier de log impossible (\"%s\"/\"%s\"/\"%s\"/\"%s\") !",
                             KELSysteme::ObtenirNomUtilisateur(), nom, Chaine, std::string(std::strerror(erreur))));
}

KELLog::TTraceSuspendue::TTraceSuspendue() { ++NiveauTraceSuspendue; }
KELLog::TTraceSuspendue::~TTraceSuspendue() { --NiveauTraceSuspendue; }

namespace {

// "Methode -> texte" (Methode alone for an empty text), each line break of the text (CR LF, or a lone LF or CR
// as texts of this platform hold them) written "<CRLF>", made in Ligne: a trace stays one line of the report.
void ComposerLigneTrace(std::string& Ligne, const std::string& Methode, std::string_view Texte) {
  Ligne.clear();
  if (Texte.empty()) {
    Ligne.append(Methode);
    return;
  }
  Ligne.reserve(Methode.size() + 4 + Texte.size());
  Ligne.append(Methode).append(" -> ");
  for (size_t debut = 0;;) {
    const size_t saut = Texte.find_first_of("\r\n", debut);
    Ligne.append(Texte.substr(debut, saut == std::string_view::npos ? std::string_view::npos : saut - debut));
    if (saut == std::string_view::npos) break;
    Ligne.append("<CRLF>");
    debut = saut + (Texte.compare(saut, 2, "\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace

void KELLog::Ecrire(const std::string& Methode, const std::string& Chaine) {
  if (NiveauTraceSuspendue > 0) return;
  // A text of at most LongueurMaxTrace bytes has no more characters: only a longer one is counted.
  std::string coupe;
  std::string_view texte = Chaine;
  if (texte.size() > LongueurMaxTrace && utf8::Longueur(texte) > LongueurMaxTrace) {
    coupe = utf8::Debut(texte, LongueurMaxTrace) + "[...]";
    texte = coupe;
  }
  EtatLog& e = Etat();
  if (e.TracerActif) {
    std::string duMoment;
    std::string& ligne = tTexteLigneDetruit ? duMoment : tTexteLigne.Texte;
    ComposerLigneTrace(ligne, Methode, texte);
    Signaler(Format("TRACE|(%lld)|", static_cast<long long>(KELSysteme::ObtenirMemoireUtilisee())) + ligne);
    return;
  }
  // Tracing off: the line goes to the memory, its parts and its moment kept as they are.
  EtatLog::TLigneCache moment;
  if (THorloge h = e.Horloge) {
    moment.Moment = h();
    moment.DeLHorloge = true;
  } else {
    clock_gettime(CLOCK_REALTIME, &moment.Instant);
  }
  std::lock_guard<std::mutex> verrou(e.VerrouCache);
  // A full ring gives the oldest line's slot to the new one.
  EtatLog::TLigneCache& place = e.Cache[(e.Premiere + e.Nombre) % TailleCache];
  if (e.Nombre < TailleCache)
    ++e.Nombre;
  else
    e.Premiere = (e.Premiere + 1) % TailleCache;
  place.Instant = moment.Instant;
  place.Moment = moment.Moment;
  place.DeLHorloge = moment.DeLHorloge;
  place.Methode.assign(Methode);
  place.Texte.assign(texte);
}

void KELLog::AjouterErreursEnCache(TStringList& Liste) {
  EtatLog& e = Etat();
  std::lock_guard<std::mutex> verrou(e.VerrouCache);
  for (size_t n = 0; n < e.Nombre; ++n) {
    const EtatLog::TLigneCache& l = e.Cache[(e.Premiere + n) % TailleCache];
    std::string ligne;
    ComposerLigneTrace(ligne, l.Methode, l.Texte);
    Liste.push_back(Horodatage(l.Date()) + "TRACE|" + ligne);
  }
}

void KELLog::RetournerFinTracer(TStringList& Liste, int Limite) {
  Liste.clear();
  const size_t limite = Limite > 0 ? static_cast<size_t>(Limite) : 0;
  if (EstActive()) {
    std::string contenu;
    {
      std::lock_guard<std::mutex> verrou(Etat().VerrouRapport);
      const std::string& nom = Etat().NomFichierErreur;
      if (nom.empty() || !Existe(nom) || !LireFichier(nom, contenu)) return;
    }
    TStringList lignes = KELFichier::DecouperLignes(DepuisAnsi(contenu));
    size_t debut = lignes.size() > limite ? lignes.size() - limite : 0;
    Liste.assign(lignes.begin() + static_cast<std::ptrdiff_t>(debut), lignes.end());
    return;
  }
  AjouterErreursEnCache(Liste);
  if (Liste.size() > limite) Liste.erase(Liste.begin(), Liste.end() - static_cast<std::ptrdiff_t>(limite));
}

void KELLog::Finaliser() {
  EtatLog& e = Etat();
  e.TracerActif = false;
  {
    std::lock_guard<std::mutex> verrou(e.VerrouRapport);
    e.NomFichierErreur.clear();
  }
  std::lock_guard<std::mutex> verrou(e.VerrouCache);
  e.Premiere = e.Nombre = 0;
}

void KELLog::DefinirHorloge(THorloge Horloge) { Etat().Horloge = Horloge; }

TDateTime KELLog::Maintenant() {
  THorloge h = Etat().Horloge;
  return h != nullptr ? h() : MaintenantSysteme();
}

// ---------------------------------------------------------------------------------------------------
// TKELLogHorodatage

// The room kept past the end of a dated log for the lines still to come when the disk fills.
constexpr off_t ReserveRapport = 64 * 1024;

TKELLogHorodatage::TKELLogHorodatage(const std::string& FichierLog) : FFichierLog(FichierLog) {
  if (FFichierLog.empty()) throw Exception("Veuillez indiquer le chemin et nom du fichier Log !");
  Ecrire("");
  Ecrire("Activation des logs du programme " + KELSysteme::ObtenirNomExecutable());
  Ecrire("");
}

TKELLogHorodatage::~TKELLogHorodatage() {
  // The room kept past the end goes back to the disk.
  const int fd = open(FFichierLog.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat infos {};
  if (fstat(fd, &infos) == 0) (void)!ftruncate(fd, infos.st_size);
  close(fd);
}

void TKELLogHorodatage::Ecrire(const std::string& Texte) {
  VerifierArchivage();
  const std::string ligne = FormaterDateHeure("dd/mm/yyyy hh:nn:ss", KELLog::Maintenant()) + "  " + Texte + FinLigne;
  const int erreur = EcrireFichier(FFichierLog, ligne, false, false, ReserveRapport);
  if (erreur == 0) return;
  if (FErreurEcriture == 0) FErreurEcriture = erreur;
  try {
    KELLog::Signaler("Erreur lors de l'écriture des logs du programme " + KELSysteme::ObtenirNomExecutable());
  } catch (...) {
    // The report channel failing too leaves nowhere to say it; the dated log never raises.
  }
}

TDateTime TKELLogHorodatage::LireDateFichier() const {
  std::string contenu;
  if (LireFichier(FFichierLog, contenu))
    for (const std::string& ligne : KELFichier::DecouperLignes(contenu))
      if (std::optional<TDateTime> d = LireDateCourte(utf8::Debut(ligne, 10))) return *d;
  // No dated line: the file's creation time, or its modification time where the file system keeps none.
  struct statx sx{};
  if (statx(AT_FDCWD, FFichierLog.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
    if (sx.stx_mask & STATX_BTIME) return DateHeureDepuisUnix(sx.stx_btime.tv_sec);
    if (sx.stx_mask & STATX_MTIME) return DateHeureDepuisUnix(sx.stx_mtime.tv_sec);
  }
  struct stat st{};
  if (stat(FFichierLog.c_str(), &st) == 0) return DateHeureDepuisUnix(st.st_mtim.tv_sec);
  return 0;
}

void TKELLogHorodatage::VerifierArchivage() {
  bool reussi = true;
  try {
    if (!Existe(FFichierLog)) return;
    if (FDateFichier == 0) FDateFichier = LireDateFichier();
    const TDateTime maintenant = KELLog::Maintenant();
    if (std::floor(maintenant) == std::floor(FDateFichier)) return;
    const std::string lignes = "Date du fichier : " + DateHeureEnTexte(FDateFichier) + FinLigne +
                               "Date actuelle : " + DateHeureEnTexte(maintenant) + FinLigne +
                               "Changement de fichier LOG" + FinLigne;
    reussi = EcrireFichier(FFichierLog, lignes, false) == 0;
    auto archive = [this](int n) { return FFichierLog + "_J-" + std::to_string(n) + ".kel"; };
    for (int n = NombreArchives; reussi && n >= 1; --n) {
      if (!Existe(archive(n))) continue;
      if (n == NombreArchives)
        reussi = std::remove(archive(n).c_str()) == 0;
      else
        reussi = std::rename(archive(n).c_str(), archive(n + 1).c_str()) == 0;
    }
    if (reussi) reussi = std::rename(FFichierLog.c_str(), archive(1).c_str()) == 0;
    FDateFichier = 0;
  } catch (...) {
    reussi = false;
  }
  if (reussi) return;
  FDateFichier = 0;
  try {
    KELLog::Signaler("Erreur lors de la gestion de l'archivage des logs du programme " +
                     KELSysteme::ObtenirNomExecutable());
  } catch (...) {
    // As in Ecrire: the dated log never raises.
  }
}

}  // namespace kel
