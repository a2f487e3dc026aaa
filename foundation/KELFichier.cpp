// Files and paths on Linux with the contracts of the original platform: "\" read as "/", names found
// without regard to case when the exact one is missing, Windows masks matched case-insensitively, folder
// entries listed in name order so that searches give the same result on every file system.
#include "foundation/KELFichier.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

bool EstSeparateur(char c) { return c == '/' || c == '\\'; }

size_t DernierSeparateur(const std::string& chemin) { return chemin.find_last_of("/\\"); }

// Joins a folder and a name with one "/"; an empty folder leaves the name relative.
std::string Joindre(const std::string& dossier, const std::string& nom) {
  if (dossier.empty()) return nom;
  if (dossier.back() == '/') return dossier + nom;
  return dossier + "/" + nom;
}

// The root "/" comes back empty, so a caller that needs the root has to put the "/" back, as
// Chercher does when it appends "/" and the mask.
std::string SansSeparateurFinal(std::string chemin) {
  while (!chemin.empty() && EstSeparateur(chemin.back())) chemin.pop_back();
  return chemin;
}

// Links are followed, so a link whose target is gone gives false here although the name itself
// exists.
bool Statut(const std::string& chemin, struct stat& st) { return ::stat(chemin.c_str(), &st) == 0; }

bool EstDossier(const std::string& chemin) {
  struct stat st{};
  return Statut(chemin, st) && S_ISDIR(st.st_mode);
}

// Windows mask matching on characters: "*" any run, "?" exactly one character. Both texts are upper-cased
// by the caller.
bool CorrespondTexte(std::string_view nom, std::string_view masque) {
  // reprise is the mask position just after the last "*" met, repriseNom the name position where
  // the text after that "*" was last tried. For "ABAC" against "*AC", "A" matches at 0, "B" fails
  // against "C", the retry at 1 fails too, and the retry at 2 matches "AC" to the end.
  size_t n = 0, m = 0, reprise = std::string::npos, repriseNom = 0;
  while (n < nom.size()) {
    if (m < masque.size() && masque[m] == '*') {
      // A later "*" overwrites the earlier one: going back to the latest star is enough, since
      // whatever an earlier star could absorb the later one can absorb too.
      reprise = ++m;
      repriseNom = n;
      continue;
    }
    if (m < masque.size()) {
      // Lire moves the position past one whole UTF-8 character, so "?" consumes an accented letter
      // of two bytes as one character. Stepping by bytes would leave the name in the middle of a
      // sequence.
      size_t mFin = m, nFin = n;
      const char32_t cm = utf8::Lire(masque, mFin);
      utf8::Lire(nom, nFin);
      if (cm == U'?' || masque.substr(m, mFin - m) == nom.substr(n, nFin - n)) {
        m = mFin;
        n = nFin;
        continue;
      }
    }
    // Without a star behind, no other alignment exists. With one, the star takes one more
    // character of the name and the mask restarts just after it.
    if (reprise == std::string::npos) return false;
    utf8::Lire(nom, repriseNom);
    n = repriseNom;
    m = reprise;
  }
  while (m < masque.size() && masque[m] == '*') ++m;
  return m == masque.size();
}

bool CorrespondMasque(const std::string& nom, const std::string& masque) {
  // Both sides go through the same upper-casing, which CorrespondTexte relies on. "README" against
  // "*.*" fails as it stands, then passes because the mask is tried again as "*".
  const std::string n = AnsiUpperCase(nom), m = AnsiUpperCase(masque);
  if (CorrespondTexte(n, m)) return true;
  // "x.*" also names "x": the original platform's rule, which makes "*.*" match every name.
  return m.size() >= 2 && m.compare(m.size() - 2, 2, ".*") == 0 && CorrespondTexte(n, m.substr(0, m.size() - 2));
}

// Names of a folder's entries without "." and "..", in name order; empty when it cannot be read.
std::vector<std::string> NomsEntrees(const std::string& dossier) {
  std::vector<std::string> noms;
  // An empty folder means the current one, in agreement with Joindre, which then leaves the entry
  // names relative.
  DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
  if (d == nullptr) return noms;
  while (const dirent* e = ::readdir(d)) {
    const std::string nom = e->d_name;
    if (nom != "." && nom != "..") noms.push_back(nom);
  }
  ::closedir(d);
  // readdir gives no useful order. Names equal once upper-cased, such as "A.txt" and "a.txt", are
  // separated by their raw bytes, so the order is total and TrouverSansCasse picks the same entry
  // each time.
  std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
    const std::string ma = AnsiUpperCase(a), mb = AnsiUpperCase(b);
    return ma != mb ? ma < mb : a < b;
  });
  return noms;
}

bool AttributsAcceptent(const std::string& dossier, const std::string& nom, int attributs) {
  struct stat st{};
  const std::string chemin = Joindre(dossier, nom);
  // A link is judged by its target first. When the target is missing, lstat describes the link
  // itself, so a dangling link is still accepted as an ordinary file.
  if (!Statut(chemin, st) && ::lstat(chemin.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    if (!(attributs & faDirectory)) return false;
  } else if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    if (!(attributs & faSysFile)) return false;
  }
  // Indexing the first character relies on a name that is not empty, which holds for folder
  // entries. faReadOnly and faArchive are not tested here, so they neither add nor remove an
  // entry.
  return nom[0] != '.' || (attributs & faHidden);
}

// Paths of the entries of a folder (found without regard to case) that match the mask and attributes.
std::vector<std::string> Correspondances(const std::string& dossier, const std::string& masque, int attributs) {
  std::vector<std::string> chemins;
  const std::string trouve = KELFichier::TrouverSansCasse(dossier);
  // An empty result stands for the current folder and needs "." here, because stat fails on an
  // empty path.
  if (!EstDossier(trouve.empty() ? "." : trouve)) return chemins;
  // The mask is tested before the attributes, so the file system is asked only about the names
  // that match.
  for (const std::string& nom : NomsEntrees(trouve))
    if (CorrespondMasque(nom, masque) && AttributsAcceptent(trouve, nom, attributs))
      chemins.push_back(Joindre(trouve, nom));
  return chemins;
}

// Splits a path given as folder + mask at its last separator ("/x" keeps "/" as the folder).
void SeparerDossierMasque(const std::string& chemin, std::string& dossier, std::string& masque) {
  const size_t pos = DernierSeparateur(chemin);
  // A bare mask such as "*.txt" leaves the folder empty, which the search reads as the current
  // folder.
  if (pos == std::string::npos) {
    dossier.clear();
    masque = chemin;
  } else {
    dossier = pos == 0 ? std::string("/") : chemin.substr(0, pos);
    masque = chemin.substr(pos + 1);
  }
}

std::string TexteErreurSysteme(int erreur) {
  switch (erreur) {
    case EACCES:
    case EPERM: return "accès refusé";
    case EISDIR: return "le chemin désigne un dossier";
    case ENOENT: return "fichier introuvable";
    case ENOTDIR: return "dossier introuvable";
    case ENOSPC: return "espace disque insuffisant";
    case EROFS: return "support en lecture seule";
    case ENAMETOOLONG: return "nom trop long";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EIO: return "erreur d'entrée-sortie";
    default: return Format("erreur système %d", erreur);
  }
}

[[noreturn]] void EchecOuverture(const char* fonction, const std::string& chemin, int erreur) {
  throw EFOpenError(EKELException::ComposerMessage(
      fonction, Format("Impossible d'ouvrir le fichier \"%s\" (%s) !", chemin, TexteErreurSysteme(erreur)), 0));
}

// All bytes of a named file. False when it does not exist; EFOpenError when it exists but cannot be read.
bool LireOctets(const std::string& fichier, const char* fonction, std::string& octets) {
  octets.clear();
  const std::string chemin = KELFichier::TrouverSansCasse(fichier);
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR, where a component of the path is a file, counts as missing too. Other causes, such
    // as refused access, raise an exception.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    EchecOuverture(fonction, chemin, errno);
  }
  char tampon[65536];
  for (;;) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n == 0) break;
    // Opening a folder for reading succeeds on Linux and only read fails, with EISDIR, so a folder
    // name ends here with EFOpenError.
    if (n < 0) {
      // A signal that interrupts the read before any byte arrives is not a failure, so the read is
      // simply started again.
      if (errno == EINTR) continue;
      // The cause is saved first because close may change errno before the message is composed.
      const int erreur = errno;
      ::close(fd);
      EchecOuverture(fonction, chemin, erreur);
    }
    octets.append(tampon, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// Byte offset of the extension's point, npos when the name part has none.
size_t PositionExtension(const std::string& fichier) {
  const size_t point = fichier.find_last_of('.');
  const size_t separateur = fichier.find_last_of("/\\:");
  // A point before the last separator belongs to a folder. In "/a.b/c" the point is at 2 and the
  // separator at 4, so there is no extension. In ".profile" the point is at 0 and the whole name
  // counts as extension.
  if (point == std::string::npos || (separateur != std::string::npos && separateur > point)) return std::string::npos;
  return point;
}

std::string DossierPersonnel() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the account database then gives the folder of the effective
  // user. The result is empty when neither knows it, and callers have to test for that.
  if (home != nullptr && home[0] != '\0') return home;
  const passwd* pw = ::getpwuid(::geteuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : std::string();
}

}  // namespace

// ---- KELFichier ------------------------------------------------------------------------------------

std::string KELFichier::NormaliserSeparateurs(const std::string& Chemin) {
  std::string r = Chemin;
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

TStringList KELFichier::DecouperLignes(const std::string& Texte) {
  TStringList lignes;
  size_t debut = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] != '\r' && Texte[i] != '\n') continue;
    lignes.push_back(Texte.substr(debut, i - debut));
    // The LF of a CR LF pair is skipped so that the pair ends one line and not two: "a\r\nb" gives
    // "a" and "b", while "a\n\rb" gives "a", "" and "b".
    if (Texte[i] == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
    debut = i + 1;
  }
  // Only text after the last line end makes a further line, so an empty text gives no line at all
  // and "a\n" gives one.
  if (debut < Texte.size()) lignes.push_back(Texte.substr(debut));
  return lignes;
}

TStringList KELFichier::DecouperLignesTexte(const std::string& Texte) {
  // Without a LF the CR is the line end. With one, "a\rb\nc" gives the two lines "a\rb" and "c".
  if (Texte.find('\n') == std::string::npos) return DecouperLignes(Texte);
  TStringList lignes;
  size_t debut = 0;
  for (size_t fin = Texte.find('\n'); fin != std::string::npos; fin = Texte.find('\n', debut)) {
    // The test fin > debut keeps an empty line from looking at the byte before its start, which
    // does not exist when the text begins with LF.
    const size_t n = fin > debut && Texte[fin - 1] == '\r' ? fin - 1 - debut : fin - debut;
    lignes.push_back(Texte.substr(debut, n));
    debut = fin + 1;
  }
  // A CR as the last byte ends the last line (a text cut between its CR and its LF).
  if (debut < Texte.size())
    lignes.push_back(Texte.substr(debut, Texte.size() - debut - (Texte.back() == '\r' ? 1 : 0)));
  return lignes;
}

std::string KELFichier::TrouverSansCasse(const std::string& Chemin) {
  const std::string chemin = NormaliserSeparateurs(Chemin);
  struct stat st{};
  // The exact path wins without any folder being read. lstat makes a dangling link count as
  // present, so its own name is kept.
  if (chemin.empty() || ::lstat(chemin.c_str(), &st) == 0) return chemin;

  // A relative path starts from the empty text, which NomsEntrees lists as the current folder and
  // Joindre keeps relative.
  std::string courant = chemin[0] == '/' ? "/" : "";
  size_t pos = 0;
  while (pos < chemin.size()) {
    size_t fin = chemin.find('/', pos);
    if (fin == std::string::npos) fin = chemin.size();
    const std::string composant = chemin.substr(pos, fin - pos);
    pos = fin + 1;
    // Doubled and trailing "/" give empty components. They are skipped, so a path rebuilt by this
    // walk carries no trailing "/".
    if (composant.empty()) continue;
    const std::string exact = Joindre(courant, composant);
    // Exact spelling is preferred at each level too. With only "/data/Notes.txt" on disk,
    // "/data/NOTES.TXT" keeps "data" directly and lists just that folder to find "Notes.txt".
    if (::lstat(exact.c_str(), &st) == 0) {
      courant = exact;
      continue;
    }
    const std::string cle = AnsiUpperCase(composant);
    const std::vector<std::string> noms = NomsEntrees(courant);
    const auto trouve = std::find_if(noms.begin(), noms.end(),
                                     [&](const std::string& nom) { return AnsiUpperCase(nom) == cle; });
    // One component without a match gives up the whole walk: the folders already corrected are
    // dropped as well. Code that wants to create a file must therefore resolve the folder by
    // itself first, as CheminEstAccessible does.
    if (trouve == noms.end()) return chemin;
    courant = Joindre(courant, *trouve);
  }
  return courant;
}

bool KELFichier::Existe(const std::string& Fichier) {
  // Only the last component acts as a mask. A "*" in the folder part is looked up as a literal
  // character.
  if (Fichier.find('*') != std::string::npos) {
    std::string dossier, masque;
    SeparerDossierMasque(Fichier, dossier, masque);
    return !Correspondances(dossier, masque, faAnyFile).empty();
  }
  struct stat st{};
  return Statut(TrouverSansCasse(Fichier), st) && !S_ISDIR(st.st_mode);
}

std::string KELFichier::LireFichier(const std::string& Fichier) {
  std::string octets;
  if (!LireOctets(Fichier, "KELFichier.LireFichier()", octets)) return std::string();
  // Only the byte-order mark selects UTF-8, and it is removed from the text. Without it the bytes
  // are converted from the ANSI page, even if they would form valid UTF-8. The comparison also
  // copes with files under three bytes.
  const std::string texte = octets.compare(0, 3, "\xEF\xBB\xBF") == 0 ? octets.substr(3) : pagescode::DepuisANSI(octets);
  const TStringList lignes = DecouperLignes(texte);
  std::string resultat;
  for (size_t i = 0; i < lignes.size(); ++i) {
    if (i > 0) resultat += "\r\n";
    resultat += lignes[i];
  }
  return resultat;
}

int32_t KELFichier::CompterNombreLignes(const std::string& CheminFichier) {
  std::string octets;
  if (!LireOctets(CheminFichier, "KELFichier.CompterNombreLignes()", octets)) return 0;
  // CR and LF are the same single bytes in CP1252 and UTF-8, so the raw bytes are split without
  // converting them.
  return static_cast<int32_t>(DecouperLignes(octets).size());
}

bool KELFichier::EstFichierUTF8(const std::string& Fichier) {
  std::string s;
  if (!LireOctets(Fichier, "KELFichier.EstFichierUTF8()", s)) return false;
  bool etendu = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) continue;
    etendu = true;
    size_t suite;
    char32_t c;
    // suite is the number of continuation bytes and c starts with the payload bits of the lead
    // byte. Starting at 0xC2 rules out the overlong two-byte forms, so no later check covers them.
    // E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    if (b >= 0xC2 && b <= 0xDF) { suite = 1; c = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { suite = 2; c = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { suite = 3; c = b & 0x07; }
    else return false;
    // A sequence cut off by the end of the file makes the whole file fail. The test also keeps the
    // loop below inside the text.
    if (i + suite >= s.size()) return false;
    for (size_t k = 1; k <= suite; ++k) {
      const auto o = static_cast<unsigned char>(s[i + k]);
      if ((o & 0xC0) != 0x80) return false;
      c = (c << 6) | (o & 0x3F);
    }
    // The value shows what the lead byte cannot: ED A0 80 decodes to 0xD800, a surrogate, and E0
    // 80 80 to 0, an overlong form.
    if (suite == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) return false;
    if (suite == 3 && (c < 0x10000 || c > 0x10FFFF)) return false;
    i += suite;
  }
  return etendu;
}

std::string KELFichier::ExtraireNomSansExtension(const std::string& Fichier) {
  const size_t point = PositionExtension(Fichier);
  return point == std::string::npos ? Fichier : Fichier.substr(0, point);
}

std::string KELFichier::RemplacerCaracteresInterdit(const std::string& Fichier, const std::string& CaractereRemplacement) {
  std::string r;
  // The forbidden characters are all ASCII and no byte of a multi-byte UTF-8 character is, so
  // working byte by byte cannot damage an accented letter.
  for (char c : Fichier) {
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) r += CaractereRemplacement;
    else r += c;
  }
  return r;
}

std::string KELFichier::SupprimerCaracteresInterdit(const std::string& FileName) {
  std::string r;
  for (char c : FileName)
    if (std::string_view(":<>|\"/\\?*").find(c) == std::string_view::npos) r += c;
  // This runs after the removal, so a CR and a LF brought together by it go as well: "a\r*\nb"
  // gives "ab". A lone CR or LF stays.
  return StringReplace(r, "\r\n", "", rfReplaceAll);
}

void KELFichier::Chercher(const std::string& Repertoire, const std::string& Fichiers, TStringList& Liste, int Attributs) {
  std::string dossier, masque;
  SeparerDossierMasque(SansSeparateurFinal(Repertoire) + "/" + Fichiers, dossier, masque);
  for (std::string& chemin : Correspondances(dossier, masque, Attributs)) Liste.push_back(std::move(chemin));
}

void KELFichier::Chercher(const std::string& Repertoire, const std::string& Fichiers, TStringList& Liste) {
  Chercher(Repertoire, Fichiers, Liste, faReadOnly | faHidden | faSysFile | faArchive);
}

void KELFichier::Chercher(const std::string& Repertoire, const std::string& Fichiers,
                          const std::vector<std::string>& ExtNonAutorisees, TStringList& Liste) {
  Chercher(Repertoire, Fichiers, Liste);
  std::vector<std::string> exclues;
  for (const std::string& e : ExtNonAutorisees) exclues.push_back(AnsiUpperCase(e));
  // The filter covers the whole list, including entries the caller had put there before the call.
  // An empty text among the exclusions removes the names without extension.
  std::erase_if(Liste, [&](const std::string& chemin) {
    const size_t point = PositionExtension(chemin);
    const std::string ext = point == std::string::npos ? std::string() : AnsiUpperCase(chemin.substr(point));
    return std::find(exclues.begin(), exclues.end(), ext) != exclues.end();
  });
}

bool KELFichier::SupprimerSelonExtension(const std::string& Repertoire, const std::string& Extension) {
  return SupprimerSelonExtension(Repertoire, faAnyFile, Extension);
}

bool KELFichier::SupprimerSelonExtension(const std::string& Repertoire, int Attributs, const std::string& Extension) {
  if (Extension.empty())
    throw ERangeError(EKELException::ComposerMessage("KELFichier.SupprimerSelonExtension()",
                                                     "L'extension des fichiers à supprimer est vide !", 0));
  const std::string ext = Extension[0] == '.' ? Extension.substr(1) : Extension;
  // A failed deletion is remembered but does not stop the others.
  bool ok = true;
  for (const std::string& chemin : Correspondances(SansSeparateurFinal(Repertoire), "*." + ext, Attributs))
    if (::unlink(chemin.c_str()) != 0) ok = false;
  return ok;
}

bool KELFichier::SupprimerSelonExtension(const std::string& Repertoire, int Attributs,
                                         const std::vector<std::string>& Extensions) {
  bool ok = true;
  // An empty extension in the list raises when its turn comes, after the files of the earlier
  // extensions have been deleted.
  for (const std::string& e : Extensions)
    if (!SupprimerSelonExtension(Repertoire, Attributs, e)) ok = false;
  return ok;
}

void KELFichier::SupprimerFichiers(const std::string& Repertoire, const std::string& Fichier, bool SuppRepEnCoursSiVide) {
  const std::string dossier = SansSeparateurFinal(Repertoire);
  for (const std::string& chemin : Correspondances(dossier, Fichier, faAnyFile)) ::unlink(chemin.c_str());
  // rmdir refuses a folder that still holds something, such as a sub-folder that unlink could not
  // remove, so nothing beyond the mask is lost.
  if (SuppRepEnCoursSiVide) ::rmdir(TrouverSansCasse(dossier).c_str());
}

bool KELFichier::AutoriserEcritureRepertoire(const std::string& Chemin) {
  const std::string dossier = TrouverSansCasse(Chemin);
  if (!EstDossier(dossier)) return true;
  const std::string essai = Joindre(SansSeparateurFinal(dossier), "Fichier.kel");
  const int fd = ::open(essai.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return ::unlink(essai.c_str()) == 0;
}

// ---- KELChemin -------------------------------------------------------------------------------------

std::string KELChemin::GetCheminTemp() {
  const char* env = std::getenv("TMPDIR");
  // The trimming below stops at one character so that a TMPDIR of "/" stays the root instead of
  // becoming empty.
  std::string chemin = env != nullptr && env[0] != '\0' ? env : "/tmp";
  while (chemin.size() > 1 && chemin.back() == '/') chemin.pop_back();
  return chemin;
}

namespace {

// The folder is this user's own: a plain folder (not a link) owned by the user, its rights brought back to 0700.
bool DossierPrive(const std::string& Chemin) {
  struct stat infos {};
  // lstat looks at the name itself, so a link is refused even when it leads to a folder of the
  // user's.
  if (::lstat(Chemin.c_str(), &infos) != 0 || !S_ISDIR(infos.st_mode) || infos.st_uid != ::getuid()) return false;
  // Any right for group or others triggers the change: 0755 & 077 leaves 055, so the folder goes
  // to 0700, while 0700 leaves 0 and is not touched.
  if ((infos.st_mode & 077) != 0 && ::chmod(Chemin.c_str(), 0700) != 0) return false;
  return true;
}

// "<Base>/kel", Base an XDG folder of the user's (made 0700 with its missing parents, as the XDG rules
// ask); empty when Base is not a path or the folder cannot be made this user's own.
std::string DossierXDG(const std::string& Base) {
  if (Base.empty() || Base[0] != '/') return std::string();
  std::string chemin;
  // The walk starts after the leading "/" and makes each level in turn: "/home/u/.cache" tries
  // "/home", "/home/u", then the full path. Failures of mkdir are ignored since existing levels
  // fail too; the checks after the loop decide.
  for (size_t debut = 1; debut <= Base.size();) {
    size_t fin = Base.find('/', debut);
    if (fin == std::string::npos) fin = Base.size();
    chemin = Base.substr(0, fin);
    ::mkdir(chemin.c_str(), 0700);
    debut = fin + 1;
  }
  // Nobody else may rename or replace what the user's folder holds; a link to a folder of the user's is fine.
  struct stat infos {};
  const std::string base = SansSeparateurFinal(Base);
  // stat follows links here, unlike DossierPrive. A folder of mode 0755 passes, while 0775 is
  // refused because 0775 & 022 leaves the group's write right.
  if (::stat(base.c_str(), &infos) != 0 || !S_ISDIR(infos.st_mode) || infos.st_uid != ::getuid() ||
      (infos.st_mode & 022) != 0)
    return std::string();
  const std::string dossier = base + "/kel";
  ::mkdir(dossier.c_str(), 0700);
  return DossierPrive(dossier) ? dossier : std::string();
}

// $Variable when set to an absolute path, else the home folder's Defaut.
std::string BaseXDG(const char* Variable, const char* Defaut) {
  const char* valeur = std::getenv(Variable);
  // A relative value is ignored and the default under the home folder applies.
  if (valeur != nullptr && valeur[0] == '/') return valeur;
  const std::string home = DossierPersonnel();
  return home.empty() ? std::string() : home + "/" + Defaut;
}

bool TmpdirDefini() {
  const char* env = std::getenv("TMPDIR");
  return env != nullptr && env[0] != '\0';
}

}  // namespace

std::string KELChemin::GetCheminTempUtilisateur() {
  // A TMPDIR that is set takes precedence over the cache folder.
  if (!TmpdirDefini()) {
    const std::string cache = DossierXDG(BaseXDG("XDG_CACHE_HOME", ".cache"));
    if (!cache.empty()) return cache;
  }
  const std::string base = GetCheminTemp();
  // The user id in the name lets each run find the same folder again. The result of mkdir is not
  // needed, because DossierPrive judges whatever now bears the name.
  const std::string chemin = base + "/kel-" + std::to_string(::getuid());
  ::mkdir(chemin.c_str(), 0700);
  if (DossierPrive(chemin)) return chemin;
  // The name is held by someone else: a folder of this process's own, made once per temporary folder.
  static std::mutex verrou;
  static std::map<std::string, std::string> prives;
  // The lock is held through mkdtemp, so two threads arriving together share one folder instead of
  // making two.
  std::lock_guard<std::mutex> garde(verrou);
  // The key is the temporary folder, so a TMPDIR changed during the run gets its own entry. When
  // mkdtemp fails the entry stays empty and the next call tries again.
  std::string& prive = prives[base];
  if (prive.empty()) {
    // mkdtemp writes its choice over the six X in place, so the template has to be a modifiable
    // string.
    std::string modele = base + "/kel-XXXXXX";
    if (::mkdtemp(modele.data()) != nullptr) prive = modele;
  }
  return prive.empty() ? base : prive;
}

std::string KELChemin::GetCheminEtatUtilisateur() {
  const char* variable = std::getenv("XDG_STATE_HOME");
  // An absolute XDG_STATE_HOME is honoured even when TMPDIR is set. With TMPDIR alone, the default
  // state folder is passed over and the temporary one is used.
  if ((variable != nullptr && variable[0] == '/') || !TmpdirDefini()) {
    const std::string etat = DossierXDG(BaseXDG("XDG_STATE_HOME", ".local/state"));
    if (!etat.empty()) return etat;
  }
  return GetCheminTempUtilisateur();
}

std::string KELChemin::CheminBureau() {
  const std::string home = DossierPersonnel();
  if (home.empty()) return std::string();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string fichier = (config != nullptr && config[0] != '\0' ? std::string(config) : home + "/.config") +
                              "/user-dirs.dirs";
  std::ifstream f(fichier);
  std::string ligne;
  while (std::getline(f, ligne)) {
    const std::string cle = "XDG_DESKTOP_DIR=";
    if (ligne.compare(0, cle.size(), cle) != 0) continue;
    std::string valeur = ligne.substr(cle.size());
    if (valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"') valeur = valeur.substr(1, valeur.size() - 2);
    // The five characters of "$HOME" are replaced by the home folder: with a home of "/home/u",
    // "$HOME/Bureau" gives "/home/u/Bureau". A value that is still not absolute is passed over,
    // and reading goes on.
    if (valeur.compare(0, 5, "$HOME") == 0) valeur = home + valeur.substr(5);
    if (!valeur.empty() && valeur[0] == '/') return SansSeparateurFinal(valeur);
  }
  return home + "/Desktop";
}

bool KELChemin::CheminEstRelatif(const std::string& Chemin) {
  if (!Chemin.empty() && Chemin[0] == '.') return true;
  return Chemin.size() >= 2 && Chemin[0] == '\\' && Chemin[1] != '\\';
}

bool KELChemin::CheminEstAccessible(const std::string& Chemin, bool Ecriture) {
  const std::string chemin = Trim(Chemin);
  const size_t pos = DernierSeparateur(chemin);
  if (pos == std::string::npos) return false;  // no folder part: the original platform finds no folder either
  const std::string dossier = KELFichier::TrouverSansCasse(pos == 0 ? std::string("/") : chemin.substr(0, pos));
  if (!EstDossier(dossier)) return false;
  const int acces = Ecriture ? O_RDWR : O_RDONLY;

  // The name is cleaned before the lookup, so "a?b.txt" is tested as "ab.txt". A path ending in a
  // separator gives an empty name and goes on to the creation test.
  const std::string nom = KELFichier::SupprimerCaracteresInterdit(chemin.substr(pos + 1));
  const std::string fichier = KELFichier::TrouverSansCasse(Joindre(dossier, nom));
  struct stat st{};
  if (!nom.empty() && Statut(fichier, st) && !S_ISDIR(st.st_mode)) {
    const int fd = ::open(fichier.c_str(), acces | O_CLOEXEC);
    if (fd < 0) return false;
    // Closing the descriptor drops the lock at once, so the answer holds for this moment only and
    // reserves nothing for the caller.
    const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return ok;
  }
  // An unnamed file leaves nothing behind, whatever happens; file systems without it get a named file
  // removed at once.
  int fd = ::open(dossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // These three codes are how a kernel or file system without O_TMPFILE answers. Any other, such
  // as EACCES, is a real refusal, and the named file is not tried.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  const std::string essai = Joindre(dossier, "_KEL_TEST_.tmp");
  // O_EXCL makes the call fail when the name exists, so a file already there is neither opened nor
  // deleted by the test.
  fd = ::open(essai.c_str(), O_CREAT | O_EXCL | acces | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::unlink(essai.c_str());
  ::close(fd);
  return true;
}

std::string KELChemin::ConvertirEnUNC(const std::string& FichierOuRepertoire, bool /*IgnorerErreur*/) {
  return FichierOuRepertoire;
}

int VerrouillerFichierExclusif(const std::string& Chemin, int Mode, bool& TenuAilleurs) {
  TenuAilleurs = false;
  for (int essai = 0; essai < 10; ++essai) {
    const int fd = ::open(Chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(Mode));
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // errno is read before close can change it. Only a lock held through another opening sets
      // TenuAilleurs; every other -1 leaves it false.
      TenuAilleurs = errno == EWOULDBLOCK;
      ::close(fd);
      return -1;
    }
    struct stat ouvert {}, nomme {};
    // Device and inode together identify a file. If the former holder deleted the file between the
    // open and the lock, the path names nothing or a new file, and this lock would exclude nobody;
    // the descriptor is closed and the path opened again. On success the caller owns the
    // descriptor, and the lock lasts as long as it stays open.
    if (::fstat(fd, &ouvert) == 0 && ::stat(Chemin.c_str(), &nomme) == 0 && ouvert.st_ino == nomme.st_ino &&
        ouvert.st_dev == nomme.st_dev)
      return fd;
    ::close(fd);
  }
  return -1;
}

}  // namespace kel
