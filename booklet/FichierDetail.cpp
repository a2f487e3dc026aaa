// The detail files of a dossier's folder (see FichierDetail.h).
#include "booklet/FichierDetail.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Appends the code point c to Texte in the shortest UTF-8 form, 1 to 4 bytes by its range: U+00E9
// falls in the second range and gives 0xC0 | 3, then 0x80 | 0x29, that is C3 A9.
void AjouterUtf8(std::string& Texte, char32_t c) {
  if (c < 0x80) {
    Texte += static_cast<char>(c);
  } else if (c < 0x800) {
    Texte += static_cast<char>(0xC0 | (c >> 6));
    Texte += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    Texte += static_cast<char>(0xE0 | (c >> 12));
    Texte += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Texte += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    Texte += static_cast<char>(0xF0 | (c >> 18));
    Texte += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    Texte += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Texte += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the bytes that follow the byte-order mark, which the caller has already cut off;
// PetitBoutien says which byte of each unit comes first.
std::string DepuisUtf16(std::string_view Octets, bool PetitBoutien) {
  std::string texte;
  const auto unite = [&](size_t i) -> char32_t {
    // The casts keep bytes from 0x80 up from being sign-extended, which would spoil the combined
    // unit.
    const auto a = static_cast<unsigned char>(Octets[i]), b = static_cast<unsigned char>(Octets[i + 1]);
    return PetitBoutien ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
  };
  // Stops while a whole unit remains, so that unite never reads past the end; a last odd byte is
  // left out.
  for (size_t i = 0; i + 1 < Octets.size(); i += 2) {
    char32_t c = unite(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < Octets.size()) {
      const char32_t bas = unite(i + 2);
      if (bas >= 0xDC00 && bas < 0xE000) {
        // A high and a low surrogate make one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The second unit is then skipped, since it has been consumed.
        c = 0x10000 + ((c - 0xD800) << 10) + (bas - 0xDC00);
        i += 2;
      }
    }
    AjouterUtf8(texte, c);
  }
  return texte;
}

// The inverse of DepuisUtf16. The result has no byte-order mark; EcrireFichierDetail puts it in
// front.
std::string VersUtf16(std::string_view Utf8, bool PetitBoutien) {
  std::string octets;
  const auto ecrire = [&](char32_t u) {
    const auto a = static_cast<char>(u & 0xFF), b = static_cast<char>((u >> 8) & 0xFF);
    octets += PetitBoutien ? a : b;
    octets += PetitBoutien ? b : a;
  };
  for (size_t i = 0; i < Utf8.size();) {
    const auto o = static_cast<unsigned char>(Utf8[i]);
    // The lead byte gives the length of the sequence, and the next line keeps only its payload
    // bits.
    const size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? o : n == 2 ? (o & 0x1F) : n == 3 ? (o & 0x0F) : (o & 0x07);
    // Each continuation byte adds six bits: E2 82 AC gives 0x20AC. The bound on size stops a
    // sequence cut short at the end of the text.
    for (size_t k = 1; k < n && i + k < Utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(Utf8[i + k]) & 0x3F);
    i += n;
    if (c >= 0x10000) {
      // Above U+FFFF a pair is needed: 0x1F600 leaves 0xF600, written as D800 + 0x3D and DC00 +
      // 0x200.
      c -= 0x10000;
      ecrire(0xD800 + (c >> 10));
      ecrire(0xDC00 + (c & 0x3FF));
    } else {
      ecrire(c);
    }
  }
  return octets;
}

}  // namespace

TFichierDetail LireFichierDetail(const std::string& Chemin) {
  std::ifstream lu(Chemin, std::ios::binary);
  if (!lu) throw EGestion(Format("Lecture du fichier \"%s\" impossible !", Chemin));
  std::stringstream tampon;
  tampon << lu.rdbuf();
  const std::string octets = tampon.str();
  TFichierDetail fichier;
  std::string texte;
  // The mark is removed from the text, else it would stick to the first line and be written twice
  // on the way back.
  if (octets.rfind("\xEF\xBB\xBF", 0) == 0) {
    fichier.Encodage = TEncodageDetail::Utf8;
    texte = octets.substr(3);
  } else if (octets.rfind("\xFF\xFE", 0) == 0) {
    fichier.Encodage = TEncodageDetail::Utf16LE;
    texte = DepuisUtf16(std::string_view(octets).substr(2), true);
  } else if (octets.rfind("\xFE\xFF", 0) == 0) {
    fichier.Encodage = TEncodageDetail::Utf16BE;
    texte = DepuisUtf16(std::string_view(octets).substr(2), false);
  } else {
    // Encodage keeps its default, Ansi, so the file is written back in the code page it was read
    // in.
    texte = pagescode::DepuisANSI(octets);
  }
  std::string ligne;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    // Splitting byte by byte is sound in UTF-8, where CR and LF never occur inside a multi-byte
    // character.
    if (c == '\r' || c == '\n') {
      fichier.Lignes.push_back(ligne);
      ligne.clear();
      // CRLF counts as one break, so "a\r\n\r\nb" gives "a", "" and "b".
      if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    } else {
      ligne += c;
    }
  }
  if (!ligne.empty()) fichier.Lignes.push_back(ligne);
  return fichier;
}

void EcrireFichierDetail(const std::string& Chemin, const TFichierDetail& Fichier) {
  std::string texte;
  for (const std::string& l : Fichier.Lignes) texte += l + "\r\n";
  std::string octets;
  switch (Fichier.Encodage) {
    case TEncodageDetail::Ansi: octets = pagescode::VersANSI(texte); break;
    case TEncodageDetail::Utf8: octets = "\xEF\xBB\xBF" + texte; break;
    case TEncodageDetail::Utf16LE: octets = "\xFF\xFE" + VersUtf16(texte, true); break;
    case TEncodageDetail::Utf16BE: octets = "\xFE\xFF" + VersUtf16(texte, false); break;
  }
  const std::string temporaire = Chemin + ".tmp";
  bool ecrit = false;
  {
    std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    // Output is buffered: a full disk may show only at the flush, so the state is read after it.
    // The block then closes the file before the rename.
    sortie.flush();
    ecrit = static_cast<bool>(sortie);
  }
  std::error_code ec;
  if (ecrit) std::filesystem::rename(temporaire, Chemin, ec);
  if (!ecrit || ec) {
    std::filesystem::remove(temporaire, ec);
    throw EGestion(Format("Ecriture du fichier \"%s\" impossible !", Chemin));
  }
}

void RemplacerEnteteDetail(const std::string& Repertoire, const std::string& Nom, const std::string& Entete) {
  const std::string chemin = KELFichier::TrouverSansCasse(Repertoire + "/" + Nom);
  // Tested first because LireFichierDetail throws on a file it cannot open.
  if (!KELFichier::Existe(chemin)) return;
  TFichierDetail fichier = LireFichierDetail(chemin);
  // Gives an empty file a line, so that index 0 exists below.
  if (fichier.Lignes.empty()) fichier.Lignes.emplace_back();
  fichier.Lignes[0] = Entete;
  EcrireFichierDetail(chemin, fichier);
}

// For example "A#(10)-Montant x;(5) Date;|reste" gives "Montant" and "Date".
std::vector<std::string> CodesColonnesDetail(const std::string& Entete) {
  std::string colonnes = Entete.substr(0, Entete.find('|'));
  const size_t diese = colonnes.find('#');
  if (diese != std::string::npos) colonnes.erase(0, diese + 1);
  std::vector<std::string> codes;
  size_t debut = 0;
  for (;;) {
    const size_t fin = colonnes.find(';', debut);
    std::string partie = colonnes.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    const size_t parenthese = partie.find(')');
    if (parenthese != std::string::npos) partie.erase(0, parenthese + 1);
    // Trimmed before the cut at the first blank, as a space after the ")" would otherwise give an
    // empty code.
    partie = Trim(partie);
    std::string code = partie.substr(0, partie.find_first_of(" \t"));
    if (!code.empty() && code[0] == '-') code.erase(0, 1);
    if (!code.empty()) codes.push_back(code);
    // Tested after the part is handled, so that the last one, with no ";" behind it, is kept too.
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return codes;
}

}  // namespace kel
