#include "yearend/vehicletaxes/CerfaTVTS.h"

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

void EcrireCerfaTE(const std::string& Code, const std::string& Texte, Currency Valeur) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT TE_CODE FROM TE_CERFA WHERE TE_CODE = " + Lit(Code));
  if (!q->Eof())
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TE_CERFA SET TE_TXT = " + Lit(Texte) + ", TE_VAL = " +
                                             LitMontant(Valeur) + " WHERE TE_CODE = " + Lit(Code));
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TE_CERFA (TE_CODE, TE_TXT, TE_VAL) VALUES (" + Lit(Code) + ", " +
                                             Lit(Texte) + ", " + LitMontant(Valeur) + ")");
}

namespace {

bool LuBool(const TField& F) { return !F.IsNull() && F.AsBoolean(); }
int32_t LuEntier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
TDateTime LuDate(const TField& F) { return F.IsNull() ? 0 : F.AsDateTime(); }
double LuReel(const TField& F) { return F.IsNull() ? 0 : F.AsFloat(); }
std::string LuTexte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
std::string TexteDateTE(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }
Currency MontantTE(double V) { return Currency::DepuisDouble(V); }

const char* const ItemsListe[] = {"IMM", "DIM", "DIMF", "VES", "NE", "PTAC", "SP", "TAB", "RRR",
                                  "DEB", "FIN", "DUR", "KMS", "COEF", "MTA", "AFF", "MIXT", "NBVEH"};
const char* const ItemsExo[] = {"IMM", "DIM", "DIMF", "VES", "PTAC", "DEB", "FIN", "MIXT", "NB", "DUR"};

// One weight class of a list: its counts and totals.
struct TClasseTE {
  int32_t NbVeh = 0, NbRR = 0;
  Currency TotP, TotG;
};
// One list of the form.
struct TListeTE {
  const char* Code;
  int32_t Nb = 0, Page = 1;
  TClasseTE Classes[2];  // INF, SUP (the trailers use INF only)
  double Seuil;        // the weight from which a vehicle is in SUP; 0 for the trailers
  void Numeroter() {
    ++Nb;
    if (Nb == LignesPageCerfaTVTS * Page + 1) ++Page;
  }
  int32_t Pages() const { return (Nb + LignesPageCerfaTVTS - 1) / LignesPageCerfaTVTS; }
};

std::string CodeLigne(int32_t N, const char* Liste, const char* Item) { return Format("%d_%s_%s", N, Liste, Item); }

std::string LibelleMotifTE(int32_t Id) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", Format("SELECT MEE_LIBELLE FROM MOTIF_EXONERATION_ESSIEU WHERE MEE_ID = %d", Id));
  return q->Eof() ? std::string() : Trim(LuTexte(q->FieldByName("MEE_LIBELLE")));
}

bool DossierConnu() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " + Lit(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                         Lit(CodeDossierEnCours()));
  return !q->Eof();
}

// Every code that begins with a digit from 1 to 9 (the numbered rows), the whole-form and header rows kept. Read
// code by code: a range of texts ("1" to "999zzzzzzz") depends on the engine's collation, and on a binary one
// leaves the codes of rows 9 and 99 behind.
void SupprimerLignesNumerotees() {
  std::vector<std::string> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TE_CODE FROM TE_CERFA");
  for (; !q->Eof(); q->Next()) {
    const std::string c = LuTexte(q->FieldByName("TE_CODE"));
    if (!c.empty() && c[0] >= '1' && c[0] <= '9') codes.push_back(c);
  }
  q.reset();
  for (const std::string& c : codes) KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TE_CERFA WHERE TE_CODE = " + Lit(c));
}

}  // namespace

TPagesCerfaTE RemplirCerfaTE(TDateTime Debut) {
  const int32_t annee = AnneeDe(Debut);
  const TDateTime fin = TrenteEtUnDecembre(annee);
  TTarifTVTS tarif;
  const bool avecTarif = LireTarifTVTS(annee, tarif);

  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  SupprimerLignesNumerotees();
  if (DossierConnu()) {
    EcrireCerfaTE("TV_DEX", DateToStr(Debut), Currency());
    EcrireCerfaTE("TV_FEX", DateToStr(fin), Currency());
  }

  TListeTE mi{"TEMI", 0, 1, {}, 27}, en{"TEEN", 0, 1, {}, 39}, rq{"TERQ", 0, 1, {}, 0}, exo{"TEEXO", 0, 1, {}, 0};
  Currency sommeExo;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_MARCHANDISE = " + LitBool(true) + " AND TMP_TVTS_DEB >= " + LitDate(Debut) +
          " AND TMP_TVTS_FIN <= " + LitDate(fin) + " ORDER BY TMP_TVTS_IMMAT");
  for (; !q->Eof(); q->Next()) {
    const int32_t kms = LuEntier(q->FieldByName("TMP_TVTS_KMS"));
    const Currency coef = avecTarif ? CoefficientKilometres(tarif, kms) : Currency();
    if (coef == Currency() && kms != 0) continue;
    const std::string immat = Trim(LuTexte(q->FieldByName("TMP_TVTS_IMMAT")));
    const std::string ves = LuBool(q->FieldByName("TMP_TVTS_SAL")) ? "Salarié" : "Entreprise";
    const double prop = LuReel(q->FieldByName("TMP_TVTS_PROP_AFF_ENT"));
    const TDateTime deb = LuDate(q->FieldByName("TMP_TVTS_DEB")), finL = LuDate(q->FieldByName("TMP_TVTS_FIN"));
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
      ecrire("NB", CurrToStr(prop2), {});
      ecrire("DUR", "", Currency::DepuisEntier(JoursEntre(deb, finL)));
      sommeExo += prop2;
      EcrireCerfaTE(Format("%d_TEEXO_NBVEH", exo.Page), CurrToStr(sommeExo), {});
      continue;
    }
    const std::string genre = Trim(LuTexte(q->FieldByName("TMP_TVTS_GENRE")));
    TListeTE* l = genre == "I" ? &mi : genre == "II" ? &en : genre == "III" ? &rq : nullptr;
    if (l == nullptr) continue;
    const double poids = LuReel(q->FieldByName("TMP_TVTS_POIDS"));
    TClasseTE& c = l->Classes[l->Seuil > 0 && poids >= l->Seuil ? 1 : 0];
    const bool rail = LuBool(q->FieldByName("TMP_TVTS_RAIL_ROUTE"));
    l->Numeroter();
    ++c.NbVeh;
    if (rail) ++c.NbRR;
    c.TotP += mta;
    c.TotG += mta;

    const TDateTime dci = LuDate(q->FieldByName("TMP_TVTS_DCI")), premier = LuDate(q->FieldByName("TMP_TVTS_DATE_PREMIER")),
                    dex = LuDate(q->FieldByName("TMP_TVTS_DEX"));
    const bool loue = !Trim(LuTexte(q->FieldByName("TMP_TVTS_ORG"))).empty();
    TDateTime debut;
    if (deb > premier && finL > premier && deb > dex && finL > dex)
      debut = loue ? LuDate(q->FieldByName("TMP_TVTS_DATE_DEB_LOC")) : deb;
    else
      debut = dex > premier ? dex : premier;
    const int32_t n = l->Nb;
    auto ecrire = [&](const char* Item, const std::string& T, Currency V) { EcrireCerfaTE(CodeLigne(n, l->Code, Item), T, V); };
    ecrire("IMM", immat, {});
    ecrire("DIM", TexteDateTE(dci), {});
    ecrire("DIMF", TexteDateTE(LuDate(q->FieldByName("TMP_TVTS_DATE_PREMIER_FRANCE"))), {});
    ecrire("VES", ves, {});
    ecrire("NE", Trim(LuTexte(q->FieldByName("TMP_TVTS_ESSIEUX"))), {});
    ecrire("PTAC", FloatToStr(poids), {});
    ecrire("SP", LuBool(q->FieldByName("TMP_TVTS_SYS_SUSP_PNEU")) ? "X" : "", {});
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

    const int32_t p = l->Page;
    auto page = [&](const std::string& Item, const std::string& T, Currency V) {
      EcrireCerfaTE(Format("%d_%s_%s", p, l->Code, Item.c_str()), T, V);
    };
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
        page(cl + "TOTR", "", p == 1 ? Currency() : t.TotG - t.TotP);
      }
    if (n == LignesPageCerfaTVTS * p)
      for (TClasseTE& t : l->Classes) t.TotP = Currency();
  }

  TPagesCerfaTE r;
  r.NbPagesTeI = mi.Pages();
  r.NbPagesTeII = en.Pages();
  r.NbPagesTeIII = rq.Pages();
  r.NbPagesTeExo = exo.Pages();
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
  r.MontantTotal = mi.Classes[0].TotG + mi.Classes[1].TotG + en.Classes[0].TotG + en.Classes[1].TotG + rq.Classes[0].TotG;
  EcrireCerfaTE("TE_TOT_GEN", "", r.MontantTotal);

  // The rows left on the last page of each list are blanked.
  for (const TListeTE* l : {&mi, &en, &rq})
    for (int32_t n = l->Nb + 1; n <= l->Pages() * LignesPageCerfaTVTS; ++n)
      for (const char* item : ItemsListe) EcrireCerfaTE(CodeLigne(n, l->Code, item), "", {});
  for (int32_t n = exo.Nb + 1; n <= exo.Pages() * LignesPageCerfaTVTS; ++n)
    for (const char* item : ItemsExo) EcrireCerfaTE(CodeLigne(n, "TEEXO", item), "", {});
  transaction.Valider();
  return r;
}

}  // namespace kel
