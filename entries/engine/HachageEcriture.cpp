/*
 * Computes, writes and checks the chained SHA-256 hashes of accounting entries. A run starts with
 * ConstruireTableReference, which selects the validated entries of both exercises, splits them
 * into chunks and has LireChunk append one row per entry, with its content hash, to FReference.
 * The order of FReference is the chain: HachageChaine(i) combines rows i - 1 and i.
 * CreerHachageEcriture sends those results to the database, while VerifierHachageEcriture compares
 * them with the stored ones. Both clear FReference at the end, so the table serves one run only.
 * The period limits what is written or compared, not what is read.
 */
#include "entries/engine/HachageEcriture.h"

#include <openssl/evp.h>

#include <cmath>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

constexpr const char* BaseHachage = "DB_D_COMPTA";
// These are UTF-8 bytes. The text goes through VersANSI before hashing, so the separator counts
// there as the two CP1252 bytes A3 A4.
constexpr const char* SeparateurHachage = "\xC2\xA3\xC2\xA4";  // "£¤"
constexpr int32_t DecalageVersion = 68;
// This limit and the next decide which chunk an entry falls into, hence its neighbour in the
// chain. Changing either can make hashes already stored stop matching.
constexpr int32_t TailleChunkLignes = 10000;
constexpr int32_t TailleChunkEcritures = 2000;
// Entries per UPDATE statement. Unlike the two limits above, it has no effect on the hash values.
constexpr int32_t TailleGroupeEcriture = 100;

// The first element is the version given to new hashes. The number only sets the prefix:
// CreerHachage uses SHA-256 whatever the version.
const THashVersion VersionsConnues[] = {{1, "Première version du hachage des écritures SHA256"}};

// The French forms whatever the process settings say.
const TFormatSettings& ReglagesHachage() {
  static const TFormatSettings reglages = [] {
    TFormatSettings r;
    r.DecimalSeparator = ',';
    r.ThousandSeparator = ' ';
    r.DateSeparator = '/';
    r.TimeSeparator = ':';
    return r;
  }();
  return reglages;
}

// A column's value in the text the hash is made of.
std::string TexteValeurHachage(const TField& Champ) {
  // NULL gives an empty text, but LireChunk still adds the separator after it, so the values that
  // follow keep their place.
  if (Champ.IsNull()) return "";
  switch (Champ.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
      return std::to_string(Champ.AsInteger());
    case ftLargeint:
      return std::to_string(Champ.AsLargeInt());
    case ftDate:
    case ftDateTime: {
      const TDateTime d = Champ.AsDateTime();
      int h = 0, n = 0, s = 0, ms = 0;
      DecodeTime(d, h, n, s, ms);
      // Milliseconds are read but do not count: half a second past midnight still gives the date
      // alone.
      const bool heure = h != 0 || n != 0 || s != 0;
      return FormatDateTime(heure ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy", d, ReglagesHachage());
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
      double v = Champ.AsFloat();
      if (v == 0) v = 0;  // no "-0"
      return FloatToStr(v, ReglagesHachage());
    }
    default:
      return Champ.AsString();
  }
}

// Reads a column as a number whether the store holds it as an integer or as text: " 12 " gives 12,
// while NULL or text that is not a number gives 0 instead of an error.
int32_t EntierHachage(const TField& Champ) {
  if (Champ.IsNull()) return 0;
  if (Champ.DataType() == ftString || Champ.DataType() == ftWideString || Champ.DataType() == ftMemo) {
    int32_t v = 0;
    return TryStrToInt(Trim(Champ.AsString()), v) ? v : 0;
  }
  return Champ.AsInteger();
}

// High half of the byte first: 0x4F gives "4f". The 32 bytes of a SHA-256 digest give 64 digits.
std::string HexaHachage(const unsigned char* Octets, unsigned Taille) {
  static const char chiffres[] = "0123456789abcdef";
  std::string r;
  r.reserve(Taille * 2);
  for (unsigned i = 0; i < Taille; ++i) {
    r += chiffres[Octets[i] >> 4];
    r += chiffres[Octets[i] & 0x0F];
  }
  return r;
}

// The three arguments of the SQL function DATESERIAL, without padding: 31 March 2024 gives "2024,
// 3, 31". This keeps the query free of any date format.
std::string DateSerialHachage(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%d, %d, %d", a, m, j);
}

// February 2024 gives 29/02/2024. A month or year out of range gives 0 rather than an error from
// EncodeDate, and DansPeriode then compares that 0 with the period's bounds.
TDateTime DernierJourMoisHachage(int32_t Annee, int32_t Mois) {
  if (Mois < 1 || Mois > 12 || Annee < 1 || Annee > 9999) return 0;
  return EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois));
}

}  // namespace

// ---- THachage ----------------------------------------------------------------------------------------------

std::string THachage::CreerHachage(std::string_view Chaine, const THashVersion& Version) {
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned taille = 0;
  // EVP_Digest returns 1 on success and sets taille to the number of bytes written, which is less
  // than the buffer's size for SHA-256.
  if (EVP_Digest(Chaine.data(), Chaine.size(), condense, &taille, EVP_sha256(), nullptr) != 1)
    throw Exception("Calcul du hachage SHA256 impossible !");
  return EncodeVersion(Version.NumeroVersion) + HexaHachage(condense, taille);
}

THashVersion THachage::ObtenirVersionEnCours() { return VersionsConnues[0]; }

// "45ab..." reads as 0x45 = 69, minus 68, so version 1. An empty string makes DecodeVersion raise,
// and the catch below turns that into the current version.
THashVersion THachage::ObtenirVersionHachage(const std::string& Chaine) {
  try {
    const int32_t numero = DecodeVersion(Chaine.substr(0, 2));
    for (const THashVersion& v : VersionsConnues)
      if (v.NumeroVersion == numero) return v;
  } catch (...) {
    // An unreadable prefix is the current version.
  }
  return ObtenirVersionEnCours();
}

// DecodeVersion is only handed two characters by ObtenirVersionHachage, so the number must stay at
// 187 or less: 187 + 68 = 255 = "FF".
std::string THachage::EncodeVersion(int32_t Version) { return Format("%.2X", Version + DecalageVersion); }

int32_t THachage::DecodeVersion(const std::string& Version) {
  if (Version.empty()) throw EConvertError("'' n'est pas une valeur hexadécimale correcte");
  int32_t valeur = 0;
  for (char c : Version) {
    int chiffre = 0;
    if (c >= '0' && c <= '9') chiffre = c - '0';
    else if (c >= 'A' && c <= 'F') chiffre = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') chiffre = c - 'a' + 10;
    else throw EConvertError("'$" + Version + "' n'est pas une valeur hexadécimale correcte");
    // For "45": 0 * 16 + 4 = 4, then 4 * 16 + 5 = 69.
    valeur = valeur * 16 + chiffre;
  }
  return valeur - DecalageVersion;
}

// ---- TEcritureMetadataUtils --------------------------------------------------------------------------------

std::vector<TEcritureMetadata> TEcritureMetadataUtils::ConstruireMetadatasEcritures(TKELQuery& Query,
                                                                                    int32_t& NbLignes) {
  std::vector<TEcritureMetadata> r;
  for (Query.First(); !Query.Eof(); Query.Next()) {
    TEcritureMetadata m;
    m.Code = EntierHachage(Query.FieldByName("ECR_CODE"));
    m.NumFEC = EntierHachage(Query.FieldByName("ECR_NUM_FEC"));
    m.NbLignes = EntierHachage(Query.FieldByName("NB_LIGNES"));
    m.Exercice = EntierHachage(Query.FieldByName("EXERCICE"));
    // Added to the caller's total, which is not reset here: ConstruireTableReference passes the
    // same counter for both exercises to size the progress bar.
    NbLignes += m.NbLignes;
    r.push_back(m);
  }
  return r;
}

// The result sets the chain order. With a target of 10000 and entries of 6000, 5000 and 3000
// lines, the third joins the first (9000) and the second sits alone, so the third comes before the
// second in the chain.
std::vector<std::vector<TEcritureMetadata>> TEcritureMetadataUtils::GenererChunks(
    const std::vector<TEcritureMetadata>& Metadatas, int32_t TailleChunkCible, int32_t EffectifEcrituresMax) {
  std::vector<std::vector<TEcritureMetadata>> chunks;
  // Kept in step with chunks, index for index; 64 bits so that adding an entry's lines cannot
  // overflow before the comparison.
  std::vector<int64_t> lignes;  // line total of each chunk
  for (const TEcritureMetadata& m : Metadatas) {
    bool place = false;
    for (size_t i = 0; i < chunks.size() && !place; ++i) {
      if (lignes[i] + m.NbLignes <= TailleChunkCible &&
          static_cast<int64_t>(chunks[i].size()) < EffectifEcrituresMax) {
        chunks[i].push_back(m);
        lignes[i] += m.NbLignes;
        place = true;
      }
    }
    if (!place) {
      // No size test here, which is how an entry larger than the target gets its own chunk.
      chunks.push_back({m});
      lignes.push_back(m.NbLignes);
    }
  }
  return chunks;
}

// ---- THachageEcriture --------------------------------------------------------------------------------------

THachageEcriture::THachageEcriture(bool ForcerHachage, TDateTime DateDebut, TDateTime DateFin)
    : FDateDebut(DateDebut), FDateFin(DateFin), FForcerHachage(ForcerHachage) {
  // Only reported through HachageHistorique(); the entries read remain those of the current
  // exercise and the next.
  FHachageHistorique = DateFin != 0 && DateFin < DebutExercice();
}

std::string THachageEcriture::NormaliserCompte(const std::string& CptCode) {
  if (CptCode.empty()) throw ERangeError("Erreur de vérification d'étendue");
  // The test is on the raw first character, before trimming and in upper case only: "CDUPONT "
  // gives "CDUPONT", whereas "c12345" takes the other branch and gives "C123". 512000 and 512099
  // both give "5120".
  if (CptCode[0] == 'C' || CptCode[0] == 'F') return Trim(CptCode);
  return AnsiUpperCase(utf8::Debut(CptCode, 4));
}

void THachageEcriture::LireChunk(const std::vector<TEcritureMetadata>& Chunk, TAttente& Attente) {
  // An empty chunk would have no first element to read and would give an empty IN list.
  if (Chunk.empty()) return;
  // The exercise is written into the query as one constant for all rows, so a chunk cannot mix the
  // two.
  const int32_t exercice = Chunk.front().Exercice;
  std::string codes;
  for (const TEcritureMetadata& m : Chunk) {
    if (m.Exercice != exercice)
      throw Exception("Les écritures à hacher ne portent pas toutes sur le même exercice !");
    codes += (codes.empty() ? "" : ", ") + std::to_string(m.Code);
  }
  // All lines of the entries are read, with no date condition, so an entry selected for both
  // exercises has the same content hash in each. The ORDER BY keeps an entry's lines together,
  // which the loop's change-of-code test relies on, and fixes the chain order inside the chunk.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseHachage,
      Format("SELECT ECRITURE.ECR_CODE, ECR_NUM_FEC, ECR_DATE_VAL, ECR_COL_VAL, JNL_CODE, ECR_ANNEE, ECR_MOIS, "
             "ECR_HACHAGE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_REGL, LE_QTE, "
             "%d as EXERCICE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
             "WHERE ECRITURE.ECR_CODE IN (%s) ORDER BY ECR_NUM_FEC, ECRITURE.ECR_CODE, LE_ORDRE",
             exercice, codes.c_str()));
  const std::string sep = SeparateurHachage;
  bool ouverte = false;
  TLigneHachage courante;
  std::string texte;
  // Finishes the entry being read: hashes its text and adds its row to FReference. It does nothing
  // when no entry is open, as on the first row.
  auto fermer = [&] {
    if (!ouverte) return;
    // An entry already hashed is recomputed under the version of its stored hash, so that the
    // prefixes can match; an unhashed one takes the current version.
    const THashVersion v = courante.HACHAGE.empty() ? THachage::ObtenirVersionEnCours()
                                                   : THachage::ObtenirVersionHachage(courante.HACHAGE);
    courante.TMP_HACHAGE = THachage::CreerHachage(pagescode::VersANSI(texte), v);
    FReference.push_back(courante);
    ouverte = false;
  };
  // The columns looked up once for the whole chunk.
  const TField& fCode = q->FieldByName("ECR_CODE");
  // These references follow the query's current row, so they are read again after each Next and
  // must not outlive q.
  const TField& fNumFec = q->FieldByName("ECR_NUM_FEC");
  const TField& fDateVal = q->FieldByName("ECR_DATE_VAL");
  const TField& fColVal = q->FieldByName("ECR_COL_VAL");
  const TField& fJournal = q->FieldByName("JNL_CODE");
  const TField& fAnnee = q->FieldByName("ECR_ANNEE");
  const TField& fMois = q->FieldByName("ECR_MOIS");
  const TField& fHachage = q->FieldByName("ECR_HACHAGE");
  const TField& fJour = q->FieldByName("LE_JOUR");
  const TField& fCompte = q->FieldByName("CPT_CODE");
  const TField& fLibelle = q->FieldByName("LE_LIB");
  const TField& fPiece = q->FieldByName("LE_PIECE");
  const TField& fDebit = q->FieldByName("LE_DEB_PIV");
  const TField& fCredit = q->FieldByName("LE_CRE_PIV");
  const TField& fRegl = q->FieldByName("LE_REGL");
  const TField& fQte = q->FieldByName("LE_QTE");
  // One value of a record, followed by the separator or, for the record's last value, by CR LF.
  auto valeur = [&](const std::string& V, bool Dernier) {
    texte += V;
    texte += Dernier ? "\r\n" : sep;
  };
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t code = fCode.AsInteger();
    // A new code means a new entry: close the one before, then start a text with the header
    // record. The other rows only add their line record.
    if (!ouverte || code != courante.ECR_CODE) {
      fermer();
      courante = TLigneHachage();
      courante.ECR_CODE = code;
      courante.ECR_ANNEE = EntierHachage(fAnnee);
      courante.ECR_MOIS = EntierHachage(fMois);
      courante.JNL_CODE = fJournal.AsString();
      courante.LE_PIECE = fPiece.AsString();
      courante.HACHAGE = fHachage.IsNull() ? "" : fHachage.AsString();
      courante.EXERCICE = exercice;
      texte.clear();
      // The order and trimming of these values are part of the hash. With integer number, year and
      // month columns, a header reads 12£¤31/01/2024£¤AB£¤VE£¤2024£¤1 then CR LF; the month is not
      // padded.
      valeur(TexteValeurHachage(fNumFec), false);
      valeur(TexteValeurHachage(fDateVal), false);
      valeur(Trim(TexteValeurHachage(fColVal)), false);
      valeur(AnsiUpperCase(Trim(TexteValeurHachage(fJournal))), false);
      valeur(TexteValeurHachage(fAnnee), false);
      valeur(TexteValeurHachage(fMois), true);
      ouverte = true;
    }
    valeur(TexteValeurHachage(fJour), false);
    // A NULL account is passed on as an empty one, for which NormaliserCompte raises ERangeError.
    valeur(NormaliserCompte(fCompte.IsNull() ? std::string() : fCompte.AsString()), false);
    valeur(Trim(TexteValeurHachage(fLibelle)), false);
    valeur(Trim(TexteValeurHachage(fPiece)), false);
    valeur(TexteValeurHachage(fDebit), false);
    valeur(TexteValeurHachage(fCredit), false);
    valeur(Trim(TexteValeurHachage(fRegl)), false);
    valeur(Trim(TexteValeurHachage(fQte)), true);
    Attente.SetPosition(Attente.Position() + 1);
  }
  // No change of code follows the last entry, so it is closed here; without this it would be
  // missing from the table.
  fermer();
}

// Callers read FReference right after this returns, so the treatment must be over when Executer
// comes back.
void THachageEcriture::ConstruireTableReference() {
  FReference.clear();
  TAttente attente("AttenteCreationTable");
  attente.SurTraitement = [this](TAttente* Sender) {
    TAttente& a = *Sender;
    try {
      int32_t nbLignes = 0;
      std::vector<std::vector<TEcritureMetadata>> chunks;
      // Each exercise is queried and chunked on its own, N first. Its rows therefore stay together
      // in FReference, as the test on the previous row in HachageChaine needs.
      for (int32_t exercice = 0; exercice <= 1; ++exercice) {
        const TDateTime debut = exercice == 0 ? DebutExercice() : DebutExerciceNPlus(1);
        const TDateTime fin = exercice == 0 ? FinExercice() : FinExerciceNPlus(1);
        // ECR_DATE_VAL <> 0 keeps the validated entries only. NB_LIGNES counts the lines dated
        // inside the exercise, and an entry with lines in both exercises comes out of both
        // queries.
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            BaseHachage,
            Format("SELECT E.ECR_CODE, E.ECR_NUM_FEC, COUNT(*) AS NB_LIGNES, %d AS EXERCICE FROM ECRITURE E INNER "
                   "JOIN LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE WHERE (ECR_DATE_VAL <> 0) AND "
                   "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%s)) AND (DATESERIAL(ECR_ANNEE, "
                   "ECR_MOIS, LE_JOUR) <= DATESERIAL(%s)) GROUP BY E.ECR_CODE, E.ECR_NUM_FEC ORDER BY "
                   "E.ECR_NUM_FEC, E.ECR_CODE",
                   exercice, DateSerialHachage(debut).c_str(), DateSerialHachage(fin).c_str()));
        const std::vector<TEcritureMetadata> metadatas =
            TEcritureMetadataUtils::ConstruireMetadatasEcritures(*q, nbLignes);
        for (auto& c : TEcritureMetadataUtils::GenererChunks(metadatas, TailleChunkLignes, TailleChunkEcritures))
          chunks.push_back(std::move(c));
      }
      a.SetTexte("Création de la table de hachage de référence...");
      // Set once both exercises are counted, since LireChunk moves the position by one per line.
      a.SetValeurMax(nbLignes);
      a.SetPosition(0);
      for (const auto& chunk : chunks) LireChunk(chunk, a);
    } catch (const kel::Exception& e) {
      KELLog::Signaler("AttenteCreationTableSurTraitement : " + e.Message());
    } catch (const std::exception& e) {
      KELLog::Signaler(std::string("AttenteCreationTableSurTraitement : ") + e.what());
    }
  };
  attente.SetTexte("Création de la table de hachage de référence...");
  attente.Executer();
}

// Uses content hashes, not the previous chained hash: for contents A then B, row 0 gives hash(A)
// and row 1 gives hash(A + B). Any row can thus be computed alone, and a change to one entry's
// content shows in its own hash and in the next one's.
std::string THachageEcriture::HachageChaine(size_t Index) const {
  const TLigneHachage& l = FReference[Index];
  std::string precedent;
  if (Index > 0 && FReference[Index - 1].EXERCICE == l.EXERCICE) precedent = FReference[Index - 1].TMP_HACHAGE;
  return THachage::CreerHachage(pagescode::VersANSI(precedent + l.TMP_HACHAGE),
                                THachage::ObtenirVersionHachage(l.TMP_HACHAGE));
}

// An entry is placed by the last day of its month, not by its lines' days. For 01/01/2024 to
// 15/03/2024, February (29/02) is inside and March (31/03) is outside.
bool THachageEcriture::DansPeriode(const TLigneHachage& Ligne) const {
  if (FDateDebut == 0 && FDateFin == 0) return true;
  const TDateTime d = DernierJourMoisHachage(Ligne.ECR_ANNEE, Ligne.ECR_MOIS);
  return d >= FDateDebut && d <= FDateFin;
}

void THachageEcriture::CreerHachageEcriture() {
  // The whole table is needed even for a short period, because the first entry of the period is
  // chained to the row before it.
  ConstruireTableReference();
  TAttente attente("AttenteCreationHachage");
  attente.SurTraitement = [this](TAttente* Sender) {
    Sender->SetTexte("Hachage des écritures...");
    Sender->SetValeurMax(static_cast<int>(FReference.size()));
    TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
    TBlocEcriture bloc = TBlocEcriture::SurBase(base, false);
    // Tested by the database on each row, so without forcing, an entry already hashed may appear
    // in the CASE and still keep its value.
    const std::string condition = FForcerHachage ? "" : " AND ((ECR_HACHAGE = \"\") OR (ECR_HACHAGE IS NULL))";
    // Each entry takes its own hash, as one UPDATE per entry would give it; the entries go by groups in one
    // statement each, straight to the engine (a statement per entry costs most of the run). The cached entry
    // rows are dropped once below.
    std::string cas, codes;
    int32_t nombre = 0;
    std::set<int32_t> dansGroupe;  // an entry met twice (lines on both sides of the exercise end) waits its turn
    auto envoyer = [&] {
      // An empty group would give a CASE without branches and an empty IN list.
      if (nombre == 0) return;
      KELBdd::ExecuterSQL(base, "UPDATE ECRITURE SET ECR_HACHAGE = CASE ECR_CODE" + cas + " END WHERE (ECR_CODE IN (" +
                                    codes + "))" + condition);
      cas.clear();
      codes.clear();
      dansGroupe.clear();
      nombre = 0;
    };
    for (size_t i = 0; i < FReference.size(); ++i) {
      if (DansPeriode(FReference[i])) {
        // In a single CASE the first matching WHEN wins, so a second hash for the same entry would
        // be ignored. Sent in a later statement, it replaces the first when forcing, and otherwise
        // finds the entry already hashed and leaves it. The code is inserted again because envoyer
        // empties the set.
        if (!dansGroupe.insert(FReference[i].ECR_CODE).second) {
          envoyer();
          dansGroupe.insert(FReference[i].ECR_CODE);
        }
        const std::string code = std::to_string(FReference[i].ECR_CODE);
        cas += " WHEN " + code + " THEN \"" + HachageChaine(i) + "\"";
        codes += (nombre == 0 ? "" : ", ") + code;
        // Counted after codes is extended, since a count of 0 is what omits the comma. With 250
        // entries, two groups leave from here and the last 50 from the call after the loop.
        if (++nombre == TailleGroupeEcriture) envoyer();
      }
      Sender->SetPosition(static_cast<int>(i + 1));
    }
    // Sends the incomplete last group, and must come before the block is ended.
    envoyer();
    bloc.Terminer();
    base.SupprimerTableIndexEnCache("ECRITURE");
  };
  attente.SetTexte("Hachage des écritures...");
  attente.Executer();
  FReference.clear();
}

bool THachageEcriture::VerifierHachageEcriture() {
  FHachageValide = true;
  ConstruireTableReference();
  TAttente attente("AttenteVerificationHachage");
  attente.SurTraitement = [this](TAttente* Sender) {
    Sender->SetTexte("Vérification du hachage des écritures...");
    Sender->SetValeurMax(static_cast<int>(FReference.size()));
    // Hashed rows form one run: unhashed rows may come before it and after it, never inside.
    int etat = 0;  // 0 before the hashed rows, 1 among them, 2 after them
    // Covers the whole table, whatever the period, and the state carries over from exercise N to
    // N+1. With H for hashed and - for not, "- H H -" passes and "H - H" fails at its last row,
    // before any hash is compared.
    for (const TLigneHachage& l : FReference) {
      const bool hache = !l.HACHAGE.empty();
      if (hache && etat == 0) etat = 1;
      else if (!hache && etat == 1) etat = 2;
      else if (hache && etat == 2) {
        if (FListerErreurs) FListeErreur.push_back("Vérification du hachage impossible car des lignes n'en possède pas !");
        FHachageValide = false;
        return;
      }
    }
    for (size_t i = 0; i < FReference.size(); ++i) {
      const TLigneHachage& l = FReference[i];
      Sender->SetPosition(static_cast<int>(i + 1));
      // Unhashed entries have nothing to compare, but they still serve as the previous row for
      // HachageChaine.
      if (l.HACHAGE.empty() || !DansPeriode(l)) continue;
      if (HachageChaine(i) == l.HACHAGE) continue;
      FHachageValide = false;
      // One mismatch settles the answer; the loop only goes on when ListerErreurHachage wants
      // every message.
      if (!FListerErreurs) return;
      FListeErreur.push_back(Format("%s pour le mois d'exercice %s/%s, pour la pièce %s ", l.JNL_CODE.c_str(),
                                    Format("%.2d", l.ECR_MOIS).c_str(), std::to_string(l.ECR_ANNEE).c_str(),
                                    l.LE_PIECE.c_str()));
    }
  };
  attente.SetTexte("Vérification du hachage des écritures...");
  attente.Executer();
  FReference.clear();
  return FHachageValide;
}

TStringList THachageEcriture::ListerErreurHachage() {
  // Cleared here because VerifierHachageEcriture only appends to the list.
  FListeErreur.clear();
  FListerErreurs = true;
  try {
    VerifierHachageEcriture();
  } catch (...) {
    // The flag must not survive a failure, or a later plain verification would collect messages
    // instead of stopping at the first mismatch.
    FListerErreurs = false;
    throw;
  }
  FListerErreurs = false;
  return FListeErreur;
}

}  // namespace kel
