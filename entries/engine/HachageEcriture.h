// The hash chain of validated entries. Each validated entry of exercises N and N+1 carries in
// ECRITURE.ECR_HACHAGE a hash of its validated content (order number, validation stamp, journal, period,
// every line) chained to the entry before it, so that a changed, removed or inserted validated entry breaks
// the chain. The stored form is a format of its own and must come out byte for byte the same on every store:
// two upper-case hexadecimal digits of the version (number + 68, "45" for version 1), then the lower-case
// SHA-256 digest of the CP1252 bytes of the entry's text (64 digits).
//
// The entry's text: a header record (ECR_NUM_FEC, ECR_DATE_VAL, ECR_COL_VAL trimmed, JNL_CODE trimmed and
// upper-cased, ECR_ANNEE, ECR_MOIS), then one record per line in LE_ORDRE order (LE_JOUR, the normalised
// account, LE_LIB, LE_PIECE trimmed, LE_DEB_PIV, LE_CRE_PIV, LE_REGL and LE_QTE trimmed), the values joined
// by "£¤" and each record ended by CR LF. Values take the French forms whatever the store: integers in
// decimal, dates as dd/mm/yyyy (a blank and hh:nn:ss when the time is not midnight), reals in their shortest
// form with a comma, NULL as nothing. A character CP1252 lacks is hashed as "?".
//
// Entries are read in chunks (first fit, at most 10000 lines and 2000 entries, an entry larger than that
// alone), so the chain follows the chunks' order, not the plain order numbers. The chained hash of an entry is
// the hash of the previous entry's content hash followed by its own, the previous entry being the row before
// it in the same exercise; the first entry of each exercise is chained to nothing.
//
// Main thread only (the wait windows and the dossier's data module).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;

struct THashVersion {
  int32_t NumeroVersion = 0;
  std::string Description;
};

class THachage {
public:
  THachage() = delete;
  // The version prefix followed by the lower-case hexadecimal SHA-256 of every byte of Chaine.
  static std::string CreerHachage(std::string_view Chaine, const THashVersion& Version);
  static THashVersion ObtenirVersionEnCours();
  // The version of a stored hash; the current version when its prefix does not decode to a known one.
  // Never raises.
  static THashVersion ObtenirVersionHachage(const std::string& Chaine);
  // Version + 68 on two upper-case hexadecimal digits.
  static std::string EncodeVersion(int32_t Version);
  // The two characters read as hexadecimal, minus 68; EConvertError when they are not hexadecimal.
  static int32_t DecodeVersion(const std::string& Version);
};

struct TEcritureMetadata {
  int32_t Code = 0;
  int32_t NumFEC = 0;
  int32_t NbLignes = 0;
  int32_t Exercice = 0;  // 0 = N, 1 = N+1
};

class TEcritureMetadataUtils {
public:
  TEcritureMetadataUtils() = delete;
  // One element per row of an open metadata query (ECR_CODE, ECR_NUM_FEC, NB_LIGNES, EXERCICE), in its
  // order; each NB_LIGNES is added to NbLignes.
  static std::vector<TEcritureMetadata> ConstruireMetadatasEcritures(TKELQuery& Query, int32_t& NbLignes);
  // First fit: each entry, in list order, goes into the first chunk whose lines plus its own stay within
  // TailleChunkCible and which holds fewer than EffectifEcrituresMax entries, else into a new chunk.
  static std::vector<std::vector<TEcritureMetadata>> GenererChunks(const std::vector<TEcritureMetadata>& Metadatas,
                                                                   int32_t TailleChunkCible,
                                                                   int32_t EffectifEcrituresMax);
};

// One row of the reference table: one entry as it reads now.
struct TLigneHachage {
  int32_t ECR_CODE = 0;
  int32_t ECR_ANNEE = 0;
  int32_t ECR_MOIS = 0;
  std::string JNL_CODE;
  std::string LE_PIECE;     // piece of the entry's first line
  std::string TMP_HACHAGE;  // content hash computed now
  std::string HACHAGE;      // chained hash stored when the table was built
  int32_t EXERCICE = 0;
};

// One hashing or verification run on the open dossier.
class THachageEcriture {
public:
  // DateDebut and DateFin: the period whose entries are written or checked (both 0: no limit).
  THachageEcriture(bool ForcerHachage, TDateTime DateDebut, TDateTime DateFin);

  // Writes the chained hash of every entry of the period, in one write block; an entry already hashed keeps
  // its hash unless ForcerHachage. A failed statement ends the block and propagates.
  void CreerHachageEcriture();
  // True when every stored hash of the period matches (after the continuity check).
  bool VerifierHachageEcriture();
  // The mismatch messages (empty when all match).
  TStringList ListerErreurHachage();

  bool HachageValide() const { return FHachageValide; }
  bool HachageHistorique() const { return FHachageHistorique; }
  // The account as it is hashed: a customer or supplier code ("C", "F" first) trimmed, any other its first
  // four characters upper-cased. ERangeError for an empty code.
  static std::string NormaliserCompte(const std::string& CptCode);

private:
  void ConstruireTableReference();
  void LireChunk(const std::vector<TEcritureMetadata>& Chunk, class TAttente& Attente);
  std::string HachageChaine(size_t Index) const;
  bool DansPeriode(const TLigneHachage& Ligne) const;

  TDateTime FDateDebut = 0;
  TDateTime FDateFin = 0;
  bool FHachageValide = true;
  bool FForcerHachage = false;
  bool FListerErreurs = false;
  bool FHachageHistorique = false;
  TStringList FListeErreur;
  std::vector<TLigneHachage> FReference;
};

}  // namespace kel
