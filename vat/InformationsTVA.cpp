/*
 * Counts in memory how often one third-party account is used with each of its excluding-VAT
 * accounts, and writes the counts back to AUTRE_COMPTE_HT on request. Charger comes first: it
 * names the account, fills the memory table and selects the index that gives the walk its order.
 * Incrementer then touches only the table's counters, and Enregistrer turns the nonzero ones into
 * statements run in one block before adding them to the frequencies in memory. Walking, counting
 * and saving share a single cursor and active index, so a method that switches index must switch
 * it back.
 */
#include "vat/InformationsTVA.h"

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

const char* const BaseTVA = "DB_D_COMPTA";

std::string LitteralTVA(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

}  // namespace

// ---- Usage counters ----

// ---- Counters of the alternative excluding-VAT accounts ------------------------------------------------------

namespace {

const char* const IndexFrequence = "CptFreqCptKeyDesc";
const char* const IndexOrdre = "CptOrdreCptKey";
// The order given to an account first met while counting; in manual mode it sorts after the
// accounts with a lower stored order.
const int32_t OrdreNouveau = 999999;

// The memory fields are declared required, so a row is given a value for each of the six before
// Post.
void AjouterCompteur(TMemTable& Table, const std::string& Compte, const std::string& CompteHT, int32_t Frequence,
                     int32_t Ordre, int32_t Compteur, bool Initial) {
  Table.Append();
  Table.FieldByName("CPT_CODE").SetAsString(Compte);
  Table.FieldByName("ACH_CPT_CODE").SetAsString(CompteHT);
  Table.FieldByName("ACH_FREQUENCE").SetAsInteger(Frequence);
  Table.FieldByName("ACH_ORDRE").SetAsInteger(Ordre);
  Table.FieldByName("COMPTEUR").SetAsInteger(Compteur);
  Table.FieldByName("INITIAL").SetAsBoolean(Initial);
  Table.Post();
}

// A null column of the database becomes 0, because the memory table's integer fields are required.
int32_t EntierOuZero(const TField& Champ) { return Champ.IsNull() ? 0 : Champ.AsInteger(); }

}  // namespace

TGestionCompteurHT::TGestionCompteurHT() {
  TMemTable& t = FKbmMemTableAutreCompteHT;
  t.SetName("kbmMemTableAutreCompteHT");
  t.FieldDefs().Add("CPT_CODE", ftString, 13, true);
  t.FieldDefs().Add("ACH_CPT_CODE", ftString, 13, true);
  t.FieldDefs().Add("ACH_FREQUENCE", ftInteger, 0, true);
  t.FieldDefs().Add("ACH_ORDRE", ftInteger, 0, true);
  t.FieldDefs().Add("COMPTEUR", ftInteger, 0, true);
  t.FieldDefs().Add("INITIAL", ftBoolean, 0, true);
  // One row per pair of accounts; this is the index that Incrementer, the loading and Enregistrer
  // select before a FindKey on that pair.
  t.AddIndex("PrimaryKey", "CPT_CODE;ACH_CPT_CODE", ixPrimary | ixUnique);
  // Only the frequency runs downwards: with frequencies 5, 2 and 2 the walk gives the 5 first,
  // then the two others by account code.
  t.AddIndex(IndexFrequence, "CPT_CODE;ACH_FREQUENCE;ACH_CPT_CODE", 0, "ACH_FREQUENCE");
  t.AddIndex(IndexOrdre, "CPT_CODE;ACH_ORDRE;ACH_CPT_CODE", 0);
  t.SetIndexName(IndexFrequence);
  t.SetAutoReposition(true);
}

TGestionCompteurHT::~TGestionCompteurHT() = default;

void TGestionCompteurHT::Charger(const std::string& CompteTTC) {
  FCptCode = Trim(CompteTTC);
  TMemTable& t = FKbmMemTableAutreCompteHT;
  t.Close();
  t.Open();
}

bool TGestionCompteurHT::Actif() const { return !FCptCode.empty() && FKbmMemTableAutreCompteHT.Active(); }

void TGestionCompteurHT::Raz() {
  FCptCode.clear();
  FKbmMemTableAutreCompteHT.Close();
}

void TGestionCompteurHT::First() {
  if (Actif()) FKbmMemTableAutreCompteHT.First();
}

void TGestionCompteurHT::AllerAuSuivant() {
  if (!Actif()) return;
  TMemTable& t = FKbmMemTableAutreCompteHT;
  t.Next();
  // In manual order each row is offered, even one never used. By frequency the rows at 0 are
  // passed over, which includes an account added since loading, as its uses stay in COMPTEUR until
  // Enregistrer.
  if (t.IndexName() != IndexFrequence) return;
  while (!t.Eof() && t.FieldByName("ACH_FREQUENCE").AsInteger() == 0) t.Next();
}

bool TGestionCompteurHT::Eof() const { return !Actif() || FKbmMemTableAutreCompteHT.Eof(); }

std::string TGestionCompteurHT::AchCptCode() const {
  if (!Actif() || FKbmMemTableAutreCompteHT.IsEmpty()) return std::string();
  return FKbmMemTableAutreCompteHT.FieldByName("ACH_CPT_CODE").AsString();
}

// Only COMPTEUR changes here, and it may go below 0: a stored frequency of 3 with a counter of -1
// is saved as 2. The caller's walk must not notice the call, so the position, the end state and
// the index are put back.
void TGestionCompteurHT::Incrementer(const std::string& CompteHT, bool Decrementer) {
  if (!Actif()) return;
  TMemTable& t = FKbmMemTableAutreCompteHT;
  // Noted before anything moves the cursor, since the search below would lose the fact that the
  // walk had ended.
  const bool aLaFin = t.Eof();
  const std::string compte = Trim(CompteHT);
  const int32_t pas = Decrementer ? -1 : 1;
  auto compter = [&] {
    t.Edit();
    t.FieldByName("COMPTEUR").SetAsInteger(t.FieldByName("COMPTEUR").AsInteger() + pas);
    t.Post();
  };
  // When the walk already stands on the account no search is needed, and the edit cannot move the
  // row because COMPTEUR is in no index.
  if (!t.IsEmpty() && !aLaFin && t.FieldByName("ACH_CPT_CODE").AsString() == compte) {
    compter();
  } else {
    const bool signet = !aLaFin && !t.IsEmpty();
    const TBookmark position = signet ? t.GetBookmark() : TBookmark();
    const std::string index = t.IndexName();
    t.SetIndexName("PrimaryKey");
    if (t.FindKey({Variant(FCptCode), Variant(compte)})) compter();
    else if (!Decrementer) AjouterCompteur(t, FCptCode, compte, 0, OrdreNouveau, 1, false);
    t.SetIndexName(index);
    if (signet && t.BookmarkValid(position)) t.GotoBookmark(position);
  }
  // A walk that had ended goes back to the end, not to a row that would be offered again.
  if (aLaFin) t.Last();
}

void TGestionCompteurHTJet::Charger(const std::string& CompteTTC) {
  TGestionCompteurHT::Charger(CompteTTC);
  std::unique_ptr<TKELQuery> compte =
      KELBdd::CreerRequete(BaseTVA, "SELECT CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = " + LitteralTVA(FCptCode));
  FCptHtAuto = !compte->Eof() && compte->FieldByName("CPT_HT_AUTO").AsBoolean();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTVA, "SELECT ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " +
                   LitteralTVA(FCptCode) +
                   (FCptHtAuto ? " ORDER BY ACH_FREQUENCE DESC, ACH_CPT_CODE" : " ORDER BY ACH_ORDRE, ACH_CPT_CODE"));
  TMemTable& t = FKbmMemTableAutreCompteHT;
  // The duplicate test in the loop searches by the account pair, so the primary key stays active
  // until the rows are in; the mode's index is chosen afterwards.
  t.SetIndexName("PrimaryKey");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compteHT = Trim(q->FieldByName("ACH_CPT_CODE").AsString());
    // A second row of the same account (an older list may hold one) counts once, as its first row.
    if (t.FindKey({Variant(FCptCode), Variant(compteHT)})) continue;
    // Counter 0 and INITIAL true: the row is already stored and has nothing to write until it is
    // used.
    AjouterCompteur(t, FCptCode, compteHT, EntierOuZero(q->FieldByName("ACH_FREQUENCE")),
                    EntierOuZero(q->FieldByName("ACH_ORDRE")), 0, true);
  }
  t.SetIndexName(FCptHtAuto ? IndexFrequence : IndexOrdre);
  t.First();
}

void TGestionCompteurHTJet::Enregistrer() {
  if (!Actif()) return;
  TMemTable& t = FKbmMemTableAutreCompteHT;
  // The place is kept as an account code and searched again at the end, because the saved
  // frequencies may reorder the rows in between.
  const std::string courant = Eof() ? std::string() : AchCptCode();
  try {
    // Every statement is made before the block opens: the block then holds all of them or none.
    struct TEcriture {
      std::string Requete;
      TBookmark Ligne;
    };
    std::vector<TEcriture> ecritures;
    // Moves with the table's own Next, not AllerAuSuivant, which would skip rows of frequency 0
    // and with them the newly added accounts.
    for (t.First(); !t.Eof(); t.Next()) {
      const int32_t compteur = t.FieldByName("COMPTEUR").AsInteger();
      // Uses that cancel out write nothing, so an account added and then taken back once is not
      // inserted.
      if (compteur == 0) continue;
      const std::string compteHT = t.FieldByName("ACH_CPT_CODE").AsString();
      const int32_t frequence = t.FieldByName("ACH_FREQUENCE").AsInteger();
      const int32_t ordre = t.FieldByName("ACH_ORDRE").AsInteger();
      // A stored frequency of 3 with a counter of 2 is updated to 5, and 1 with -2 is held at 0. A
      // new account used once is inserted with 1.
      ecritures.push_back(
          {t.FieldByName("INITIAL").AsBoolean()
               ? Format("UPDATE AUTRE_COMPTE_HT SET ACH_FREQUENCE = %d, ACH_ORDRE = %d WHERE CPT_CODE = %s AND "
                        "ACH_CPT_CODE = %s",
                        std::max(frequence + compteur, 0), ordre, LitteralTVA(FCptCode), LitteralTVA(compteHT))
               : Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (%s, %s, %d, "
                        "%d)",
                        LitteralTVA(FCptCode), LitteralTVA(compteHT), std::max(compteur, 0), ordre),
           t.GetBookmark()});
    }
    if (!ecritures.empty()) {
      TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
      TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
      // If a statement throws, the memory counters have not been touched yet, so the uses are
      // still there for a later call.
      for (const TEcriture& e : ecritures) KELBdd::ExecuterSQL(base, e.Requete);
      bloc.Terminer();
      // Written: the counters are part of the stored frequencies now.
      for (const TEcriture& e : ecritures) {
        // Goes from bookmark to bookmark instead of walking: changing ACH_FREQUENCE can move a row
        // within the frequency index and upset a walk over it.
        t.GotoBookmark(e.Ligne);
        t.Edit();
        t.FieldByName("ACH_FREQUENCE").SetAsInteger(
            std::max(t.FieldByName("ACH_FREQUENCE").AsInteger() + t.FieldByName("COMPTEUR").AsInteger(), 0));
        t.FieldByName("COMPTEUR").SetAsInteger(0);
        // The row now exists in the database, so its next save must be an update.
        t.FieldByName("INITIAL").SetAsBoolean(true);
        t.Post();
      }
    }
    // With no current account, because the walk had ended or the list is empty, the walk restarts
    // at the first row.
    if (courant.empty()) {
      t.First();
      return;
    }
    const std::string index = t.IndexName();
    t.SetIndexName("PrimaryKey");
    const bool trouve = t.FindKey({Variant(FCptCode), Variant(courant)});
    const TBookmark ligne = trouve ? t.GetBookmark() : TBookmark();
    // The walking index is restored before the result is tested, so it is back in place even when
    // the exception is raised.
    t.SetIndexName(index);
    if (!trouve) throw EGestion(Format("Gestion compteur HT : compte \"%s\" non trouvé !", FCptCode));
    t.GotoBookmark(ligne);
  } catch (const std::exception& e) {
    KELLog::Signaler(Format("Erreur lors de l'enregistrement du compteur multi HT pour le compte %s : [%s] %s", FCptCode,
                            NomClasseException(e), MessageException(e)));
    throw;
  }
}

}  // namespace kel
