// Encryption and encodings: AES-128 with a key derived from a pass phrase (the scheme the accounting
// service client, the unexpected-error report and the enciphered start-up configuration share with their
// peers), Base64 texts, an older AES-256 scheme, and the reversible scrambling of the passwords the program
// stores ("$" prefix for administrator passwords, "#" for the others).
//
// The AES-128 scheme gives, byte for byte, what the Windows cryptographic API gives for the same pass
// phrase and text: key = the first 16 bytes of SHA-256 over the pass phrase's UTF-16LE bytes, CBC mode,
// initialisation vector of 16 zero bytes, PKCS#7 padding, plain text taken as its UTF-16LE bytes. It runs
// on OpenSSL's libcrypto; every failure (including a wrong key or corrupt data caught by the padding check)
// raises EOSError with the code the Windows API would have given.
//
// Stateless apart from the handles a caller keeps; every operation may be called from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EOSError.h"

namespace kel {

// Error codes of the cryptographic API, as EOSError carries them.
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t NTE_BAD_DATA = 0x80090005u;
constexpr uint32_t NTE_PROV_TYPE_NOT_DEF = 0x80090017u;
constexpr uint32_t NTE_FAIL = 0x80090020u;

// Provider type of the RSA-and-AES provider, the only one this system asks for.
constexpr uint32_t PROV_RSA_AES = 24;

// Provider handle. libcrypto needs no provider object: the handle only records that it was acquired, so
// that a key is never derived from a released or never-acquired provider.
class TContexteCrypto {
public:
  bool Acquis() const { return FAcquis; }

private:
  friend class WinCrypt;
  friend class CryptageAES;
  bool FAcquis = false;
};

// Key handle: an AES-128 key in CBC mode. Its bytes are wiped when it is released or destroyed.
class TCleCrypto {
public:
  TCleCrypto() = default;
  TCleCrypto(const TCleCrypto& autre) = default;
  TCleCrypto& operator=(const TCleCrypto& autre) = default;
  ~TCleCrypto();
  bool Valide() const { return FValide; }

private:
  friend class WinCrypt;
  friend class CryptageAES;
  void Effacer();
  std::array<uint8_t, 16> FOctets{};
  bool FValide = false;
};

class WinCrypt {
public:
  WinCrypt() = delete;

  // Acquires the provider of that type; a type other than PROV_RSA_AES raises EOSError.
  static TContexteCrypto CryptAcquireContext(uint32_t ProviderType);
  // SHA-256 over the UTF-16LE bytes of Password, the first 16 bytes of the digest as the AES-128 key.
  // A provider that is not acquired raises EOSError.
  static TCleCrypto AES128_DeriveKeyFromPassword(const TContexteCrypto& m_hProv, const std::string& Password);
};

class CryptageAES {
public:
  CryptageAES() = delete;

  // A provider and a key from the pass phrase, for callers that encipher repeatedly.
  static void CreerCle(const std::string& Cle, TContexteCrypto& Contexte, TCleCrypto& CleAES);
  // Wipes the key and releases the provider; both become unusable.
  static void LibererCle(TContexteCrypto& Contexte, TCleCrypto& Cle);

  // Standard Base64 (RFC 4648), "=" padding, no line breaks.
  static std::string Base64_Encode(const std::vector<uint8_t>& Value);
  // Bytes of a Base64 text; characters outside the alphabet (line breaks, blanks) are skipped and the
  // text ends at the first "=".
  static std::vector<uint8_t> Base64_Decode(std::string_view Value);

  // Base64 of the AES-128 cipher of the UTF-16LE bytes of Chaine (padding added); empty for an empty Chaine.
  // The pass-phrase form derives a key for this call only. A key that is not valid raises EOSError.
  static std::string Encrypter(const std::string& Cle, const std::string& Chaine);
  static std::string Encrypter(const TCleCrypto& Cle, const std::string& Chaine);
  // Encrypter, then the URL-safe Base64 form ("+" to "-", "/" to "_", "=" kept).
  static std::string EncrypterAES128Url(const TCleCrypto& Cle, const std::string& Chaine);
  // Base64 of the cipher by CleUUID of the cipher bytes by CleFixe; empty for an empty Chaine.
  static std::string EncrypterDouble(const TCleCrypto& CleFixe, const TCleCrypto& CleUUID, const std::string& Chaine);
  // The text back from the Base64 of its cipher; empty for an empty Chaine. A wrong key or corrupt data
  // raises EOSError (NTE_BAD_DATA).
  static std::string Decrypter(const std::string& Cle, const std::string& Chaine);
  static std::string Decrypter(const TCleCrypto& Cle, const std::string& Chaine);

  // Older scheme: the 32-bit little-endian byte count of the ANSI text, then its AES-256-ECB cipher (last
  // block filled with zero bytes), the whole written as two upper-case hexadecimal digits per byte. The
  // key is the first bytes of the UTF-16LE form of Cle, as many as Cle has characters (at most 32), then
  // zero bytes.
  static std::string EncrypterAES(const std::string& Cle, const std::string& Chaine);
  // Its reverse; the result loses its leading and trailing blanks and control characters (the zero
  // filling). A text that is not such a cipher raises EKELException.
  static std::string DecrypterAES(const std::string& Cle, const std::string& Chaine);
};

// ---- Password scrambling --------------------------------------------------------------------------------

// The key byte of the scrambled collaborator passwords handed on the parameter line ("/PASSCRYPTE=").
constexpr uint8_t CleMotDePasseCollaborateur = 0x5A;

// Prefix character, then two upper-case hexadecimal digits per ANSI byte of the password XOR the key byte.
// Administrator kind: prefix "$", key byte Cle shifted right by one bit, an empty password stored as the
// scramble of the marker "EWH_NKJQA_QMTL". Other kind: prefix "#", key byte Cle.
std::string BrouillerMotDePasse(const std::string& MotDePasse, uint8_t Cle, bool Administrateur);
// Its reverse; a text without the kind's prefix is returned unchanged (passwords stored before scrambling).
std::string DebrouillerMotDePasse(const std::string& Texte, uint8_t Cle, bool Administrateur);
// DebrouillerMotDePasse, of the administrator kind when Texte begins with "$".
std::string DebrouillerMotDePasseAuto(const std::string& Texte, uint8_t Cle);
// Value of a hexadecimal text read as ANSI bytes (the first 255 count): "0"-"9" count 0-9, any other
// character its distance from "A" plus 10. The value wraps on 32 bits.
int32_t HexaVersEntier(const std::string& Texte);

// The 16-character pass phrase of the suite's web services (the unexpected-error report and the JSON client
// of the accounting service): the per-user setting "PhraseCryptage" of
// "Software\VELTA-ROMIS\Global\ServicesWeb", empty when it is not given or blank (there is no built-in
// phrase). It must equal the receiving service's; it is never traced.
std::string PhraseCryptageServicesWeb();
// Why a service that needs the pass phrase cannot go on without it: the setting to give, named.
std::string MessagePhraseServicesWebAbsente();

// ---- UTF-16 ------------------------------------------------------------------------------------------

namespace utf16 {
// UTF-16LE bytes of a UTF-8 text (surrogate pairs above U+FFFF, no terminator).
std::string VersUTF16LE(std::string_view utf8);
// UTF-8 text of UTF-16 bytes; an odd last byte is dropped, an unpaired surrogate becomes U+FFFD.
std::string DepuisUTF16(std::string_view octets, bool grosBoutiste = false);
}  // namespace utf16

}  // namespace kel
