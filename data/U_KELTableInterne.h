// Private to the table dataset's own sources (U_KELTable*.cpp): the scoped suspension of a dataset's
// events with some handlers kept, the key text of a value, and the small checks the three sources share.
#pragma once

#include <string>
#include <utility>

#include "data/TKELDataSet.h"
#include "data/TKELDALException.h"
#include "foundation/Format.h"

namespace kel::table {

// "£¤": between the values of a row's key text.
inline constexpr const char* SeparateurCle = "\xC2\xA3\xC2\xA4";

// Handlers kept while the others are suspended.
enum TGarde : unsigned {
  gAucun = 0,
  gAfterOpen = 1,
  gAfterScroll = 2,
  gOnCalcFields = 4,
  gOnFilterRecord = 8,
  gChamps = 16,  // the fields' own events
  gAfterPost = 32,
  gAfterInsert = 64,
};

// Saves and clears every dataset and field event for its lifetime (DesactiverEvenements), puts the kept
// handlers back at once, and restores everything at the end, also when leaving by an exception.
class TEvenementsSuspendus {
public:
  explicit TEvenementsSuspendus(TKELDataSet& DataSet, unsigned Gardes = gAucun);
  ~TEvenementsSuspendus();
  TEvenementsSuspendus(const TEvenementsSuspendus&) = delete;
  TEvenementsSuspendus& operator=(const TEvenementsSuspendus&) = delete;

private:
  TKELDataSet& FDataSet;
  std::unique_ptr<TEvenementsKELDataSet> FEvenements;
};

// A value set for a scope and given back whatever the way out.
template <typename T> class TTemporaire {
public:
  TTemporaire(T& Valeur, T Nouvelle) : FValeur(Valeur), FAvant(std::move(Valeur)) { FValeur = std::move(Nouvelle); }
  ~TTemporaire() { FValeur = std::move(FAvant); }
  TTemporaire(const TTemporaire&) = delete;
  TTemporaire& operator=(const TTemporaire&) = delete;

private:
  T& FValeur;
  T FAvant;
};

// The text of one key value in a row's key text: a Boolean column gives "Vrai" or "Faux", any other its
// text without trailing blanks and control characters. Valeur is in the field's stored representation.
std::string TexteValeurCle(const TField& Champ, const Variant& Valeur);

// Names of a ";" list, trimmed, empty ones dropped.
TStringList Noms(const std::string& Liste);

// Long-text and blob fields (memo, blob, wide memo): their changes are found by fingerprint.
inline bool ChampLong(const TField& Champ) {
  const TFieldType t = Champ.DataType();
  return Champ.FieldKind() == fkData && (t == ftMemo || t == ftBlob || t == ftWideMemo);
}

// The development environment is looked for once per process.
bool ModeDeveloppeur();

// Checks a field index against the per-field arrays (ERangeError beyond them).
void VerifierIndiceChamp(int Indice, int Maximum);

}  // namespace kel::table
