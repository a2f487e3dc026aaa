/*
 * Prepares, totals and saves the doubtful or irrecoverable receivable of one customer through the
 * working table TMP_CREANCE. ChargerEcrituresCreanceClient fills it with the customer's ledger
 * lines and extra lines, overlaid with what was saved before; the totals and the irrecoverable
 * selection work on that table, and EnregistrerCreanceClient writes it back with the receivable's
 * own record. TMP_CREANCE holds no customer code, so the lines loaded last must belong to the
 * customer being saved. ChargerCreanceClient reads the record apart from the lines.
 */
#include "yearend/doubtful/CreanceClient.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

const KELValSQL& LitCC() { return KELValSQLJet::Instance(); }
TKELDataBase& TempCC() { return DataModuleBDDCommun().DatabaseTEMP(); }
std::unique_ptr<TKELQuery> ReqCC(const std::string& Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql); }
std::string ReelCC(Currency M) { return LitCC().Reel(M.EnDouble()); }
// An absent rate is written as NULL and read back as absent, so it stays distinct from a rate of
// 0.
std::string ReelOuNullCC(const std::optional<Currency>& M) { return M ? ReelCC(*M) : std::string("NULL"); }
std::string DateLitCC(TDateTime D) { return D <= 0 ? std::string("NULL") : LitCC().DateHeure(D); }
// The rates of LE_CREANCE and LE_SUPPL are texts with a decimal comma.
std::string TauxTexteCC(Currency T) {
  // The number's decimal point is swapped for a comma before quoting: 5.5 is stored as the text
  // 5,5. TauxOuNullCC reads it back.
  std::string s = LitCC().Reel(T.EnDouble());
  for (char& c : s)
    if (c == '.') c = ',';
  return LitCC().Texte(s);
}
std::string TauxTexteOuNullCC(const std::optional<Currency>& T) { return T ? TauxTexteCC(*T) : std::string("NULL"); }

// Serves both kinds of column: the DOUBLE rates of TMP_CREANCE go straight to AsCurrency, the text
// rates of LE_CREANCE and LE_SUPPL are parsed. Null, blank or unreadable text gives no rate rather
// than 0.
std::optional<Currency> TauxOuNullCC(const TField& F) {
  if (F.IsNull()) return std::nullopt;
  if (F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftMemo) {
    std::string v = Trim(F.AsString());
    if (v.empty()) return std::nullopt;
    // Both spellings reach the parser alike, so a text of 5.5 is read as 5,5 is.
    for (char& c : v)
      if (c == '.') c = ',';
    double d = 0;
    if (!TryStrToFloat(v, d)) return std::nullopt;
    return Currency::DepuisDouble(d);
  }
  return F.AsCurrency();
}
// Day numbers up to 1, the very start of the TDateTime calendar, count as no date. The 0 returned
// is what DateLitCC writes as NULL, so a missing date survives a load and a save.
TDateTime DateOuZeroCC(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return std::floor(d) <= 1 ? 0 : d;
}

// Runs the work as the wait window's callback. The callback holds Travail by reference, which is
// sound only while this function is running, so the window must not outlive the call.
void SousAttenteCC(const char* Nom, const char* Texte, const std::function<void(TAttente*)>& Travail) {
  TAttente attente(Nom);
  attente.SetTexte(Texte);
  attente.SetPosition(0);
  attente.SurTraitement = [&Travail](TAttente* A) { Travail(A); };
  attente.Executer();
}
void AvancerCC(TAttente* A, const std::string& Texte) {
  // The work may be given no window, so progress is optional and the callers need no test of their
  // own.
  if (A == nullptr) return;
  A->SetPosition(A->Position() + 1);
  A->SetTexte(Texte);
}

// One row of TMP_CREANCE.
struct TLigneCC {
  TDateTime Date = 0;
  std::string Type, Jnl, Piece, Lib, Let, TvaCode;
  // Signed amounts, debit minus credit for a ledger line: an invoice is positive and a payment
  // negative.
  Currency TTC, HT;
  std::optional<Currency> TxTva, TxProv, TxProvNM1;
  // LeCode is LE_CODE for a ledger line (Type "E") and LES_CODE for an extra line (Type "S"). The
  // two series can share a number, so a row is identified by type and code together, as in the
  // table's primary key. Origine comes from LES_ORIGINE on extra lines and keeps its 2 on ledger
  // lines.
  int32_t LeCode = 0, Origine = 2;
  std::optional<int32_t> JnlNature;
  // Affecte is false when another customer has already ticked the same ledger line as a
  // receivable. Such a line is still loaded and totalled, but it is neither selected as
  // irrecoverable nor saved for this customer.
  bool Selection = false, Affecte = true, LetP1 = false, LetPartiel = false;
  TDateTime DateTaux = 0;
};

// The lengths given to utf8::Debut are the column widths of CreerTableTmpCreanceClient. A width
// changed there must be changed here too.
void InsererCC(const TLigneCC& L) {
  KELBdd::ExecuterSQL(
      TempCC(), Format("INSERT INTO TMP_CREANCE (DATE_ECR, LE_TYPE, JNL_CODE, LE_PIECE, LE_LIB, MTT_TTC, TX_TVA, MTT_HT, LE_CODE, "
                     "LE_CREANCE, TX_PROV, LES_ORIGINE, TX_PROV_NM1, TMP_AFFECT, JNL_NATURE, LE_LET, LE_LETP1, TVA_CODE, "
                     "DATE_TX_TVA, LE_LET_PARTIEL) VALUES (%s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %d, %s, %s, %s, %s, %s, %s, "
                     "%s, %s)",
                     DateLitCC(L.Date), LitCC().Texte(L.Type), LitCC().Texte(utf8::Debut(L.Jnl, 4)), LitCC().Texte(utf8::Debut(L.Piece, 16)),
                     LitCC().Texte(utf8::Debut(L.Lib, 50)), ReelCC(L.TTC), ReelOuNullCC(L.TxTva), ReelCC(L.HT), L.LeCode,
                     LitCC().Booleen(L.Selection), ReelOuNullCC(L.TxProv), L.Origine, ReelOuNullCC(L.TxProvNM1), LitCC().Booleen(L.Affecte),
                     L.JnlNature ? std::to_string(*L.JnlNature) : std::string("NULL"), LitCC().Texte(utf8::Debut(L.Let, 5)),
                     LitCC().Booleen(L.LetP1), LitCC().Texte(utf8::Debut(L.TvaCode, 16)), DateLitCC(L.DateTaux),
                     LitCC().Booleen(L.LetPartiel)));
}

// JNL_NATURE, LE_LETP1 and LE_LET_PARTIEL are not read back, so those members keep their defaults.
// A row read here and passed to InsererCC again would lose them.
std::vector<TLigneCC> LireTableCC() {
  std::vector<TLigneCC> r;
  std::unique_ptr<TKELQuery> q = ReqCC("DB_TEMP", "SELECT * FROM TMP_CREANCE ORDER BY DATE_ECR, LE_TYPE, LE_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigneCC l;
    l.Date = DateOuZeroCC(q->FieldByName("DATE_ECR"));
    l.Type = Trim(q->FieldByName("LE_TYPE").AsString());
    l.Jnl = q->FieldByName("JNL_CODE").AsString();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Lib = q->FieldByName("LE_LIB").AsString();
    l.TTC = q->FieldByName("MTT_TTC").AsCurrency();
    l.HT = q->FieldByName("MTT_HT").AsCurrency();
    l.TxTva = TauxOuNullCC(q->FieldByName("TX_TVA"));
    l.TxProv = TauxOuNullCC(q->FieldByName("TX_PROV"));
    l.TxProvNM1 = TauxOuNullCC(q->FieldByName("TX_PROV_NM1"));
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.Origine = q->FieldByName("LES_ORIGINE").AsInteger();
    l.Selection = CocheCreance(q->FieldByName("LE_CREANCE"));
    l.Affecte = CocheCreance(q->FieldByName("TMP_AFFECT"));
    l.Let = Trim(q->FieldByName("LE_LET").AsString());
    l.TvaCode = Trim(q->FieldByName("TVA_CODE").AsString());
    l.DateTaux = DateOuZeroCC(q->FieldByName("DATE_TX_TVA"));
    r.push_back(std::move(l));
  }
  return r;
}

}  // namespace

void CreerTableTmpCreanceClient() {
  // The old table goes first, so the columns always match the ones InsererCC fills. Any lines it
  // held are lost.
  KELBdd::DetruireTableTemp(TempCC(), NomTableTmpCreanceClient);
  KELBdd::ExecuterSQL(TempCC(),
                      "CREATE TABLE TMP_CREANCE (DATE_ECR DATETIME, LE_TYPE TEXT(1), JNL_CODE TEXT(4), LE_PIECE TEXT(16), "
                      "LE_LIB TEXT(50), MTT_TTC DOUBLE, TX_TVA DOUBLE, MTT_HT DOUBLE, LE_CODE INTEGER, LE_CREANCE BIT, "
                      "TX_PROV DOUBLE, LES_ORIGINE INTEGER, TX_PROV_NM1 DOUBLE, TMP_AFFECT BIT, JNL_NATURE INTEGER, "
                      "LE_LET TEXT(5), LE_LETP1 BIT, TVA_CODE TEXT(16), DATE_TX_TVA DATETIME, LE_LET_PARTIEL BIT)");
  KELBdd::ExecuterSQL(TempCC(), "CREATE INDEX PrimaryKey ON TMP_CREANCE (LE_TYPE, LE_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(TempCC(), "CREATE INDEX DateKey ON TMP_CREANCE (DATE_ECR, LE_CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Replaces the whole content of TMP_CREANCE, so unsaved changes to the previous customer's lines
// are dropped. The lookups (lines of other customers, default VAT code, saved choices) are
// gathered first, then each ledger line is completed from them.
void ChargerEcrituresCreanceClient(int32_t TierCode) {
  if (!KELBdd::ExisteTable(TempCC(), NomTableTmpCreanceClient)) CreerTableTmpCreanceClient();
  const std::string compte = CompteDuTiers(TierCode);
  // Lines ticked by another customer, which can happen when two customers share an account. A line
  // the other customer saved without ticking it does not count.
  std::set<int32_t> autres;
  {
    std::unique_ptr<TKELQuery> q =
        ReqCC("DB_D_REVISION", Format("SELECT LE_CODE, LEC_CREANCE FROM LE_CREANCE WHERE TIER_CODE <> %d", TierCode));
    for (; !q->Eof(); q->Next())
      if (CocheCreance(q->FieldByName("LEC_CREANCE"))) autres.insert(q->FieldByName("LE_CODE").AsInteger());
  }
  KELBdd::ExecuterSQL(TempCC(), "DELETE FROM TMP_CREANCE");
  // The VAT code comes from the account that the customer's account names as its reference.
  // Without one the code stays empty, and new lines get a rate of 0 and no rate date.
  std::string codeDefaut;
  {
    std::unique_ptr<TKELQuery> q = ReqCC(
        "DB_D_COMPTA", Format("SELECT R.TVA_CODE FROM COMPTE AS C INNER JOIN COMPTE AS R ON C.CPT_COMPTE_REF = R.CPT_CODE WHERE "
                              "C.CPT_CODE = %s",
                              LitCC().Texte(compte)));
    if (!q->Eof()) codeDefaut = Trim(q->FieldByName("TVA_CODE").AsString());
  }
  struct TSaisie {
    std::optional<Currency> TxTva, TxProv;
    Currency HT;
    bool Selection = false;
    std::string TvaCode;
    TDateTime DateTaux = 0;
  };
  // What was saved for this customer, by ledger line code. It takes the place of the defaults as a
  // whole, so a rate saved as empty stays empty instead of being computed again.
  std::map<int32_t, TSaisie> saisies;
  {
    std::unique_ptr<TKELQuery> q = ReqCC("DB_D_REVISION", Format("SELECT * FROM LE_CREANCE WHERE TIER_CODE = %d", TierCode));
    for (; !q->Eof(); q->Next())
      saisies[q->FieldByName("LE_CODE").AsInteger()] = {TauxOuNullCC(q->FieldByName("LEC_TX_TVA")), TauxOuNullCC(q->FieldByName("LEC_TX_PROV")),
                                                        q->FieldByName("LEC_MTT_HT").AsCurrency(), CocheCreance(q->FieldByName("LEC_CREANCE")),
                                                        Trim(q->FieldByName("TVA_CODE").AsString()),
                                                        DateOuZeroCC(q->FieldByName("LEC_DATE_TAUX"))};
  }
  // The assistant's own entry is kept out twice, by its number and by its reference. Loaded, its
  // lines would count as part of the customer's debt. The number is compared only when it is not
  // -1.
  const int32_t ecrPropre = ChercherEcritureParReference("ORI_RCDO", true);
  const TDateTime fin = std::floor(FinExercice());
  std::vector<TLigneCC> lignes;
  {
    // JOURNAL is a LEFT JOIN so that a line whose journal is missing is still loaded, with its
    // nature left NULL.
    std::unique_ptr<TKELQuery> q = ReqCC(
        "DB_D_COMPTA",
        Format("SELECT L.LE_CODE, L.LE_JOUR, L.LE_PIECE, L.LE_LIB, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LET, L.LE_LETP1, "
               "L.LE_LET_PARTIEL, E.ECR_CODE, E.ECR_ANNEE, E.ECR_MOIS, E.ECR_REF, E.JNL_CODE, J.JNL_NATURE FROM (LIGNE_ECRITURE AS L "
               "INNER JOIN ECRITURE AS E ON L.ECR_CODE = E.ECR_CODE) LEFT JOIN JOURNAL AS J ON E.JNL_CODE = J.JNL_CODE WHERE "
               "L.CPT_CODE = %s",
               LitCC().Texte(compte)));
    for (; !q->Eof(); q->Next()) {
      if (q->FieldByName("ECR_CODE").AsInteger() == ecrPropre && ecrPropre != -1) continue;
      if (Trim(q->FieldByName("ECR_REF").AsString()) == "ORI_RCDO") continue;
      TDateTime date = 0;
      // Only the end of the exercise limits the dates: lines of earlier years found in the books
      // are loaded as well, and those after the end are not.
      if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                         q->FieldByName("LE_JOUR").AsInteger(), date) ||
          date > fin)
        continue;
      TLigneCC l;
      l.Date = date;
      l.Type = "E";
      l.Jnl = Trim(q->FieldByName("JNL_CODE").AsString());
      l.Piece = q->FieldByName("LE_PIECE").AsString();
      l.Lib = q->FieldByName("LE_LIB").AsString();
      l.Let = Trim(q->FieldByName("LE_LET").AsString());
      l.LetP1 = CocheCreance(q->FieldByName("LE_LETP1"));
      l.LetPartiel = CocheCreance(q->FieldByName("LE_LET_PARTIEL"));
      if (!q->FieldByName("JNL_NATURE").IsNull()) l.JnlNature = q->FieldByName("JNL_NATURE").AsInteger();
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      l.TTC = KELFormater::ArrondiMonnetaire(q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency());
      l.Affecte = autres.count(l.LeCode) == 0;
      const auto s = saisies.find(l.LeCode);
      if (s != saisies.end()) {
        l.TxTva = s->second.TxTva;
        l.HT = s->second.HT;
        l.Selection = s->second.Selection;
        l.TxProv = s->second.TxProv;
        l.TvaCode = s->second.TvaCode;
        l.DateTaux = s->second.DateTaux;
      } else {
        Currency taux;
        // The rate is the one in force on the entry's date, not today's. A code without a rate on
        // that date counts as 0.
        if (!codeDefaut.empty() && !LireTauxTVA(codeDefaut, taux, date)) taux = Currency();
        l.TxTva = taux;
        l.TvaCode = codeDefaut;
        l.DateTaux = codeDefaut.empty() ? 0 : DateValiditeTVA(codeDefaut, taux, date);
        // At rate 0 the amount without tax is simply the full amount, and the calculation is not
        // called.
        l.HT = taux != Currency() ? CalculMontantHT(l.TTC, taux) : l.TTC;
        // A new line starts with a provision rate of 0, not an absent one.
        l.TxProv = Currency();
      }
      lignes.push_back(std::move(l));
    }
  }
  // By day, then journal, then line code; the code settles ties, since std::sort keeps no order
  // between equals. The extra lines are appended after this sort and therefore always follow the
  // ledger lines. LireTableCC applies its own order afterwards.
  std::sort(lignes.begin(), lignes.end(), [](const TLigneCC& A, const TLigneCC& B) {
    if (std::floor(A.Date) != std::floor(B.Date)) return A.Date < B.Date;
    return A.Jnl != B.Jnl ? A.Jnl < B.Jnl : A.LeCode < B.LeCode;
  });
  {
    std::unique_ptr<TKELQuery> q = ReqCC("DB_D_REVISION", Format("SELECT * FROM LE_SUPPL WHERE TIER_CODE = %d ORDER BY LES_CODE", TierCode));
    for (; !q->Eof(); q->Next()) {
      TLigneCC l;
      l.Date = DateOuZeroCC(q->FieldByName("LES_DATE"));
      l.Type = "S";
      l.Origine = q->FieldByName("LES_ORIGINE").IsNull() ? 0 : q->FieldByName("LES_ORIGINE").AsInteger();
      // Extra lines belong to no journal, so a marker derived from the origin stands in the
      // column: "#DAZ" for 0 or null, "#N-1" for the rest.
      l.Jnl = l.Origine != 0 ? "#N-1" : "#DAZ";
      l.Piece = q->FieldByName("LES_PIECE").AsString();
      l.Lib = q->FieldByName("LES_LIB").AsString();
      l.TTC = q->FieldByName("LES_MTT_TTC").AsCurrency();
      l.TxTva = TauxOuNullCC(q->FieldByName("LES_TX_TVA"));
      l.HT = q->FieldByName("LES_MTT_HT").AsCurrency();
      l.TxProv = TauxOuNullCC(q->FieldByName("LES_TX_PROV"));
      l.LeCode = q->FieldByName("LES_CODE").AsInteger();
      l.Selection = CocheCreance(q->FieldByName("LES_CREANCE"));
      l.TxProvNM1 = TauxOuNullCC(q->FieldByName("LES_TX_PROV_NM1"));
      l.TvaCode = Trim(q->FieldByName("TVA_CODE").AsString());
      l.DateTaux = DateOuZeroCC(q->FieldByName("LES_DATE_TAUX"));
      lignes.push_back(std::move(l));
    }
  }
  SousAttenteCC("AttenteChargement", "Chargement des écritures...", [&](TAttente* A) {
    if (A != nullptr) A->SetValeurMax(static_cast<int32_t>(lignes.size()));
    for (const TLigneCC& l : lignes) {
      AvancerCC(A, (l.Type == "E" ? "Chargement des écritures... " : "Chargement des écritures...") + l.Lib);
      InsererCC(l);
    }
  });
}

// Keeps the stored account while it fits the type, else takes the parameter's. A receivable on
// 416500 turned irrecoverable (type 1) moves to CptPerte; turned back, a 6541 account moves to
// CptDouteux. An empty account also gets the parameter's.
std::string CompteCreanceSelonType(const std::string& Compte, int32_t Type, const TParamCompteCreances& Param) {
  if (Type == 1) return Compte.rfind("6541", 0) == 0 ? Compte : Param.CptPerte;
  return Compte.rfind("416", 0) == 0 ? Compte : Param.CptDouteux;
}

TCreanceClient ChargerCreanceClient(int32_t TierCode, const TParamCompteCreances& Param) {
  TCreanceClient c;
  c.TierCode = TierCode;
  c.Compte = CompteDuTiers(TierCode);
  c.RaisonSociale = RaisonSocialeTiers(TierCode);
  std::unique_ptr<TKELQuery> m = ReqCC("DB_C_REVISION", "SELECT CRM_NUMERO, CRM_LIB FROM CREANCE_MOTIF ORDER BY CRM_NUMERO");
  // Looks a motive up by number, or takes the first one when the number is negative. It rewinds
  // the shared query each time, so it can be called again after a failed search. It answers false
  // and leaves the motive alone when nothing matches.
  const auto motif = [&m, &c](int32_t Numero) {
    for (m->First(); !m->Eof(); m->Next())
      if (Numero < 0 || m->FieldByName("CRM_NUMERO").AsInteger() == Numero) {
        c.Motif = m->FieldByName("CRM_NUMERO").AsInteger();
        c.MotifLib = m->FieldByName("CRM_LIB").AsString();
        return true;
      }
    return false;
  };
  std::unique_ptr<TKELQuery> q = ReqCC("DB_D_REVISION", Format("SELECT * FROM CREANCE WHERE TIER_CODE = %d", TierCode));
  // A customer with no saved receivable gets the parameter accounts and the first motive; the
  // other members keep the defaults of the structure.
  if (q->Eof()) {
    c.CptDotation = Param.CptDotation;
    c.CptReprise = Param.CptReprise;
    motif(-1);
    return c;
  }
  c.Type = q->FieldByName("CRE_TYPE").IsNull() ? 0 : static_cast<int32_t>(q->FieldByName("CRE_TYPE").AsFloat());
  if (c.Type != 1) c.Type = 0;
  // The stored and the working codes differ: a stored 0 becomes 1, anything else, null included,
  // becomes 0. EnregistrerCreanceClient maps them back, 1 to 0 and 0 to 2, so both mappings must
  // change together.
  c.TypeNM1 = !q->FieldByName("CRE_TYPE_NM1").IsNull() && q->FieldByName("CRE_TYPE_NM1").AsInteger() == 0 ? 1 : 0;
  // The stored tick counts only for a receivable that is now of type 0 with a previous type of 1;
  // in any other case it is dropped here, and the next save stores it as false.
  c.ExtrDout = c.Type == 0 && c.TypeNM1 == 1 && CocheCreance(q->FieldByName("CRE_EXTR_DOUT"));
  c.ProvOuv = q->FieldByName("CRE_PROV_OUV").AsCurrency();
  c.CptDotation = Trim(q->FieldByName("CRE_CPT_DOTATION").AsString());
  if (c.CptDotation.empty()) c.CptDotation = Param.CptDotation;
  c.CptReprise = Trim(q->FieldByName("CRE_CPT_REPRISE").AsString());
  if (c.CptReprise.empty()) c.CptReprise = Param.CptReprise;
  c.Vir416 = CocheCreance(q->FieldByName("CRE_VIR_416"));
  c.Cpt = CompteCreanceSelonType(Trim(q->FieldByName("CRE_CPT").AsString()), c.Type, Param);
  // A null motive, or one no longer in the list, falls back to the first.
  if (q->FieldByName("CRE_MOTIF").IsNull() || !motif(static_cast<int32_t>(q->FieldByName("CRE_MOTIF").AsFloat()))) motif(-1);
  if (!q->FieldByName("DAA_ID").IsNull()) c.DaaId = q->FieldByName("DAA_ID").AsInteger();
  c.DocInclusDa = CocheCreance(q->FieldByName("DOC_INCLUS_DA"));
  return c;
}

// Works on the rows of TMP_CREANCE as they stand, so changes must be written there first. Two
// ticked lines of 1,000 at 50% and 200 at 100% without tax give a provision of 700 and a weighted
// rate of 700 / 1,200, or 58.33. With 300 at opening the allowance is 400; with 800 there is a
// reversal of 100.
TTotauxCreance CalculerTotauxCreance(Currency ProvOuv, int32_t Type) {
  TTotauxCreance t;
  Currency htAutres, ttcAutres;
  for (const TLigneCC& l : LireTableCC()) {
    if (l.Selection) {
      t.HTSelection = KELFormater::ArrondiMonnetaire(t.HTSelection + l.HT);
      t.TTCSelection = KELFormater::ArrondiMonnetaire(t.TTCSelection + l.TTC);
      // Each line is rounded as it is added, so the provision is the sum of the amounts line by
      // line, not one percentage of the total. An absent rate counts as 0.
      t.Provision = KELFormater::ArrondiMonnetaire(t.Provision + CalculerPourcentage(l.HT, l.TxProv.value_or(Currency())));
    } else {
      htAutres = KELFormater::ArrondiMonnetaire(htAutres + l.HT);
      ttcAutres = KELFormater::ArrondiMonnetaire(ttcAutres + l.TTC);
    }
  }
  // Ticked credits can outweigh the invoices; the provision then stops at 0 and never goes
  // negative.
  if (t.Provision < Currency()) t.Provision = Currency();
  t.HTTout = KELFormater::ArrondiMonnetaire(htAutres + t.HTSelection);
  t.TTCTout = KELFormater::ArrondiMonnetaire(ttcAutres + t.TTCSelection);
  // With nothing selected, or debits and credits that cancel out, there is no base to divide by,
  // and the rate is 0.
  t.TauxPondere = t.HTSelection == Currency()
                      ? Currency()
                      : KELFormater::ArrondiMonnetaire(100.0 * t.Provision.EnDouble() / t.HTSelection.EnDouble());
  // An irrecoverable receivable keeps no provision at closing.
  t.ProvCloture = Type == 1 ? Currency() : t.Provision;
  const Currency ecart = KELFormater::ArrondiMonnetaire(t.ProvCloture - ProvOuv);
  // No change counts as an allowance of 0, so Reprise is filled only for a real decrease, and then
  // as a positive amount. For an irrecoverable receivable with 300 at opening, the whole 300 is
  // reversed.
  t.EstDotation = ecart >= Currency();
  if (t.EstDotation) t.Dotation = ecart;
  else t.Reprise = Currency() - ecart;
  return t;
}

// Ticks the lines the filter accepts, or all of them when the filter is empty, and sets their
// provision rate to 0. Lines already taken by another customer are skipped. Only TMP_CREANCE
// changes: nothing is kept until EnregistrerCreanceClient runs, and lines left out keep their
// tick.
void SelectionnerIrrecouvrable(const std::function<bool(int32_t LeCode, const std::string& LeType)>& Filtre) {
  for (const TLigneCC& l : LireTableCC()) {
    if (!l.Affecte || (Filtre && !Filtre(l.LeCode, l.Type))) continue;
    KELBdd::ExecuterSQL(TempCC(), Format("UPDATE TMP_CREANCE SET LE_CREANCE = %s, TX_PROV = 0 WHERE LE_TYPE = %s AND LE_CODE = %d",
                                       LitCC().Booleen(true), LitCC().Texte(l.Type), l.LeCode));
  }
}

void EnregistrerCreanceClient(const TCreanceClient& Creance) {
  // Checked before anything is touched: a refused save leaves the stored receivable whole.
  int32_t typeNM1 = 0;
  if (Creance.TypeNM1 == 0) typeNM1 = 2;
  else if (Creance.TypeNM1 == 1) typeNM1 = 0;
  else throw EGestion(Format("Le type créance est invalide! (%d)", Creance.TypeNM1));
  const std::vector<TLigneCC> lignes = LireTableCC();
  // The closing provision and the weighted rate are computed again from the lines, so the stored
  // record agrees with the lines saved beside it.
  const TTotauxCreance totaux = CalculerTotauxCreance(Creance.ProvOuv, Creance.Type);
  const int32_t tier = Creance.TierCode;
  // The amounts as stored: one the line still shows to the currency's decimals is written back as it was, so that
  // saving an unchanged receivable changes none of its figures.
  std::map<int32_t, double> htStocke;
  std::map<int32_t, std::pair<double, double>> supplStocke;
  {
    std::unique_ptr<TKELQuery> q = ReqCC("DB_D_REVISION", Format("SELECT LE_CODE, LEC_MTT_HT FROM LE_CREANCE WHERE TIER_CODE = %d", tier));
    for (; !q->Eof(); q->Next())
      if (!q->FieldByName("LEC_MTT_HT").IsNull()) htStocke[q->FieldByName("LE_CODE").AsInteger()] = q->FieldByName("LEC_MTT_HT").AsFloat();
    q = ReqCC("DB_D_REVISION", Format("SELECT LES_CODE, LES_MTT_TTC, LES_MTT_HT FROM LE_SUPPL WHERE TIER_CODE = %d", tier));
    for (; !q->Eof(); q->Next())
      supplStocke[q->FieldByName("LES_CODE").AsInteger()] = {q->FieldByName("LES_MTT_TTC").AsFloat(), q->FieldByName("LES_MTT_HT").AsFloat()};
  }
  // Stocke is null for a line that had no stored amount; the amount shown is then written.
  const auto montant = [](Currency Affiche, const double* Stocke) {
    return Stocke != nullptr && Currency::DepuisDouble(*Stocke) == Affiche ? LitCC().Reel(*Stocke) : ReelCC(Affiche);
  };
  SousAttenteCC("AttenteEnregistrement", "Enregistrement en cours...", [&](TAttente* A) {
    if (A != nullptr) A->SetValeurMax(static_cast<int32_t>(lignes.size()));
    // One block covers the deletions and all the insertions up to Terminer, so the three tables
    // change together. The rows to write were read beforehand and do not depend on what is
    // deleted.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
    for (const char* t : {"LE_CREANCE", "LE_SUPPL", "CREANCE"})
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM %s WHERE TIER_CODE = %d", t, tier));
    KELBdd::ExecuterSQL(
        "DB_D_REVISION",
        Format("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_PROV_CLOT, CRE_PROV_OUV, CRE_POURC_PROV, CRE_CPT_DOTATION, "
               "CRE_CPT_REPRISE, CRE_TYPE_NM1, CRE_MOTIF, CRE_VIR_416, CRE_COCHER, CRE_EXTR_DOUT, DAA_ID, DOC_INCLUS_DA) VALUES (%d, "
               "%s, %d, %s, %s, %s, %s, %s, %d, %s, %s, 1, %s, %s, %s)",
               tier, LitCC().Texte(utf8::Debut(Creance.Cpt, 13)), Creance.Type, ReelCC(totaux.ProvCloture), ReelCC(Creance.ProvOuv),
               ReelCC(totaux.TauxPondere), LitCC().Texte(utf8::Debut(Creance.CptDotation, 13)),
               LitCC().Texte(utf8::Debut(Creance.CptReprise, 13)), typeNM1,
               Creance.Motif < 0 ? std::string("NULL") : std::to_string(Creance.Motif), LitCC().Booleen(Creance.Vir416),
               LitCC().Booleen(Creance.ExtrDout), Creance.DaaId ? std::to_string(*Creance.DaaId) : std::string("NULL"),
               LitCC().Booleen(Creance.DocInclusDa)));
    for (const TLigneCC& l : lignes) {
      // The deletion went by customer code, so a line taken by another customer is still stored
      // under that customer. Writing it here would record it twice.
      if (!l.Affecte) continue;
      AvancerCC(A, "Enregistrement de " + l.Lib);
      if (l.Type == "S") {
        const auto stocke = supplStocke.find(l.LeCode);
        const bool connue = stocke != supplStocke.end();
        // LES_CODE is not among the inserted columns, so after a save the codes held in
        // TMP_CREANCE may no longer match LE_SUPPL. ChargerEcrituresCreanceClient has to run again
        // before they are relied on.
        KELBdd::ExecuterSQL(
            "DB_D_REVISION",
            Format("INSERT INTO LE_SUPPL (LES_DATE, LES_PIECE, LES_LIB, LES_MTT_TTC, LES_MTT_HT, LES_TX_TVA, LES_CREANCE, "
                   "LES_TX_PROV, TIER_CODE, LES_TX_PROV_NM1, LES_ORIGINE, TVA_CODE, LES_DATE_TAUX) VALUES (%s, %s, %s, %s, %s, %s, "
                   "%s, %s, %d, %s, %d, %s, %s)",
                   DateLitCC(l.Date), LitCC().Texte(l.Piece), LitCC().Texte(l.Lib), montant(l.TTC, connue ? &stocke->second.first : nullptr),
                   montant(l.HT, connue ? &stocke->second.second : nullptr), TauxTexteOuNullCC(l.TxTva),
                   LitCC().Booleen(l.Selection), TauxTexteCC(l.TxProv.value_or(Currency())), tier,
                   TauxTexteCC(l.TxProvNM1.value_or(Currency())), l.Origine, LitCC().Texte(l.TvaCode), DateLitCC(l.DateTaux)));
        continue;
      }
      // A ledger line is stored only when it carries a choice: it is ticked, or it is unmatched
      // (no letter) and has a VAT or provision rate other than 0. An unticked line with a letter
      // is not stored, even at 20%, and gets the defaults again at the next load.
      const bool nonLettree = l.Let.empty();
      const bool garder = l.Selection || (nonLettree && l.TxTva.value_or(Currency()) != Currency()) ||
                          (nonLettree && l.TxProv.value_or(Currency()) != Currency());
      if (!garder) continue;
      KELBdd::ExecuterSQL(
          "DB_D_REVISION",
          Format("INSERT INTO LE_CREANCE (LE_CODE, LEC_MTT_HT, LEC_TX_TVA, LEC_CREANCE, LEC_TX_PROV, TIER_CODE, TVA_CODE, "
                 "LEC_DATE_TAUX) VALUES (%d, %s, %s, %s, %s, %d, %s, %s)",
                 l.LeCode, montant(l.HT, htStocke.count(l.LeCode) != 0 ? &htStocke.at(l.LeCode) : nullptr), TauxTexteOuNullCC(l.TxTva),
                 LitCC().Booleen(l.Selection),
                 TauxTexteCC(l.TxProv.value_or(Currency())), tier, LitCC().Texte(l.TvaCode), DateLitCC(l.DateTaux)));
    }
    bloc.Terminer();
  });
}

TDocumentCreance DocumentCreanceClient(int32_t TierCode) {
  TDocumentCreance d;
  std::unique_ptr<TKELQuery> q =
      ReqCC("DB_D_REVISION", Format("SELECT DAA_ID, DOC_INCLUS_DA FROM CREANCE WHERE TIER_CODE = %d", TierCode));
  // Without a saved receivable the structure's defaults are returned, just as for a record that
  // has no document.
  if (q->Eof()) return d;
  if (!q->FieldByName("DAA_ID").IsNull()) d.DaaId = q->FieldByName("DAA_ID").AsInteger();
  d.InclusDA = CocheCreance(q->FieldByName("DOC_INCLUS_DA"));
  return d;
}

// Touches these two columns alone and does nothing when the customer has no saved receivable. A
// TCreanceClient loaded earlier still carries the former values, and saving it would put them
// back.
void EcrireDocumentCreanceClient(int32_t TierCode, const TDocumentCreance& Document) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CREANCE SET DAA_ID = %d, DOC_INCLUS_DA = %s WHERE TIER_CODE = %d", Document.DaaId,
                                              LitCC().Booleen(Document.InclusDA), TierCode));
}

}  // namespace kel
