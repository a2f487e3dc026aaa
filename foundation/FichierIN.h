// Reading and writing interchange files line by line. A file of any size is streamed: the reader holds one
// buffer of the file and the current line, the writer one line, so a file of a million records is never in
// memory whole.
//
// TLecteurIN hands out the bytes of each line as they stand in the file (OEM code page), without the line
// end; fields are cut out of them and converted by U_IntVelta.h. A line ends at CR, LF or CR LF, and a line
// end at the very end of the file opens no further line, the rule by which KELFichier counts lines, so line
// numbers agree with it. Read failures raise EInOutError; the reader reports nothing else and goes on.
//
// The import readers of other packages' text files ask for the rule of a text file instead (SetCRIsoleDansLigne):
// in a file whose lines end at LF or CR LF, a CR that no LF follows is a stray byte of a damaged line, not a
// line end. It stays in its line (ContientCRIsole), so that the damaged line is refused whole under its own
// number and the lines after it keep theirs. A file without LF (CR line ends) keeps CR as its line end, and a
// CR as the file's last byte ends its last line.
//
// TEcrivainIN writes program text (UTF-8) as lines of the OEM code page ended by CR LF: the euro sign
// becomes byte 0x80, a character the code page lacks "?". Write failures raise EInOutError.
//
// Each object is used by one thread at a time.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TLecteurIN {
public:
  // Opens the file (found without regard to letter case); EFOpenError in the common message form when it
  // cannot be opened.
  explicit TLecteurIN(const std::string& Fichier);
  // Reads a stream that must stay alive while this reader is in use.
  explicit TLecteurIN(std::istream& Flux);

  // The next line into Ligne (its bytes, line end removed): true when a line was read, false at the end
  // of the input. Empty lines are lines too.
  bool LireLigne(std::string& Ligne);
  // Number of the last line read (from 1), empty lines counted; 0 before the first.
  int32_t NumeroLigne() const { return FNumeroLigne; }
  // Whether the last line read is the file's last and no line end closed it (a file cut short may end so).
  bool DerniereLigneSansFin() const { return FSansFin; }
  // The rule of a text file (see above), before the first line is read. The first line end met decides the
  // file's kind: a LF or a CR LF, or a lone CR with a LF further in the buffer read, make it a LF file.
  void SetCRIsoleDansLigne(bool Valeur) { FCRIsoleDansLigne = Valeur; }

  // Lines of the file by the same rule, read in a stream; 0 when the file does not exist.
  static int32_t CompterLignes(const std::string& Fichier);
  // Whether the file reads as UTF-8 text: it holds at least one character beyond ASCII and every byte
  // beyond ASCII belongs to a well-formed UTF-8 sequence. A file of the OEM or ANSI code page with accented
  // letters almost never does, so a file that does was re-encoded (its letters would read as others). A file
  // that begins with the UTF-8 byte-order mark says so itself, whatever follows: its first record would read
  // with the mark's three bytes in front. False for a file that cannot be read. Streamed: the file is read
  // once, a buffer at a time.
  static bool SembleUTF8(const std::string& Fichier);
  // Whether the file begins with the UTF-8 byte-order mark and what follows is not UTF-8 (a file of a code
  // page behind the mark): a reader that takes UTF-8 past its mark would store invalid text, so it refuses
  // the file (MessageFichierUTF8). False for a file that cannot be read.
  static bool MarqueUTF8NonUTF8(const std::string& Fichier);

private:
  bool Remplir();
  bool LireLigneTexte(std::string& Ligne);

  std::unique_ptr<std::ifstream> FFichier;
  std::istream* FFlux;
  std::string FNom;
  std::vector<char> FTampon;
  size_t FPos = 0;
  size_t FFin = 0;
  bool FSauterLF = false;  // the last line ended with CR: a LF right after it belongs to that line end
  int32_t FNumeroLigne = 0;
  bool FCRIsoleDansLigne = false;
  enum class TFinsDeLigne { Inconnues, LF, CR } FFinsDeLigne = TFinsDeLigne::Inconnues;
  bool FCREnAttente = false;  // a CR ended the buffer: the next byte tells whether it ends the line
  bool FSansFin = false;
};

// A line read by the rule of a text file holds a lone CR: the line is damaged and cannot be read.
inline bool ContientCRIsole(const std::string& Ligne) { return Ligne.find('\r') != std::string::npos; }
// A line holds a byte below the blank other than a tab (or the DOS end-of-file mark), or DEL: no line of text
// does, the file is damaged or binary. UTF-8 text holds none either.
inline bool ContientCaracteresControle(const std::string& Ligne) {
  for (const char c : Ligne) {
    const auto o = static_cast<unsigned char>(c);
    if ((o < 0x20 && o != '\t' && o != 0x1A) || o == 0x7F) return true;
  }
  return false;
}
inline constexpr const char* MessageCaracteresControle =
    "La ligne contient des caractères de contrôle (fichier endommagé ou binaire) : elle est illisible et n'est pas "
    "reprise.";
// What the import readers report for the last line of a file cut in it (its line end missing, and less than
// the line should hold).
inline constexpr const char* MessageLigneCoupee =
    "La ligne est incomplète : le fichier semble coupé dans sa dernière ligne, elle n'est pas reprise.";
// What the import readers of a file of the OEM or ANSI code page report for a file that SembleUTF8, Attendu
// naming the code page they read; for a file that begins with the UTF-8 mark, that it does.
std::string MessageFichierUTF8(const std::string& Fichier, const std::string& Attendu);
inline constexpr const char* AttenduOEM = "la page de codes OEM 850 (DOS)";
inline constexpr const char* AttenduANSI = "la page de codes ANSI 1252 (Windows)";
// What the import readers report for such a line.
inline constexpr const char* MessageCRIsole =
    "La ligne contient un retour chariot isolé (caractère CR) : elle est illisible et n'est pas reprise.";

class TEcrivainIN {
public:
  // Creates the file, or with Ajout appends to it (creating it when absent); EFOpenError in the common
  // message form when that is impossible.
  TEcrivainIN(const std::string& Fichier, bool Ajout);
  // Writes to a stream that must stay alive while this writer is in use.
  explicit TEcrivainIN(std::ostream& Flux);
  // Closes the file when Fermer was not called; errors at that point are lost, so call Fermer.
  ~TEcrivainIN();

  TEcrivainIN(const TEcrivainIN&) = delete;
  TEcrivainIN& operator=(const TEcrivainIN&) = delete;

  // One line: the text in the OEM code page, then CR LF.
  void EcrireLigne(const std::string& Texte);
  // Writes what is buffered and closes the file; EInOutError when the data could not be written.
  void Fermer();

private:
  void Verifier();

  std::unique_ptr<std::ofstream> FFichier;
  std::ostream* FFlux;
  std::string FNom;
  std::string FOctets;  // the line being written, kept to reuse its memory
};

}  // namespace kel
