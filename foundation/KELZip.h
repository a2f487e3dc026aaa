// Zip archives and gzip files: the dossier backup archive, extraction for restores and imports,
// single-file archives, gzip dumps and tests on archives.
//
// TEncryptedZipFile reads and writes zip archives on minizip and zlib, with the traditional PKWARE
// encryption ("ZipCrypto") when it has a password: an encrypted entry has flag bit 0, a 12-byte encryption
// header whose last byte checks the password, and a compressed size that counts those 12 bytes; archives
// open both ways with Info-ZIP zip/unzip and every tool that knows the scheme. Entry names are written in
// the ANSI code page (CP1252) without the UTF-8 flag (bit 11), the form the rest of the suite reads; a name
// with a character CP1252 lacks is written in UTF-8 with the flag instead, so no name is ever spoilt. Names
// with the flag are read as UTF-8, names without it as CP1252.
//
// Guarantees: extraction never writes outside the target folder (an absolute name, a drive or a ".."
// part is refused before anything is written) and writes each file under a temporary name renamed into
// place once complete, so a failed extraction leaves no half-written file; a wrong password is refused
// before any byte of the entry is written.
//
// KELZip's warnings ("... n'est pas une archive !", "Mot de passe de l'archive incorrect !", ...) go
// through the message box (KelMessageDlg: warning with an OK button), whose sink the batch program writes
// into its run report. Archive objects are used by one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// The zip exception family.
KEL_CLASSE_EXCEPTION(EZipException, Exception);
KEL_CLASSE_EXCEPTION(EZipPasswordException, EZipException);
class EZipNoPassword : public EZipPasswordException {
public:
  EZipNoPassword() : EZipPasswordException("no password") {}
  std::string ClassName() const override { return "EZipNoPassword"; }
};
class EZipInvalidPassword : public EZipPasswordException {
public:
  EZipInvalidPassword() : EZipPasswordException("invalid password") {}
  std::string ClassName() const override { return "EZipInvalidPassword"; }
};

enum TZipMode { zmClosed, zmRead, zmWrite };
enum TZipCompression : uint16_t { zcStored = 0, zcDeflate = 8 };

// One entry as the central directory describes it.
struct TZipHeader {
  uint16_t MadeByVersion = 0;
  uint16_t RequiredVersion = 0;
  uint16_t Flag = 0;               // bit 0: encrypted; bit 3: sizes after the data; bit 11: UTF-8 name
  uint16_t CompressionMethod = 0;
  uint32_t ModifiedDateTime = 0;   // MS-DOS date (high word) and time (low word), local time
  uint32_t CRC32 = 0;
  uint64_t CompressedSize = 0;     // with the 12 header bytes of an encrypted entry
  uint64_t UncompressedSize = 0;
  uint32_t ExternalAttributes = 0;
  std::string FileName;            // UTF-8, folders separated by "/" (a folder entry ends with "/")
};

// Progress of one entry being added or extracted: its name, its header, the bytes done so far.
using TZipProgressEvent =
    std::function<void(const std::string& FileName, const TZipHeader& Header, uint64_t Position)>;

class TEncryptedZipFile {
public:
  // An empty password writes and reads entries in clear.
  explicit TEncryptedZipFile(std::string APassword = std::string());
  ~TEncryptedZipFile();  // closes the archive; errors are lost, call Close to see them
  TEncryptedZipFile(const TEncryptedZipFile&) = delete;
  TEncryptedZipFile& operator=(const TEncryptedZipFile&) = delete;

  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& Valeur) { FPassword = Valeur; }
  // True when ZipFile is an archive object with a non-empty password.
  static bool HasPassword(const TEncryptedZipFile* ZipFile);
  // True when the file holds a zip archive (its central directory can be read).
  static bool IsValid(const std::string& ZipFileName);

  // zmRead opens an existing archive (EZipException when it is not one); zmWrite creates or replaces the
  // file (EZipException when it cannot be created).
  void Open(const std::string& ZipFileName, TZipMode OpenMode);
  // Writing: adds the central directory and the comment. Raises EZipException when that fails.
  void Close();
  TZipMode Mode() const { return FMode; }

  // ---- Reading ----
  int FileCount() const { return static_cast<int>(FEntrees.size()); }
  std::vector<std::string> FileNames() const;
  // Index out of range: EZipException.
  const TZipHeader& FileInfo(int Index) const;
  // Index of the entry of that name (exact), -1 when none.
  int IndexOf(const std::string& FileName) const;
  // The archive comment from its raw bytes: by their byte-order mark when there is one, else as UTF-8.
  std::string ObtenirCommentaire() const;
  // The whole plain content of an entry. An encrypted entry without password raises EZipNoPassword, with
  // a wrong one EZipInvalidPassword (also when its data then fails to inflate or to match its CRC, as a wrong
  // password passes the one check byte once in 256); damaged plain data raises EZipException.
  std::vector<uint8_t> Read(int Index);
  // Writes the entry under Path, with its folders when CreateSubdirs, else directly in Path. A folder
  // entry only creates its folder (with CreateSubdirs). A name that would leave Path raises EZipException.
  void Extract(int Index, const std::string& Path, bool CreateSubdirs = true);
  void Extract(const std::string& FileName, const std::string& Path, bool CreateSubdirs = true);
  void ExtractAll(const std::string& Path);
  // False for a name that is absolute, carries a drive or goes up a folder ("..").
  static bool EstNomEntreeSur(const std::string& FileName);

  // ---- Writing ----
  // The comment written by Close (UTF-8, at most 65,535 bytes).
  void SetComment(const std::string& Valeur) { FCommentaire = Valeur; }
  // Adds FileName under ArchiveFileName (its own name when empty). A file another process holds a write
  // lock on is copied to a private folder of the temporary folder first and the copy added; a failed copy
  // raises "Impossible de copier le fichier, compression impossible", a failed removal of the copy
  // "Impossible de supprimer la copie du fichier, compression impossible". Other failures raise
  // EZipException.
  void Add(const std::string& FileName, const std::string& ArchiveFileName = std::string(),
           TZipCompression Compression = zcDeflate);

  TZipProgressEvent OnProgress;

private:
  friend class KELZip;
  // An entry and where minizip finds it in the central directory.
  struct TEntree {
    TZipHeader Header;
    uint64_t PositionRepertoire = 0;
    uint64_t NumeroEntree = 0;
  };
  struct TEtat;
  using TRecepteur = std::function<void(const uint8_t* donnees, size_t taille)>;
  void VerifierMode(TZipMode attendu) const;
  // Streams the plain content of an entry to `recevoir`, checking the password first and the CRC last.
  void LireEntree(int Index, const TRecepteur& recevoir);
  void AjouterDepuis(int fd, const std::string& nomEntree, TZipCompression compression);

  std::string FPassword;
  std::string FNomArchive;
  std::string FCommentaire;
  TZipMode FMode = zmClosed;
  std::vector<TEntree> FEntrees;
  std::unique_ptr<TEtat> FEtat;
};

class KELZip {
public:
  KELZip() = delete;

  static std::string GetZipExtension() { return ".zip"; }
  static std::string AjouterExtensionZip(const std::string& NomFichier) { return NomFichier + GetZipExtension(); }

  // Creates FichierZip (replacing it) with every plain file matching each element of ListeFichiersArch (a
  // path or a pattern with "*" and "?"), in order, deflated, encrypted when MotDePasse is not empty, the
  // comment Commentaire. Hidden files and folders are skipped. With an exclusion list, files whose full
  // path matches one of its masks are skipped and, when ArchiverRepertoire, the element's folder without
  // its drive or root is kept in the entry name (not for a folder inside the temporary folder, the
  // system's or KELChemin::GetCheminTempUtilisateur()); without an exclusion list the entry name is the file
  // name alone. Raises EZipException "Création de l'archive zip
  // impossible !" or "Compression du fichier impossible !" (the incomplete archive is removed); true.
  static bool ArchiverFichiers(const std::string& FichierZip, const TStringList& ListeFichiersArch,
                               const TZipProgressEvent& SurProgressionZipFile = nullptr,
                               const TStringList* FichiersAExclure = nullptr, bool ArchiverRepertoire = false,
                               const std::string& Commentaire = std::string(),
                               const std::string& MotDePasse = std::string());
  // ArchiverFichiers with one element, no progress event and no exclusion list.
  static bool ArchiverFichier(const std::string& FichierZip, const std::string& FichierAArchiver,
                              bool ArchiverRepertoire = false, const std::string& Commentaire = std::string(),
                              const std::string& MotDePasse = std::string());
  // The archive NomFichierSource + Extension holding the source (the file of that name, whatever it holds)
  // under its own name, deflated, no password. Raises as ArchiverFichiers does, a source that cannot be
  // read included.
  static void CompresserFichier(const std::string& NomFichierSource, const std::string& Extension);
  // The gzip form (deflate, default level) of the whole source in NomFichierDest, created or emptied.
  // A source that cannot be read raises EFOpenError, a destination that cannot be written EInOutError
  // (and is removed).
  static void CompresserFichierGZIP(const std::string& NomFichierSource, const std::string& NomFichierDest);
  // True when the file begins with "PK".
  static bool EstFichierZip(const std::string& Fichier);
  // A zip archive built in memory holding one entry NomEntree (UTF-8 name flag when it is not plain ASCII)
  // with Contenu deflated and the current local time; no password. Contents of 4 GB or more are refused
  // (EZipException "Compression du fichier impossible !").
  static std::vector<uint8_t> ArchiverEnMemoire(const std::string& NomEntree, std::string_view Contenu);
  // Extracts every entry into CheminDecompression (created when missing), with the entries' folders when
  // AvecArborescence. With a password, entry 0 is read whole first. Missing archive, folder that cannot
  // be made, file that is not an archive, wrong password, an entry name leaving the folder: a warning and
  // false, nothing written. Read or write failures during the extraction raise (EZipException,
  // EZipPasswordException, EInOutError), leaving no partial file.
  static bool ExtraireArchive(const std::string& FichierZip, const std::string& CheminDecompression,
                              bool AvecArborescence = true, const std::string& MotDePasse = std::string());
  // Not supported: the warning "Code non pris en charge !" and false.
  static bool ExtraireArchiveEnMemoire(const std::string& FichierZip, std::vector<uint8_t>& Stream,
                                       const std::string& MotDePasse = std::string());
  // File-name part of the first file entry ("*.*": any name, with or without a dot; folder entries
  // skipped); empty for a missing archive, a warning
  // and empty for a file that is not an archive.
  static std::string RetournerNomFichierDansZip(const std::string& FichierZip);
  // True when the archive exists, its first entry is encrypted and MotDePasse reads it whole.
  static bool TesterMotDePasseZip(const std::string& FichierZip, const std::string& MotDePasse);
  // False for a missing file; a warning and false for a file that is not an archive; else true when an
  // entry name ends with ".gz" (exact case).
  static bool VerifierPresenceGZ(const std::string& FichierCDS);
  // True when the path matches one of the masks, "*" put in front of a mask that does not begin with one
  // ("*", "?" and bracketed sets such as [a-c] or [!x]; case ignored; "\" and "/" alike).
  static bool VerifierCorrespondanceDansMasques(const std::string& CheminFichier, const TStringList& ListeMasques);

private:
  // Warnings go through the message box (written to the run report when a sink is installed).
  static void Avertir(const std::string& message);
};

}  // namespace kel
