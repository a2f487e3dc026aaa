/*
 * Reads the doubtful receivables held in DB_D_REVISION, looks up their customers and entry lines
 * in DB_D_COMPTA, and fills work tables of the temporary database for the listing, the entries
 * table and the print file. The three table builders drop and recreate their table, load the
 * source rows, then run one INSERT per output row under a wait window. Two of them first purge
 * LE_CREANCE of lines whose entry line no longer exists; the third ends by deleting receivables
 * whose customer it could not match. The flag, rate and date readers at the top are shared,
 * because the stored columns vary in type.
 */
#include "yearend/doubtful/Creances.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <algorithm>
#include <set>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

namespace {

// Texts, dates, amounts and booleans are turned into SQL literals through this one formatter
// before they are put into a statement; only integers and table names go in directly.
const KELValSQL& LitCre() { return KELValSQLJet::Instance(); }
TKELDataBase& TempCre() { return DataModuleBDDCommun().DatabaseTEMP(); }

std::unique_ptr<TKELQuery> Req(const std::string& Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql); }

// Some columns of these tables hold their flags and rates as text ("Vrai", "-1", "20,5"): read them whatever
// their storage.
bool Coche(const TField& F) {
  // An integer column of these tables reads as a boolean.
  if (F.DataType() == ftInteger && !F.IsNull()) return F.AsBoolean();
  // A null integer also comes here and reads as false, as do the text and floating-point storages
  // that need decoding.
  return CocheCreance(F);
}
// A null, blank or unreadable rate gives zero, so callers cannot tell a missing rate from a rate
// of 0.
Currency Taux(const TField& F) {
  if (F.IsNull()) return Currency();
  if (F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftMemo) {
    std::string v = Trim(F.AsString());
    if (v.empty()) return Currency();
    // Both decimal marks are accepted: "20.5" and "20,5" reach the conversion as "20,5".
    for (char& c : v)
      if (c == '.') c = ',';
    double d = 0;
    return TryStrToFloat(v, d) ? Currency::DepuisDouble(d) : Currency();
  }
  return F.AsCurrency();
}
// Day numbers 0 and 1, and anything below, count as no date and come back as 0: 1.5 gives 0, while
// 2.25 is returned whole with its time. Callers test for 0 or for a value above 0.
TDateTime DateCre(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return std::floor(d) <= 1 ? 0 : d;
}
// The counterpart of DateCre: its 0 for "no date" is written back as NULL, not as day zero.
std::string DateLit(TDateTime D) { return D <= 0 ? std::string("NULL") : LitCre().DateHeure(D); }

// The work under its own wait window (its first text, the bar empty); the window is given to the work, null when it
// runs outside the main thread.
void SousAttente(const char* Nom, const char* Texte, const std::function<void(TAttente*)>& Travail,
                 const char* Titre = nullptr) {
  TAttente attente(Nom);
  if (Titre != nullptr) attente.SetTitre(Titre);
  attente.SetTexte(Texte);
  attente.SetPosition(0);
  // Travail is held by reference, and the callers' lambdas capture their own locals the same way,
  // so the work must be finished when Executer returns. CreerListeTmpCreance, for one, reads its
  // orphan list straight afterwards.
  attente.SurTraitement = [&Travail](TAttente* A) { Travail(A); };
  attente.Executer();
}
// Maximum and Avancer accept a null window and then do nothing, so the filling code does not have
// to test for it at each step.
void Maximum(TAttente* A, int32_t Valeur) {
  if (A != nullptr) A->SetValeurMax(Valeur);
}
// An empty Texte moves the bar and leaves the displayed text as it is.
void Avancer(TAttente* A, const std::string& Texte = std::string()) {
  if (A == nullptr) return;
  A->SetPosition(A->Position() + 1);
  if (!Texte.empty()) A->SetTexte(Texte);
}
std::string Reel(Currency M) { return LitCre().Reel(M.EnDouble()); }

// The table is dropped and created again, so a builder starts from an empty one and a changed
// column list takes effect at the next run.
void CreerTable(const std::string& Nom, const std::string& Colonnes, const std::vector<std::string>& Index) {
  KELBdd::DetruireTableTemp(TempCre(), Nom);
  KELBdd::ExecuterSQL(TempCre(), "CREATE TABLE " + Nom + " (" + Colonnes + ")");
  // Each index entry is a template whose %s receives the table name, which lets the same
  // definitions serve a table named by the caller.
  for (const std::string& i : Index) KELBdd::ExecuterSQL(TempCre(), Format(i.c_str(), Nom));
  DataModuleBDDCommun().RafraichirDBTemp();
}

// One CREANCE row in memory. TypeNM1 is 2 when the column is null, and that 2 is what the work
// tables then receive, distinct from a stored 0 or 1.
struct TCreance {
  int32_t TierCode = 0;
  std::string Cpt, CptDotation, CptReprise;
  int32_t Type = 0, TypeNM1 = 2;
  Currency ProvClot, ProvOuv, PourcProv;
  bool ExtrDout = false, Vir416 = false;
};
// The map is keyed by customer, so each TIER_CODE has one receivable; if two rows carried the same
// code, the last one read would replace the other.
std::map<int32_t, TCreance> LireCreances() {
  std::map<int32_t, TCreance> r;
  std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", "SELECT * FROM CREANCE ORDER BY TIER_CODE");
  for (; !q->Eof(); q->Next()) {
    TCreance c;
    c.TierCode = q->FieldByName("TIER_CODE").AsInteger();
    c.Cpt = Trim(q->FieldByName("CRE_CPT").AsString());
    c.CptDotation = Trim(q->FieldByName("CRE_CPT_DOTATION").AsString());
    c.CptReprise = Trim(q->FieldByName("CRE_CPT_REPRISE").AsString());
    // The type is read as a float and truncated, so a stored 1.0 gives 1; null gives 0.
    // TypeCreanceTiers follows the same rule, and the two have to agree because both feed work
    // tables.
    c.Type = q->FieldByName("CRE_TYPE").IsNull() ? 0 : static_cast<int32_t>(q->FieldByName("CRE_TYPE").AsFloat());
    c.TypeNM1 = q->FieldByName("CRE_TYPE_NM1").IsNull() ? 2 : q->FieldByName("CRE_TYPE_NM1").AsInteger();
    c.ProvClot = q->FieldByName("CRE_PROV_CLOT").AsCurrency();
    c.ProvOuv = q->FieldByName("CRE_PROV_OUV").AsCurrency();
    c.PourcProv = q->FieldByName("CRE_POURC_PROV").AsCurrency();
    c.ExtrDout = Coche(q->FieldByName("CRE_EXTR_DOUT"));
    c.Vir416 = Coche(q->FieldByName("CRE_VIR_416"));
    r[c.TierCode] = c;
  }
  return r;
}

// The CREANCE row goes last. If one of the deletes throws, the customer is still found in CREANCE
// and the next CreerListeTmpCreance can take the deletion up again.
void SupprimerCreance(int32_t TierCode) {
  for (const char* t : {"LE_CREANCE", "LE_SUPPL", "CREANCE"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM %s WHERE TIER_CODE = %d", t, TierCode));
}

}  // namespace

// Decodes a flag by storage type. Text is trimmed and compared without regard to case, so " vrai "
// and "-1" are true, while an empty text or any word outside the list is false.
bool CocheCreance(const TField& F) {
  if (F.IsNull()) return false;
  if (F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftMemo) {
    const std::string v = UpperCase(Trim(F.AsString()));
    return v == "VRAI" || v == "TRUE" || v == "-1" || v == "1" || v == "O" || v == "OUI";
  }
  // Both 1 and -1 must read as true, hence the comparison with zero instead of with 1.
  if (F.DataType() == ftFloat || F.DataType() == ftCurrency || F.DataType() == ftInteger) return F.AsFloat() != 0;
  return F.AsBoolean();
}

// The accounts are matched by position only: entry i of ChampsParamCompteCreance fills member i of
// TParamCompteCreances. Reordering one without the other would silently swap accounts.
TParamCompteCreances ChargerParamComptesCreance() {
  std::array<std::string, 6> v;
  for (size_t i = 0; i < v.size(); ++i) v[i] = Trim(LireValeurDossierCompte("CREANCE_PARAM_COMPTE", ChampsParamCompteCreance[i]));
  return TParamCompteCreances{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Takes the tax out of a gross amount: 120 at a rate of 20 gives 120 * 100 / 120 = 100, and 50 at
// 5.5 gives 5000 / 105.5, rounded to 47.39. The rate is a percentage, not a fraction.
Currency CalculMontantHT(Currency MontantTTC, Currency TauxTVA) {
  if (MontantTTC == Currency()) return Currency();
  return KELFormater::ArrondiMonnetaire(MontantTTC.EnDouble() * 100.0 / (100.0 + TauxTVA.EnDouble()));
}

Currency SoldeLigneEcriture(int32_t LeCode) { return MontantLigneEcriture(LeCode); }

// An empty result means that the customer has no TIERS row or no account; RafraichirLstCptCreance
// relies on it to leave such customers out.
std::string CompteDuTiers(int32_t TierCode) {
  std::unique_ptr<TKELQuery> q = Req("DB_D_COMPTA", Format("SELECT CPT_CODE FROM TIERS WHERE TIER_CODE = %d", TierCode));
  return q->Eof() ? std::string() : Trim(q->FieldByName("CPT_CODE").AsString());
}

std::string RaisonSocialeTiers(int32_t TierCode) {
  std::unique_ptr<TKELQuery> q = Req("DB_D_COMPTA", Format("SELECT TIER_RS FROM TIERS WHERE TIER_CODE = %d", TierCode));
  return q->Eof() ? std::string() : q->FieldByName("TIER_RS").AsString();
}

// Closing provision minus opening provision: 500 against 300 gives 200, an allowance, and 300
// against 500 gives -200, a reversal. A customer without a receivable gives 0, the same as an
// unchanged provision.
Currency VariationProvisionTiers(int32_t TierCode) {
  std::unique_ptr<TKELQuery> q =
      Req("DB_D_REVISION", Format("SELECT CRE_PROV_CLOT, CRE_PROV_OUV FROM CREANCE WHERE TIER_CODE = %d", TierCode));
  if (q->Eof()) return Currency();
  return KELFormater::ArrondiMonnetaire(q->FieldByName("CRE_PROV_CLOT").AsCurrency() - q->FieldByName("CRE_PROV_OUV").AsCurrency());
}

// The result 0 covers a type of 0, a null type and a customer without a receivable, so it does not
// prove that a row exists.
int32_t TypeCreanceTiers(int32_t TierCode) {
  std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", Format("SELECT CRE_TYPE FROM CREANCE WHERE TIER_CODE = %d", TierCode));
  return q->Eof() || q->FieldByName("CRE_TYPE").IsNull() ? 0 : static_cast<int32_t>(q->FieldByName("CRE_TYPE").AsFloat());
}

// True as soon as one line of the customer is selected, in either table; LE_SUPPL is queried only
// when LE_CREANCE holds no selected line. The flag is tested here and not in the WHERE clause
// because its column may hold text.
bool CreanceSaisieTiers(int32_t TierCode) {
  for (const auto& [table, colonne] : {std::pair{"LE_CREANCE", "LEC_CREANCE"}, std::pair{"LE_SUPPL", "LES_CREANCE"}}) {
    std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", Format("SELECT %s FROM %s WHERE TIER_CODE = %d", colonne, table, TierCode));
    for (; !q->Eof(); q->Next())
      if (Coche(q->FieldByName(colonne))) return true;
  }
  return false;
}

void MajOrigineLignesSuppl() {
  int a, m, j;
  DecodeDate(DebutExercice(), a, m, j);
  // Lines dated before the first day of the exercise get origin 1, those from that day on get 0.
  // With an exercise opening on 1 January, a line of 31 December gets 1 and one of 1 January gets
  // 0. The two conditions exclude each other, so their order is free, and a line with a null date
  // matches neither and keeps its origin.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE LE_SUPPL SET LES_ORIGINE = 1 WHERE LES_DATE < DATESERIAL(%d, %d, %d)", a, m, j));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE LE_SUPPL SET LES_ORIGINE = 0 WHERE LES_DATE >= DATESERIAL(%d, %d, %d)", a, m, j));
}

// Finds the collected VAT account in three steps, from the most to the least precise: the row with
// this code and rate, then the row of this code valid at the date, then the account of the
// receivable parameters.
std::string CompteTVACollectee(const std::string& TvaCode, TDateTime Date, Currency Taux) {
  {
    std::unique_ptr<TKELQuery> q = Req(
        "DB_D_COMPTA", Format("SELECT TVA_CPT_COLLECTEE, COUNT(*) AS NB FROM TVA WHERE TVA_CODE = %s AND TVA_TAUX = %s GROUP BY "
                              "TVA_CPT_COLLECTEE",
                              LitCre().Texte(TvaCode), Reel(Taux)));
    // The date plays no part in this match, so a line without a date is accepted as long as its
    // code and rate exist in TVA. If several accounts share them, the first group returned is
    // used.
    if (!q->Eof() && q->FieldByName("NB").AsInteger() >= 1) return Trim(q->FieldByName("TVA_CPT_COLLECTEE").AsString());
  }
  // From here on the choice depends on the date, so a line without one cannot be resolved and
  // stops the caller.
  if (Date == 0) throw EGestion("Erreur Informations TVA : date non renseignée !");
  struct TRang {
    TDateTime Validite;
    std::string Compte;
  };
  // The open-ended current row (no date) sorts first, the others in their date order.
  std::vector<TRang> rangs, dates;
  {
    std::unique_ptr<TKELQuery> q = Req(
        "DB_D_COMPTA", Format("SELECT TVA_CODE, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE FROM TVA WHERE TVA_CODE = %s GROUP BY "
                              "TVA_CODE, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE ORDER BY TVA_DATE_VALIDITE",
                              LitCre().Texte(TvaCode)));
    for (; !q->Eof(); q->Next()) {
      TRang r{DateCre(q->FieldByName("TVA_DATE_VALIDITE")), Trim(q->FieldByName("TVA_CPT_COLLECTEE").AsString())};
      (r.Validite == 0 ? rangs : dates).push_back(std::move(r));
    }
  }
  rangs.insert(rangs.end(), dates.begin(), dates.end());
  // A validity date acts as the last day of its row, and the first one not before the line's day
  // is taken, which needs the dates in ascending order. With rows ending on 31 March and 31
  // December, a line of 31 March takes the first and one of 15 June the second. Whole days are
  // compared, so a time of day changes nothing.
  for (const TRang& r : rangs)
    if (r.Validite != 0 && std::floor(r.Validite) >= std::floor(Date)) return r.Compte;
  // Reached when every dated row ended before the line: the open-ended row applies if the code has
  // one, which is why it was placed at the front.
  if (!rangs.empty() && rangs.front().Validite == 0) return rangs.front().Compte;
  return ChargerParamComptesCreance().CptTVA;
}

// Removes from LE_CREANCE the lines whose entry line has disappeared from the books. It runs
// before the tables are filled, since the date and amount of those lines are looked up in the
// books. Supplementary lines have no entry line and are not concerned.
void EpurerEcrituresCreance() {
  std::vector<int32_t> lignes;
  {
    // The codes are copied and the query closed before any delete, so no row is removed under an
    // open cursor. DISTINCT checks a code once, and the delete by LE_CODE then removes it for all
    // customers that hold it.
    std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", "SELECT DISTINCT LE_CODE FROM LE_CREANCE");
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("LE_CODE").AsInteger());
  }
  SousAttente("AttenteEpurerEcritue", "Vérification des écritures...", [&lignes](TAttente* A) {
    Maximum(A, static_cast<int32_t>(lignes.size()));
    for (int32_t le : lignes) {
      Avancer(A, "Vérification des écritures..." + std::to_string(le));
      if (!KELBdd::ExisteValeur("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", le))
        KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM LE_CREANCE WHERE LE_CODE = %d", le));
    }
  });
}

// Adds up the net amounts of the lines with this VAT code and rate, over the receivables of one
// type, from both line tables, up to and including the revision date.
Currency TotalHTCreancesParTVA(const std::string& CodeTVA, bool TypeCreance, Currency TauxTVA) {
  // False stands for CRE_TYPE 0 and true for 1, so receivables of another or a null type are in
  // neither total.
  const int32_t type = TypeCreance ? 1 : 0;
  const double revision = std::floor(DateRevision());
  Currency total;
  {
    std::unique_ptr<TKELQuery> q = Req(
        "DB_D_REVISION", Format("SELECT LE_CODE, LEC_MTT_HT, LEC_TX_TVA FROM LE_CREANCE INNER JOIN CREANCE ON CREANCE.TIER_CODE = "
                                "LE_CREANCE.TIER_CODE WHERE (TVA_CODE = %s) AND (CRE_TYPE = %d)",
                                LitCre().Texte(CodeTVA), type));
    for (; !q->Eof(); q->Next()) {
      // The rate is compared after decoding and not in SQL, because the column may hold "20,5" as
      // text. The comparison is exact, and a missing rate counts as 0.
      if (Taux(q->FieldByName("LEC_TX_TVA")) != TauxTVA) continue;
      const TDateTime date = DateLigneEcriture(q->FieldByName("LE_CODE").AsInteger());
      // A line whose date cannot be found gives 0 and is left out. Flooring both sides keeps a
      // line of the revision day itself, whatever its time.
      if (date > 0 && std::floor(date) <= revision) total += q->FieldByName("LEC_MTT_HT").AsCurrency();
    }
  }
  // Supplementary lines follow the same tests, but carry their own date, so the books are not
  // consulted.
  std::unique_ptr<TKELQuery> q = Req(
      "DB_D_REVISION", Format("SELECT LES_DATE, LES_MTT_HT, LES_TX_TVA FROM LE_SUPPL INNER JOIN CREANCE ON CREANCE.TIER_CODE = "
                              "LE_SUPPL.TIER_CODE WHERE (TVA_CODE = %s) AND (CRE_TYPE = %d)",
                              LitCre().Texte(CodeTVA), type));
  for (; !q->Eof(); q->Next()) {
    if (Taux(q->FieldByName("LES_TX_TVA")) != TauxTVA) continue;
    const TDateTime date = DateCre(q->FieldByName("LES_DATE"));
    if (date > 0 && std::floor(date) <= revision) total += q->FieldByName("LES_MTT_HT").AsCurrency();
  }
  return total;
}

namespace {

// The rows of TMP_TABLEAU_CREANCE (see GenererTableTmpCreance), stepping A.
void RemplirTableTmpCreance(const std::string& CompteDebut, const std::string& CompteFin, TAttente* A) {
  // The table is created before anything is read, so the early return further down leaves an
  // existing, empty table that GenererTableTmpCreance can count.
  CreerTable("TMP_TABLEAU_CREANCE",
             "TMP_CODE COUNTER, DATE_ECR DATETIME, LE_TYPE TEXT(1), MTT_TTC DOUBLE, TX_TVA DOUBLE, CRE_TYPE_NM1 INTEGER, "
             "MTT_HT DOUBLE, LE_CODE INTEGER, CPT_CODE TEXT(13), TIER_CODE INTEGER, TX_PROV_NM1 DOUBLE, TX_PROV DOUBLE, "
             "MTT_PROV DOUBLE, TIER_RS TEXT(30), TVA_CODE TEXT(16), DATE_TX_TVA DATETIME, CRE_EXTR_DOUT BIT, CRE_CPT TEXT(13), "
             "CRE_TYPE DOUBLE, CRE_CPT_DOTATION TEXT(13), CRE_CPT_REPRISE TEXT(13), CRE_PROV_CLOT DOUBLE, CRE_PROV_OUV DOUBLE, "
             "CRE_VIR_416 BIT, PIECE TEXT(16), LEC_CREANCE BIT, CPT_TVA TEXT(13)",
             {"CREATE INDEX PrimaryKey ON %s (TMP_CODE) WITH PRIMARY", "CREATE INDEX CPT_CODE ON %s (CPT_CODE)",
              "CREATE INDEX TIER_CODE ON %s (TIER_CODE)", "CREATE INDEX CPT_TIER ON %s (CPT_CODE, TIER_CODE)"});
  EpurerEcrituresCreance();
  const std::map<int32_t, TCreance> creances = LireCreances();
  // Writes one line together with its receivable: the receivable's columns are repeated on each of
  // its lines, so a reader must not add up CRE_PROV_CLOT or CRE_PROV_OUV over the rows.
  const auto ajouter = [&](const TCreance& c, const std::string& Compte, const char* Type, TDateTime Date, Currency TTC,
                           Currency TxTva, Currency HT, int32_t LeCode, Currency TxProvNM1, Currency TxProv,
                           const std::string& TvaCode, TDateTime DateTaux, const std::string& Piece, bool Selection,
                           const std::string& CptTva) {
    // The rate is rounded before the provision is worked out, so that the stored rate and amount
    // agree: 33.333 is stored as 33.33, and the provision is computed from 33.33.
    const Currency tp = KELFormater::ArrondiDecimal(TxProv, 2);
    KELBdd::ExecuterSQL(
        TempCre(),
        Format("INSERT INTO TMP_TABLEAU_CREANCE (DATE_ECR, LE_TYPE, MTT_TTC, TX_TVA, CRE_TYPE_NM1, MTT_HT, LE_CODE, CPT_CODE, "
               "TIER_CODE, TX_PROV_NM1, TX_PROV, MTT_PROV, TIER_RS, TVA_CODE, DATE_TX_TVA, CRE_EXTR_DOUT, CRE_CPT, CRE_TYPE, "
               "CRE_CPT_DOTATION, CRE_CPT_REPRISE, CRE_PROV_CLOT, CRE_PROV_OUV, CRE_VIR_416, PIECE, LEC_CREANCE, CPT_TVA) VALUES "
               "(%s, %s, %s, %s, %d, %s, %d, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s)",
               DateLit(Date), LitCre().Texte(Type), Reel(KELFormater::ArrondiMonnetaire(TTC)),
               Reel(KELFormater::ArrondiMonnetaire(TxTva)), c.TypeNM1, Reel(KELFormater::ArrondiMonnetaire(HT)), LeCode,
               LitCre().Texte(Compte), c.TierCode, Reel(KELFormater::ArrondiDecimal(TxProvNM1, 2)), Reel(tp),
               Reel(CalculerPourcentage(HT, tp)), LitCre().Texte(utf8::Debut(RaisonSocialeTiers(c.TierCode), 30)),
               LitCre().Texte(TvaCode), DateLit(DateTaux), LitCre().Booleen(c.ExtrDout), LitCre().Texte(c.Cpt), c.Type,
               LitCre().Texte(c.CptDotation), LitCre().Texte(c.CptReprise), Reel(c.ProvClot), Reel(c.ProvOuv),
               LitCre().Booleen(c.Vir416), LitCre().Texte(utf8::Debut(Piece, 16)), LitCre().Booleen(Selection),
               LitCre().Texte(CptTva)));
  };
  // Both bounds are included and accounts compare as text, not as numbers: with "411" to "4119",
  // "4112" is in and "41190" is out, as it sorts after "4119". The empty account of a customer
  // without a TIERS row falls below any non-empty lower bound.
  const auto dansBornes = [&](const std::string& Compte) { return CompteDebut <= Compte && Compte <= CompteFin; };
  std::unique_ptr<TKELQuery> lignes = Req("DB_D_REVISION", "SELECT * FROM LE_CREANCE ORDER BY TIER_CODE, LE_CODE");
  std::unique_ptr<TKELQuery> suppl = Req("DB_D_REVISION", "SELECT * FROM LE_SUPPL ORDER BY TIER_CODE, LES_DATE, LES_CODE");
  // One step per selected line, in the range or not.
  int32_t selectionnees = 0;
  for (; !lignes->Eof(); lignes->Next()) selectionnees += Coche(lignes->FieldByName("LEC_CREANCE")) ? 1 : 0;
  for (; !suppl->Eof(); suppl->Next()) selectionnees += Coche(suppl->FieldByName("LES_CREANCE")) ? 1 : 0;
  Maximum(A, selectionnees);
  if (selectionnees == 0) return;
  // Counting left both queries at their end; without this return to the first row the loops below
  // would find nothing.
  lignes->First();
  suppl->First();
  {
    TKELQuery* q = lignes.get();
    for (; !q->Eof(); q->Next()) {
      if (!Coche(q->FieldByName("LEC_CREANCE"))) continue;
      // The bar advances before the receivable and range tests, in step with the maximum, which
      // counted selected lines whether or not they end up in the table.
      Avancer(A);
      const auto c = creances.find(q->FieldByName("TIER_CODE").AsInteger());
      if (c == creances.end()) continue;
      const std::string compte = CompteDuTiers(c->first);
      if (!dansBornes(compte)) continue;
      const int32_t le = q->FieldByName("LE_CODE").AsInteger();
      const TDateTime date = DateLigneEcriture(le);
      const Currency txTva = Taux(q->FieldByName("LEC_TX_TVA"));
      const std::string tva = Trim(q->FieldByName("TVA_CODE").AsString());
      // An entry line takes its date and gross amount from the books, not from LE_CREANCE. It has
      // no rate for N-1 and no piece here, so zero and an empty text are passed.
      ajouter(c->second, compte, "E", date, SoldeLigneEcriture(le), txTva, q->FieldByName("LEC_MTT_HT").AsCurrency(), le,
              Currency(), Taux(q->FieldByName("LEC_TX_PROV")), tva, DateCre(q->FieldByName("LEC_DATE_TAUX")), "", true,
              CompteTVACollectee(tva, date, txTva));
    }
  }
  {
    TKELQuery* q = suppl.get();
    for (; !q->Eof(); q->Next()) {
      if (!Coche(q->FieldByName("LES_CREANCE"))) continue;
      Avancer(A);
      const auto c = creances.find(q->FieldByName("TIER_CODE").AsInteger());
      if (c == creances.end()) continue;
      const std::string compte = CompteDuTiers(c->first);
      if (!dansBornes(compte)) continue;
      const TDateTime date = DateCre(q->FieldByName("LES_DATE"));
      const Currency txTva = Taux(q->FieldByName("LES_TX_TVA"));
      const std::string tva = Trim(q->FieldByName("TVA_CODE").AsString());
      // A supplementary line supplies its own date, gross amount, piece and N-1 rate. LE_CODE -1
      // marks that no entry line stands behind it.
      ajouter(c->second, compte, "S", date, q->FieldByName("LES_MTT_TTC").AsCurrency(), txTva,
              q->FieldByName("LES_MTT_HT").AsCurrency(), -1, Taux(q->FieldByName("LES_TX_PROV_NM1")),
              Taux(q->FieldByName("LES_TX_PROV")), tva, DateCre(q->FieldByName("LES_DATE_TAUX")),
              q->FieldByName("LES_PIECE").AsString(), true, CompteTVACollectee(tva, date, txTva));
    }
  }
}

}  // namespace

// Returns the number of selected lines within the account range, counted in the table once the
// work is done.
int32_t GenererTableTmpCreance(const std::string& CompteDebut, const std::string& CompteFin) {
  SousAttente("Attente", "Traitement en cours...", [&](TAttente* A) { RemplirTableTmpCreance(CompteDebut, CompteFin, A); });
  return KELBdd::CompterNbEnregTable(TempCre(), "TMP_TABLEAU_CREANCE");
}

// The answer comes from rebuilding TMP_TABLEAU_CREANCE, so asking replaces the rows of an earlier
// call, and after a true result the table is ready for this range.
bool ExistenceCreances(const std::string& CompteDebut, const std::string& CompteFin) {
  return GenererTableTmpCreance(CompteDebut, CompteFin) > 0;
}

// Reads the table named TMP_LISTE_CREANCE, so CreerListeTmpCreance must have been called with that
// name before. The bounds are the smallest and largest accounts in text order, the order that the
// range test of RemplirTableTmpCreance uses.
void BornesListeTmpCreance(std::string& CompteDebut, std::string& CompteFin) {
  CompteDebut.clear();
  CompteFin.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      "SELECT MIN(CPT_CODE) As CPT_DEB, MAX(CPT_CODE) As CPT_FIN FROM TMP_LISTE_CREANCE");
  if (q->Eof()) return;
  CompteDebut = Trim(q->FieldByName("CPT_DEB").AsString());
  CompteFin = Trim(q->FieldByName("CPT_FIN").AsString());
}

// Lists one row per receivable whose customer is found in the books with a balance. It is more
// than a read: receivables without such a customer are deleted from DB_D_REVISION at the end.
void CreerListeTmpCreance(const std::string& NomTable) {
  CreerTable(NomTable,
             "TIER_CODE INTEGER, CPT_CODE TEXT(13), TIER_RS TEXT(30), BAL_REV BIT, DOTATION DOUBLE, CREANCE_SAISIE BIT, "
             "TYPE_CREANCE INTEGER, CPT_REGROUP_EC TEXT(20)",
             {"CREATE INDEX PrimaryKey ON %s (TIER_CODE) WITH PRIMARY", "CREATE INDEX CPT_CODE ON %s (CPT_CODE, TIER_RS)",
              "CREATE INDEX TIER_RS ON %s (TIER_RS)"});
  std::vector<int32_t> codes;
  {
    std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", "SELECT TIER_CODE FROM CREANCE ORDER BY TIER_CODE");
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("TIER_CODE").AsInteger());
  }
  struct TTiers {
    std::string Rs, Compte, Regroup;
    bool Revise = true;
  };
  std::map<int32_t, TTiers> tiers;
  {
    // This query decides which receivables survive. A customer whose account is missing from
    // COMPTE or BALANCE, or has category "F", is absent from the map and is then treated as an
    // orphan, so a stricter filter would delete more data. The IS NULL test keeps accounts without
    // a category, because a null is not "different from F" in SQL.
    std::unique_ptr<TKELQuery> q = Req(
        "DB_D_COMPTA",
        "SELECT TIERS.TIER_CODE, TIERS.TIER_RS, COMPTE.CPT_CODE, BALANCE.BAL_REV, COMPTE.CPT_REGROUP_EC FROM (TIERS INNER JOIN "
        "COMPTE ON TIERS.CPT_CODE = COMPTE.CPT_CODE) INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE "
        "(COMPTE.CPT_CATEG <> \"F\") OR (COMPTE.CPT_CATEG IS NULL) ORDER BY TIERS.TIER_CODE");
    // Only "N" in BAL_REV gives false; any other text, an empty one included, gives true.
    for (; !q->Eof(); q->Next())
      tiers[q->FieldByName("TIER_CODE").AsInteger()] = {q->FieldByName("TIER_RS").AsString(),
                                                        Trim(q->FieldByName("CPT_CODE").AsString()),
                                                        q->FieldByName("CPT_REGROUP_EC").AsString(),
                                                        Trim(q->FieldByName("BAL_REV").AsString()) != "N"};
  }
  std::vector<int32_t> orphelins;
  SousAttente("AttenteCreation", "Chargement en cours...", [&](TAttente* A) {
    Maximum(A, static_cast<int32_t>(codes.size()));
    for (int32_t code : codes) {
      const auto t = tiers.find(code);
      if (t == tiers.end()) {
        orphelins.push_back(code);
        continue;
      }
      Avancer(A, "Chargement de " + t->second.Rs);
      // The provision difference, the selection flag and the type come from separate queries for
      // each customer, and the texts are cut to the widths declared in the table above.
      KELBdd::ExecuterSQL(TempCre(), Format("INSERT INTO %s (TIER_CODE, CPT_CODE, TIER_RS, BAL_REV, DOTATION, CREANCE_SAISIE, "
                                            "TYPE_CREANCE, CPT_REGROUP_EC) VALUES (%d, %s, %s, %s, %s, %s, %d, %s)",
                                            NomTable, code, LitCre().Texte(t->second.Compte),
                                            LitCre().Texte(utf8::Debut(t->second.Rs, 30)), LitCre().Booleen(t->second.Revise),
                                            Reel(VariationProvisionTiers(code)), LitCre().Booleen(CreanceSaisieTiers(code)),
                                            TypeCreanceTiers(code), LitCre().Texte(utf8::Debut(t->second.Regroup, 20))));
    }
  });
  // Deletion waits until the listing is complete, so an error while the rows are inserted leaves
  // the stored receivables untouched.
  for (int32_t code : orphelins) SupprimerCreance(code);
}

namespace {

// The rows of the print file (see CreerFichierCreance), stepping A.
void RemplirFichierCreance(const std::string& NomTable, const std::vector<int32_t>& ListeTiers, TAttente* A) {
  // Entry lines and supplementary lines share this table. Each kind fills its own LE_, LEC_ or
  // LES_ columns and also the common ones (DATE_ECRITURE, TTC, HT, TX_TVA, TX_PROV), so a reader
  // can sort and total both without knowing the kind.
  CreerTable(NomTable,
             "FCD_CODE COUNTER, CPT_CODE TEXT(13), TIER_CODE INTEGER, DATE_ECRITURE DATETIME, LE_CODE INTEGER, LE_JOUR INTEGER, "
             "LE_ORDRE INTEGER, LE_PIECE TEXT(16), LE_LIB TEXT(50), LE_DEB_PIV DOUBLE, LE_CRE_PIV DOUBLE, ECR_CODE INTEGER, "
             "ECR_ANNEE INTEGER, ECR_MOIS INTEGER, ECR_MON TEXT(1), CPT_LIB TEXT(30), TIER_RS TEXT(30), TIER_NUM_VOIE TEXT(4), "
             "TIER_NAT_VOIE TEXT(27), TIER_HAMEAU TEXT(32), TIER_CPLT TEXT(32), TIER_POSTAL TEXT(5), TIER_BUREAU TEXT(27), "
             "TIER_TEL TEXT(20), TIER_FAX TEXT(20), CRE_CPT TEXT(13), CRE_TYPE INTEGER, CRE_PROV_CLOT DOUBLE, CRE_PROV_OUV DOUBLE, "
             "CRE_POURC_PROV DOUBLE, CRE_CPT_DOTATION TEXT(13), CRE_CPT_REPRISE TEXT(13), LEC_MTT_HT DOUBLE, LEC_TX_TVA DOUBLE, "
             "LEC_CREANCE BIT, LES_CODE INTEGER, LES_DATE DATETIME, LES_PIECE TEXT(16), LES_LIB TEXT(40), LES_MTT_TTC DOUBLE, "
             "LES_MTT_HT DOUBLE, LES_TX_TVA DOUBLE, LES_CREANCE BIT, TTC DOUBLE, TX_TVA DOUBLE, TVA DOUBLE, HT DOUBLE, "
             "TX_PROV DOUBLE, TX_PROV_NM1 DOUBLE, MT_PROV DOUBLE, CRE_TYPE_NM1 INTEGER",
             {"CREATE INDEX PrimaryKey ON %s (FCD_CODE) WITH PRIMARY", "CREATE INDEX CPT_DATE ON %s (CPT_CODE, DATE_ECRITURE)",
              "CREATE INDEX CPT_CODE ON %s (CPT_CODE)", "CREATE INDEX DATE_ECRITURE ON %s (DATE_ECRITURE)",
              "CREATE INDEX CPT_LIB ON %s (CPT_LIB)", "CREATE INDEX ECR_CODE ON %s (ECR_CODE)", "CREATE INDEX FCD_CODE ON %s (FCD_CODE)",
              "CREATE INDEX LE_CODE ON %s (LE_CODE)", "CREATE INDEX LES_CODE ON %s (LES_CODE)", "CREATE INDEX TIER_CODE ON %s (TIER_CODE)",
              "CREATE INDEX CPT_TIER ON %s (CPT_CODE, TIER_RS, TIER_CODE)",
              "CREATE INDEX CPT_TIER_DATE ON %s (CPT_CODE, TIER_RS, TIER_CODE, DATE_ECRITURE, LE_CODE)"});
  EpurerEcrituresCreance();
  // As a set, the list can name a customer twice without printing it twice. A listed customer
  // without a receivable gets no row, since the loop below runs over the receivables.
  const std::set<int32_t> retenus(ListeTiers.begin(), ListeTiers.end());
  const std::map<int32_t, TCreance> creances = LireCreances();
  // The selected lines of every receivable and their entry lines are read once, the entry lines by batches of 20
  // codes, rather than a query per line.
  struct TLigneCreance {
    int32_t Le = 0;
    Currency TxTva, Ht, TxProv;
  };
  // Only selected lines are stored, so a customer without any has no key here; the insertion loop
  // depends on that to write its single bare row.
  std::map<int32_t, std::vector<TLigneCreance>> lignes;
  std::vector<int32_t> codesLignes;
  {
    std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", "SELECT TIER_CODE, LE_CODE, LEC_TX_TVA, LEC_MTT_HT, LEC_TX_PROV, LEC_CREANCE "
                                                        "FROM LE_CREANCE ORDER BY TIER_CODE, LE_CODE");
    for (; !q->Eof(); q->Next()) {
      if (!Coche(q->FieldByName("LEC_CREANCE"))) continue;
      const int32_t le = q->FieldByName("LE_CODE").AsInteger();
      lignes[q->FieldByName("TIER_CODE").AsInteger()].push_back(
          {le, Taux(q->FieldByName("LEC_TX_TVA")), q->FieldByName("LEC_MTT_HT").AsCurrency(), Taux(q->FieldByName("LEC_TX_PROV"))});
      codesLignes.push_back(le);
    }
  }
  // Sorting brings equal codes together so that unique can drop them, and an entry line shared by
  // several customers is requested once.
  std::sort(codesLignes.begin(), codesLignes.end());
  codesLignes.erase(std::unique(codesLignes.begin(), codesLignes.end()), codesLignes.end());
  struct TLigneLivre {
    int32_t Annee = 0, Mois = 0, Jour = 0;
    std::string Piece, Libelle;
    Currency Debit, Credit;
  };
  std::map<int32_t, TLigneLivre> livre;
  // 45 codes make batches of 20, 20 and 5. Without codes the loop does not run, so an empty IN
  // list is never sent.
  for (size_t debut = 0; debut < codesLignes.size(); debut += 20) {
    std::string liste;
    for (size_t i = debut; i < std::min(codesLignes.size(), debut + 20); ++i) liste += (liste.empty() ? "" : ", ") + std::to_string(codesLignes[i]);
    std::unique_ptr<TKELQuery> l = Req(
        "DB_D_COMPTA", "SELECT LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE INNER JOIN "
                       "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LE_CODE IN (" + liste + ")");
    for (; !l->Eof(); l->Next())
      livre[l->FieldByName("LE_CODE").AsInteger()] = {l->FieldByName("ECR_ANNEE").AsInteger(), l->FieldByName("ECR_MOIS").AsInteger(),
                                                      l->FieldByName("LE_JOUR").AsInteger(), l->FieldByName("LE_PIECE").AsString(),
                                                      l->FieldByName("LE_LIB").AsString(), l->FieldByName("LE_DEB_PIV").AsCurrency(),
                                                      l->FieldByName("LE_CRE_PIV").AsCurrency()};
  }
  struct TLigneSuppl {
    TDateTime Date = 0;
    std::string Piece, Libelle;
    Currency Ttc, TxTva, Ht, TxProv, TxProvNM1;
  };
  // The query order, by date and then code, is kept inside each customer's vector and becomes the
  // insertion order.
  std::map<int32_t, std::vector<TLigneSuppl>> supplementaires;
  {
    std::unique_ptr<TKELQuery> s = Req("DB_D_REVISION", "SELECT * FROM LE_SUPPL ORDER BY TIER_CODE, LES_DATE, LES_CODE");
    for (; !s->Eof(); s->Next()) {
      if (!Coche(s->FieldByName("LES_CREANCE"))) continue;
      supplementaires[s->FieldByName("TIER_CODE").AsInteger()].push_back(
          {DateCre(s->FieldByName("LES_DATE")), s->FieldByName("LES_PIECE").AsString(), s->FieldByName("LES_LIB").AsString(),
           s->FieldByName("LES_MTT_TTC").AsCurrency(), Taux(s->FieldByName("LES_TX_TVA")), s->FieldByName("LES_MTT_HT").AsCurrency(),
           Taux(s->FieldByName("LES_TX_PROV")), Taux(s->FieldByName("LES_TX_PROV_NM1"))});
    }
  }
  // All receivables are counted, not just the requested ones, because the bar advances before the
  // customer is tested against the list.
  Maximum(A, static_cast<int32_t>(creances.size()));
  for (const auto& [code, c] : creances) {
    Avancer(A);
    if (retenus.count(code) == 0) continue;
    if (A != nullptr) A->SetTexte(Format("Traitement du compte %s.", CompteDuTiers(code)));
    // The receivable's and the third party's columns, common to its rows.
    std::string colonnes = "CPT_CODE, TIER_CODE, TIER_RS, TIER_NUM_VOIE, TIER_NAT_VOIE, TIER_HAMEAU, TIER_CPLT, TIER_POSTAL, "
                           "TIER_BUREAU, TIER_TEL, TIER_FAX, CRE_CPT, CRE_TYPE, CRE_PROV_CLOT, CRE_PROV_OUV, CRE_POURC_PROV, "
                           "CRE_CPT_DOTATION, CRE_CPT_REPRISE, CRE_TYPE_NM1";
    std::string valeurs;
    {
      std::unique_ptr<TKELQuery> t = Req("DB_D_COMPTA", Format("SELECT * FROM TIERS WHERE TIER_CODE = %d", code));
      // Cuts each text to the width of its column. These lengths repeat those of the CREATE TABLE
      // above, so the two must be changed together.
      const auto champ = [&t](const char* Nom, size_t Longueur) {
        return LitCre().Texte(t->Eof() ? std::string() : utf8::Debut(t->FieldByName(Nom).AsString(), Longueur));
      };
      // The 19 values follow the order of the names in colonnes exactly; a column added to one has
      // to be added at the same place in the other.
      valeurs = Format("%s, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %d",
                       LitCre().Texte(t->Eof() ? std::string() : Trim(t->FieldByName("CPT_CODE").AsString())),
                       t->Eof() ? -1 : code,
                       t->Eof() ? LitCre().Texte("Tiers non créé pour ce compte client.") : champ("TIER_RS", 30),
                       champ("TIER_NUM_VOIE", 4), champ("TIER_NAT_VOIE", 27), champ("TIER_HAMEAU", 32), champ("TIER_CPLT", 32),
                       champ("TIER_POSTAL", 5), champ("TIER_BUREAU", 27), champ("TIER_TEL", 20), champ("TIER_FAX", 20),
                       LitCre().Texte(c.Cpt), c.Type, Reel(c.ProvClot), Reel(c.ProvOuv), Reel(c.PourcProv),
                       LitCre().Texte(c.CptDotation), LitCre().Texte(c.CptReprise), c.TypeNM1);
    }
    // The extra names and values are appended to the common ones, so each non-empty pair has to
    // start with a comma. An empty pair writes the common columns alone.
    const auto inserer = [&](const std::string& Autres, const std::string& AutresValeurs) {
      KELBdd::ExecuterSQL(TempCre(), Format("INSERT INTO %s (%s%s) VALUES (%s%s)", NomTable, colonnes, Autres, valeurs, AutresValeurs));
    };
    const auto lignesTiers = lignes.find(code);
    // A customer without a selected entry line still gets one row, so that it appears in the
    // print. Its supplementary lines, if it has any, come in addition to that row.
    if (lignesTiers == lignes.end()) inserer("", "");
    else
      for (const TLigneCreance& x : lignesTiers->second) {
        const std::string tx = Reel(x.TxTva), ht = Reel(x.Ht);
        std::string autres = ", LE_CODE, LEC_TX_TVA, TX_TVA, LEC_MTT_HT, HT, TX_PROV";
        std::string autresValeurs = Format(", %d, %s, %s, %s, %s, %s", x.Le, tx, tx, ht, ht, Reel(x.TxProv));
        const auto l = livre.find(x.Le);
        // A line not found in the books keeps its rates and net amount, and its date, piece, label
        // and gross amount stay null.
        if (l != livre.end()) {
          const TLigneLivre& e = l->second;
          // A day beyond its month is read as the database reads it.
          TDateTime date = 0;
          if (!TryEncodeDate(e.Annee, e.Mois, e.Jour, date)) date = DateLigneEcriture(x.Le);
          autres += ", ECR_ANNEE, ECR_MOIS, LE_JOUR, DATE_ECRITURE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, TTC";
          // The gross amount is debit minus credit: a debit of 120 gives 120, and a credit of 50
          // gives -50 and lowers the customer's total.
          autresValeurs += Format(", %d, %d, %d, %s, %s, %s, %s, %s, %s", e.Annee, e.Mois, e.Jour, DateLit(date),
                                  LitCre().Texte(utf8::Debut(e.Piece, 16)), LitCre().Texte(utf8::Debut(e.Libelle, 50)), Reel(e.Debit),
                                  Reel(e.Credit), Reel(e.Debit - e.Credit));
        }
        inserer(autres, autresValeurs);
      }
    const auto supplTiers = supplementaires.find(code);
    if (supplTiers == supplementaires.end()) continue;
    for (const TLigneSuppl& x : supplTiers->second) {
      const std::string piece = LitCre().Texte(utf8::Debut(x.Piece, 16));
      const std::string ttc = Reel(x.Ttc), ht = Reel(x.Ht), tx = Reel(x.TxTva);
      // Piece, label, amounts and VAT rate are written twice, in the LES_ columns and in the
      // common ones. The label is cut at 40 characters in the first and at 50 in the second,
      // following the column widths.
      inserer(", DATE_ECRITURE, LES_PIECE, LE_PIECE, LES_LIB, LE_LIB, LES_MTT_TTC, TTC, LES_TX_TVA, TX_TVA, LES_MTT_HT, HT, TX_PROV, "
              "TX_PROV_NM1",
              Format(", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s", DateLit(x.Date), piece, piece,
                     LitCre().Texte(utf8::Debut(x.Libelle, 40)), LitCre().Texte(utf8::Debut(x.Libelle, 50)), ttc, ttc, tx, tx, ht, ht,
                     Reel(x.TxProv), Reel(x.TxProvNM1)));
    }
  }
}

}  // namespace

bool CreerFichierCreance(const std::string& NomTable, const std::vector<int32_t>& ListeTiers) {
  SousAttente("AttenteCreationTable", "Traitement en cours...",
              [&](TAttente* A) { RemplirFichierCreance(NomTable, ListeTiers, A); }, "Patientez...");
  // True means at least one row, which a requested receivable without selected lines is enough to
  // produce.
  return KELBdd::CompterNbEnregTable(TempCre(), NomTable) > 0;
}

// The list is emptied first, so it ends up empty when there is no receivable, and in that case no
// wait window opens.
void RafraichirLstCptCreance(TLstCptCreance& Liste) {
  Liste.Vider();
  std::vector<int32_t> codes;
  {
    std::unique_ptr<TKELQuery> q = Req("DB_D_REVISION", "SELECT TIER_CODE FROM CREANCE");
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("TIER_CODE").AsInteger());
  }
  if (codes.empty()) return;
  SousAttente("Attente", "Traitement en cours...", [&](TAttente* A) {
    Maximum(A, static_cast<int32_t>(codes.size()));
    for (int32_t code : codes) {
      Avancer(A);
      const std::string compte = CompteDuTiers(code);
      // A receivable whose customer has no account is left out of the list but stays stored; this
      // refresh deletes nothing, unlike CreerListeTmpCreance.
      if (!compte.empty()) Liste.Ajouter(compte);
    }
  });
}

}  // namespace kel
