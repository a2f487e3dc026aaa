#include "data/remote/json/TCryptageWCF.h"

#include <mutex>

#include "data/TKELDALException.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {
std::mutex& VerrouPhrase() {
  static std::mutex v;
  return v;
}
std::string& Phrase() {
  static std::string p = "@HT_Youkdl_#3661";
  return p;
}
}  // namespace

// The keys wipe their bytes when destroyed.
TCryptageWCF::~TCryptageWCF() = default;

void TCryptageWCF::DefinirPhraseSecrete(const std::string& Phrase_) {
  std::lock_guard<std::mutex> v(VerrouPhrase());
  Phrase() = Phrase_;
}

std::string TCryptageWCF::PhraseSecrete() {
  std::lock_guard<std::mutex> v(VerrouPhrase());
  return Phrase();
}

void TCryptageWCF::AffecterCleCryptageAES(const std::string& Cle, bool estCleUuid) {
  FCleEncryptage = Cle;
  TContexteCrypto contexte;
  TCleCrypto cle;
  CryptageAES::CreerCle(Cle, contexte, cle);
  FContexte = contexte;
  (estCleUuid ? FCleCryptageAESUuid : FCleCryptageAES) = cle;
}

void TCryptageWCF::SetCleEncryptage(const std::string& Value) {
  if (utf8::Longueur(Value) != 16)
    throw TKELDALException("La clé de chiffrement ne correspond pas à une clé de 128 bits !");
  AffecterCleCryptageAES(Value, true);
}

std::string TCryptageWCF::CrypterCle(const std::string& ValeurACrypter) const {
  return CryptageAES::EncrypterDouble(FCleCryptageAES, FCleCryptageAESUuid, ValeurACrypter);
}

}  // namespace kel
