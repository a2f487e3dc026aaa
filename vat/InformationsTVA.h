// The usage counters of a third party's alternative base accounts (AUTRE_COMPTE_HT). The VAT code lookups
// that stood here are the VAT toolbox's (vat/common/OutilsTVA.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The usage counters of the alternative base accounts of one customer or supplier account, most used
// first; the walk skips the counters at 0.
class TGestionCompteurHTJet {
public:
  // Loads the counters of the account from the dossier.
  void Charger(const std::string& Compte);
  // An account is loaded.
  bool Actif() const { return FActif; }
  const std::string& CptCode() const { return FCptCode; }
  void First();
  bool Eof() const { return FPosition >= FCompteurs.size(); }
  void AllerAuSuivant();
  // The current alternative account (empty past the last).
  std::string AchCptCode() const { return Eof() ? std::string() : FCompteurs[FPosition].Compte; }
  // Raises (or lowers) the counter of an alternative account, adding it when unknown.
  void Incrementer(const std::string& CompteHT, bool Decrementer = false);
  // Writes the loaded counters back in place of the account's stored ones.
  void Enregistrer();
  void Raz();

private:
  struct TCompteur {
    std::string Compte;
    int32_t Frequence = 0;
  };
  void Trier();
  std::string FCptCode;
  bool FActif = false;
  std::vector<TCompteur> FCompteurs;
  size_t FPosition = 0;
};

}  // namespace kel
