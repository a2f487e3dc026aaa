// The payload encryption of the JSON accounting service: each text is enciphered with the fixed key (from the
// pass phrase the server shares, PhraseCryptageServicesWeb), then with the key of the session's UUID, and written in Base64 (AES-128-CBC,
// zero IV, PKCS#7, keys derived as CryptageAES does). The pass phrase is a setting whose value is never
// written to a trace or a report.
//
// Note: the UUID travels in clear in every request's query string, so this encryption hides nothing from a
// reader of the request; only TLS protects the statements and names.
#pragma once

#include <string>

#include "foundation/KELCryptage.h"

namespace kel {

class TCryptageWCF {
public:
  TCryptageWCF() = default;
  ~TCryptageWCF();
  TCryptageWCF(const TCryptageWCF&) = delete;
  TCryptageWCF& operator=(const TCryptageWCF&) = delete;

  // Keeps Cle as the key text and derives the fixed key (estCleUuid false) or the UUID key from it.
  void AffecterCleCryptageAES(const std::string& Cle, bool estCleUuid);
  // The UUID key: a text that is not 16 characters long raises TKELDALException
  // "La clé de chiffrement ne correspond pas à une clé de 128 bits !".
  void SetCleEncryptage(const std::string& Value);
  const std::string& CleEncryptage() const { return FCleEncryptage; }
  // The enciphered text; "" for "".
  std::string CrypterCle(const std::string& ValeurACrypter) const;

private:
  TContexteCrypto FContexte;
  TCleCrypto FCleCryptageAES;
  TCleCrypto FCleCryptageAESUuid;
  std::string FCleEncryptage;
};

}  // namespace kel
