// Streaming reader and writer of interchange files (see FichierIN.h).
#include "foundation/FichierIN.h"

#include <cstring>
#include <filesystem>

#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

constexpr size_t kTailleTamponIN = 64 * 1024;

[[noreturn]] void EchecOuvertureIN(const char* fonction, const std::string& chemin) {
  throw EFOpenError(
      EKELException::ComposerMessage(fonction, Format("Impossible d'ouvrir le fichier \"%s\" !", chemin), 0));
}

// Where the line that starts at Pos of the buffer ends: its first carriage return or line feed, Fin when the
// buffer holds neither. Every byte of the file passes here, so memchr looks for the line feed first, then for a
// carriage return before it.
size_t FinDeLigne(const char* Tampon, size_t Pos, size_t Fin) {
  const char* debut = Tampon + Pos;
  const size_t reste = Fin - Pos;
  const char* lf = static_cast<const char*>(std::memchr(debut, '\n', reste));
  const size_t avantLf = lf != nullptr ? static_cast<size_t>(lf - debut) : reste;
  const char* cr = static_cast<const char*>(std::memchr(debut, '\r', avantLf));
  return Pos + (cr != nullptr ? static_cast<size_t>(cr - debut) : avantLf);
}

}  // namespace

// ---- TLecteurIN ---------------------------------------------------------------------------------------------

TLecteurIN::TLecteurIN(const std::string& Fichier)
    : FFichier(std::make_unique<std::ifstream>()), FFlux(FFichier.get()), FNom(KELFichier::TrouverSansCasse(Fichier)) {
  FFichier->open(FNom, std::ios::binary);
  if (!FFichier->is_open()) EchecOuvertureIN("TLecteurIN.Create()", FNom);
  FTampon.resize(kTailleTamponIN);
}

TLecteurIN::TLecteurIN(std::istream& Flux) : FFlux(&Flux) { FTampon.resize(kTailleTamponIN); }

bool TLecteurIN::Remplir() {
  FPos = 0;
  FFin = 0;
  if (!FFlux->good()) return false;
  FFlux->read(FTampon.data(), static_cast<std::streamsize>(FTampon.size()));
  if (FFlux->bad())
    throw EInOutError(Format("Lecture du fichier \"%s\" impossible (ligne %d) !", FNom, FNumeroLigne + 1));
  FFin = static_cast<size_t>(FFlux->gcount());
  return FFin > 0;
}

bool TLecteurIN::LireLigne(std::string& Ligne) {
  if (FCRIsoleDansLigne) return LireLigneTexte(Ligne);
  Ligne.clear();
  FSansFin = false;
  bool commencee = false;
  for (;;) {
    if (FPos == FFin && !Remplir()) {
      if (!commencee) return false;
      FSansFin = true;
      ++FNumeroLigne;
      return true;
    }
    if (FSauterLF) {
      FSauterLF = false;
      if (FTampon[FPos] == '\n') {
        ++FPos;
        continue;
      }
    }
    const char* tampon = FTampon.data();
    const size_t i = FinDeLigne(tampon, FPos, FFin);
    Ligne.append(tampon + FPos, i - FPos);
    commencee = true;
    if (i < FFin) {
      FSauterLF = tampon[i] == '\r';
      FPos = i + 1;
      ++FNumeroLigne;
      return true;
    }
    FPos = i;
  }
}

bool TLecteurIN::LireLigneTexte(std::string& Ligne) {
  Ligne.clear();
  FSansFin = false;
  bool commencee = false;
  for (;;) {
    if (FPos == FFin && !Remplir()) {
      // A CR as the last byte of the file is its last line's end, in a file of any kind: nothing follows it
      // that it could have cut, and a file cut between the CR and the LF keeps its whole last line.
      FSansFin = !FCREnAttente;
      FCREnAttente = false;
      if (!commencee) return false;
      ++FNumeroLigne;
      return true;
    }
    if (FCREnAttente) {
      FCREnAttente = false;
      if (FTampon[FPos] == '\n') {
        ++FPos;
        if (FFinsDeLigne == TFinsDeLigne::Inconnues) FFinsDeLigne = TFinsDeLigne::LF;
        ++FNumeroLigne;
        return true;
      }
      if (FFinsDeLigne == TFinsDeLigne::Inconnues)
        FFinsDeLigne = std::memchr(FTampon.data() + FPos, '\n', FFin - FPos) != nullptr ? TFinsDeLigne::LF
                                                                                       : TFinsDeLigne::CR;
      if (FFinsDeLigne == TFinsDeLigne::CR) {
        ++FNumeroLigne;
        return true;
      }
      Ligne += '\r';
    }
    const char* tampon = FTampon.data();
    const size_t i = FinDeLigne(tampon, FPos, FFin);
    Ligne.append(tampon + FPos, i - FPos);
    commencee = true;
    if (i == FFin) {
      FPos = i;
      continue;
    }
    FPos = i + 1;
    if (tampon[i] == '\n') {
      if (FFinsDeLigne == TFinsDeLigne::Inconnues) FFinsDeLigne = TFinsDeLigne::LF;
      ++FNumeroLigne;
      return true;
    }
    // A CR: what follows it decides, maybe in the next buffer.
    FCREnAttente = true;
  }
}

int32_t TLecteurIN::CompterLignes(const std::string& Fichier) {
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return 0;
  TLecteurIN lecteur(chemin);
  std::string ligne;
  while (lecteur.LireLigne(ligne)) {
  }
  return lecteur.NumeroLigne();
}

namespace {

bool CommenceParMarqueUTF8(std::ifstream& Flux) {
  char marque[3] = {};
  Flux.read(marque, 3);
  const bool present = Flux.gcount() == 3 && std::string(marque, 3) == "\xEF\xBB\xBF";
  Flux.clear();
  Flux.seekg(0);
  return present;
}

// Whether the bytes from the stream's position hold at least one byte of 0x80 or above and all such bytes form
// well-formed UTF-8 sequences (no overlong form, no surrogate, nothing past U+10FFFF), read one buffer at a time.
bool SuiteUTF8(std::istream& flux) {
  std::vector<char> tampon(kTailleTamponIN);
  bool horsAscii = false;
  int suite = 0;           // continuation bytes the sequence under way still needs
  unsigned char borneBasse = 0x80, borneHaute = 0xBF;  // the allowed range of its next byte
  while (flux) {
    flux.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
    const std::streamsize lus = flux.gcount();
    if (lus <= 0) break;
    for (std::streamsize i = 0; i < lus; ++i) {
      const unsigned char c = static_cast<unsigned char>(tampon[static_cast<size_t>(i)]);
      if (suite > 0) {
        if (c < borneBasse || c > borneHaute) return false;
        borneBasse = 0x80;
        borneHaute = 0xBF;
        --suite;
        continue;
      }
      if (c < 0x80) continue;
      horsAscii = true;
      // The well-formed sequences (no overlong form, no surrogate, nothing past U+10FFFF).
      if (c >= 0xC2 && c <= 0xDF) {
        suite = 1;
      } else if (c >= 0xE0 && c <= 0xEF) {
        suite = 2;
        if (c == 0xE0) borneBasse = 0xA0;
        if (c == 0xED) borneHaute = 0x9F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        suite = 3;
        if (c == 0xF0) borneBasse = 0x90;
        if (c == 0xF4) borneHaute = 0x8F;
      } else {
        return false;
      }
    }
  }
  if (flux.bad()) return false;
  return horsAscii && suite == 0;
}

}  // namespace

bool TLecteurIN::MarqueUTF8NonUTF8(const std::string& Fichier) {
  std::ifstream flux(KELFichier::TrouverSansCasse(Fichier), std::ios::binary);
  // The mark itself is a well-formed sequence: the whole file is read from its first byte.
  return flux.is_open() && CommenceParMarqueUTF8(flux) && !SuiteUTF8(flux);
}

bool TLecteurIN::SembleUTF8(const std::string& Fichier) {
  std::ifstream flux(KELFichier::TrouverSansCasse(Fichier), std::ios::binary);
  if (!flux.is_open()) return false;
  return CommenceParMarqueUTF8(flux) || SuiteUTF8(flux);
}

std::string MessageFichierUTF8(const std::string& Fichier, const std::string& Attendu) {
  std::ifstream flux(Fichier, std::ios::binary);
  // A file of the code page may only carry the mark in front of its text: the message names the mark.
  if (flux.is_open() && CommenceParMarqueUTF8(flux))
    return Format("Le fichier \"%s\" commence par la marque UTF-8 (EF BB BF) ; attendu : %s, sans marque. Il n'est "
                  "pas repris : l'enregistrer dans cette page de codes, sans la marque.",
                  Fichier, Attendu);
  return Format("Le fichier \"%s\" semble encodé en UTF-8 ; attendu : %s. Il n'est pas repris : l'enregistrer dans "
                "cette page de codes.",
                Fichier, Attendu);
}

// ---- TEcrivainIN --------------------------------------------------------------------------------------------

TEcrivainIN::TEcrivainIN(const std::string& Fichier, bool Ajout)
    : FFichier(std::make_unique<std::ofstream>()), FFlux(FFichier.get()), FNom(KELFichier::TrouverSansCasse(Fichier)) {
  FFichier->open(FNom, std::ios::binary | (Ajout ? std::ios::app : std::ios::trunc));
  if (!FFichier->is_open()) EchecOuvertureIN("TEcrivainIN.Create()", FNom);
}

TEcrivainIN::TEcrivainIN(std::ostream& Flux) : FFlux(&Flux) {}

TEcrivainIN::~TEcrivainIN() {
  if (FFichier && FFichier->is_open()) FFichier->close();
}

void TEcrivainIN::Verifier() {
  if (!*FFlux) throw EInOutError(Format("Ecriture du fichier \"%s\" impossible !", FNom));
}

void TEcrivainIN::EcrireLigne(const std::string& Texte) {
  // ASCII is the same in the OEM code page and goes out as it is; only the other characters are looked up,
  // byte for byte what KELChaine::ConvertirEnOEM then the ANSI code page give, at a fraction of the cost on
  // files of a million lines.
  FOctets.clear();
  const char* texte = Texte.data();  // walked through a plain pointer: every byte written passes here
  for (size_t pos = 0; pos < Texte.size();) {
    size_t fin = pos;
    while (fin < Texte.size() && static_cast<unsigned char>(texte[fin]) < 0x80) ++fin;
    FOctets.append(Texte, pos, fin - pos);
    pos = fin;
    if (pos == Texte.size()) break;
    const char32_t c = utf8::Lire(Texte, pos);
    uint8_t octet = 0x80;  // the euro sign, which the OEM code page lacks, reaches the file as 0x80
    if (c != U'€') pagescode::OctetOEM(c, octet);
    FOctets += static_cast<char>(octet);
  }
  FOctets += "\r\n";
  FFlux->write(FOctets.data(), static_cast<std::streamsize>(FOctets.size()));
  Verifier();
}

void TEcrivainIN::Fermer() {
  FFlux->flush();
  Verifier();
  if (FFichier && FFichier->is_open()) {
    FFichier->close();
    Verifier();
  }
}

}  // namespace kel
