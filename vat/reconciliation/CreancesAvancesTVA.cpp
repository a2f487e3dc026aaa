// The reconciliation's amounts computed from the books (see CreancesAvancesTVA.h).
#include "vat/reconciliation/CreancesAvancesTVA.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"
#include "vat/reconciliation/RapprochementTVA.h"

namespace kel {

namespace {

// Fills a list of pre-tax items from the books, then sums or writes it out for the VAT
// reconciliation. Each calculation empties the list and lets a TCalcul append booked lines,
// settlements and start-of-exercise amounts, each tagged with a four-letter type. Recorded
// distributions of settlements take precedence; estimates from the journals are used when the
// distribution query returns no row. Montant then combines the sums by type for one line and one
// column (VAT code and rate), so a calculation must have run first. Ecrire copies the same list to
// a temporary table.
constexpr const char* Jointure =
    " FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN (COMPTE INNER JOIN "
    "LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ";

// A null amount reads as zero, so a line that holds only a debit or only a credit can go straight
// into debit minus credit.
Currency Mt(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
std::string Txt(const TField& F) { return F.IsNull() ? std::string() : Trim(F.AsString()); }
int32_t Ent(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
std::string LitElement(const std::string& V) { return KELValSQLJet::Instance().Texte(V); }

// Takes the tax out of an amount and rounds the result: 1 200,00 at 20 % gives 1200 / 1.20 = 1
// 000,00, and 100,00 gives 83,33. At a zero rate the amount is only rounded.
Currency HorsTaxe(Currency Montant, Currency Taux) {
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() / (1 + Taux.EnDouble() / 100));
}

// How a settlement's distributed amount becomes a pre-tax amount.
enum class TConversion { Diviser, Garder, GarderSiIntra };

// Holds the period and the column list shared by the queries of one calculation. It keeps
// references to the codes and to the caller's list, so both must outlive it. Its methods append
// and never remove, which makes the order and choice of calls the caller's responsibility: calling
// both Ventiles and Estimes for the same accounts would count the settlements twice.
class TCalcul {
public:
  TCalcul(const TListeCodeTVA& Codes, std::vector<TElementRapprochementTVA>& Elements) : FCodes(Codes), FElements(Elements) {
    const TDateTime debut = DebutExerciceDeDate(DateRevision());
    const TDateTime fin = DateRevision();
    int a = 0, m = 0, j = 0, af = 0, mf = 0, jf = 0;
    DecodeDate(debut, a, m, j);
    DecodeDate(fin, af, mf, jf);
    // The date of a line is spread over the year, the month and the day columns, so it is rebuilt
    // in SQL before being compared. Both bounds are included: the first day of the exercise and
    // the revision date itself.
    Periode = Format("(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%d, %d, %d)) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, "
                     "LE_JOUR) <= DATESERIAL(%d, %d, %d))",
                     a, m, j, af, mf, jf);
    // The null test is needed in the first form: NOT LIKE on a null reference yields null, which
    // would drop the entries that have no reference. Ecritures is the method that applies this
    // filter; the settlement queries do not.
    Exclusion = RevisionApresFinExercice() ? "((ECR_REF IS NULL) OR (ECR_REF NOT LIKE \"SIMU_*\"))" : "(JNL_NATURE <> 0)";
  }

  // The rate of the code at the date when the pair is a column.
  bool Colonne(const std::string& Code, TDateTime Date, Currency& Taux) const {
    // Taux is filled here for the caller, which stores it in the item. An empty code, a code
    // without a rate at that date, or a pair that is not among the columns gives false, and the
    // callers then skip the line without any message.
    if (Code.empty() || !LireTauxTVA(Code, Taux, Date)) return false;
    return IndiceTauxTVA(Code, FCodes, Taux) != -1;
  }

  void Ajouter(TElementRapprochementTVA E) { FElements.push_back(std::move(E)); }

  // Booked lines: the line's own code, else the account's; Signe +1 debit - credit, -1 credit - debit.
  void Ecritures(const std::string& Filtre, const char* Type, int Signe) {
    // Both the account and the line carry a TVA_CODE, hence the alias LE_TVA_CODE that keeps the
    // two apart when the fields are read by name.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        std::string("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, COMPTE.CPT_CODE, COMPTE.TVA_CODE, JOURNAL.JNL_CODE, LIGNE_ECRITURE.TVA_CODE "
                    "AS LE_TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE, LE_LIB") +
            Jointure + Periode + " AND " + Filtre + " AND (JNL_NATURE <> 5) AND " + Exclusion + " ORDER BY COMPTE.CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      std::string code = Txt(q->FieldByName("LE_TVA_CODE"));
      if (code.empty()) code = Txt(q->FieldByName("TVA_CODE"));
      const TDateTime date = EncodeDate(Ent(q->FieldByName("ECR_ANNEE")), Ent(q->FieldByName("ECR_MOIS")), Ent(q->FieldByName("LE_JOUR")));
      Currency taux;
      if (!Colonne(code, date, taux)) continue;
      const Currency solde = Mt(q->FieldByName("LE_DEB_PIV")) - Mt(q->FieldByName("LE_CRE_PIV"));
      // Signe makes the usual direction positive: a revenue line credited 1 000,00 has a balance
      // of -1 000,00 and, with Signe -1, is stored as +1 000,00. A credit note debited 200,00 is
      // stored as -200,00. The amount is already pre-tax, so no rate is divided out.
      Ajouter(Element(*q, date, code, taux, KELFormater::ArrondiMonnetaire(Signe > 0 ? solde : -solde), Type, true));
    }
  }

  // Settlements with a distribution; true when the statement gave at least one row.
  bool Ventiles(const std::string& TableVentilation, const std::string& Racine, const char* Type, TConversion Conversion) {
    // The two distribution tables have the same structure under different column prefixes; the
    // aliases MT and DATE_TAUX let the loop below read either one.
    const bool enc = TableVentilation == "LIGNE_TVA_ENCAISSEMENT";
    const std::string mt = enc ? "LTE_MT" : "LTD_MT", dateTaux = enc ? "LTE_DATE_TAUX" : "LTD_DATE_TAUX";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT LIGNE_ECRITURE.CPT_CODE, " + TableVentilation + "." + mt + " AS MT, " + TableVentilation + ".TVA_CODE AS TVA_CODE, " +
            TableVentilation + "." + dateTaux + " AS DATE_TAUX, ECRITURE.JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.ECR_CODE, "
            "LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.LE_LIB, COMPTE.CPT_INTRA_COMM FROM COMPTE INNER JOIN (ECRITURE INNER JOIN "
            "(LIGNE_ECRITURE INNER JOIN " + TableVentilation + " ON LIGNE_ECRITURE.LE_CODE = " + TableVentilation +
            ".LE_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE " +
            Periode + " AND (LIGNE_ECRITURE.CPT_CODE LIKE \"" + Racine + "*\")");
    q->First();
    // Set before any row is filtered: one row in the period is enough to return true, even if its
    // code and rate match no column. The caller then makes no estimate at all, so distributed and
    // estimated settlements are not mixed for one account root.
    const bool trouve = !q->Eof();
    for (; !q->Eof(); q->Next()) {
      const std::string code = Txt(q->FieldByName("TVA_CODE"));
      const TDateTime dateLigne =
          EncodeDate(Ent(q->FieldByName("ECR_ANNEE")), Ent(q->FieldByName("ECR_MOIS")), Ent(q->FieldByName("LE_JOUR")));
      const TField& dt = q->FieldByName("DATE_TAUX");
      // The rate is looked up at the date stored with the distribution, without its time part,
      // because a settlement may carry the rate of an earlier invoice. A null or zero date falls
      // back on the date of the settlement line. The item itself keeps the settlement's date.
      const TDateTime date = !dt.IsNull() && dt.AsDateTime() != 0 ? std::floor(dt.AsDateTime()) : dateLigne;
      Currency taux;
      if (!Colonne(code, date, taux)) continue;
      const Currency montant = Mt(q->FieldByName("MT"));
      const bool intra = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
      // With GarderSiIntra, 1 200,00 at 20 % stays 1 200,00 on an intra-community account and
      // becomes 1 000,00 on another one. A null flag counts as not intra-community.
      const bool garder = Conversion == TConversion::Garder || (Conversion == TConversion::GarderSiIntra && intra);
      TElementRapprochementTVA e = Element(*q, dateLigne, code, taux, garder ? montant : HorsTaxe(montant, taux), Type, true);
      Ajouter(std::move(e));
    }
    return trouve;
  }

  // Settlements estimated from the treasury and miscellaneous journals through the pre-tax account (its own,
  // else the most frequent one among those of class RacineHT); Signe as in Ecritures. Intra-community
  // accounts keep their amount when GarderIntra.
  void Estimes(const std::string& Filtre, const char* RacineTiers, const char* RacineHT, const char* Type, int Signe,
               bool GarderIntra) {
    std::map<std::string, std::string> frequents;
    std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CPT_CODE, ACH_CPT_CODE FROM AUTRE_COMPTE_HT WHERE CPT_CODE LIKE \"%s*\" AND ACH_CPT_CODE "
                              "LIKE \"%s*\" ORDER BY CPT_CODE, ACH_FREQUENCE DESC",
                              RacineTiers, RacineHT));
    // Rows come by descending frequency within each account and try_emplace ignores a key already
    // present, so the first row, the most frequent account, is the one kept. Changing the ORDER BY
    // would change the account chosen.
    for (a->First(); !a->Eof(); a->Next()) frequents.try_emplace(Txt(*a->Fields()[0]), Txt(*a->Fields()[1]));
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        std::string("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, COMPTE.CPT_CODE, CPT_COMPTE_REF, CPT_INTRA_COMM, LE_DEB_PIV, LE_CRE_PIV, "
                    "JOURNAL.JNL_CODE, ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE, LE_LIB") +
            Jointure + Periode + " AND " + Filtre + " AND ((JNL_NATURE = 3) OR (JNL_NATURE = 4)) ORDER BY COMPTE.CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Txt(q->FieldByName("CPT_CODE"));
      std::string ht = Txt(q->FieldByName("CPT_COMPTE_REF"));
      // The account's own reference comes first. Without one, the frequency table decides, and a
      // settlement for which neither gives an account is left out.
      if (ht.empty()) {
        const auto f = frequents.find(compte);
        if (f == frequents.end()) continue;
        ht = f->second;
      }
      if (ht.empty()) continue;
      // An unknown pre-tax account ends the whole estimate after one warning, rather than one per
      // settlement; the items added before it stay in the list.
      if (!CompteExiste(ht)) {
        KelMessageDlg::Afficher(Format(MessageCompteHTAbsent, ht, compte), mtWarning, mbOKSeul);
        return;
      }
      // The VAT code comes from the pre-tax account, not from the customer or supplier account,
      // since the settlement line has no distribution to give it. The rate is the one in force at
      // the settlement's date.
      const std::string code = CodeTVACompte(ht);
      const TDateTime date = EncodeDate(Ent(q->FieldByName("ECR_ANNEE")), Ent(q->FieldByName("ECR_MOIS")), Ent(q->FieldByName("LE_JOUR")));
      Currency taux;
      if (!Colonne(code, date, taux)) continue;
      const Currency solde = Mt(q->FieldByName("LE_DEB_PIV")) - Mt(q->FieldByName("LE_CRE_PIV"));
      const Currency montant = Signe > 0 ? solde : -solde;
      const bool intra = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
      // The last argument marks the item as not taken from entered VAT data, unlike the items of
      // Ecritures and Ventiles. With Signe -1, a customer credited 600,00 at 20 % gives 500,00.
      Ajouter(Element(*q, date, code, taux, GarderIntra && intra ? montant : HorsTaxe(montant, taux), Type, false));
    }
  }

  // Advance accounts' own lines in the treasury and miscellaneous journals, by the account's code.
  void Avances(const std::string& Racine, const char* Type, int Signe) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        std::string("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, COMPTE.CPT_CODE, COMPTE.TVA_CODE, JOURNAL.JNL_CODE, LE_DEB_PIV, LE_CRE_PIV, "
                    "ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE, LE_LIB") +
            Jointure + Periode + " AND (COMPTE.CPT_CODE LIKE \"" + Racine +
            "*\") AND (COMPTE.CPT_TYPE_TVA = \"E\") AND ((JNL_NATURE = 3) OR (JNL_NATURE = 4)) ORDER BY COMPTE.CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = Txt(q->FieldByName("TVA_CODE"));
      const TDateTime date = EncodeDate(Ent(q->FieldByName("ECR_ANNEE")), Ent(q->FieldByName("ECR_MOIS")), Ent(q->FieldByName("LE_JOUR")));
      Currency taux;
      if (!Colonne(code, date, taux)) continue;
      const Currency solde = Mt(q->FieldByName("LE_DEB_PIV")) - Mt(q->FieldByName("LE_CRE_PIV"));
      // The balance of an advance account includes tax, so it is divided: a 4191 line credited
      // 240,00 at 20 % gives 200,00 with Signe -1.
      Ajouter(Element(*q, date, code, taux, HorsTaxe(Signe > 0 ? solde : -solde, taux), Type, false));
    }
  }

  // The start-of-exercise row of the line: one item per column with an amount.
  void Ouverture(const std::vector<TLigneRapprochementTVA>& Debut, const char* Assistant, const char* Type) {
    for (const TLigneRapprochementTVA& l : Debut) {
      if (l.Assistant != Assistant) continue;
      // Columns are numbered from 1, and Montants and FCodes share the same index. Zero amounts
      // and unused columns produce no item.
      for (int i = 1; i <= TListeCodeTVA::Taille; ++i) {
        if (l.Montants[i] == Currency() || FCodes[i].Code.empty()) continue;
        // No entry, account or date is set: the item comes from a total, not from a booked line.
        // Code and rate are copied from the column, so Somme finds them again by equality.
        TElementRapprochementTVA e;
        e.TVACode = FCodes[i].Code;
        e.Taux = FCodes[i].Taux;
        e.MtHT = l.Montants[i];
        e.Type = Type;
        Ajouter(std::move(e));
      }
    }
  }

  // SQL conditions built once by the constructor and inserted as they are in the queries; each is
  // bracketed so that it can be joined with AND.
  std::string Periode, Exclusion;

private:
  // Reads the entry, line, label, journal and account by field name, so every query passed here
  // must select ECR_CODE, LE_CODE, LE_LIB, JNL_CODE and CPT_CODE. The label is cut to the 50
  // characters of the LIBELLE column in the temporary table.
  static TElementRapprochementTVA Element(TKELQuery& Q, TDateTime Date, const std::string& Code, Currency Taux, Currency Montant,
                                          const char* Type, bool Recup) {
    TElementRapprochementTVA e;
    e.EcrCode = Ent(Q.FieldByName("ECR_CODE"));
    e.LeCode = Ent(Q.FieldByName("LE_CODE"));
    e.Libelle = Txt(Q.FieldByName("LE_LIB")).substr(0, 50);
    e.Jnl = Txt(Q.FieldByName("JNL_CODE"));
    e.CptCode = Txt(Q.FieldByName("CPT_CODE"));
    e.TVACode = Code;
    e.Date = Date;
    e.Taux = Taux;
    e.MtHT = Montant;
    e.Type = Type;
    e.RecupSaisie = Recup;
    return e;
  }

  const TListeCodeTVA& FCodes;
  std::vector<TElementRapprochementTVA>& FElements;
};

// The entries with a line on the account of a doubtful customer.
std::set<int32_t> EcrituresClientsDouteux() {
  // The doubtful debts and the accounts are in two different databases, so the link is made in
  // steps: third-party codes, then their accounts, then the entries that use them. Third parties
  // without an account are skipped.
  std::set<int32_t> ecritures;
  std::vector<std::string> tiers, comptes;
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE FROM CREANCE");
  for (c->First(); !c->Eof(); c->Next())
    if (!c->Fields()[0]->IsNull()) tiers.push_back(c->Fields()[0]->AsString());
  for (const std::string& t : tiers) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM TIERS WHERE TIER_CODE = " + LitElement(t));
    q->First();
    if (!q->Eof() && !Txt(*q->Fields()[0]).empty()) comptes.push_back(LitElement(Txt(*q->Fields()[0])));
  }
  // Without this return the last query would contain IN (), which is not valid SQL.
  if (comptes.empty()) return ecritures;
  std::string liste;
  for (const std::string& c2 : comptes) liste += (liste.empty() ? "" : ",") + c2;
  std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
                     "WHERE CPT_CODE IN (" + liste + ") GROUP BY ECRITURE.ECR_CODE");
  for (e->First(); !e->Eof(); e->Next()) ecritures.insert(e->Fields()[0]->AsInteger());
  return ecritures;
}

}  // namespace

// Computes the customer side, then the intra-community supplier side, into one list. When no
// customer and no supplier is on the receipts basis, the list stays empty but still counts as
// calculated. The order matters around the doubtful customers: their entries are removed after the
// customer items are added and before the supplier ones.
void TElementsRapprochementTVA::CalculerCreancesAvances(const TListeCodeTVA& CodesTVA,
                                                       const std::vector<TLigneRapprochementTVA>& Debut) {
  Elements.clear();
  Calcule = true;
  if (!ExisteClientTVAEncaissement() && !ExisteFournisseurTVAEncaissement()) return;
  TCalcul c(CodesTVA, Elements);
  // Customers.
  c.Ecritures("(COMPTE.CPT_CODE LIKE \"7*\") AND (COMPTE.CPT_TYPE_TVA = \"E\")", "CECR", -1);
  if (!c.Ventiles("LIGNE_TVA_ENCAISSEMENT", "C", "CENC", TConversion::Diviser))
    c.Estimes("(COMPTE.CPT_CODE LIKE \"C*\") AND (COMPTE.CPT_TYPE_TVA = \"E\")", "C", "7", "CENC", -1, false);
  c.Ouverture(Debut, "#A", "CCDE");
  // The opening advances are loaded only when no distribution exists for 4191. They are typed
  // ACDE, which Montant subtracts from line #A and does not add to #B.
  if (!c.Ventiles("LIGNE_TVA_ENCAISSEMENT", "4191", "AENC", TConversion::Garder)) {
    c.Avances("4191", "AENC", -1);
    c.Ouverture(Debut, "#B", "ACDE");
  }
  const std::set<int32_t> douteux = EcrituresClientsDouteux();
  // Removes every item of these entries, the revenue as well as the settlements, so that neither
  // side is left without the other. Start-of-exercise items have no entry code and are kept.
  if (!douteux.empty())
    std::erase_if(Elements, [&](const TElementRapprochementTVA& e) { return e.EcrCode != 0 && douteux.count(e.EcrCode) != 0; });
  // Suppliers: self-assessed intra-community debts. Payments lower the debt: debit minus credit on the
  // supplier, as for the purchases booked.
  c.Ecritures("(COMPTE.CPT_CODE LIKE \"6*\") AND (COMPTE.CPT_TYPE_TVA = \"E\") AND (COMPTE.CPT_INTRA_COMM = TRUE)", "DECR", 1);
  if (!c.Ventiles("LIGNE_TVA_ENCAISSEMENT", "F", "DENC", TConversion::Garder))
    c.Estimes("(COMPTE.CPT_CODE LIKE \"F*\") AND (COMPTE.CPT_TYPE_TVA = \"E\") AND (COMPTE.CPT_INTRA_COMM = TRUE)", "F", "6", "DENC", 1,
              false);
  c.Ouverture(Debut, "#J", "DCDE");
}

// Same scheme for purchases and fixed assets, with the disbursement table. It replaces the content
// of the list and reuses the type ACDE for supplier advances, so one object holds the result of
// one calculation at a time.
void TElementsRapprochementTVA::CalculerPrestationsAvances(const TListeCodeTVA& CodesTVA,
                                                          const std::vector<TLigneRapprochementTVA>& Debut) {
  Elements.clear();
  Calcule = true;
  TCalcul c(CodesTVA, Elements);
  c.Ecritures("((COMPTE.CPT_CODE LIKE \"6*\") OR (COMPTE.CPT_CODE LIKE \"2*\")) AND (COMPTE.CPT_TYPE_TVA = \"E\")", "PECR", 1);
  if (!c.Ventiles("LIGNE_TVA_DECAISSEMENT", "F", "PDEC", TConversion::GarderSiIntra))
    c.Estimes("(COMPTE.CPT_CODE LIKE \"F*\") AND (COMPTE.CPT_TYPE_TVA = \"E\")", "F", "6", "PDEC", 1, true);
  c.Ouverture(Debut, "#F", "PCDE");
  if (!c.Ventiles("LIGNE_TVA_DECAISSEMENT", "4091", "ADEC", TConversion::GarderSiIntra)) {
    c.Avances("4091", "ADEC", 1);
    c.Ouverture(Debut, "#G", "ACDE");
  }
}

// The rate must match exactly as well as the code, so one code whose rate changed during the
// exercise gives two separate sums. With no matching item the result is zero.
Currency TElementsRapprochementTVA::Somme(const std::string& Type, const std::string& CodeTVA, Currency Taux) const {
  Currency s;
  for (const TElementRapprochementTVA& e : Elements)
    if (e.Type == Type && e.TVACode == CodeTVA && e.Taux == Taux) s += e.MtHT;
  return s;
}

// Lines #A, #B and #J need CalculerCreancesAvances, the others CalculerPrestationsAvances; ACDE
// has a different meaning in each. For #A, 1 000,00 booked, 500,00 settled, 200,00 at opening and
// 50,00 of opening advances give 1000 - 500 + 200 - 50 = 650,00. An unlisted line falls through to
// ADEC.
Currency TElementsRapprochementTVA::Montant(const std::string& Assistant, const std::string& CodeTVA, Currency Taux) const {
  const auto s = [&](const char* t) { return Somme(t, CodeTVA, Taux); };
  if (Assistant == "#A") return s("CECR") - s("CENC") + s("CCDE") - s("ACDE");
  if (Assistant == "#J") return s("DECR") - s("DENC") + s("DCDE");
  if (Assistant == "#B") return s("AENC");
  if (Assistant == "#F") return s("PECR") - s("PDEC") + s("PCDE") - s("ACDE");
  return s("ADEC");
}

void TElementsRapprochementTVA::CreerTable(const std::string& Nom) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  // An existing table of that name is dropped first, so writing again replaces the rows instead of
  // adding to them.
  KELBdd::DetruireTableTemp(temp, Nom);
  KELBdd::ExecuterSQL(temp, "CREATE TABLE " + Nom +
                                " (ID_CODE COUNTER, ECRCODE INTEGER, LECODE INTEGER, LIBELLE TEXT(50), JNL TEXT(4), LE_DATE DATETIME, "
                                "CPT_CODE TEXT(13), TVA_CODE TEXT(16), TAUX DOUBLE, MT_HT DOUBLE, TYPE TEXT(4), RECUP_SAISIE BIT)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON " + Nom + " (ID_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
}

void TElementsRapprochementTVA::Ecrire(const std::string& Nom) const {
  CreerTable(Nom);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  const KELValSQL& v = KELValSQLJet::Instance();
  // ID_CODE is left out because the counter column numbers the rows itself. A zero date, as on the
  // start-of-exercise items, is written as NULL rather than as a real day.
  for (const TElementRapprochementTVA& e : Elements)
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO %s (ECRCODE, LECODE, LIBELLE, JNL, LE_DATE, CPT_CODE, TVA_CODE, TAUX, MT_HT, TYPE, "
                                     "RECUP_SAISIE) VALUES (%d, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                                     Nom, e.EcrCode, e.LeCode, LitElement(e.Libelle), LitElement(e.Jnl), e.Date == 0 ? std::string("NULL") : v.LaDate(e.Date),
                                     LitElement(e.CptCode), LitElement(e.TVACode), KELValSQL::Monnaie(e.Taux), KELValSQL::Monnaie(e.MtHT),
                                     LitElement(e.Type), v.Booleen(e.RecupSaisie)));
  // Refreshes the temporary database once more, after the rows are inserted; the refresh in
  // CreerTable covers the table's creation alone.
  DataModuleBDDCommun().RafraichirDBTemp();
}

}  // namespace kel
