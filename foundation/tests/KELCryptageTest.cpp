// AES-128 texts against vectors computed apart with the openssl command line (SHA-256 of the UTF-16LE pass
// phrase cut to 16 bytes, aes-128-cbc with a zero IV), Base64, the older scheme, and password scrambling.
#include <gtest/gtest.h>

#include "foundation/KELCryptage.h"

namespace kel {
namespace {

// printf '%s' "$P" | iconv -t UTF-16LE | openssl dgst -sha256 -binary | head -c 16   (the key), then
// printf '%s' "$T" | iconv -t UTF-16LE | openssl enc -aes-128-cbc -K <key> -iv 0 | base64 -w0
const std::string Phrase = "Clé secrète";
const std::string Texte = "Bonjour é€ 😀";
const std::string TexteChiffre = "ekTZzQCPlbs6TwrrMqHOu8atXa9wk1gHEUJcryuRFm8=";

TEST(CryptageAES, GivesTheBytesOfThePlatformSchemeAndReadsThemBack) {
  EXPECT_EQ(CryptageAES::Encrypter(Phrase, Texte), TexteChiffre);
  EXPECT_EQ(CryptageAES::Encrypter(Phrase, "A"), "YaWpW4ys3Sj2k1nY8cLPPA==");
  EXPECT_EQ(CryptageAES::Decrypter(Phrase, TexteChiffre), Texte);

  TContexteCrypto contexte;
  TCleCrypto cle;
  CryptageAES::CreerCle(Phrase, contexte, cle);
  EXPECT_EQ(CryptageAES::Encrypter(cle, Texte), TexteChiffre);
  EXPECT_EQ(CryptageAES::Decrypter(cle, TexteChiffre), Texte);

  // Second pass over the cipher bytes with the key of "0b7f2c9e-uuid".
  TContexteCrypto contexte2;
  TCleCrypto cle2;
  CryptageAES::CreerCle("0b7f2c9e-uuid", contexte2, cle2);
  EXPECT_EQ(CryptageAES::EncrypterDouble(cle, cle2, Texte),
            "tKcUB767C/leuxvj41WOqXglvic3z2Y/6uoi2Fc3qWaUg3+oKD1uJaztC7IByhBw");
  EXPECT_EQ(CryptageAES::EncrypterDouble(cle, cle2, ""), "");
  CryptageAES::LibererCle(contexte2, cle2);
  CryptageAES::LibererCle(contexte, cle);
}

TEST(CryptageAES, CipherLengthsFollowTheUtf16BytesAndThePadding) {
  EXPECT_EQ(CryptageAES::Encrypter(Phrase, ""), "");
  EXPECT_EQ(CryptageAES::Decrypter(Phrase, ""), "");
  EXPECT_EQ(CryptageAES::Encrypter(Phrase, "x").size(), 24u);           // 2 bytes -> 16
  EXPECT_EQ(CryptageAES::Base64_Decode(CryptageAES::Encrypter(Phrase, "12345678")).size(), 32u);  // 16 -> 32
}

TEST(CryptageAES, UrlFormReplacesTheTwoSymbolsAndKeepsThePadding) {
  TContexteCrypto contexte;
  TCleCrypto cle;
  CryptageAES::CreerCle(Phrase, contexte, cle);
  // Find a text whose cipher holds both symbols, so that the replacement is really exercised.
  for (int i = 0; i < 500; ++i) {
    std::string t = "texte " + std::to_string(i);
    std::string normal = CryptageAES::Encrypter(cle, t);
    if (normal.find('+') == std::string::npos || normal.find('/') == std::string::npos) continue;
    std::string url = CryptageAES::EncrypterAES128Url(cle, t);
    EXPECT_EQ(url.find_first_of("+/"), std::string::npos);
    for (char& c : normal) c = c == '+' ? '-' : c == '/' ? '_' : c;
    EXPECT_EQ(url, normal);
    EXPECT_EQ(url.back(), '=');
    return;
  }
  FAIL() << "no cipher with both symbols";
}

TEST(CryptageAES, WrongKeyCorruptDataAndReleasedKeysRaiseTheSystemError) {
  try {
    CryptageAES::Decrypter("autre phrase", TexteChiffre);
    FAIL() << "no error";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), NTE_BAD_DATA);
    EXPECT_EQ(e.Message(), "Erreur système. Code : 2148073477.\nDonnées incorrectes.");
  }
  EXPECT_THROW(CryptageAES::Decrypter(Phrase, "ekTZzQCPlbs6"), EOSError);       // not a whole block
  EXPECT_THROW(CryptageAES::Decrypter(Phrase, "!!!!"), EOSError);               // no data at all

  TContexteCrypto contexte;
  TCleCrypto cle;
  CryptageAES::CreerCle(Phrase, contexte, cle);
  CryptageAES::LibererCle(contexte, cle);
  EXPECT_FALSE(cle.Valide());
  EXPECT_FALSE(contexte.Acquis());
  try {
    CryptageAES::Encrypter(cle, "x");
    FAIL() << "no error";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_INVALID_HANDLE);
  }
  EXPECT_THROW(WinCrypt::AES128_DeriveKeyFromPassword(contexte, "x"), EOSError);
  EXPECT_THROW(WinCrypt::CryptAcquireContext(1), EOSError);
}

TEST(CryptageAES, Base64FollowsTheRfcVectors) {
  const std::pair<std::string, std::string> cas[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
  for (const auto& [clair, b64] : cas) {
    std::vector<uint8_t> octets(clair.begin(), clair.end());
    EXPECT_EQ(CryptageAES::Base64_Encode(octets), b64) << clair;
    EXPECT_EQ(CryptageAES::Base64_Decode(b64), octets) << b64;
  }
  std::vector<uint8_t> foobar{'f', 'o', 'o', 'b', 'a', 'r'};
  EXPECT_EQ(CryptageAES::Base64_Decode("Zm9v\r\nYmFy"), foobar);
  // What is not of the alphabet is skipped (a nul and a byte past ASCII too); the first "=" ends the text.
  EXPECT_EQ(CryptageAES::Base64_Decode(std::string("Zm\0\x80" "9v=Zm9v", 11)), (std::vector<uint8_t>{'f', 'o', 'o'}));
}

TEST(CryptageAES, OlderSchemeMatchesAes256EcbOfTheCountedAnsiText) {
  // Key: "c", 0, "l" (as many UTF-16LE bytes as "clé" has characters), then zeros; 12 ANSI bytes
  // zero-filled to one block: openssl enc -aes-256-ecb -nopad.
  const std::string attendu = "0C000000" "8791B3AB159ABD7706F8137F64FD017F";
  EXPECT_EQ(CryptageAES::EncrypterAES("clé", "Texte ANSI é"), attendu);
  EXPECT_EQ(CryptageAES::DecrypterAES("clé", attendu), "Texte ANSI é");
  EXPECT_EQ(CryptageAES::DecrypterAES("clé", CryptageAES::EncrypterAES("clé", "")), "");
  std::string long32 = "0123456789ABCDEF0123456789abcdef";  // two whole blocks, no filling
  EXPECT_EQ(CryptageAES::EncrypterAES("k", long32).size(), (4u + 32u) * 2);
  EXPECT_EQ(CryptageAES::DecrypterAES("k", CryptageAES::EncrypterAES("k", long32)), long32);
  for (const char* invalide : {"0C0000", "0C00000G8791B3AB159ABD7706F8137F64FD017F", "0C0000008791B"})
    EXPECT_THROW(CryptageAES::DecrypterAES("clé", invalide), EKELException) << invalide;
}

TEST(MotDePasse, ScramblesAnsiBytesWithTheKindsPrefixAndKey) {
  struct Cas {
    std::string motDePasse;
    bool administrateur;
    std::string brouille;
  };
  // 0x5A for the other kind, 0x5A >> 1 = 0x2D for the administrator kind.
  const Cas cas[] = {{"abcde", false, "#3B38393E3F"}, {"abcde", true, "$4C4F4E4948"}, {"é", false, "#B3"},
                     {"", false, "#"}};
  for (const Cas& c : cas) {
    EXPECT_EQ(BrouillerMotDePasse(c.motDePasse, 0x5A, c.administrateur), c.brouille) << c.motDePasse;
    EXPECT_EQ(DebrouillerMotDePasse(c.brouille, 0x5A, c.administrateur), c.motDePasse) << c.brouille;
    EXPECT_EQ(DebrouillerMotDePasseAuto(c.brouille, 0x5A), c.motDePasse) << c.brouille;
  }
  // An empty administrator password is stored as the marker's scramble and reads back empty.
  std::string vide = BrouillerMotDePasse("", 0x5A, true);
  EXPECT_EQ(vide.size(), 1u + 2 * 14);
  EXPECT_EQ(DebrouillerMotDePasse(vide, 0x5A, true), "");
  EXPECT_EQ(DebrouillerMotDePasse(vide, 0x5A, false), vide);  // not its kind: unchanged
  // Stored before scrambling: returned as they are.
  for (const char* clair : {"secret", "", "x$#"}) EXPECT_EQ(DebrouillerMotDePasseAuto(clair, 7), clair);
  EXPECT_EQ(DebrouillerMotDePasse("secret", 7, true), "secret");
}

TEST(MotDePasse, HexaVersEntierReadsDigitsAndLettersByTheirDistanceFromA) {
  EXPECT_EQ(HexaVersEntier("FF"), 255);
  EXPECT_EQ(HexaVersEntier("0A"), 10);
  EXPECT_EQ(HexaVersEntier(""), 0);
  EXPECT_EQ(HexaVersEntier("1a"), 16 + 42);
  EXPECT_EQ(HexaVersEntier("FFFFFFFF"), -1);
  EXPECT_EQ(HexaVersEntier(std::string(300, '0') + "1"), 0);  // only the first 255 characters count
}

TEST(Utf16, DecodesPairsAndReplacesWhatIsNotText) {
  EXPECT_EQ(utf16::VersUTF16LE("a😀"), std::string("a\0\x3D\xD8\x00\xDE", 6));
  // Two, three and invalid bytes each give one unit; the text is as long as what was written.
  EXPECT_EQ(utf16::VersUTF16LE("é€\xFF" "b"), std::string("\xE9\0\xAC\x20\xFD\xFF" "b\0", 8));
  EXPECT_EQ(utf16::VersUTF16LE(""), "");
  EXPECT_EQ(utf16::DepuisUTF16(std::string("a\0\x3D\xD8\x00\xDE", 6)), "a😀");
  EXPECT_EQ(utf16::DepuisUTF16(std::string("\0a\0b", 4), true), "ab");
  EXPECT_EQ(utf16::DepuisUTF16(std::string("a\0b", 3)), "a");                      // odd last byte dropped
  EXPECT_EQ(utf16::DepuisUTF16(std::string("\x3D\xD8" "a\0", 4)), "\xEF\xBF\xBD" "a");  // lone surrogate
}

}  // namespace
}  // namespace kel
