// Zip archives on minizip and zlib, gzip files on zlib.
//
// The traditional PKWARE encryption is done here (TCryptor) and minizip only reads and writes the raw entry
// data of encrypted entries: Debian's minizip 1.1 reads zlib's CRC table with the wrong element type in its
// own encryption code, so the archives it enciphers open nowhere else. An encrypted entry is the
// enciphered 12-byte header (11 random bytes, then the high byte of the entry's CRC-32) followed by the
// enciphered raw deflate (or stored) data; reading checks that last header byte before any data is
// produced, then the CRC-32 and size at the end. Entries in clear go through minizip's own codecs.
//
// Extracted files are written under a temporary name in their folder and renamed into place, so an
// interrupted extraction never leaves a partial file.
#include "foundation/KELZip.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace fs = std::filesystem;

namespace kel {

namespace {

constexpr uint16_t DrapeauChiffre = 0x0001;
constexpr uint16_t DrapeauDescripteur = 0x0008;
constexpr uint16_t DrapeauUTF8 = 0x0800;
constexpr uint32_t AttributArchiveDOS = 0x20;
// Made on a Unix host, format 2.0. The high word of the external attributes is the file's Unix mode, which
// only a Unix "made by" gives a meaning to; Info-ZIP's unzip also takes the names of such entries as their
// bytes (CP1252 or, with the flag, UTF-8), where for an MS-DOS entry it would translate them from the OEM
// code page whatever the UTF-8 flag, turning an ANSI "é" (0xE9) into "Ú".
constexpr uLong VersionCreation = (3u << 8) | 20u;
constexpr size_t TailleBloc = 1 << 20;
constexpr size_t TailleEnteteChiffrement = 12;

const char* const MsgPasArchive = "Le fichier \"%s\" n'est pas une archive !";
const char* const MsgNomInterdit = "L'archive \"%s\" contient un nom de fichier non autorisé : \"%s\" !";
const char* const MsgEntreeEndommagee = "L'entrée \"%s\" de l'archive \"%s\" est endommagée !";
const char* const MsgCreationArchive = "Création de l'archive zip impossible !";
const char* const MsgCompression = "Compression du fichier impossible !";

// Text of raw UTF-8 bytes; an invalid byte becomes U+FFFD.
std::string DepuisUTF8(std::string_view octets) {
  std::string r;
  for (size_t pos = 0; pos < octets.size();) utf8::Ajouter(r, utf8::Lire(octets, pos));
  return r;
}

// Entry names without the UTF-8 flag are in the ANSI code page, the form this program and the rest of the
// suite write.
std::string NomDepuisArchive(std::string_view octets, uint16_t drapeau) {
  return (drapeau & DrapeauUTF8) ? DepuisUTF8(octets) : pagescode::DepuisANSI(octets);
}

// The stored bytes of an entry name: in the ANSI code page without the UTF-8 flag, as the suite reads them,
// unless one of its characters has no byte there; then in UTF-8 with the flag (`enUTF8` true) rather than
// a name spoilt by "?".
std::string NomVersArchive(std::string_view nom, bool& enUTF8) {
  std::string ansi;
  for (size_t pos = 0; pos < nom.size();) {
    uint8_t octet;
    if (!pagescode::OctetANSI(utf8::Lire(nom, pos), octet)) {
      enUTF8 = true;
      return std::string(nom);
    }
    ansi += static_cast<char>(octet);
  }
  enUTF8 = false;
  return ansi;
}

// The three keys of the traditional PKWARE encryption, initialised from the password's bytes.
class TCryptor {
public:
  explicit TCryptor(std::string_view motDePasse) {
    for (char c : motDePasse) MettreAJour(static_cast<uint8_t>(c));
  }
  uint8_t Dechiffrer(uint8_t c) {
    auto clair = static_cast<uint8_t>(c ^ OctetFlux());
    MettreAJour(clair);
    return clair;
  }
  uint8_t Chiffrer(uint8_t clair) {
    auto c = static_cast<uint8_t>(clair ^ OctetFlux());
    MettreAJour(clair);
    return c;
  }

private:
  uint8_t OctetFlux() const {
    uint32_t t = (FCles[2] & 0xFFFF) | 2;
    return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
  }
  static uint32_t Crc(uint32_t crc, uint8_t octet) { return get_crc_table()[(crc ^ octet) & 0xFF] ^ (crc >> 8); }
  void MettreAJour(uint8_t clair) {
    FCles[0] = Crc(FCles[0], clair);
    FCles[1] = (FCles[1] + (FCles[0] & 0xFF)) * 134775813u + 1;
    FCles[2] = Crc(FCles[2], static_cast<uint8_t>(FCles[1] >> 24));
  }
  uint32_t FCles[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// Raw deflate (no zlib header, window bits -15, default level) handing each output block to a receiver.
class TCompressionBrute {
public:
  using TSortie = std::function<void(const uint8_t*, size_t)>;
  explicit TCompressionBrute(TSortie sortie) : FSortie(std::move(sortie)) {
    if (deflateInit2(&FFlux, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw EZipException("Initialisation de la compression impossible !");
  }
  ~TCompressionBrute() { deflateEnd(&FFlux); }
  TCompressionBrute(const TCompressionBrute&) = delete;
  TCompressionBrute& operator=(const TCompressionBrute&) = delete;
  void Ecrire(const uint8_t* p, size_t n) { Pousser(p, n, Z_NO_FLUSH); }
  void Terminer() { Pousser(nullptr, 0, Z_FINISH); }

private:
  void Pousser(const uint8_t* p, size_t n, int mode) {
    FFlux.next_in = const_cast<Bytef*>(p);
    FFlux.avail_in = static_cast<uInt>(n);
    int r;
    do {
      FFlux.next_out = FTampon;
      FFlux.avail_out = sizeof FTampon;
      r = deflate(&FFlux, mode);
      if (r == Z_STREAM_ERROR) throw EZipException("Compression impossible !");
      FSortie(FTampon, sizeof FTampon - FFlux.avail_out);
    } while (FFlux.avail_out == 0 || (mode == Z_FINISH && r != Z_STREAM_END));
  }
  z_stream FFlux{};
  TSortie FSortie;
  uint8_t FTampon[64 * 1024];
};

// Raw inflate of a stream given in blocks; false on data that is not a deflate stream.
class TDecompressionBrute {
public:
  using TSortie = std::function<void(const uint8_t*, size_t)>;
  explicit TDecompressionBrute(TSortie sortie) : FSortie(std::move(sortie)) {
    if (inflateInit2(&FFlux, -MAX_WBITS) != Z_OK) throw EZipException("Initialisation de la décompression impossible !");
  }
  ~TDecompressionBrute() { inflateEnd(&FFlux); }
  TDecompressionBrute(const TDecompressionBrute&) = delete;
  TDecompressionBrute& operator=(const TDecompressionBrute&) = delete;
  bool Lire(const uint8_t* p, size_t n) {
    FFlux.next_in = const_cast<Bytef*>(p);
    FFlux.avail_in = static_cast<uInt>(n);
    while (!FFin && (FFlux.avail_in > 0 || FFlux.avail_out == 0)) {
      FFlux.next_out = FTampon;
      FFlux.avail_out = sizeof FTampon;
      int r = inflate(&FFlux, Z_NO_FLUSH);
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return false;
      FSortie(FTampon, sizeof FTampon - FFlux.avail_out);
      FFin = r == Z_STREAM_END;
      if (r == Z_BUF_ERROR) break;
    }
    return true;
  }
  bool Termine() const { return FFin; }

private:
  z_stream FFlux{};
  TSortie FSortie;
  uint8_t FTampon[64 * 1024];
  bool FFin = false;
};

// MS-DOS date and time (local) of a moment, clamped to the years the format can hold.
uint32_t DateDOS(time_t moment) {
  struct tm t {};
  localtime_r(&moment, &t);
  if (t.tm_year < 80) return (0u << 25) | (1u << 21) | (1u << 16);
  if (t.tm_year > 207) return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
  return (static_cast<uint32_t>(t.tm_year - 80) << 25) | (static_cast<uint32_t>(t.tm_mon + 1) << 21) |
         (static_cast<uint32_t>(t.tm_mday) << 16) | (static_cast<uint32_t>(t.tm_hour) << 11) |
         (static_cast<uint32_t>(t.tm_min) << 5) | (static_cast<uint32_t>(t.tm_sec) / 2);
}

time_t MomentDOS(uint32_t dos) {
  struct tm t {};
  t.tm_year = static_cast<int>((dos >> 25) & 0x7F) + 80;
  t.tm_mon = static_cast<int>((dos >> 21) & 0x0F) - 1;
  t.tm_mday = static_cast<int>((dos >> 16) & 0x1F);
  t.tm_hour = static_cast<int>((dos >> 11) & 0x1F);
  t.tm_min = static_cast<int>((dos >> 5) & 0x3F);
  t.tm_sec = static_cast<int>(dos & 0x1F) * 2;
  t.tm_isdst = -1;
  return mktime(&t);
}

// A path named by a caller, as it is found on disk: either separator, letter case ignored when the exact
// name does not exist.
std::string CheminLocal(const std::string& s) { return KELFichier::TrouverSansCasse(s); }

std::string NomSeul(const std::string& chemin) {
  size_t p = chemin.find_last_of("/\\");
  return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

// The parts of an entry name that lead to a file below the target folder; false when the name is empty,
// absolute, carries a drive or goes up a folder.
bool PartiesNomEntree(const std::string& nom, std::vector<std::string>& parties) {
  parties.clear();
  if (nom.empty() || nom[0] == '/' || nom[0] == '\\' || nom.find('\0') != std::string::npos) return false;
  size_t debut = 0;
  while (debut <= nom.size()) {
    size_t fin = nom.find_first_of("/\\", debut);
    if (fin == std::string::npos) fin = nom.size();
    std::string partie = nom.substr(debut, fin - debut);
    if (partie == "..") return false;
    if (parties.empty() && partie.size() >= 2 && partie[1] == ':') return false;  // drive ("C:")
    if (!partie.empty() && partie != ".") parties.push_back(partie);
    debut = fin + 1;
  }
  return !parties.empty();
}

bool EstEntreeDossier(const std::string& nom) { return !nom.empty() && (nom.back() == '/' || nom.back() == '\\'); }

// ---- Masks -----------------------------------------------------------------------------------------

std::u32string Caracteres(std::string_view s) {
  std::string maj = AnsiUpperCase(KELFichier::NormaliserSeparateurs(std::string(s)));
  std::u32string r;
  size_t pos = 0;
  while (pos < maj.size()) r += utf8::Lire(maj, pos);
  return r;
}

// One mask position against one character; `suivant` is the position after it.
bool CorrespondUn(char32_t c, const std::u32string& m, size_t mi, bool ensembles, size_t& suivant) {
  suivant = mi + 1;
  if (m[mi] == U'?') return true;
  if (ensembles && m[mi] == U'[') {
    size_t fin = m.find(U']', mi + 1);
    if (fin != std::u32string::npos) {
      size_t i = mi + 1;
      bool negation = i < fin && m[i] == U'!';
      if (negation) ++i;
      bool trouve = false;
      for (; i < fin; ++i) {
        if (i + 2 < fin && m[i + 1] == U'-') {
          trouve = trouve || (c >= m[i] && c <= m[i + 2]);
          i += 2;
        } else {
          trouve = trouve || c == m[i];
        }
      }
      suivant = fin + 1;
      return trouve != negation;
    }
  }
  return c == m[mi];
}

bool Correspond(const std::u32string& t, const std::u32string& m, bool ensembles) {
  size_t ti = 0, mi = 0, apresEtoile = std::u32string::npos, texteEtoile = 0;
  while (ti < t.size()) {
    size_t suivant = 0;
    if (mi < m.size() && m[mi] == U'*') {
      apresEtoile = ++mi;
      texteEtoile = ti;
    } else if (mi < m.size() && CorrespondUn(t[ti], m, mi, ensembles, suivant)) {
      ++ti;
      mi = suivant;
    } else if (apresEtoile != std::u32string::npos) {
      mi = apresEtoile;
      ti = ++texteEtoile;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == U'*') ++mi;
  return mi == m.size();
}

// ---- Files -----------------------------------------------------------------------------------------

std::string TexteErreur(int numero) { return std::strerror(numero); }

void EcrireTout(int fd, const uint8_t* p, size_t n, const std::string& nom) {
  while (n > 0) {
    ssize_t e = ::write(fd, p, n);
    if (e < 0 && errno == EINTR) continue;
    if (e <= 0) throw EInOutError(Format("Ecriture du fichier \"%s\" impossible : %s", nom, TexteErreur(errno)));
    p += e;
    n -= static_cast<size_t>(e);
  }
}

ssize_t LireBloc(int fd, uint8_t* p, size_t n) {
  for (;;) {
    ssize_t e = ::read(fd, p, n);
    if (e >= 0 || errno != EINTR) return e;
  }
}

// True when another process holds a write lock on the file: the platform's "open denying writers" fails
// then. Otherwise the descriptor keeps a read lock until it is closed, so cooperating writers wait.
bool EstVerrouilleParUnAutre(int fd) {
  struct flock verrou {};
  verrou.l_type = F_RDLCK;
  verrou.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &verrou) == 0) return false;
  return errno == EAGAIN || errno == EACCES;
}

struct TDescripteur {
  int fd = -1;
  ~TDescripteur() {
    if (fd >= 0) ::close(fd);
  }
};


}  // namespace

// ---- TEncryptedZipFile ---------------------------------------------------------------------------------

struct TEncryptedZipFile::TEtat {
  unzFile Unz = nullptr;
  zipFile Zip = nullptr;
  dev_t Peripherique = 0;
  ino_t Inode = 0;
  std::string CommentaireBrut;
};

TEncryptedZipFile::TEncryptedZipFile(std::string APassword) : FPassword(std::move(APassword)) {}

TEncryptedZipFile::~TEncryptedZipFile() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; callers who care call Close themselves.
  }
}

bool TEncryptedZipFile::HasPassword(const TEncryptedZipFile* ZipFile) {
  return ZipFile != nullptr && !ZipFile->FPassword.empty();
}

bool TEncryptedZipFile::IsValid(const std::string& ZipFileName) {
  unzFile u = unzOpen64(CheminLocal(ZipFileName).c_str());
  if (!u) return false;
  unzClose(u);
  return true;
}

void TEncryptedZipFile::VerifierMode(TZipMode attendu) const {
  if (FMode != attendu)
    throw EZipException(attendu == zmRead ? "L'archive n'est pas ouverte en lecture !"
                                          : "L'archive n'est pas ouverte en écriture !");
}

void TEncryptedZipFile::Open(const std::string& ZipFileName, TZipMode OpenMode) {
  Close();
  std::string chemin = CheminLocal(ZipFileName);
  auto etat = std::make_unique<TEtat>();
  if (OpenMode == zmWrite) {
    etat->Zip = zipOpen64(chemin.c_str(), APPEND_STATUS_CREATE);
    if (!etat->Zip) throw EZipException(MsgCreationArchive);
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0) {
      etat->Peripherique = st.st_dev;
      etat->Inode = st.st_ino;
    }
    FNomArchive = ZipFileName;
    FEtat = std::move(etat);
    FMode = zmWrite;
    return;
  }
  if (OpenMode != zmRead) return;
  etat->Unz = unzOpen64(chemin.c_str());
  if (!etat->Unz) throw EZipException(Format(MsgPasArchive, ZipFileName));
  struct Fermeture {
    unzFile u;
    ~Fermeture() {
      if (u) unzClose(u);
    }
  } fermeture{etat->Unz};
  auto endommagee = [&] { return EZipException(Format("L'archive \"%s\" est endommagée !", ZipFileName)); };
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(etat->Unz, &global) != UNZ_OK) throw endommagee();
  if (global.size_comment > 0) {
    etat->CommentaireBrut.assign(global.size_comment + 1, '\0');
    int n = unzGetGlobalComment(etat->Unz, etat->CommentaireBrut.data(), etat->CommentaireBrut.size());
    etat->CommentaireBrut.resize(n > 0 ? static_cast<size_t>(n) : 0);
  }
  std::vector<TEntree> entrees;
  for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
    if ((i == 0 ? unzGoToFirstFile(etat->Unz) : unzGoToNextFile(etat->Unz)) != UNZ_OK) throw endommagee();
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(etat->Unz, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) throw endommagee();
    std::string nom(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(etat->Unz, &info, nom.data(), nom.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
      throw endommagee();
    nom.resize(info.size_filename);
    unz64_file_pos pos{};
    if (unzGetFilePos64(etat->Unz, &pos) != UNZ_OK) throw endommagee();
    TEntree e;
    e.Header.MadeByVersion = static_cast<uint16_t>(info.version);
    e.Header.RequiredVersion = static_cast<uint16_t>(info.version_needed);
    e.Header.Flag = static_cast<uint16_t>(info.flag);
    e.Header.CompressionMethod = static_cast<uint16_t>(info.compression_method);
    e.Header.ModifiedDateTime = static_cast<uint32_t>(info.dosDate);
    e.Header.CRC32 = static_cast<uint32_t>(info.crc);
    e.Header.CompressedSize = info.compressed_size;
    e.Header.UncompressedSize = info.uncompressed_size;
    e.Header.ExternalAttributes = static_cast<uint32_t>(info.external_fa);
    e.Header.FileName = NomDepuisArchive(nom, e.Header.Flag);
    e.PositionRepertoire = pos.pos_in_zip_directory;
    e.NumeroEntree = pos.num_of_file;
    entrees.push_back(std::move(e));
  }
  fermeture.u = nullptr;
  FEntrees = std::move(entrees);
  FNomArchive = ZipFileName;
  FEtat = std::move(etat);
  FMode = zmRead;
}

void TEncryptedZipFile::Close() {
  std::unique_ptr<TEtat> etat = std::move(FEtat);
  TZipMode mode = FMode;
  FMode = zmClosed;
  FEntrees.clear();
  if (!etat) return;
  if (mode == zmRead) {
    unzClose(etat->Unz);
    return;
  }
  // The comment's length is a 16-bit field: a longer comment is cut at a character boundary.
  std::string commentaire = FCommentaire.substr(0, FCommentaire.find('\0'));
  if (commentaire.size() > 0xFFFF) {
    size_t n = 0xFFFF;
    while (n > 0 && (static_cast<uint8_t>(commentaire[n]) & 0xC0) == 0x80) --n;
    commentaire.resize(n);
  }
  if (zipClose(etat->Zip, commentaire.empty() ? nullptr : commentaire.c_str()) != ZIP_OK)
    throw EZipException(Format("Ecriture de l'archive \"%s\" impossible !", FNomArchive));
}

std::vector<std::string> TEncryptedZipFile::FileNames() const {
  std::vector<std::string> r;
  for (const TEntree& e : FEntrees) r.push_back(e.Header.FileName);
  return r;
}

const TZipHeader& TEncryptedZipFile::FileInfo(int Index) const {
  if (Index < 0 || Index >= FileCount())
    throw EZipException(Format("Index d'entrée de l'archive hors limites (%d) !", Index));
  return FEntrees[static_cast<size_t>(Index)].Header;
}

int TEncryptedZipFile::IndexOf(const std::string& FileName) const {
  for (size_t i = 0; i < FEntrees.size(); ++i)
    if (FEntrees[i].Header.FileName == FileName) return static_cast<int>(i);
  return -1;
}

std::string TEncryptedZipFile::ObtenirCommentaire() const {
  std::string_view brut = FEtat ? std::string_view(FEtat->CommentaireBrut) : std::string_view();
  if (brut.substr(0, 3) == "\xEF\xBB\xBF") brut.remove_prefix(3);
  else if (brut.substr(0, 2) == "\xFF\xFE") return utf16::DepuisUTF16(brut.substr(2));
  else if (brut.substr(0, 2) == "\xFE\xFF") return utf16::DepuisUTF16(brut.substr(2), true);
  return DepuisUTF8(brut);
}

void TEncryptedZipFile::LireEntree(int Index, const TRecepteur& recevoir) {
  VerifierMode(zmRead);
  const TZipHeader& h = FileInfo(Index);
  const TEntree& e = FEntrees[static_cast<size_t>(Index)];
  unzFile u = FEtat->Unz;
  auto endommagee = [&] { return EZipException(Format(MsgEntreeEndommagee, h.FileName, FNomArchive)); };
  unz64_file_pos pos{e.PositionRepertoire, e.NumeroEntree};
  if (unzGoToFilePos64(u, &pos) != UNZ_OK) throw endommagee();
  if (h.CompressionMethod != zcStored && h.CompressionMethod != zcDeflate)
    throw EZipException(Format("La méthode de compression de l'entrée \"%s\" n'est pas prise en charge !", h.FileName));
  bool chiffree = (h.Flag & DrapeauChiffre) != 0;
  if (chiffree && FPassword.empty()) throw EZipNoPassword();

  // Encrypted entries are read raw and deciphered here; the others through minizip's codecs.
  int methode = 0, niveau = 0;
  if ((chiffree ? unzOpenCurrentFile2(u, &methode, &niveau, 1) : unzOpenCurrentFile(u)) != UNZ_OK) throw endommagee();
  struct Fermeture {
    unzFile u;
    bool ouvert = true;
    ~Fermeture() {
      if (ouvert) unzCloseCurrentFile(u);
    }
  } fermeture{u};
  std::vector<uint8_t> tampon(64 * 1024);
  auto lire = [&]() -> size_t {
    int n = unzReadCurrentFile(u, tampon.data(), static_cast<unsigned>(tampon.size()));
    if (n < 0) throw endommagee();
    return static_cast<size_t>(n);
  };
  uint64_t position = 0;
  uLong crc = crc32(0L, Z_NULL, 0);
  auto produire = [&](const uint8_t* p, size_t n) {
    if (n == 0) return;
    crc = crc32_z(crc, p, n);
    recevoir(p, n);
    position += n;
    if (OnProgress) OnProgress(h.FileName, h, position);
  };

  if (!chiffree) {
    for (size_t n; (n = lire()) > 0;) produire(tampon.data(), n);
    fermeture.ouvert = false;
    // minizip compares the CRC only when the whole declared size was read: a damaged deflate stream that
    // ends early passes its close. The size and the CRC are compared here, whatever minizip says.
    if (unzCloseCurrentFile(u) != UNZ_OK || position != h.UncompressedSize || crc != h.CRC32) throw endommagee();
    return;
  }

  TCryptor cryptor(pagescode::VersANSI(FPassword));
  uint8_t entete[TailleEnteteChiffrement];
  size_t lus = 0;
  while (lus < sizeof entete) {
    int n = unzReadCurrentFile(u, entete + lus, static_cast<unsigned>(sizeof entete - lus));
    if (n <= 0) throw endommagee();
    lus += static_cast<size_t>(n);
  }
  uint8_t controle = 0;
  for (uint8_t octet : entete) controle = cryptor.Dechiffrer(octet);
  // The check byte is the CRC's high byte, or the time's high byte when the sizes follow the data.
  uint8_t attendu = (h.Flag & DrapeauDescripteur) ? static_cast<uint8_t>(h.ModifiedDateTime >> 8)
                                                  : static_cast<uint8_t>(h.CRC32 >> 24);
  if (controle != attendu) throw EZipInvalidPassword();
  // One check byte lets a wrong password through once in 256 tries: deciphered data that does not inflate
  // or does not match its CRC then says the password is wrong, never that the archive is damaged.
  std::unique_ptr<TDecompressionBrute> inflation;
  if (h.CompressionMethod == zcDeflate) inflation = std::make_unique<TDecompressionBrute>(produire);
  for (size_t n; (n = lire()) > 0;) {
    for (size_t i = 0; i < n; ++i) tampon[i] = cryptor.Dechiffrer(tampon[i]);
    if (!inflation) produire(tampon.data(), n);
    else if (!inflation->Lire(tampon.data(), n)) throw EZipInvalidPassword();
  }
  if ((inflation && !inflation->Termine()) || crc != h.CRC32 || position != h.UncompressedSize)
    throw EZipInvalidPassword();
}

std::vector<uint8_t> TEncryptedZipFile::Read(int Index) {
  std::vector<uint8_t> r;
  LireEntree(Index, [&r](const uint8_t* p, size_t n) { r.insert(r.end(), p, p + n); });
  return r;
}

bool TEncryptedZipFile::EstNomEntreeSur(const std::string& FileName) {
  std::vector<std::string> parties;
  return PartiesNomEntree(FileName, parties);
}

void TEncryptedZipFile::Extract(int Index, const std::string& Path, bool CreateSubdirs) {
  VerifierMode(zmRead);
  const TZipHeader& h = FileInfo(Index);
  std::vector<std::string> parties;
  if (!PartiesNomEntree(h.FileName, parties)) throw EZipException(Format(MsgNomInterdit, FNomArchive, h.FileName));
  bool dossier = EstEntreeDossier(h.FileName);
  fs::path cible(CheminLocal(Path));
  if (CreateSubdirs) {
    for (size_t i = 0; i + (dossier ? 0 : 1) < parties.size(); ++i) cible /= parties[i];
  }
  auto erreurFichier = [](const std::string& quoi, const fs::path& p, int numero) {
    return EInOutError(Format("%s du fichier \"%s\" impossible : %s", quoi, p.string(), TexteErreur(numero)));
  };
  std::error_code ec;
  fs::create_directories(cible, ec);
  if (ec) throw EInOutError(Format("Création du répertoire \"%s\" impossible : %s", cible.string(), ec.message()));
  if (dossier) return;
  cible /= parties.back();

  // Written under a name of our own in the same folder, then renamed over the target once complete.
  std::random_device alea;
  TDescripteur fichier;
  fs::path temporaire;
  for (int essai = 0; essai < 100 && fichier.fd < 0; ++essai) {
    temporaire = cible.parent_path() / Format(".~kelzip-%08x%08x.tmp", alea(), alea());
    fichier.fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fichier.fd < 0 && errno != EEXIST) break;
  }
  if (fichier.fd < 0) throw erreurFichier("Création", cible, errno);
  try {
    LireEntree(Index, [&](const uint8_t* p, size_t n) { EcrireTout(fichier.fd, p, n, cible.string()); });
    struct timespec dates[2];
    dates[0].tv_sec = dates[1].tv_sec = MomentDOS(h.ModifiedDateTime);
    dates[0].tv_nsec = dates[1].tv_nsec = 0;
    futimens(fichier.fd, dates);  // a date that cannot be set is no reason to fail the extraction
    int fd = fichier.fd;
    fichier.fd = -1;
    if (::close(fd) != 0) throw erreurFichier("Ecriture", cible, errno);
    if (::rename(temporaire.c_str(), cible.c_str()) != 0) throw erreurFichier("Ecriture", cible, errno);
  } catch (...) {
    if (fichier.fd >= 0) {
      ::close(fichier.fd);
      fichier.fd = -1;
    }
    ::unlink(temporaire.c_str());
    throw;
  }
}

void TEncryptedZipFile::Extract(const std::string& FileName, const std::string& Path, bool CreateSubdirs) {
  int i = IndexOf(FileName);
  if (i < 0) throw EZipException(Format("Le fichier \"%s\" est absent de l'archive !", FileName));
  Extract(i, Path, CreateSubdirs);
}

void TEncryptedZipFile::ExtractAll(const std::string& Path) {
  for (int i = 0; i < FileCount(); ++i) Extract(i, Path, true);
}

void TEncryptedZipFile::Add(const std::string& FileName, const std::string& ArchiveFileName,
                            TZipCompression Compression) {
  VerifierMode(zmWrite);
  std::string source = CheminLocal(FileName);
  std::string nomEntree = KELFichier::NormaliserSeparateurs(ArchiveFileName.empty() ? NomSeul(source) : ArchiveFileName);
  const char* MsgCopie = "Impossible de copier le fichier, compression impossible";
  {
    TDescripteur fichier;
    fichier.fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fichier.fd >= 0 && ::fstat(fichier.fd, &st) == 0) {
      // The archive being written is held open by us alone: like any file open for writing it cannot be
      // copied, and reading it would store a partial archive inside itself.
      if (st.st_dev == FEtat->Peripherique && st.st_ino == FEtat->Inode) throw EZipException(MsgCopie);
      if (!EstVerrouilleParUnAutre(fichier.fd)) {
        AjouterDepuis(fichier.fd, nomEntree, Compression);
        return;
      }
    }
  }
  // A file another program is writing: a copy is added, in a folder of our own so that no other user of
  // the temporary folder can put a file or link in its place.
  std::string modele = KELChemin::GetCheminTemp() + "/kelzip-XXXXXX";
  if (!mkdtemp(modele.data())) throw EZipException(MsgCopie);
  fs::path dossierCopie(modele);
  fs::path copie = dossierCopie / NomSeul(source);
  std::error_code ec;
  if (!fs::copy_file(source, copie, fs::copy_options::overwrite_existing, ec)) {
    fs::remove_all(dossierCopie, ec);
    throw EZipException(MsgCopie);
  }
  try {
    TDescripteur fichier;
    fichier.fd = ::open(copie.c_str(), O_RDONLY | O_CLOEXEC);
    if (fichier.fd < 0) throw EZipException(MsgCopie);
    AjouterDepuis(fichier.fd, nomEntree, Compression);
  } catch (...) {
    fs::remove_all(dossierCopie, ec);
    throw;
  }
  if (!fs::remove(copie, ec) || ec)
    throw EZipException("Impossible de supprimer la copie du fichier, compression impossible");
  fs::remove(dossierCopie, ec);
}

void TEncryptedZipFile::AjouterDepuis(int fd, const std::string& nomEntree, TZipCompression compression) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw EZipException(Format("Le fichier \"%s\" ne peut pas être compressé !", nomEntree));
  bool chiffre = !FPassword.empty();
  bool deflate = compression == zcDeflate;
  std::vector<uint8_t> tampon(TailleBloc);
  auto erreurLecture = [&] {
    return EInOutError(Format("Lecture du fichier \"%s\" impossible : %s", nomEntree, TexteErreur(errno)));
  };
  auto erreurArchive = [&] { return EZipException(Format("Ecriture dans l'archive \"%s\" impossible !", FNomArchive)); };

  // The encryption header holds the CRC's high byte: the CRC is needed before the first byte is written.
  uLong crcAvant = crc32(0L, Z_NULL, 0);
  if (chiffre) {
    ssize_t n;
    while ((n = LireBloc(fd, tampon.data(), tampon.size())) > 0)
      crcAvant = crc32_z(crcAvant, tampon.data(), static_cast<size_t>(n));
    if (n < 0 || ::lseek(fd, 0, SEEK_SET) != 0) throw erreurLecture();
  }

  TZipHeader h;
  h.FileName = nomEntree;
  h.CompressionMethod = compression;
  bool nomUTF8 = false;
  std::string nomStocke = NomVersArchive(nomEntree, nomUTF8);
  h.Flag = static_cast<uint16_t>((nomUTF8 ? DrapeauUTF8 : 0) | (chiffre ? DrapeauChiffre : 0));
  h.ModifiedDateTime = DateDOS(st.st_mtime);
  h.UncompressedSize = static_cast<uint64_t>(st.st_size);
  // Unix mode in the high word (the file's permissions), the MS-DOS attributes in the low one.
  h.ExternalAttributes = (static_cast<uint32_t>(S_IFREG | (st.st_mode & 0777)) << 16) | AttributArchiveDOS;
  h.MadeByVersion = static_cast<uint16_t>(VersionCreation);
  zip_fileinfo info{};
  info.dosDate = h.ModifiedDateTime;
  info.external_fa = h.ExternalAttributes;
  int zip64 = h.UncompressedSize >= 0xFFFFFFFFu ? 1 : 0;
  // Encrypted entries are written raw: compressed and enciphered here.
  if (zipOpenNewFileInZip4_64(FEtat->Zip, nomStocke.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              deflate ? Z_DEFLATED : 0, deflate ? Z_DEFAULT_COMPRESSION : 0, chiffre ? 1 : 0,
                              -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, VersionCreation, h.Flag, zip64) != ZIP_OK)
    throw erreurArchive();
  auto ecrireArchive = [&](const uint8_t* p, size_t n) {
    if (n > 0 && zipWriteInFileInZip(FEtat->Zip, p, static_cast<unsigned>(n)) != ZIP_OK) throw erreurArchive();
  };
  std::unique_ptr<TCryptor> cryptor;
  std::vector<uint8_t> chiffres;
  auto ecrireChiffre = [&](const uint8_t* p, size_t n) {
    chiffres.resize(n);
    for (size_t i = 0; i < n; ++i) chiffres[i] = cryptor->Chiffrer(p[i]);
    ecrireArchive(chiffres.data(), n);
  };
  std::unique_ptr<TCompressionBrute> compresseur;
  if (chiffre) {
    cryptor = std::make_unique<TCryptor>(pagescode::VersANSI(FPassword));
    uint8_t entete[TailleEnteteChiffrement];
    std::random_device alea;
    for (size_t i = 0; i + 1 < sizeof entete; ++i) entete[i] = static_cast<uint8_t>(alea());
    entete[sizeof entete - 1] = static_cast<uint8_t>(crcAvant >> 24);
    ecrireChiffre(entete, sizeof entete);
    if (deflate) compresseur = std::make_unique<TCompressionBrute>(ecrireChiffre);
  }

  uLong crc = crc32(0L, Z_NULL, 0);
  uint64_t position = 0;
  if (OnProgress) OnProgress(nomEntree, h, 0);
  ssize_t n;
  while ((n = LireBloc(fd, tampon.data(), tampon.size())) > 0) {
    auto taille = static_cast<size_t>(n);
    crc = crc32_z(crc, tampon.data(), taille);
    if (compresseur) compresseur->Ecrire(tampon.data(), taille);
    else if (chiffre) ecrireChiffre(tampon.data(), taille);
    else ecrireArchive(tampon.data(), taille);
    position += taille;
    if (OnProgress) OnProgress(nomEntree, h, position);
  }
  if (n < 0) throw erreurLecture();
  if (compresseur) compresseur->Terminer();
  if ((chiffre ? zipCloseFileInZipRaw64(FEtat->Zip, position, crc) : zipCloseFileInZip(FEtat->Zip)) != ZIP_OK)
    throw erreurArchive();
  if (chiffre && crc != crcAvant)
    throw EZipException(Format("Le fichier \"%s\" a été modifié pendant sa compression !", nomEntree));
}

// ---- KELZip --------------------------------------------------------------------------------------------

void KELZip::Avertir(const std::string& message) { KelMessageDlg::Afficher(message, mtWarning, mbOKSeul); }

namespace {

// The element's folder as stored before a file name: without drive or root, without "." and "..", with
// "/" separators; empty for a folder inside the temporary folder, the system's or the user's own where the
// program writes its temporary files (the backup's description file among them).
std::string DossierStocke(const std::string& dossier) {
  std::string d = KELFichier::NormaliserSeparateurs(dossier);
  if (d.empty()) return d;
  if (d.back() != '/') d += '/';
  for (const std::string& temporaire : {KELChemin::GetCheminTemp(), KELChemin::GetCheminTempUtilisateur()})
    if (d.find(KELFichier::NormaliserSeparateurs(temporaire) + "/") != std::string::npos) return std::string();
  if (d.size() >= 2 && d[1] == ':') d.erase(0, 2);
  else if (d.rfind("//", 0) == 0) {  // network path: without server and share
    size_t serveur = d.find('/', 2);
    size_t partage = serveur == std::string::npos ? std::string::npos : d.find('/', serveur + 1);
    d = partage == std::string::npos ? std::string() : d.substr(partage);
  }
  std::string r;
  for (const fs::path& partie : fs::path(d).lexically_normal().relative_path()) {
    std::string p = partie.string();
    if (!p.empty() && p != "." && p != "..") r += p + "/";
  }
  return r;
}

void ArchiverListe(const std::string& FichierZip, const TStringList& elements, const TZipProgressEvent& progression,
                   const TStringList* exclusions, bool avecDossier, const std::string& commentaire,
                   const std::string& motDePasse) {
  TEncryptedZipFile zip(motDePasse);
  if (progression) zip.OnProgress = progression;
  try {
    zip.Open(FichierZip, zmWrite);
  } catch (const std::exception& e) {
    KELLog::Ecrire("KELZip.ArchiverFichiers", MessageException(e));
    throw EZipException(MsgCreationArchive);
  }
  zip.SetComment(commentaire);
  try {
    for (const std::string& element : elements) {
      size_t p = element.find_last_of("/\\");
      std::string dossier = p == std::string::npos ? std::string() : element.substr(0, p + 1);
      std::string motif = element.substr(p == std::string::npos ? 0 : p + 1);
      std::string prefixe = exclusions && avecDossier ? DossierStocke(dossier) : std::string();
      // Plain visible files only, in name order.
      TStringList fichiers;
      KELFichier::Chercher(dossier.empty() ? std::string(".") : dossier, motif, fichiers, 0);
      for (const std::string& chemin : fichiers) {
        if (exclusions && KELZip::VerifierCorrespondanceDansMasques(chemin, *exclusions)) continue;
        try {
          zip.Add(chemin, prefixe + NomSeul(chemin), zcDeflate);
        } catch (const std::exception& e) {
          KELLog::Ecrire("KELZip.ArchiverFichiers", MessageException(e));
          throw EZipException(MsgCompression);
        }
      }
    }
    zip.Close();
  } catch (...) {
    try {
      zip.Close();
    } catch (...) {
      // The archive is removed anyway.
    }
    std::error_code ec;
    fs::remove(CheminLocal(FichierZip), ec);
    throw;
  }
}

}  // namespace

bool KELZip::ArchiverFichiers(const std::string& FichierZip, const TStringList& ListeFichiersArch,
                              const TZipProgressEvent& SurProgressionZipFile, const TStringList* FichiersAExclure,
                              bool ArchiverRepertoire, const std::string& Commentaire, const std::string& MotDePasse) {
  ArchiverListe(FichierZip, ListeFichiersArch, SurProgressionZipFile, FichiersAExclure, ArchiverRepertoire,
                Commentaire, MotDePasse);
  return true;
}

bool KELZip::ArchiverFichier(const std::string& FichierZip, const std::string& FichierAArchiver,
                             bool ArchiverRepertoire, const std::string& Commentaire, const std::string& MotDePasse) {
  return ArchiverFichiers(FichierZip, TStringList{FichierAArchiver}, nullptr, nullptr, ArchiverRepertoire, Commentaire,
                          MotDePasse);
}

void KELZip::CompresserFichier(const std::string& NomFichierSource, const std::string& Extension) {
  // The source itself, by its name: not searched as a pattern, so that a name holding "*" or "[", or a
  // hidden file, is archived, and a source that cannot be read fails instead of giving an empty archive.
  const std::string archive = NomFichierSource + Extension;
  TEncryptedZipFile zip;
  try {
    zip.Open(archive, zmWrite);
  } catch (const std::exception& e) {
    KELLog::Ecrire("KELZip.CompresserFichier", MessageException(e));
    throw EZipException(MsgCreationArchive);
  }
  try {
    zip.Add(NomFichierSource, NomSeul(NomFichierSource), zcDeflate);
    zip.Close();
  } catch (const std::exception& e) {
    KELLog::Ecrire("KELZip.CompresserFichier", MessageException(e));
    try {
      zip.Close();
    } catch (...) {
      // The archive is removed anyway.
    }
    std::error_code ec;
    fs::remove(CheminLocal(archive), ec);
    throw EZipException(MsgCompression);
  }
}

void KELZip::CompresserFichierGZIP(const std::string& NomFichierSource, const std::string& NomFichierDest) {
  TDescripteur source;
  source.fd = ::open(CheminLocal(NomFichierSource).c_str(), O_RDONLY | O_CLOEXEC);
  if (source.fd < 0)
    throw EFOpenError(Format("Impossible d'ouvrir le fichier \"%s\" : %s", NomFichierSource, TexteErreur(errno)));
  std::string dest = CheminLocal(NomFichierDest);
  gzFile gz = gzopen(dest.c_str(), "wb");
  if (!gz) throw EInOutError(Format("Impossible de créer le fichier \"%s\" : %s", NomFichierDest, TexteErreur(errno)));
  std::vector<uint8_t> tampon(TailleBloc);
  bool ok = true;
  ssize_t n = 0;
  while (ok && (n = LireBloc(source.fd, tampon.data(), tampon.size())) > 0)
    ok = gzwrite(gz, tampon.data(), static_cast<unsigned>(n)) == static_cast<int>(n);
  ok = ok && n == 0;
  ok = gzclose(gz) == Z_OK && ok;
  if (!ok) {
    ::unlink(dest.c_str());
    throw EInOutError(Format("Ecriture du fichier \"%s\" impossible !", NomFichierDest));
  }
}

bool KELZip::EstFichierZip(const std::string& Fichier) {
  TDescripteur f;
  f.fd = ::open(CheminLocal(Fichier).c_str(), O_RDONLY | O_CLOEXEC);
  char debut[2];
  return f.fd >= 0 && LireBloc(f.fd, reinterpret_cast<uint8_t*>(debut), 2) == 2 && debut[0] == 'P' && debut[1] == 'K';
}

bool KELZip::ExtraireArchive(const std::string& FichierZip, const std::string& CheminDecompression,
                             bool AvecArborescence, const std::string& MotDePasse) {
  std::error_code ec;
  if (!KELFichier::Existe(FichierZip)) {
    Avertir(Format("Le fichier de compression \"%s\" n'existe pas !", FichierZip));
    return false;
  }
  fs::path cible(CheminLocal(CheminDecompression));
  if (!fs::is_directory(cible, ec)) fs::create_directories(cible, ec);
  if (!fs::is_directory(cible, ec)) {
    Avertir(Format("Impossible de créer le répertoire de décompression \"%s\" !", CheminDecompression));
    return false;
  }
  if (!TEncryptedZipFile::IsValid(FichierZip)) {
    Avertir(Format(MsgPasArchive, FichierZip));
    return false;
  }
  TEncryptedZipFile zip(MotDePasse);
  zip.Open(FichierZip, zmRead);
  if (!MotDePasse.empty()) {
    try {
      zip.LireEntree(0, [](const uint8_t*, size_t) {});
    } catch (const std::exception& e) {
      KELLog::Ecrire("KELZip.ExtraireArchive", MessageException(e));
      Avertir("Mot de passe de l'archive incorrect !");
      zip.Close();
      return false;
    }
  }
  for (const std::string& nom : zip.FileNames()) {
    if (!TEncryptedZipFile::EstNomEntreeSur(nom)) {
      Avertir(Format(MsgNomInterdit, FichierZip, nom));
      zip.Close();
      return false;
    }
  }
  for (int i = 0; i < zip.FileCount(); ++i) {
    if (AvecArborescence || !EstEntreeDossier(zip.FileInfo(i).FileName))
      zip.Extract(i, CheminDecompression, AvecArborescence);
  }
  zip.Close();
  return true;
}

bool KELZip::ExtraireArchiveEnMemoire(const std::string&, std::vector<uint8_t>&, const std::string&) {
  Avertir("Code non pris en charge !");
  return false;
}

std::string KELZip::RetournerNomFichierDansZip(const std::string& FichierZip) {
  if (!KELFichier::Existe(FichierZip)) return std::string();
  if (!TEncryptedZipFile::IsValid(FichierZip)) {
    Avertir(Format(MsgPasArchive, FichierZip));
    return std::string();
  }
  TEncryptedZipFile zip;
  zip.Open(FichierZip, zmRead);
  // "*.*" names every file on the original platform, a name without a dot too; a folder entry is no file.
  for (const std::string& nom : zip.FileNames())
    if (!nom.empty() && nom.back() != '/' && nom.back() != '\\') return NomSeul(nom);
  return std::string();
}

bool KELZip::TesterMotDePasseZip(const std::string& FichierZip, const std::string& MotDePasse) {
  try {
    if (!KELFichier::Existe(FichierZip)) return false;
    TEncryptedZipFile zip(MotDePasse);
    zip.Open(FichierZip, zmRead);
    if (zip.FileCount() == 0 || !(zip.FileInfo(0).Flag & DrapeauChiffre)) return false;
    zip.LireEntree(0, [](const uint8_t*, size_t) {});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool KELZip::VerifierPresenceGZ(const std::string& FichierCDS) {
  if (!KELFichier::Existe(FichierCDS)) return false;
  if (!TEncryptedZipFile::IsValid(FichierCDS)) {
    Avertir(Format(MsgPasArchive, FichierCDS));
    return false;
  }
  TEncryptedZipFile zip;
  zip.Open(FichierCDS, zmRead);
  for (const std::string& nom : zip.FileNames())
    if (nom.size() >= 3 && nom.compare(nom.size() - 3, 3, ".gz") == 0) return true;
  return false;
}

bool KELZip::VerifierCorrespondanceDansMasques(const std::string& CheminFichier, const TStringList& ListeMasques) {
  std::u32string chemin = Caracteres(CheminFichier);
  for (const std::string& masque : ListeMasques) {
    std::string m = !masque.empty() && masque[0] == '*' ? masque : "*" + masque;
    if (Correspond(chemin, Caracteres(m), true)) return true;
  }
  return false;
}

namespace {

void AjouterLE(std::vector<uint8_t>& v, uint32_t valeur, int octets) {
  for (int i = 0; i < octets; ++i) v.push_back(static_cast<uint8_t>(valeur >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> KELZip::ArchiverEnMemoire(const std::string& NomEntree, std::string_view Contenu) {
  if (Contenu.size() >= 0xFFFFFFFFull || NomEntree.size() > 0xFFFF) throw EZipException("Compression du fichier impossible !");
  z_stream flux{};
  if (deflateInit2(&flux, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZipException("Compression du fichier impossible !");
  std::vector<uint8_t> compresse(deflateBound(&flux, static_cast<uLong>(Contenu.size())));
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Contenu.data()));
  flux.avail_in = static_cast<uInt>(Contenu.size());
  flux.next_out = compresse.data();
  flux.avail_out = static_cast<uInt>(compresse.size());
  const int fin = deflate(&flux, Z_FINISH);
  compresse.resize(flux.total_out);
  deflateEnd(&flux);
  if (fin != Z_STREAM_END) throw EZipException("Compression du fichier impossible !");

  const uint32_t crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(Contenu.data()),
                                                   static_cast<uInt>(Contenu.size())));
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  const uint32_t heure = static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  const uint32_t jour =
      static_cast<uint32_t>(((std::max(local.tm_year, 80) - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  const bool ascii = std::all_of(NomEntree.begin(), NomEntree.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const uint32_t drapeaux = ascii ? 0 : 0x0800;

  std::vector<uint8_t> r;
  const auto entete = [&](std::vector<uint8_t>& v, bool central) {
    AjouterLE(v, central ? 0x02014b50u : 0x04034b50u, 4);
    if (central) AjouterLE(v, 20, 2);  // made by
    AjouterLE(v, 20, 2);               // needed to extract
    AjouterLE(v, drapeaux, 2);
    AjouterLE(v, 8, 2);  // deflate
    AjouterLE(v, heure, 2);
    AjouterLE(v, jour, 2);
    AjouterLE(v, crc, 4);
    AjouterLE(v, static_cast<uint32_t>(compresse.size()), 4);
    AjouterLE(v, static_cast<uint32_t>(Contenu.size()), 4);
    AjouterLE(v, static_cast<uint32_t>(NomEntree.size()), 2);
    AjouterLE(v, 0, 2);  // extra field
    if (central) {
      AjouterLE(v, 0, 2);  // comment
      AjouterLE(v, 0, 2);  // disk
      AjouterLE(v, 0, 2);  // internal attributes
      AjouterLE(v, 0, 4);  // external attributes
      AjouterLE(v, 0, 4);  // offset of the local header
    }
    v.insert(v.end(), NomEntree.begin(), NomEntree.end());
  };
  entete(r, false);
  r.insert(r.end(), compresse.begin(), compresse.end());
  const size_t debutCentral = r.size();
  entete(r, true);
  const size_t tailleCentral = r.size() - debutCentral;
  if (debutCentral >= 0xFFFFFFFFull) throw EZipException("Compression du fichier impossible !");
  AjouterLE(r, 0x06054b50u, 4);
  AjouterLE(r, 0, 2);
  AjouterLE(r, 0, 2);
  AjouterLE(r, 1, 2);
  AjouterLE(r, 1, 2);
  AjouterLE(r, static_cast<uint32_t>(tailleCentral), 4);
  AjouterLE(r, static_cast<uint32_t>(debutCentral), 4);
  AjouterLE(r, 0, 2);
  return r;
}

}  // namespace kel
