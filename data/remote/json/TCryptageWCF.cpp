/*
 * Derives two AES keys from texts and enciphers with both, so the fixed key and the UUID key must
 * each be set before CrypterCle.
 */
#include "data/remote/json/TCryptageWCF.h"

#include "data/TKELDALException.h"
#include "foundation/Utf8.h"

namespace kel {

// The keys wipe their bytes when destroyed.
TCryptageWCF::~TCryptageWCF() = default;

void TCryptageWCF::AffecterCleCryptageAES(const std::string& Cle, bool estCleUuid) {
  // Replaced on each call, whichever key is derived: CleEncryptage() gives the last text set.
  FCleEncryptage = Cle;
  TContexteCrypto contexte;
  TCleCrypto cle;
  CryptageAES::CreerCle(Cle, contexte, cle);
  FContexte = contexte;
  (estCleUuid ? FCleCryptageAESUuid : FCleCryptageAES) = cle;
}

void TCryptageWCF::SetCleEncryptage(const std::string& Value) {
  // Tested before any assignment, so a refused text leaves the previous key and key text in place.
  if (utf8::Longueur(Value) != 16)
    throw TKELDALException("La clé de chiffrement ne correspond pas à une clé de 128 bits !");
  AffecterCleCryptageAES(Value, true);
}

std::string TCryptageWCF::CrypterCle(const std::string& ValeurACrypter) const {
  return CryptageAES::EncrypterDouble(FCleCryptageAES, FCleCryptageAESUuid, ValeurACrypter);
}

}  // namespace kel
