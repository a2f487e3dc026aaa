// The usage counters of a third party's alternative excluding-VAT accounts (AUTRE_COMPTE_HT). The VAT code
// lookups that stood here are the VAT toolbox's (vat/common/OutilsTVA.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

// The usage counters of the alternative excluding-VAT accounts of one customer or supplier account (the
// "multi hors-taxe" of AUTRE_COMPTE_HT): the list of one account at a time, loaded with its stored frequency
// and order, walked most used first (automatic mode, CPT_HT_AUTO) or in the user's order (manual mode), its
// uses counted in memory while an entry is keyed and written back by Enregistrer when the entry is posted.
// Nothing is written before Enregistrer. Main thread only.
class TGestionCompteurHT {
public:
  TGestionCompteurHT();
  virtual ~TGestionCompteurHT();
  TGestionCompteurHT(const TGestionCompteurHT&) = delete;
  TGestionCompteurHT& operator=(const TGestionCompteurHT&) = delete;

  // The account without surrounding blanks, its list emptied; a store's implementation then reads it.
  virtual void Charger(const std::string& CompteTTC);
  // Writes the counted uses back.
  virtual void Enregistrer() = 0;
  // One use more (with Decrementer one use less) of an alternative account; an account not in the list is
  // added by a use (frequency 0, order 999999), never by a use less.
  void Incrementer(const std::string& CompteHT, bool Decrementer = false);
  void Decrementer(const std::string& CompteHT) { Incrementer(CompteHT, true); }
  // Forgets the account and closes the list.
  void Raz();
  // An account is loaded.
  bool Actif() const;
  const std::string& CptCode() const { return FCptCode; }
  bool CptHtAuto() const { return FCptHtAuto; }
  // The walk of the proposals: First offers the first row as it is; AllerAuSuivant, most used first, skips
  // the accounts never used.
  void First();
  void AllerAuSuivant();
  bool Eof() const;
  // The current proposal's account (empty when no account is loaded or the list is empty).
  std::string AchCptCode() const;

protected:
  std::string FCptCode;
  bool FCptHtAuto = true;
  // CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE, COMPTEUR (uses counted since loading), INITIAL (the
  // row came from the database); indexes PrimaryKey, CptFreqCptKeyDesc (frequency descending), CptOrdreCptKey.
  mutable TMemTable FKbmMemTableAutreCompteHT;
};

// The counters on the dossier database (DB_D_COMPTA).
class TGestionCompteurHTJet : public TGestionCompteurHT {
public:
  // The account's mode from COMPTE.CPT_HT_AUTO (manual when the account is not there) and its rows in the
  // mode's order; the walk starts on the first.
  void Charger(const std::string& CompteTTC) override;
  // In one write block of the dossier database: each row whose counter is not 0 updated (frequency plus the
  // counter) or, new, inserted with the counter as frequency; rows at 0 are not written. The counters are then
  // part of the frequencies, so a second call writes nothing again, and the walk stays on its account
  // (EGestion "Gestion compteur HT : compte "%s" non trouvé !" when it cannot be found again). A failure is
  // written to the log and raised again.
  void Enregistrer() override;
};

}  // namespace kel
