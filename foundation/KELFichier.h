// Files and paths: existence tests with wildcards, reading text files, searching and deleting by mask, the
// forbidden characters of file names, and the folder helpers (temporary folder, desktop, relative paths,
// write access).
//
// Paths arrive in Windows form as often as in Linux form: "\" and "/" are both separators on input. A file
// or folder named by a user or a peer that does not exist under its exact name is looked for without
// regard to letter case, component by component (TrouverSansCasse), as the original platform found it;
// every operation that opens a named file goes through that lookup. Names are UTF-8 on disk, accents
// included. Masks ("*", "?") match names without regard to case, and a mask ending in ".*" also matches a
// name without extension ("*.*" is every name), as on the original platform.
//
// Failures follow one rule: a missing file or folder gives the empty text, 0 or false; a file that exists
// but cannot be read raises EFOpenError with a French message in the common form. The few operations that
// raise otherwise say so. Every operation is stateless and safe from any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// Entry attributes of the searches. On Linux a hidden entry is one whose name starts with "."; a system
// entry is neither a regular file nor a folder (device, socket, pipe). Ordinary files are always included;
// hidden, system and folder entries only when their attribute is asked.
enum : int {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faDirectory = 0x10,
  faArchive = 0x20,
  faAnyFile = 0x1FF
};

class KELFichier {
public:
  KELFichier() = delete;

  // The path with every "\" turned into "/".
  static std::string NormaliserSeparateurs(const std::string& Chemin);
  // The path to open for a name given by a user or a peer: the separators normalised; when nothing exists
  // under that exact path, each missing component is looked for among the entries of its folder without
  // regard to letter case (the first in name order when several match). When no such entry exists, the
  // normalised path as given.
  static std::string TrouverSansCasse(const std::string& Chemin);

  // The lines of a text as a string list loads it: CR, LF and CRLF end a line, and a line end at the very
  // end opens no further line.
  static TStringList DecouperLignes(const std::string& Texte);
  // The lines of a text file as the import readers take them (TLecteurIN::SetCRIsoleDansLigne): a text that
  // holds a LF ends its lines at LF and CR LF only, a CR that no LF follows staying inside its line; a text
  // without LF ends its lines at CR.
  static TStringList DecouperLignesTexte(const std::string& Texte);

  // With "*" in the name: true when at least one entry of any kind in the folder matches the mask.
  // Otherwise true when a file (not a folder) exists there, links followed; "?" alone is no mask.
  static bool Existe(const std::string& Fichier);
  // The whole text file (ANSI code page CP1252, or UTF-8 after a UTF-8 byte-order mark), its lines joined
  // by CRLF, no CRLF after the last one. A line ends at CR, LF or CRLF. Empty when the file does not exist.
  static std::string LireFichier(const std::string& Fichier);
  // Number of lines as LireFichier splits them; 0 when the file does not exist.
  static int32_t CompterNombreLignes(const std::string& CheminFichier);
  // True when the bytes hold at least one byte of 0x80 or above and all such bytes form well-formed UTF-8
  // sequences (no overlong form, no surrogate, nothing above U+10FFFF); false for pure ASCII, for any
  // other encoding and for a missing file.
  static bool EstFichierUTF8(const std::string& Fichier);

  // The path without its extension, folder kept: C:\A\b.txt gives C:\A\b. The extension is the text from
  // the last "." after the last "\", "/" or ":".
  static std::string ExtraireNomSansExtension(const std::string& Fichier);
  // Every \ / : * ? " < > | replaced by CaractereRemplacement.
  static std::string RemplacerCaracteresInterdit(const std::string& Fichier, const std::string& CaractereRemplacement);
  // Every : < > | " / \ ? * removed, then every CRLF pair.
  static std::string SupprimerCaracteresInterdit(const std::string& FileName);

  // Appends to Liste the path (Repertoire without trailing separator, "/", entry name) of every entry of
  // the folder matching the mask Fichiers with the attributes asked, in name order ("." and ".." never).
  // Nothing when the folder does not exist.
  static void Chercher(const std::string& Repertoire, const std::string& Fichiers, TStringList& Liste, int Attributs);
  // Read-only, hidden, system and archive files (no folders).
  static void Chercher(const std::string& Repertoire, const std::string& Fichiers, TStringList& Liste);
  // The previous form, then removes from Liste every entry whose extension (with its point) equals one of
  // ExtNonAutorisees, both compared in upper case.
  static void Chercher(const std::string& Repertoire, const std::string& Fichiers,
                       const std::vector<std::string>& ExtNonAutorisees, TStringList& Liste);

  // Deletes every entry Repertoire/*.Extension with the attributes asked (a leading point of Extension is
  // dropped); true when every deletion succeeded or nothing matched (a folder entry cannot be deleted and
  // gives false). An empty Extension raises ERangeError.
  static bool SupprimerSelonExtension(const std::string& Repertoire, const std::string& Extension);
  static bool SupprimerSelonExtension(const std::string& Repertoire, int Attributs, const std::string& Extension);
  // The single form for each extension; false when any of them returned false.
  static bool SupprimerSelonExtension(const std::string& Repertoire, int Attributs,
                                      const std::vector<std::string>& Extensions);
  // A braced list of extensions takes this form rather than being read as one text.
  static bool SupprimerSelonExtension(const std::string& Repertoire, int Attributs,
                                      std::initializer_list<std::string> Extensions) {
    return SupprimerSelonExtension(Repertoire, Attributs, std::vector<std::string>(Extensions));
  }
  // Deletes every entry of the folder matching the mask (failures ignored); then, with
  // SuppRepEnCoursSiVide, removes the folder, which succeeds only when it is empty.
  static void SupprimerFichiers(const std::string& Repertoire, const std::string& Fichier, bool SuppRepEnCoursSiVide);
  // True when the folder does not exist; otherwise whether the file "Fichier.kel" could be created in it,
  // closed and deleted.
  static bool AutoriserEcritureRepertoire(const std::string& Chemin);
};

class KELChemin {
public:
  KELChemin() = delete;

  // The temporary folder: $TMPDIR when set and not empty, else "/tmp"; without trailing "/".
  static std::string GetCheminTemp();
  // The user's own folder for the program's temporary files and work copies: "kel" in the user's XDG cache
  // folder ($XDG_CACHE_HOME, else ~/.cache) when $TMPDIR is not set, else (or when the cache folder cannot
  // be made the user's own) "kel-<user id>" under GetCheminTemp(). Made 0700 (its rights brought back to
  // 0700 when looser). When the name under the temporary folder is taken by another user or is not a plain
  // folder, a private folder made for this process (mkdtemp) instead, so that no other user can read,
  // replace or point elsewhere a file written there. GetCheminTemp() itself when none can be made. Without
  // trailing "/".
  static std::string GetCheminTempUtilisateur();
  // The user's own folder for what the program keeps after a run (its error report): "kel" in the user's
  // XDG state folder when $XDG_STATE_HOME is set, else when $TMPDIR is not set (~/.local/state then); else
  // (or when that folder cannot be made the user's own) GetCheminTempUtilisateur(). Made 0700; without
  // trailing "/".
  static std::string GetCheminEtatUtilisateur();
  // The user's desktop folder: XDG_DESKTOP_DIR of the user's "user-dirs.dirs", else $HOME/Desktop; empty
  // when the home folder is unknown.
  static std::string CheminBureau();
  // True when the path starts with "." or with one "\" not followed by a second one (a path relative to
  // the current drive in Windows form). A path starting with "/" is absolute on Linux and not relative; a
  // network path (\\serveur\x) and a bare sub-folder path (dossier\x) are not relative by this rule.
  static bool CheminEstRelatif(const std::string& Chemin);
  // Trims the path and removes the forbidden characters of its file-name part; false when its folder does
  // not exist. When the file exists, whether it opens for reading (reading and writing with Ecriture) with
  // an exclusive lock that no other holder refuses; otherwise whether a new unnamed temporary file can be
  // created in the folder with that access.
  static bool CheminEstAccessible(const std::string& Chemin, bool Ecriture);
  // Linux has no mapped network drives: the path comes back unchanged and nothing fails.
  static std::string ConvertirEnUNC(const std::string& FichierOuRepertoire, bool IgnorerErreur);
};

// Opens (making it with Mode when missing) and locks Chemin exclusively without waiting, for reading and
// writing: its descriptor, or -1 (TenuAilleurs: another process holds the lock). A lock file's holder deletes
// it before letting the lock go, so a file opened just before is no longer the one the path names: the lock
// is only kept on the file the path names, taken again otherwise (a few times, then -1).
int VerrouillerFichierExclusif(const std::string& Chemin, int Mode, bool& TenuAilleurs);

}  // namespace kel
