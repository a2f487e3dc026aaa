// Encryption and encodings on OpenSSL's libcrypto. The AES-128 scheme reproduces the Windows cryptographic
// API's key derivation (first 16 bytes of the SHA-256 digest), mode (CBC, zero initialisation vector) and
// padding, so texts enciphered here and by the program's peers read back on either side.
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/Conversions.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

using TContexteEVP = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Turns an API code into its EOSError. It never returns, so callers can test, call it and carry on
// without an else branch. NTE_FAIL takes the default message but still carries its own code.
[[noreturn]] void ErreurCrypto(uint32_t code) {
  switch (code) {
    case ERROR_INVALID_HANDLE: throw EOSError(code, "Descripteur non valide.");
    case NTE_BAD_DATA: throw EOSError(code, "Données incorrectes.");
    case NTE_PROV_TYPE_NOT_DEF: throw EOSError(code, "Le type de fournisseur n'est pas défini.");
    default: throw EOSError(code, "Erreur interne.");
  }
}

// One pass of a block cipher over the whole of `entree`; any libcrypto failure raises `codeEchec`.
std::string Chiffrer(const EVP_CIPHER* algo, const uint8_t* cle, bool chiffrer, bool bourrage, std::string_view entree,
                     uint32_t codeEchec) {
  // The smart pointer frees the context on the normal return and also when ErreurCrypto throws
  // halfway.
  TContexteEVP ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // CBC reads this vector; ECB takes none and ignores it, so one call serves both modes.
  static const uint8_t VecteurNul[16] = {};
  if (!ctx || EVP_CipherInit_ex(ctx.get(), algo, nullptr, cle, VecteurNul, chiffrer ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), bourrage ? 1 : 0) != 1)
    ErreurCrypto(NTE_FAIL);
  // Padding adds at most one 16-byte block, so 32 spare bytes are enough: 16 bytes of padded input
  // give 32 bytes of output in a 48-byte buffer.
  std::string sortie(entree.size() + 32, '\0');
  int n1 = 0, n2 = 0;
  auto* out = reinterpret_cast<unsigned char*>(sortie.data());
  // The final call writes after the n1 bytes already produced. It is also where a bad padding, or
  // an unpadded input that is not a multiple of 16, is detected, hence the caller's own failure
  // code: NTE_BAD_DATA when deciphering, NTE_FAIL when enciphering.
  if (EVP_CipherUpdate(ctx.get(), out, &n1, reinterpret_cast<const unsigned char*>(entree.data()),
                       static_cast<int>(entree.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out + n1, &n2) != 1)
    ErreurCrypto(codeEchec);
  sortie.resize(static_cast<size_t>(n1) + static_cast<size_t>(n2));
  return sortie;
}

// A key never derived, or already wiped, holds 16 zero bytes that libcrypto would accept as a key.
// The flag is what stops it from being used.
void VerifierCle(const TCleCrypto& cle) {
  if (!cle.Valide()) ErreurCrypto(ERROR_INVALID_HANDLE);
}

std::vector<uint8_t> VersOctets(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Base64_Decode does not know "-" and "_" and would skip them, so a text in this form must be
// mapped back before it goes to Decrypter.
std::string VersTexteBase64Url(std::string s) {
  for (char& c : s) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return s;
}

// The position of a character is its six-bit value. Base64_Encode indexes it directly and
// Base64_Decode builds its reverse table from it, so the order must not change.
const char* const AlphabetBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two upper-case hexadecimal digits per byte.
void AjouterHexa(std::string& r, uint8_t octet) {
  static const char Chiffres[] = "0123456789ABCDEF";
  r += Chiffres[octet >> 4];
  r += Chiffres[octet & 15];
}

// Value of one hexadecimal digit, -1 for any other character.
int ValeurChiffreHexa(char c) {
  // Lower-case digits are accepted although AjouterHexa writes capitals. The -1 lets DecrypterAES
  // refuse a text, whereas HexaVersEntier gives every character a value.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Stored texts contain this marker in scrambled form. If it changed, empty administrator passwords
// already stored would come back as the old marker instead of an empty text.
const char* const MarqueurAdministrateurVide = "EWH_NKJQA_QMTL";

// Scrambling and unscrambling both take their key byte from here, which keeps them symmetric: 0x5A
// stays 0x5A for an ordinary password and becomes 0x2D for an administrator.
uint8_t OctetCle(uint8_t cle, bool administrateur) { return administrateur ? static_cast<uint8_t>(cle >> 1) : cle; }

// The 32-byte key of the older scheme: as many bytes of the UTF-16LE form as the pass phrase has characters.
std::array<uint8_t, 32> CleAncienSchema(const std::string& cle) {
  std::array<uint8_t, 32> r{};
  std::string u16 = utf16::VersUTF16LE(cle);
  // For "abcd" the count is 4, so the key starts 61 00 62 00 and the other 28 bytes stay zero. The
  // peers must build the key the same way to read the texts back.
  size_t n = std::min<size_t>({utf8::Longueur(cle), r.size(), u16.size()});
  std::copy_n(u16.begin(), n, r.begin());
  return r;
}

}  // namespace

// ---- Handles -------------------------------------------------------------------------------------------

TCleCrypto::~TCleCrypto() { Effacer(); }

// OPENSSL_cleanse is used because the compiler may drop a plain memset on an object about to be
// destroyed.
void TCleCrypto::Effacer() {
  OPENSSL_cleanse(FOctets.data(), FOctets.size());
  FValide = false;
}

TContexteCrypto WinCrypt::CryptAcquireContext(uint32_t ProviderType) {
  if (ProviderType != PROV_RSA_AES) ErreurCrypto(NTE_PROV_TYPE_NOT_DEF);
  TContexteCrypto r;
  r.FAcquis = true;
  return r;
}

TCleCrypto WinCrypt::AES128_DeriveKeyFromPassword(const TContexteCrypto& m_hProv, const std::string& Password) {
  if (!m_hProv.Acquis()) ErreurCrypto(ERROR_INVALID_HANDLE);
  std::string u16 = utf16::VersUTF16LE(Password);
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_Digest(u16.data(), u16.size(), condense, &taille, EVP_sha256(), nullptr) != 1) ErreurCrypto(NTE_FAIL);
  TCleCrypto cle;
  // The digest has 32 bytes; the size of FOctets limits the copy to the first 16.
  std::copy_n(condense, cle.FOctets.size(), cle.FOctets.begin());
  OPENSSL_cleanse(condense, sizeof condense);
  OPENSSL_cleanse(u16.data(), u16.size());
  // Set last, so that a key becomes valid only once its bytes are in place.
  cle.FValide = true;
  return cle;
}

// ---- CryptageAES ---------------------------------------------------------------------------------------

void CryptageAES::CreerCle(const std::string& Cle, TContexteCrypto& Contexte, TCleCrypto& CleAES) {
  // The provider must come first, since the derivation refuses one that is not acquired. Handles
  // passed in already filled are overwritten.
  Contexte = WinCrypt::CryptAcquireContext(PROV_RSA_AES);
  CleAES = WinCrypt::AES128_DeriveKeyFromPassword(Contexte, Cle);
}

void CryptageAES::LibererCle(TContexteCrypto& Contexte, TCleCrypto& Cle) {
  // Only this handle is wiped. TCleCrypto can be copied, and each copy keeps its own bytes until
  // it is released or destroyed.
  Cle.Effacer();
  Contexte.FAcquis = false;
}

std::string CryptageAES::Base64_Encode(const std::vector<uint8_t>& Value) {
  // Written through a pointer into the text sized at once: every statement sent to the accounting service
  // goes through here, and a call for each character cost more than the encryption.
  std::string r((Value.size() + 2) / 3 * 4, '\0');
  char* o = r.data();
  const uint8_t* octets = Value.data();
  size_t i = 0;
  for (; i + 3 <= Value.size(); i += 3) {
    // Three bytes form a 24-bit number, first byte highest, which is cut into four six-bit indexes
    // from the top down.
    uint32_t v = (uint32_t{octets[i]} << 16) | (uint32_t{octets[i + 1]} << 8) | octets[i + 2];
    for (int d = 18; d >= 0; d -= 6) *o++ = AlphabetBase64[(v >> d) & 63];
  }
  size_t reste = Value.size() - i;
  if (reste > 0) {
    // One or two bytes remain and the missing low bits are zero. The single byte 0x4D (77) gives
    // indexes 19 and 16, then two fillers: "TQ==".
    uint32_t v = uint32_t{octets[i]} << 16;
    if (reste == 2) v |= uint32_t{octets[i + 1]} << 8;
    *o++ = AlphabetBase64[(v >> 18) & 63];
    *o++ = AlphabetBase64[(v >> 12) & 63];
    *o++ = reste == 2 ? AlphabetBase64[(v >> 6) & 63] : '=';
    *o++ = '=';
  }
  return r;
}

std::vector<uint8_t> CryptageAES::Base64_Decode(std::string_view Value) {
  // Each character's value from a table, the bytes written through a pointer (six bits a character: never
  // more than three bytes for four characters), the vector cut at the end.
  static const std::array<int8_t, 256> valeurs = [] {
    std::array<int8_t, 256> v{};
    v.fill(-1);
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(AlphabetBase64[i])] = static_cast<int8_t>(i);
    return v;
  }();
  // The spare 3 bytes cover a text whose length is not a multiple of 4: 7 characters hold 5 whole
  // bytes and get room for 6.
  std::vector<uint8_t> r(Value.size() / 4 * 3 + 3);
  uint8_t* o = r.data();
  uint32_t acc = 0;
  int bits = 0;
  const char* const fin = Value.data() + Value.size();
  for (const char* c = Value.data(); c != fin; ++c) {
    if (*c == '=') break;
    // The cast to unsigned char keeps bytes above 127 from becoming a negative index.
    const int8_t valeur = valeurs[static_cast<unsigned char>(*c)];
    if (valeur < 0) continue;
    acc = (acc << 6) | static_cast<uint32_t>(valeur);
    bits += 6;
    // A byte is written as soon as 8 bits are waiting, and the mask keeps just the unused ones, so
    // acc never overflows. With "TQ", 19 then 16 make 1232 on 12 bits; shifted by 4 this gives 77.
    // Bits left over at the end are dropped.
    if (bits >= 8) {
      bits -= 8;
      *o++ = static_cast<uint8_t>(acc >> bits);
      acc &= (1u << bits) - 1;
    }
  }
  r.resize(static_cast<size_t>(o - r.data()));
  return r;
}

std::string CryptageAES::Encrypter(const std::string& Cle, const std::string& Chaine) {
  if (Chaine.empty()) return std::string();
  TContexteCrypto contexte;
  TCleCrypto cle;
  CreerCle(Cle, contexte, cle);
  return Encrypter(cle, Chaine);  // the key is wiped by its destructor
}

std::string CryptageAES::Encrypter(const TCleCrypto& Cle, const std::string& Chaine) {
  // Tested before the key, so an empty text gives an empty result even with a released key.
  if (Chaine.empty()) return std::string();
  VerifierCle(Cle);
  // A one-character text makes 2 bytes, one 16-byte block and 24 Base64 characters. Eight such
  // characters fill a block exactly, so padding adds a second one: 32 bytes, 44 characters.
  return Base64_Encode(VersOctets(Chiffrer(EVP_aes_128_cbc(), Cle.FOctets.data(), true, true,
                                           utf16::VersUTF16LE(Chaine), NTE_FAIL)));
}

std::string CryptageAES::EncrypterAES128Url(const TCleCrypto& Cle, const std::string& Chaine) {
  return VersTexteBase64Url(Encrypter(Cle, Chaine));
}

std::string CryptageAES::EncrypterDouble(const TCleCrypto& CleFixe, const TCleCrypto& CleUUID,
                                         const std::string& Chaine) {
  if (Chaine.empty()) return std::string();
  VerifierCle(CleFixe);
  VerifierCle(CleUUID);
  std::string premier =
      Chiffrer(EVP_aes_128_cbc(), CleFixe.FOctets.data(), true, true, utf16::VersUTF16LE(Chaine), NTE_FAIL);
  // The second pass works on the raw bytes of the first and pads again, so 16 bytes become 32.
  // Reading it back takes CleUUID first, then CleFixe.
  return Base64_Encode(VersOctets(Chiffrer(EVP_aes_128_cbc(), CleUUID.FOctets.data(), true, true, premier, NTE_FAIL)));
}

std::string CryptageAES::Decrypter(const std::string& Cle, const std::string& Chaine) {
  if (Chaine.empty()) return std::string();
  TContexteCrypto contexte;
  TCleCrypto cle;
  CreerCle(Cle, contexte, cle);
  return Decrypter(cle, Chaine);
}

std::string CryptageAES::Decrypter(const TCleCrypto& Cle, const std::string& Chaine) {
  if (Chaine.empty()) return std::string();
  VerifierCle(Cle);
  std::vector<uint8_t> chiffre = Base64_Decode(Chaine);
  // The view points into chiffre, which must therefore stay alive until Chiffrer has returned.
  std::string_view vue(reinterpret_cast<const char*>(chiffre.data()), chiffre.size());
  return utf16::DepuisUTF16(Chiffrer(EVP_aes_128_cbc(), Cle.FOctets.data(), false, true, vue, NTE_BAD_DATA));
}

std::string CryptageAES::EncrypterAES(const std::string& Cle, const std::string& Chaine) {
  std::string ansi = pagescode::VersANSI(Chaine);
  // The count is taken before the zero filling, so it gives the real length. A 7-byte text is
  // written as "07000000" followed by 32 digits of cipher; an empty one gives just "00000000".
  uint32_t n = static_cast<uint32_t>(ansi.size());
  std::string donnees;
  for (int i = 0; i < 4; ++i) donnees += static_cast<char>((n >> (8 * i)) & 0xFF);
  // Chiffrer runs without padding here and would fail on a partial block. 17 bytes grow to 32,
  // while 16 stay 16.
  ansi.resize((ansi.size() + 15) / 16 * 16, '\0');
  std::array<uint8_t, 32> cle = CleAncienSchema(Cle);
  donnees += Chiffrer(EVP_aes_256_ecb(), cle.data(), true, false, ansi, NTE_FAIL);
  OPENSSL_cleanse(cle.data(), cle.size());
  std::string r;
  r.reserve(donnees.size() * 2);
  for (char c : donnees) AjouterHexa(r, static_cast<uint8_t>(c));
  return r;
}

std::string CryptageAES::DecrypterAES(const std::string& Cle, const std::string& Chaine) {
  auto invalide = [] {
    return EKELException("CryptageAES.DecrypterAES()", "Le texte à décrypter n'est pas valide !");
  };
  if (Chaine.size() % 2 != 0) throw invalide();
  std::string donnees;
  for (size_t i = 0; i < Chaine.size(); i += 2) {
    int fort = ValeurChiffreHexa(Chaine[i]);
    int faible = ValeurChiffreHexa(Chaine[i + 1]);
    if (fort < 0 || faible < 0) throw invalide();
    donnees += static_cast<char>(fort * 16 + faible);
  }
  // After the four count bytes the cipher must be whole blocks; none at all is accepted and gives
  // an empty text.
  if (donnees.size() < 4 || (donnees.size() - 4) % 16 != 0) throw invalide();
  std::array<uint8_t, 32> cle = CleAncienSchema(Cle);
  // The count is skipped rather than read: Trim removes the zero filling afterwards. There is no
  // padding to check in this scheme, so this pass does not detect a wrong key, unlike Decrypter.
  std::string clair =
      Chiffrer(EVP_aes_256_ecb(), cle.data(), false, false, std::string_view(donnees).substr(4), NTE_BAD_DATA);
  OPENSSL_cleanse(cle.data(), cle.size());
  return pagescode::DepuisANSI(Trim(clair));
}

// ---- Password scrambling --------------------------------------------------------------------------------

std::string BrouillerMotDePasse(const std::string& MotDePasse, uint8_t Cle, bool Administrateur) {
  std::string ansi = pagescode::VersANSI(Administrateur && MotDePasse.empty() ? MarqueurAdministrateurVide : MotDePasse);
  uint8_t cle = OctetCle(Cle, Administrateur);
  std::string r(1, Administrateur ? '$' : '#');
  // With key byte 0x5A, "A" (0x41) becomes 0x1B and is stored as "#1B"; as an administrator
  // password it is XORed with 0x2D and stored as "$6C".
  for (char c : ansi) AjouterHexa(r, static_cast<uint8_t>(static_cast<uint8_t>(c) ^ cle));
  return r;
}

std::string DebrouillerMotDePasse(const std::string& Texte, uint8_t Cle, bool Administrateur) {
  if (Texte.empty() || Texte[0] != (Administrateur ? '$' : '#')) return Texte;
  uint8_t cle = OctetCle(Cle, Administrateur);
  std::string ansi;
  // Pairs of characters, not of bytes: a stray non-ASCII character stays one character.
  size_t pos = 1;
  while (pos < Texte.size()) {
    size_t debut = pos;
    utf8::Lire(Texte, pos);
    // The second character is read only if there is one, so a lone last character counts as a
    // one-digit number.
    if (pos < Texte.size()) utf8::Lire(Texte, pos);
    ansi += static_cast<char>(static_cast<uint8_t>(HexaVersEntier(Texte.substr(debut, pos - debut))) ^ cle);
  }
  std::string r = pagescode::DepuisANSI(ansi);
  if (Administrateur && r == MarqueurAdministrateurVide) return std::string();
  return r;
}

std::string DebrouillerMotDePasseAuto(const std::string& Texte, uint8_t Cle) {
  // A text with neither prefix goes through the ordinary kind, which hands it back unchanged.
  return DebrouillerMotDePasse(Texte, Cle, !Texte.empty() && Texte[0] == '$');
}

int32_t HexaVersEntier(const std::string& Texte) {
  std::string ansi = pagescode::VersANSI(Texte);
  if (ansi.size() > 255) ansi.resize(255);
  uint32_t r = 0;
  for (char c : ansi) {
    auto o = static_cast<uint8_t>(c);
    // Unsigned arithmetic makes characters below "A" and long texts wrap instead of overflowing.
    // "1B" gives 1 * 16 + 11 = 27.
    uint32_t chiffre = (o >= '0' && o <= '9') ? o - '0' : static_cast<uint32_t>(o) - 'A' + 10;
    r = r * 16 + chiffre;
  }
  return static_cast<int32_t>(r);
}

// ---- UTF-16 ------------------------------------------------------------------------------------------

namespace utf16 {

std::string VersUTF16LE(std::string_view utf8) {
  // No character takes more than two bytes for each of its UTF-8 bytes (one byte, or an invalid one, gives
  // two; four give a pair of four): written through a pointer into a text of that size, cut at the end.
  std::string r(utf8.size() * 2, '\0');
  char* o = r.data();
  auto unite = [&o](uint32_t u) {
    *o++ = static_cast<char>(u & 0xFF);
    *o++ = static_cast<char>((u >> 8) & 0xFF);
  };
  size_t pos = 0;
  while (pos < utf8.size()) {
    uint32_t c = utf8::Lire(utf8, pos);
    if (c >= 0x10000) {
      // Beyond U+FFFF the 20 bits left after the subtraction are split in two halves of 10.
      // U+1F600 leaves 0xF600, hence units D83D and DE00, written 3D D8 00 DE.
      c -= 0x10000;
      unite(0xD800 + (c >> 10));
      unite(0xDC00 + (c & 0x3FF));
    } else {
      unite(c);
    }
  }
  r.resize(static_cast<size_t>(o - r.data()));
  return r;
}

std::string DepuisUTF16(std::string_view octets, bool grosBoutiste) {
  auto unite = [&](size_t i) -> uint32_t {
    auto a = static_cast<uint8_t>(octets[i]);
    auto b = static_cast<uint8_t>(octets[i + 1]);
    return grosBoutiste ? (uint32_t{a} << 8 | b) : (uint32_t{b} << 8 | a);
  };
  std::string r;
  r.reserve(octets.size());
  // Rounded down to an even count so that unite can always read the byte at i + 1.
  size_t n = octets.size() / 2 * 2;
  for (size_t i = 0; i < n; i += 2) {
    uint32_t u = unite(i);
    // A high surrogate is joined to the next unit only if that unit exists and is a low one.
    // Otherwise it alone is replaced, and the next unit is read on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
      uint32_t v = unite(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        utf8::Ajouter(r, static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00)));
        i += 2;
        continue;
      }
    }
    utf8::Ajouter(r, (u >= 0xD800 && u <= 0xDFFF) ? U'\uFFFD' : static_cast<char32_t>(u));
  }
  return r;
}

}  // namespace utf16

namespace {
// The reader and the error message share these two names, so the message always points to the
// setting really read.
constexpr const char* CleReglagesServicesWeb = "Software\\VELTA-ROMIS\\Global\\ServicesWeb";
constexpr const char* ValeurPhraseServicesWeb = "PhraseCryptage";
}  // namespace

std::string PhraseCryptageServicesWeb() {
  const std::string reglee = KELRegistre::Lire(HKEY_CURRENT_USER, CleReglagesServicesWeb, ValeurPhraseServicesWeb);
  // Trim serves only for the blank test. The phrase is returned as stored, surrounding blanks
  // included, because each character counts in the derived key. Its length is not checked here.
  return Trim(reglee).empty() ? std::string() : reglee;
}

std::string MessagePhraseServicesWebAbsente() {
  return std::string("La phrase de chiffrement des services web n'est pas réglée : renseignez la valeur \"") +
         ValeurPhraseServicesWeb + "\" (16 caractères) de la clé \"" + CleReglagesServicesWeb +
         "\" des paramètres de l'utilisateur.";
}

}  // namespace kel
