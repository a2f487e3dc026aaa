/*
 * Fills the two vehicle-tax forms from the rows of TMP_TVTS, then tells the preview which pages to
 * show and which codes their fields read. A fill clears the numbered rows of its table, numbers
 * the vehicle slices into lists of fifteen-row pages, and upserts one row per cell and per total
 * through EcrireCerfa, inside one write block. The page counts it returns drive the rest: the
 * Documents functions repeat the models from them, and the CodeChamp functions use the same counts
 * to turn a document index back into a list and a page. The codes built while filling and those
 * rebuilt for the preview must therefore keep the same shape, such as "16_TEMI_IMM". TMP_TVTS must
 * hold the computed rows before a fill starts.
 */
#include "yearend/vehicletaxes/CerfaTVTS.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"

namespace kel {

using namespace tvts;

namespace {

// The upsert of a code into TE_CERFA (prefix "TE") or TVTS_CERFA ("TVTS").
void EcrireCerfa(const std::string& Prefixe, const std::string& Code, const std::string& Texte, Currency Valeur) {
  // The column names derive from the prefix as well: "TE" gives TE_CERFA with TE_CODE, TE_TXT and
  // TE_VAL. Table and column names go into the SQL as they are, while the code and the text pass
  // through Lit.
  const std::string table = Prefixe + "_CERFA", cle = Prefixe + "_CODE";
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + cle + " FROM " + table + " WHERE " + cle + " = " + Lit(Code));
  const bool existe = !q->Eof();
  // The lookup query is released before the write on the same table.
  q.reset();
  // Text and amount are both replaced on an update, so writing a text with a nil amount also
  // clears an amount stored earlier under that code.
  if (existe)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE " + table + " SET " + Prefixe + "_TXT = " + Lit(Texte) + ", " +
                                             Prefixe + "_VAL = " + LitMontant(Valeur) + " WHERE " + cle + " = " + Lit(Code));
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO " + table + " (" + cle + ", " + Prefixe + "_TXT, " + Prefixe +
                                             "_VAL) VALUES (" + Lit(Code) + ", " + Lit(Texte) + ", " + LitMontant(Valeur) + ")");
}

}  // namespace

void EcrireCerfaTE(const std::string& Code, const std::string& Texte, Currency Valeur) {
  EcrireCerfa("TE", Code, Texte, Valeur);
}
void EcrireCerfaTVTS(const std::string& Code, const std::string& Texte, Currency Valeur) {
  EcrireCerfa("TVTS", Code, Texte, Valeur);
}

namespace {

// The Lu readers turn a null field into the neutral value of its type, so the fills can compare
// and add without testing for null. A null date becomes 0, which sorts before any real date and
// which TexteDateTE shows as an empty text.
bool LuBool(const TField& F) { return !F.IsNull() && F.AsBoolean(); }
int32_t LuEntier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
TDateTime LuDate(const TField& F) { return F.IsNull() ? 0 : F.AsDateTime(); }
double LuReel(const TField& F) { return F.IsNull() ? 0 : F.AsFloat(); }
std::string LuTexte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
std::string TexteDateTE(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }
Currency MontantTE(double V) { return Currency::DepuisDouble(V); }

// The items of one numbered row. The blanking loop at the end of the fill walks this list, so an
// item written for a vehicle but missing here would have no row on the empty lines of the last
// page.
const char* const ItemsListe[] = {"IMM", "DIM", "DIMF", "VES", "NE", "PTAC", "SP", "TAB", "RRR",
                                  "DEB", "FIN", "DUR", "KMS", "COEF", "MTA", "AFF", "MIXT", "NBVEH"};
const char* const ItemsExo[] = {"IMM", "DIM", "DIMF", "VES", "PTAC", "DEB", "FIN", "MIXT", "NB", "DUR"};

// One weight class of a list: its counts and totals.
struct TClasseTE {
  // Counts run over the whole list and are not reset from page to page.
  int32_t NbVeh = 0, NbRR = 0;
  // TotP restarts after a full page, TotG runs to the end of the list; their difference is the
  // amount carried forward from earlier pages.
  Currency TotP, TotG;
};
// One list of the form.
struct TListeTE {
  // Comes first because the lists are built by aggregate initialisation, in the order Code, Nb,
  // Page, Classes, Seuil.
  const char* Code;
  int32_t Nb = 0, Page = 1;
  TClasseTE Classes[2];  // INF, SUP (the trailers use INF only)
  double Seuil;        // the weight from which a vehicle is in SUP; 0 for the trailers
  // Takes the next row number and moves to the next page on its first row: with 15 rows a page,
  // row 15 stays on page 1 and row 16 (15 * 1 + 1) opens page 2.
  void Numeroter() {
    ++Nb;
    if (Nb == LignesPageCerfaTVTS * Page + 1) ++Page;
  }
  // Rounds up: 0 rows give 0 pages, 15 give 1 and 16 give 2. It agrees with Page except for an
  // empty list, where Page is already 1.
  int32_t Pages() const { return (Nb + LignesPageCerfaTVTS - 1) / LignesPageCerfaTVTS; }
};

// Row 16 of "TEMI" for item "IMM" becomes "16_TEMI_IMM". The leading digit is what
// SupprimerLignesNumerotees recognises at the next fill.
std::string CodeLigne(int32_t N, const char* Liste, const char* Item) { return Format("%d_%s_%s", N, Liste, Item); }

// An identifier without a row gives an empty text, so a vehicle with no known reason still gets
// its line.
std::string LibelleMotifTE(int32_t Id) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", Format("SELECT MEE_LIBELLE FROM MOTIF_EXONERATION_ESSIEU WHERE MEE_ID = %d", Id));
  return q->Eof() ? std::string() : Trim(LuTexte(q->FieldByName("MEE_LIBELLE")));
}

// True when the common database has a row for the current firm and dossier codes together;
// RemplirCerfaTE writes the two year dates only then.
bool DossierConnu() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " + Lit(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                         Lit(CodeDossierEnCours()));
  return !q->Eof();
}

// Every code that begins with a digit from 1 to 9 (the numbered rows), the whole-form and header rows kept. Read
// code by code: a range of texts ("1" to "999zzzzzzz") depends on the engine's collation, and on a binary one
// leaves the codes of rows 9 and 99 behind.
void SupprimerLignesNumerotees(const std::string& Prefixe) {
  const std::string table = Prefixe + "_CERFA", cle = Prefixe + "_CODE";
  std::vector<std::string> codes;
  // The codes are gathered first and the query released before the deletions, so the table is not
  // changed while it is being read.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + cle + " FROM " + table);
  for (; !q->Eof(); q->Next()) {
    const std::string c = LuTexte(q->FieldByName(cle));
    if (!c.empty() && c[0] >= '1' && c[0] <= '9') codes.push_back(c);
  }
  q.reset();
  for (const std::string& c : codes)
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM " + table + " WHERE " + cle + " = " + Lit(c));
}

}  // namespace

// Works in one pass over the goods-vehicle slices: an exempt one goes to "TEEXO", the others to a
// list by genre, and the totals of the current page are rewritten after every row. The whole-form
// values and the blank lines follow once the lists are complete.
TPagesCerfaTE RemplirCerfaTE(TDateTime Debut) {
  const int32_t annee = AnneeDe(Debut);
  const TDateTime fin = TrenteEtUnDecembre(annee);
  TTarifTVTS tarif;
  // Without a tariff row for the year the fill still goes on, with a nil coefficient for every
  // slice.
  const bool avecTarif = LireTarifTVTS(annee, tarif);

  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  // Must come before the first numbered write, since it deletes by leading digit and would remove
  // new rows as well as old ones.
  SupprimerLignesNumerotees("TE");
  if (DossierConnu()) {
    EcrireCerfaTE("TV_DEX", DateToStr(Debut), Currency());
    EcrireCerfaTE("TV_FEX", DateToStr(fin), Currency());
  }

  // The last value is the threshold of the upper class: 27 for "TEMI", 39 for "TEEN", none for the
  // other two. The exempt list uses its row and page numbers but not its classes.
  TListeTE mi{"TEMI", 0, 1, {}, 27}, en{"TEEN", 0, 1, {}, 39}, rq{"TERQ", 0, 1, {}, 0}, exo{"TEEXO", 0, 1, {}, 0};
  Currency sommeExo;
  // Both bounds must lie in the year, so a slice that crosses 31 December would not be read; the
  // computation cuts its slices by calendar year. The order by registration fixes the row numbers.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_MARCHANDISE = " + LitBool(true) + " AND TMP_TVTS_DEB >= " + LitDate(Debut) +
          " AND TMP_TVTS_FIN <= " + LitDate(fin) + " ORDER BY TMP_TVTS_IMMAT");
  for (; !q->Eof(); q->Next()) {
    const int32_t kms = LuEntier(q->FieldByName("TMP_TVTS_KMS"));
    const Currency coef = avecTarif ? CoefficientKilometres(tarif, kms) : Currency();
    // A slice with kilometres but a nil coefficient is left out before it takes a number, so the
    // list has no gap. With 0 kilometres it stays, even when the coefficient is nil.
    if (coef == Currency() && kms != 0) continue;
    const std::string immat = Trim(LuTexte(q->FieldByName("TMP_TVTS_IMMAT")));
    const std::string ves = LuBool(q->FieldByName("TMP_TVTS_SAL")) ? "Salarié" : "Entreprise";
    const double prop = LuReel(q->FieldByName("TMP_TVTS_PROP_AFF_ENT"));
    const TDateTime deb = LuDate(q->FieldByName("TMP_TVTS_DEB")), finL = LuDate(q->FieldByName("TMP_TVTS_FIN"));
    // The share rounded to two decimals stands for a number of vehicles: 0.754 counts as 0.75
    // vehicle, while the percentage columns start from the unrounded share.
    const Currency prop2 = KELFormater::ArrondiDecimal(MontantTE(prop), 2);
    const Currency mta = MontantTE(LuReel(q->FieldByName("TMP_TVTS_MONTANT_TOTAL")));

    if (LuBool(q->FieldByName("TMP_TVTS_EXONERE"))) {
      exo.Numeroter();
      const int32_t n = exo.Nb;
      auto ecrire = [&](const char* Item, const std::string& T, Currency V) {
        EcrireCerfaTE(CodeLigne(n, "TEEXO", Item), T, V);
      };
      ecrire("IMM", immat, {});
      ecrire("DIM", TexteDateTE(LuDate(q->FieldByName("TMP_TVTS_DATE_PREMIER"))), {});
      ecrire("DIMF", TexteDateTE(LuDate(q->FieldByName("TMP_TVTS_DATE_PREMIER_FRANCE"))), {});
      ecrire("VES", ves, {});
      ecrire("PTAC", LibelleMotifTE(LuEntier(q->FieldByName("TMP_TVTS_MOTIF_EXONERATION"))), {});
      ecrire("DEB", TexteDateTE(deb), {});
      ecrire("FIN", TexteDateTE(finL), {});
      ecrire("MIXT", "", MontantTE(prop * 100));
      // Written as text, unlike "MIXT" just above, which goes into the amount column as a
      // percentage: a share of 0.5 gives the text of 0.5 here and the amount 50 there.
      ecrire("NB", CurrToStr(prop2), {});
      ecrire("DUR", "", Currency::DepuisEntier(JoursEntre(deb, finL)));
      sommeExo += prop2;
      // Rewritten after every exempt row under the current page, so the last row of a page leaves
      // its final value. The sum is not reset between pages: shares of 1 and 0.5 on page 1 and 1
      // on page 2 give 1.5, then 2.5.
      EcrireCerfaTE(Format("%d_TEEXO_NBVEH", exo.Page), CurrToStr(sommeExo), {});
      continue;
    }
    const std::string genre = Trim(LuTexte(q->FieldByName("TMP_TVTS_GENRE")));
    TListeTE* l = genre == "I" ? &mi : genre == "II" ? &en : genre == "III" ? &rq : nullptr;
    // Any other genre is skipped before numbering and adds to no count or total.
    if (l == nullptr) continue;
    const double poids = LuReel(q->FieldByName("TMP_TVTS_POIDS"));
    // The threshold itself belongs to the upper class: in "TEEN" 38.9 falls in INF and 39 in SUP.
    // A threshold of 0 keeps every trailer in INF.
    TClasseTE& c = l->Classes[l->Seuil > 0 && poids >= l->Seuil ? 1 : 0];
    const bool rail = LuBool(q->FieldByName("TMP_TVTS_RAIL_ROUTE"));
    l->Numeroter();
    ++c.NbVeh;
    if (rail) ++c.NbRR;
    // Page and running totals grow together; they differ only once a full page has reset TotP.
    c.TotP += mta;
    c.TotG += mta;

    const TDateTime dci = LuDate(q->FieldByName("TMP_TVTS_DCI")), premier = LuDate(q->FieldByName("TMP_TVTS_DATE_PREMIER")),
                    dex = LuDate(q->FieldByName("TMP_TVTS_DEX"));
    const bool loue = !Trim(LuTexte(q->FieldByName("TMP_TVTS_ORG"))).empty();
    TDateTime debut;
    // A slice lying wholly after both the first-registration date and TMP_TVTS_DEX starts at its
    // own date, or at the rental start for a rented vehicle. Otherwise the later of those two
    // dates is shown. A null date reads as 0 and so never holds a slice back.
    if (deb > premier && finL > premier && deb > dex && finL > dex)
      debut = loue ? LuDate(q->FieldByName("TMP_TVTS_DATE_DEB_LOC")) : deb;
    else
      debut = dex > premier ? dex : premier;
    // Taken after Numeroter, so it is this vehicle's own number; the cells below and the full-page
    // test rely on it.
    const int32_t n = l->Nb;
    auto ecrire = [&](const char* Item, const std::string& T, Currency V) { EcrireCerfaTE(CodeLigne(n, l->Code, Item), T, V); };
    ecrire("IMM", immat, {});
    ecrire("DIM", TexteDateTE(dci), {});
    ecrire("DIMF", TexteDateTE(LuDate(q->FieldByName("TMP_TVTS_DATE_PREMIER_FRANCE"))), {});
    ecrire("VES", ves, {});
    ecrire("NE", Trim(LuTexte(q->FieldByName("TMP_TVTS_ESSIEUX"))), {});
    ecrire("PTAC", FloatToStr(poids), {});
    ecrire("SP", LuBool(q->FieldByName("TMP_TVTS_SYS_SUSP_PNEU")) ? "X" : "", {});
    // The tariff is rounded to a whole amount, halves away from zero: 124.5 gives 125.
    ecrire("TAB", "", Currency::DepuisEntier(static_cast<int64_t>(std::llround(LuReel(q->FieldByName("TMP_TVTS_TARIF"))))));
    ecrire("RRR", "", Currency::DepuisEntier(rail ? 75 : 0));
    ecrire("DEB", TexteDateTE(debut), {});
    ecrire("FIN", TexteDateTE(loue ? LuDate(q->FieldByName("TMP_TVTS_DATE_FIN_LOC")) : finL), {});
    ecrire("DUR", "", Currency::DepuisEntier(LuEntier(q->FieldByName("TMP_TVTS_NB_JOUR"))));
    ecrire("KMS", "", Currency::DepuisEntier(kms));
    ecrire("COEF", "", coef);
    ecrire("MTA", "", mta);
    ecrire("AFF", "", MontantTE(prop * 100));
    ecrire("MIXT", "", LuBool(q->FieldByName("TMP_TVTS_EST_PERIODE_USAGE")) ? MontantTE(prop * 100) : Currency());
    ecrire("NBVEH", "", prop2);

    // Also read after Numeroter: row 16 already writes its totals under page 2.
    const int32_t p = l->Page;
    auto page = [&](const std::string& Item, const std::string& T, Currency V) {
      EcrireCerfaTE(Format("%d_%s_%s", p, l->Code, Item.c_str()), T, V);
    };
    // The trailers have one class, and their page total and carried amount have no "INF_" in the
    // code ("1_TERQ_TOTP"), unlike their running total ("1_TERQ_INF_TOTG"). CodeChampCerfaTE lists
    // these prefixes the same way.
    if (l == &rq) {
      TClasseTE& t = l->Classes[0];
      page("INF_NBVEH", std::to_string(t.NbVeh), {});
      page("INF_NBRR", std::to_string(t.NbRR), {});
      page("TOTP", "", t.TotP);
      page("INF_TOTG", "", t.TotG);
      page("TOTR", "", p == 1 ? Currency() : t.TotG - t.TotP);
    } else
      for (int k = 0; k < 2; ++k) {
        const TClasseTE& t = l->Classes[k];
        const std::string cl = k == 0 ? "INF_" : "SUP_";
        page(cl + "NBVEH", std::to_string(t.NbVeh), {});
        page(cl + "NBRR", std::to_string(t.NbRR), {});
        page(cl + "TOTP", "", t.TotP);
        page(cl + "TOTG", "", t.TotG);
        // The amount brought from earlier pages. If page 1 totals 4500 and row 16 adds 300, page 2
        // shows TOTP 300, TOTG 4800 and TOTR 4500.
        page(cl + "TOTR", "", p == 1 ? Currency() : t.TotG - t.TotP);
      }
    // The reset follows the writes of the page's last row; done earlier, it would leave the full
    // page with a nil total. TotG and the counts are kept.
    if (n == LignesPageCerfaTVTS * p)
      for (TClasseTE& t : l->Classes) t.TotP = Currency();
  }

  TPagesCerfaTE r;
  r.NbPagesTeI = mi.Pages();
  r.NbPagesTeII = en.Pages();
  r.NbPagesTeIII = rq.Pages();
  r.NbPagesTeExo = exo.Pages();
  // The whole-form codes have no leading number, so the clearing step does not delete them; they
  // are overwritten at every fill, with zero counts for an empty list.
  for (TListeTE* l : {&mi, &en}) {
    EcrireCerfaTE(std::string(l->Code) + "_INF_NBVEH", std::to_string(l->Classes[0].NbVeh), {});
    EcrireCerfaTE(std::string(l->Code) + "_SUP_NBVEH", std::to_string(l->Classes[1].NbVeh), {});
    EcrireCerfaTE(std::string(l->Code) + "_INF_NBRR", std::to_string(l->Classes[0].NbRR), {});
    EcrireCerfaTE(std::string(l->Code) + "_SUP_NBRR", std::to_string(l->Classes[1].NbRR), {});
    EcrireCerfaTE(std::string(l->Code) + "_INF_TOTG", "", l->Classes[0].TotG);
    EcrireCerfaTE(std::string(l->Code) + "_SUP_TOTG", "", l->Classes[1].TotG);
  }
  EcrireCerfaTE("TERQ_NBVEH", std::to_string(rq.Classes[0].NbVeh), {});
  EcrireCerfaTE("TERQ_NBRR", std::to_string(rq.Classes[0].NbRR), {});
  EcrireCerfaTE("TERQ_TOTG", "", rq.Classes[0].TotG);
  // Exempt vehicles add nothing here, as their rows never reach a class total.
  r.MontantTotal = mi.Classes[0].TotG + mi.Classes[1].TotG + en.Classes[0].TotG + en.Classes[1].TotG + rq.Classes[0].TotG;
  EcrireCerfaTE("TE_TOT_GEN", "", r.MontantTotal);

  // The rows left on the last page of each list are blanked.
  for (const TListeTE* l : {&mi, &en, &rq})
    for (int32_t n = l->Nb + 1; n <= l->Pages() * LignesPageCerfaTVTS; ++n)
      for (const char* item : ItemsListe) EcrireCerfaTE(CodeLigne(n, l->Code, item), "", {});
  // With 17 exempt rows on 2 pages, rows 18 to 30 are blanked; an empty list has 0 pages and gets
  // no row.
  for (int32_t n = exo.Nb + 1; n <= exo.Pages() * LignesPageCerfaTVTS; ++n)
    for (const char* item : ItemsExo) EcrireCerfaTE(CodeLigne(n, "TEEXO", item), "", {});
  transaction.Valider();
  return r;
}

namespace {

// One list of the passenger-vehicle form. The caller increments Nb, writes the cells, then calls
// Ajouter; the untaxed lists carry no amounts and skip that last call.
struct TListeTVTS {
  TListeTVTS(const char* C, std::vector<const char*> I) : Code(C), Items(std::move(I)) {}
  const char* Code;
  std::vector<const char*> Items;
  int32_t Nb = 0;
  // The page totals of the taxed lists, employees' and company's, and the running ones.
  Currency PageSal, PageEnt, TotSal, TotEnt;
  // One entry per closed page, the first being page 1; both vectors grow together in FermerPage.
  std::vector<Currency> PagesSal, PagesEnt;
  // An empty list still has one page here, unlike the axle-tax lists, so a blank page is shown for
  // it.
  int32_t Pages() const { return std::max(1, (Nb + LignesPageCerfaTVTS - 1) / LignesPageCerfaTVTS); }
  // The amount of the row just numbered; a full page closes.
  void Ajouter(bool Salarie, Currency Montant) {
    (Salarie ? PageSal : PageEnt) += Montant;
    (Salarie ? TotSal : TotEnt) += Montant;
    // Relies on Nb already counting this row: rows 15 and 30 close their page. A partly filled
    // last page stays open until the fill closes it after the loop.
    if (Nb % LignesPageCerfaTVTS == 0) FermerPage();
  }
  void FermerPage() {
    PagesSal.push_back(PageSal);
    PagesEnt.push_back(PageEnt);
    PageSal = PageEnt = Currency();
  }
};

// Writes three values per page: its own total (P), the amount brought forward (R) and their sum
// (G), under codes like "2_STVDYC_TOTSP". Pages of 4500 and 300 give 4500, 0, 4500 and then 300,
// 4500, 4800.
void EcrireTotauxPages(const std::vector<Currency>& Pages, const char* Prefixe, const char* Items) {
  Currency avant;
  for (size_t i = 0; i < Pages.size(); ++i) {
    const int32_t page = static_cast<int32_t>(i + 1);
    EcrireCerfaTVTS(Format("%d%s%sP", page, Prefixe, Items), "", Pages[i]);
    EcrireCerfaTVTS(Format("%d%s%sR", page, Prefixe, Items), "", avant);
    EcrireCerfaTVTS(Format("%d%s%sG", page, Prefixe, Items), "", avant + Pages[i]);
    avant += Pages[i];
  }
}

}  // namespace

// Every slice read is placed twice, once in a CO2 list and once in a pollutant list, taxed or not,
// so each pair of lists counts the same slices. Page totals and the allowance are worked out after
// the loop, when the amounts of both taxes are known.
TPagesCerfaTVTS RemplirCerfaTVTS(TDateTime Debut) {
  const int32_t annee = AnneeDe(Debut);
  const TDateTime fin = TrenteEtUnDecembre(annee);
  TTarifTVTS tarif;
  const bool avecTarif = LireTarifTVTS(annee, tarif);

  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  SupprimerLignesNumerotees("TVTS");
  EcrireCerfaTVTS("TV_DEX", DateToStr(Debut), Currency());
  EcrireCerfaTVTS("TV_FEX", DateToStr(fin), Currency());

  // The items name both the cells and what is blanked on unused lines. An item added here also
  // needs its branch in the lambda that writes the cells, or it stays empty.
  TListeTVTS dyc{"TVDYC", {"IMM", "DIM", "DCI", "COL_A", "PUI", "VES", "COL_B", "DEB_DYC", "FIN_DYC", "JRS_DYC", "AFF",
                           "MIXT", "KMS", "COL_E", "COL_D"}};
  TListeTVTS ndyc{"TVNDYC", {"IMM", "DIM", "DCI", "COL_A", "PUI", "VES", "EXO", "DEB_DYC", "FIN_DYC", "JRS_DYC", "AFF",
                             "MIXT"}};
  TListeTVTS epa{"TVEPA", {"IMM", "DIM", "DCI", "CAT", "VES", "TEPA", "DEB_EPA", "FIN_EPA", "JRS_EPA", "AFF", "MIXT", "KMS",
                           "COL_E", "COL_D"}};
  TListeTVTS nepa{"TVNEPA", {"IMM", "DIM", "DCI", "CAT", "VES", "EXO", "DEB_EPA", "FIN_EPA", "JRS_EPA", "AFF", "MIXT"}};

  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_MARCHANDISE = " + LitBool(false) + " AND TMP_TVTS_DEB >= " +
          LitDate(Debut) + " AND TMP_TVTS_FIN <= " + LitDate(fin) + " ORDER BY TMP_TVTS_IMMAT");
  for (; !q->Eof(); q->Next()) {
    const int32_t kms = LuEntier(q->FieldByName("TMP_TVTS_KMS"));
    const Currency coef = avecTarif ? CoefficientKilometres(tarif, kms) : Currency();
    // Unlike the axle-tax fill, which drops such a slice, this one sends it to the untaxed lists,
    // so it stays visible on the form.
    const bool horsKms = coef == Currency() && kms != 0;
    const bool exonere = LuBool(q->FieldByName("TMP_TVTS_EXONERE")), salarie = LuBool(q->FieldByName("TMP_TVTS_SAL"));
    const double tarifCO2 = LuReel(q->FieldByName("TMP_TVTS_TARIF"));
    const TField& air = q->FieldByName("TMP_TVTS_TARIFAIR");
    const double tarifAir = LuReel(air);
    // From 2025 a nil pollutant tariff is a taxed row; before, only a tariff that is not nil.
    const bool candidatAir = annee >= 2025 ? !air.IsNull() && tarifAir >= 0 : tarifAir != 0;
    const TDateTime dex = LuDate(q->FieldByName("TMP_TVTS_DEX")), dci = LuDate(q->FieldByName("TMP_TVTS_DCI"));
    const TDateTime deb = LuDate(q->FieldByName("TMP_TVTS_DEB")), finL = LuDate(q->FieldByName("TMP_TVTS_FIN"));
    const bool loue = !Trim(LuTexte(q->FieldByName("TMP_TVTS_ORG"))).empty();
    TDateTime debutAir;
    // Same rule as on the axle-tax form, but compared with TMP_TVTS_DCI and TMP_TVTS_DEX: the
    // slice or rental start when the slice lies after both, otherwise the later of the two.
    if (deb > dci && finL > dci && deb > dex && finL > dex)
      debutAir = loue ? LuDate(q->FieldByName("TMP_TVTS_DATE_DEB_LOC")) : deb;
    else
      debutAir = dex > dci ? dex : dci;
    // A start date stored for the CO2 tax takes precedence; without one, both taxes show the same
    // start.
    const TDateTime debutCO2 = LuDate(q->FieldByName("TMP_TVTS_DATE_DEB_TAX_CO2")) != 0
                                   ? LuDate(q->FieldByName("TMP_TVTS_DATE_DEB_TAX_CO2"))
                                   : debutAir;
    const std::string finTexte = TexteDateTE(loue ? LuDate(q->FieldByName("TMP_TVTS_DATE_FIN_LOC")) : finL);
    const std::string classe = Trim(LuTexte(q->FieldByName("TMP_TVTS_CLASSE")));
    std::string motif;
    {
      std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(
          "DB_C_REVISION", Format("SELECT MET_LIBELLE FROM MOTIF_EXONERATION_TOURISME WHERE MET_ID = %d",
                                  LuEntier(q->FieldByName("TMP_TVTS_MOTIF_EXONERATION"))));
      if (!m->Eof()) motif = Trim(LuTexte(m->FieldByName("MET_LIBELLE")));
    }
    const Currency montantCO2 = MontantTE(LuReel(q->FieldByName("TMP_TVTS_TARIF_JOUR_CO2")));
    const Currency montantAir = MontantTE(LuReel(q->FieldByName("TMP_TVTS_TARIF_AIR_TOTAL")));

    // Every item a list may carry; each list writes those of its own.
    auto ecrire = [&](TListeTVTS& L, bool CO2) {
      const int32_t n = L.Nb;
      for (const char* item : L.Items) {
        const std::string it = item;
        std::string t;
        Currency v;
        if (it == "IMM") t = Trim(LuTexte(q->FieldByName("TMP_TVTS_IMMAT")));
        else if (it == "DIM") t = TexteDateTE(dex);
        else if (it == "DCI") t = TexteDateTE(dci);
        else if (it == "COL_A") v = Currency::DepuisEntier(LuEntier(q->FieldByName("TMP_TVTS_CO2")));
        else if (it == "PUI") t = std::to_string(LuEntier(q->FieldByName("TMP_TVTS_CV")));
        else if (it == "CAT") t = classe == "E" ? "E" : classe == "1" ? "1" : "Autre";
        else if (it == "VES") t = salarie ? "Salarié" : "Entreprise";
        else if (it == "EXO") t = motif;
        else if (it == "COL_B") v = MontantTE(tarifCO2);
        else if (it == "TEPA") v = MontantTE(tarifAir);
        else if (it == "DEB_DYC") t = TexteDateTE(debutCO2);
        else if (it == "DEB_EPA") t = TexteDateTE(debutAir);
        else if (it == "FIN_DYC" || it == "FIN_EPA") t = finTexte;
        else if (it == "JRS_DYC") v = Currency::DepuisEntier(LuEntier(q->FieldByName("TMP_TVTS_NB_JOUR_CO2")));
        else if (it == "JRS_EPA") v = Currency::DepuisEntier(LuEntier(q->FieldByName("TMP_TVTS_NB_JOUR")));
        else if (it == "AFF")
          v = MontantTE(LuReel(q->FieldByName(CO2 ? "TMP_TVTS_PROP_AFF_ENT_CO2" : "TMP_TVTS_PROP_AFF_ENT")) * 100);
        else if (it == "MIXT") v = Currency::DepuisEntier(100);
        else if (it == "KMS") v = Currency::DepuisEntier(kms);
        else if (it == "COL_E") v = coef;
        else if (it == "COL_D") v = CO2 ? montantCO2 : montantAir;
        // Text and amount are both written, whichever the item uses; the other one stays empty or
        // nil.
        EcrireCerfaTVTS(CodeLigne(n, L.Code, item), t, v);
      }
    };
    // Taxed on CO2 needs a tariff, no exemption and a usable coefficient; failing one of them is
    // enough for the untaxed list. The pollutant test below is separate, so a vehicle with a nil
    // CO2 tariff can still be taxed there.
    if (tarifCO2 != 0 && !exonere && !horsKms) {
      ++dyc.Nb;
      ecrire(dyc, true);
      dyc.Ajouter(salarie, montantCO2);
    } else {
      ++ndyc.Nb;
      ecrire(ndyc, true);
    }
    if (candidatAir && !exonere && !horsKms) {
      ++epa.Nb;
      ecrire(epa, false);
      epa.Ajouter(salarie, montantAir);
    } else {
      ++nepa.Nb;
      ecrire(nepa, false);
    }
  }
  q.reset();

  // Closes the page left open by the last rows: with 17 rows, page 1 closed at row 15 and the
  // other two rows are closed here. With 0, 15 or 30 rows nothing is pending, and closing again
  // would add an empty page.
  for (TListeTVTS* l : {&dyc, &epa})
    if (l->Nb % LignesPageCerfaTVTS != 0) l->FermerPage();
  TPagesCerfaTVTS r;
  r.NbPagesCO2 = dyc.Pages();
  r.NbPagesCO2Exo = ndyc.Pages();
  r.NbPagesAir = epa.Pages();
  r.NbPagesAirExo = nepa.Pages();
  EcrireCerfaTVTS("TVTS_NBDYC", std::to_string(dyc.Nb), {});
  EcrireCerfaTVTS("TVTS_NBNDYC", std::to_string(ndyc.Nb), {});
  EcrireCerfaTVTS("TVTS_NBEPA", std::to_string(epa.Nb), {});
  EcrireCerfaTVTS("TVTS_NBNEPA", std::to_string(nepa.Nb), {});
  for (const TListeTVTS* l : {&dyc, &ndyc, &epa, &nepa})
    for (int32_t n = l->Nb + 1; n <= l->Pages() * LignesPageCerfaTVTS; ++n)
      for (const char* item : l->Items) EcrireCerfaTVTS(CodeLigne(n, l->Code, item), "", {});
  // An empty list has closed no page but counts one; the vectors are extended with nil amounts so
  // that page 1 still gets its subtotals. The maximum keeps the resize from dropping a closed
  // page.
  for (TListeTVTS* l : {&dyc, &epa}) {
    l->PagesSal.resize(std::max<size_t>(l->PagesSal.size(), static_cast<size_t>(l->Pages())));
    l->PagesEnt.resize(std::max<size_t>(l->PagesEnt.size(), static_cast<size_t>(l->Pages())));
  }
  EcrireTotauxPages(dyc.PagesSal, "_STVDYC_", "TOTS");
  EcrireTotauxPages(dyc.PagesEnt, "_STVDYC_", "TOTE");
  EcrireTotauxPages(epa.PagesSal, "_STVEPA_", "TOTS");
  EcrireTotauxPages(epa.PagesEnt, "_STVEPA_", "TOTE");

  // The employees' allowance, used by the CO2 tax first, what is left by the pollutant tax.
  const Currency abattement = Currency::DepuisEntier(15000), un = Currency::DepuisEntier(1), zero;
  // With employees' totals of 12 000 for CO2 and 5 000 for pollutants, the CO2 part falls to 0 and
  // leaves 3 000 of allowance; the pollutant part is then 2 000 and nothing is left.
  Currency salDyc = dyc.TotSal - abattement;
  // A remainder below 1 counts as nil, which covers both a negative result and a few cents: 15
  // 000.60 less 15 000 gives 0.
  if (salDyc < un) salDyc = zero;
  Currency reste = abattement - dyc.TotSal;
  if (reste < zero) reste = zero;
  Currency salEpa = reste > zero ? epa.TotSal - reste : epa.TotSal;
  if (salEpa < un) salEpa = zero;
  Currency resteEpa = reste > zero ? reste - epa.TotSal : zero;
  if (resteEpa < zero) resteEpa = zero;
  // The company's vehicles are added in full; the allowance reduces the employees' part alone.
  r.TotalCO2 = salDyc + dyc.TotEnt;
  r.TotalAir = salEpa + epa.TotEnt;
  EcrireCerfaTVTS("TV_TOT_SAL_DYC", "", salDyc);
  EcrireCerfaTVTS("TV_TOT_ABT_DYC", "", reste);
  EcrireCerfaTVTS("TV_TOT_GEN_DYC", "", r.TotalCO2);
  EcrireCerfaTVTS("TV_TOT_SAL_EPA", "", salEpa);
  EcrireCerfaTVTS("TV_TOT_ABT_EPA", "", resteEpa);
  EcrireCerfaTVTS("TV_TOT_GEN_EPA", "", r.TotalAir);
  transaction.Valider();
  return r;
}

}  // namespace kel

namespace kel {

using namespace tvts;

namespace {

// Suffixes shared by both forms, put after "TE_" or "TV_". The resulting codes start with a
// letter, so what the user enters under them survives the clearing of numbered rows.
const char* const SuffixesEntetes[] = {"SS_RS", "SS_AD1", "SS_AD2", "SS_AD3", "P1",     "P2",  "P3",    "P4",
                                       "P5",    "FAIT_LE", "SIGN",  "QUAL",   "TEL",    "FAIT_A", "EMAIL"};

bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// The two-digit row of a "#NN_" code, or -1 when the code is not one.
int32_t RangCodeCerfa(const std::string& Code) {
  if (Code.size() < 5 || Code[0] != '#' || Code[3] != '_' || !std::isdigit(static_cast<unsigned char>(Code[1])) ||
      !std::isdigit(static_cast<unsigned char>(Code[2])))
    return -1;
  return (Code[1] - '0') * 10 + (Code[2] - '0');
}

}  // namespace

void CreerEntetesCerfa(bool Essieu) {
  // The two prefixes differ on the passenger-vehicle form: the table and columns use "TVTS", the
  // header codes "TV_".
  const std::string prefixeTable = Essieu ? "TE" : "TVTS", prefixeCode = Essieu ? "TE_" : "TV_";
  const std::string table = prefixeTable + "_CERFA", cle = prefixeTable + "_CODE";
  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  for (const char* s : SuffixesEntetes) {
    const std::string code = prefixeCode + s;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + cle + " FROM " + table + " WHERE " + cle + " = " + Lit(code));
    const bool existe = !q->Eof();
    q.reset();
    // Only absent codes are inserted, with an empty text and a null amount, so calling this again
    // changes nothing already entered.
    if (!existe)
      KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO " + table + " (" + cle + ", " + prefixeTable + "_TXT, " + prefixeTable +
                                               "_VAL) VALUES (" + Lit(code) + ", '', NULL)");
  }
  transaction.Valider();
}

std::vector<TDocumentCerfa> DocumentsCerfaTVTS(const TPagesCerfaTVTS& P, const std::string& Repertoire) {
  std::vector<TDocumentCerfa> r;
  const std::pair<const char*, const char*> modeles[] = {
      {"TVTS2-1", "TVS-Co2. (P"}, {"TVTS3-1", "TVS-Co2 Exo. (P"}, {"TVTS4-1", "TVS-Air. (P"}, {"TVTS5-1", "TVS-Air Exo. (P"}};
  // The order (CO2, CO2 untaxed, air, air untaxed) must stay the one CodeChampCerfaTVTS assumes
  // when it turns a document index into a list.
  const int32_t nombres[] = {P.NbPagesCO2, P.NbPagesCO2Exo, P.NbPagesAir, P.NbPagesAirExo};
  for (int m = 0; m < 4; ++m)
    for (int32_t p = 1; p <= nombres[m]; ++p)
      r.push_back({modeles[m].first, Repertoire + "\\" + modeles[m].first + ".vre;DB_D_REVISION;TVTS_CERFA",
                   modeles[m].second + std::to_string(p) + ")", p});
  return r;
}

std::vector<TDocumentCerfa> DocumentsCerfaTE(const TPagesCerfaTE& P, const std::string& Repertoire) {
  std::vector<TDocumentCerfa> r;
  const auto document = [&](const char* Modele, const std::string& Libelle, int32_t Page) {
    r.push_back({Modele, Repertoire + "\\" + Modele + ".vre;DB_D_REVISION;TE_CERFA", Libelle, Page});
  };
  // This page stands first even when every list is empty, so it is document 0 and the list pages
  // start at 1.
  document("TE1-1", "TE (P1)", 1);
  const std::pair<const char*, const char*> modeles[] = {
      {"TE2-1", "TE-I (P"}, {"TE3-1", "TE-II (P"}, {"TE4-1", "TE-III (P"}, {"TE5-1", "TE-Exonere (P"}};
  const int32_t nombres[] = {P.NbPagesTeI, P.NbPagesTeII, P.NbPagesTeIII, P.NbPagesTeExo};
  for (int m = 0; m < 4; ++m)
    for (int32_t p = 1; p <= nombres[m]; ++p) document(modeles[m].first, modeles[m].second + std::to_string(p) + ")", p);
  return r;
}

std::optional<std::string> CodeChampCerfaTVTS(const std::string& Code, int32_t D, const TPagesCerfaTVTS& P) {
  // Each bound is the index just after the last page of its list. With 2, 1, 1 and 1 pages,
  // documents 0 and 1 are CO2, 2 its untaxed list, 3 air and 4 its untaxed list.
  const int32_t finCO2 = P.NbPagesCO2, finCO2Exo = finCO2 + P.NbPagesCO2Exo, finAir = finCO2Exo + P.NbPagesAir;
  // The CO2 totals are dropped before the last CO2 page, here document 0 when there are two; the
  // pollutant totals below are dropped on every document before the last air page.
  if (D < finCO2 - 1 && (Code == "TV_TOT_SAL_DYC" || Code == "TV_TOT_ABT_DYC" || Code == "TV_TOT_GEN_DYC")) return std::nullopt;
  if (D < finAir - 1 && (Code == "TV_TOT_SAL_EPA" || Code == "TV_TOT_ABT_EPA" || Code == "TV_TOT_GEN_EPA")) return std::nullopt;
  const int32_t rang = RangCodeCerfa(Code);
  if (rang < 0) return Code;
  // The page within its model, 0-based.
  const int32_t g = D < finCO2 ? D : D < finCO2Exo ? D - finCO2 : D < finAir ? D - finCO2Exo : D - finAir;
  const std::string liste = Code.substr(4);
  int32_t numero = -1;
  // A row of the list moves by 15 per page: on the second page "#01_TVDYC_IMM" becomes 1 + 15, so
  // "16_TVDYC_IMM", the code CodeLigne wrote.
  for (const char* l : {"TVDYC", "TVNDYC", "TVEPA", "TVNEPA"})
    if (CommencePar(liste, l)) numero = rang + LignesPageCerfaTVTS * g;
  // A page subtotal takes the page number and ignores the two digits. "STVDYC" does not begin with
  // "TVDYC", so the first loop leaves it alone.
  for (const char* l : {"STVDYC", "STVEPA"})
    if (CommencePar(liste, l)) numero = g + 1;
  if (numero < 0) return Code;
  // The text from position 3 keeps its underscore, and the number has no leading zero, as in the
  // stored codes.
  return std::to_string(numero) + Code.substr(3);
}

std::optional<std::string> CodeChampCerfaTE(const std::string& Code, int32_t D, const TPagesCerfaTE& P) {
  // The first page belongs to no list, so its fields are left as they are.
  if (D == 0) return Code;
  // Since document 0 is the first page, each bound is here the index of the last page of its list:
  // with 2 pages of "TEMI" and 1 of "TEEN", documents 1 and 2 are the former and 3 the latter.
  const int32_t finI = P.NbPagesTeI, finII = finI + P.NbPagesTeII, finIII = finII + P.NbPagesTeIII,
                finExo = finIII + P.NbPagesTeExo;
  // These totals stay from the last "TEEN" page on; the next group waits for the last exempt page.
  if (D < finII && (Code == "TV_TOT_LI3" || Code == "TV_TOT_LI4" || Code == "TV_TOT_LI5" || Code == "TV_TOT_LI6"))
    return std::nullopt;
  if (D < finExo && (Code == "TV_TOT_LI9" || Code == "TV_TOT_LI10" || Code == "TV_TOT_LI11")) return std::nullopt;
  const int32_t rang = RangCodeCerfa(Code);
  if (rang < 0) return Code;
  // The page within its model, 1-based.
  const int32_t p = D > finIII ? D - finIII : D > finII ? D - finII : D > finI ? D - finI : D;
  const std::string liste = Code.substr(4);
  int32_t numero = -1;
  for (const char* l : {"TEMI", "TEEN", "TERQ", "TEEXO"})
    if (CommencePar(liste, l)) numero = rang + LignesPageCerfaTVTS * (p - 1);
  // Must run after the row loop, because "TEMI_INF" also begins with "TEMI" and its row number has
  // to be replaced by a page number: on page 2 "#01_TEMI_INF_NBVEH" becomes "2_TEMI_INF_NBVEH",
  // not "16_TEMI_INF_NBVEH".
  for (const char* l : {"TEMI_INF", "TEMI_SUP", "TEEN_INF", "TEEN_SUP", "TERQ_INF", "TERQ_TOTP", "TERQ_TOTR"})
    if (CommencePar(liste, l)) numero = rang + p - 1;
  if (numero < 0) return Code;
  return std::to_string(numero) + Code.substr(3);
}

}  // namespace kel
