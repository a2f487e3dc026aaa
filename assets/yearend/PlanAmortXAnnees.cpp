// The depreciation plan over the coming years (see PlanAmortXAnnees.h).
#include "assets/yearend/PlanAmortXAnnees.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Projects the depreciation of the selected assets over the coming years, totals it, and lays it
// out as a band report. The calculation reads the assets, runs the engine on each, turns the
// allowances into yearly rows, then adds sub-total and total rows whose special keys sort them
// into place. The report does no projection of its own: its owner fills the rows and options
// before printing, and the bands read the current row through a shared line index. Asset details
// are looked up by number, and a row without a match is treated as a total.
std::string MontantPlan(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A date of 0 or less prints as blank.
std::string DatePlan(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }
int32_t AnneeDeDate(TDateTime D) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
Currency PositifPlan(Currency C) { return C > Currency() ? C : Currency(); }

}  // namespace

std::string VerifierNbAnnees(bool Toutes, const std::string& Texte) {
  if (Toutes) return {};
  const std::string t = Trim(Texte);
  // Blank and "0" are caught before the conversion so that each gets its own message.
  if (t.empty()) return "Veuillez renseigner un nombre d'années";
  if (t == "0") return "Veuillez renseigner un nombre d'années supérieur à zéro";
  int32_t n = 0;
  if (!TryStrToInt(t, n)) return "Le nombre d'années doit être numérique";
  return {};
}

std::string CleAnalytiquePlanAmort(const std::string& N1, const std::string& N2, const std::string& N3) {
  // Without a first level the others are ignored: ("", "B", "C") gives "#SECTION", while ("A", "",
  // "C") gives "A/C".
  if (Trim(N1).empty()) return "#SECTION";
  std::string c = Trim(N1);
  if (!Trim(N2).empty()) c += "/" + Trim(N2);
  if (!Trim(N3).empty()) c += "/" + Trim(N3);
  return c;
}

std::vector<TLignePlanAmort> ProjeterPlanAmort(const std::string& Cle, const std::string& ImNum, int32_t Annee,
                                               int32_t NbAnnees, const TListeMontants& Eco, const TListeMontants& Fis,
                                               Currency NetEco, Currency NetFis, int32_t Signe) {
  std::vector<TLignePlanAmort> lignes;
  // Each plan has its own length, capped by the years asked for; the shorter one counts as zero
  // allowances while the longer one runs on.
  const int32_t nEco = std::min(NbAnnees, Eco.Count()), nFis = std::min(NbAnnees, Fis.Count());
  Currency vEco, vFis;
  for (int32_t k = 0; k < NbAnnees; ++k) {
    if (k >= nEco && k >= nFis) continue;
    const Currency aEco = k < nEco ? Eco.LMontants(k) : Currency(), aFis = k < nFis ? Fis.LMontants(k) : Currency();
    // The running value starts at base less prior depreciation, and starts there again after a year without.
    if (vEco == Currency() && aEco != Currency()) vEco = NetEco;
    if (vFis == Currency() && aFis != Currency()) vFis = NetFis;
    // With a net of 1000 and allowances of 400, 400 and 200, the values are 600, 200 and 0. Signe
    // turns the allowance round first: with -1, an allowance of -400 also takes 1000 to 600. A
    // year without allowance puts the value back to 0, which is the state the restart test above
    // looks for.
    vEco = aEco != Currency() ? vEco - Currency::DepuisBrut(aEco.Brut() * Signe) : Currency();
    vFis = aFis != Currency() ? vFis - Currency::DepuisBrut(aFis.Brut() * Signe) : Currency();
    // Only the row's copy is held at 0 or above; the running value keeps its sign for the next
    // year. The derogatory amount is fiscal less economic, so 500 against 400 gives 100.
    lignes.push_back({Cle, ImNum, Annee + k, aEco, PositifPlan(vEco), aFis, PositifPlan(vFis), aFis - aEco});
  }
  return lignes;
}

std::vector<TLignePlanAmort> CalculerPlanAmortXAnnees(const TSelectionPlanAmort& S,
                                                      const std::function<void(const std::string&)>& Progression) {
  std::vector<TLignePlanAmort> lignes;
  // Nothing is queried when there are no years to project or no assets.
  if (S.NbAnnees <= 0 || DataModuleBDDImmo().NBImmo() == 0) return lignes;
  // Either choice opens the WHERE clause, which the range conditions need since they begin with "
  // AND ". The NULL origin has its own test because in SQL a comparison with NULL is not true, and
  // those assets would otherwise drop out of both lists.
  std::string conditions = S.CreditBail ? " WHERE (IM_INTIT_ORIG_INT = 3 OR IM_INTIT_ORIG_INT = 7)"
                                        : " WHERE (IM_INTIT_ORIG_INT IS NULL OR (IM_INTIT_ORIG_INT <> 3 AND IM_INTIT_ORIG_INT <> 7))";
  std::vector<std::pair<std::string, std::string>> parametres;
  conditions += ConditionsPlagesImmo(S, parametres);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS" + conditions + " ORDER BY IM_NUM", false);
  // The names come from ConditionsPlagesImmo and match the markers it wrote into the SQL; they
  // must have their values before the query opens.
  for (const auto& [nom, valeur] : parametres) q->ParamByName(nom).SetAsString(valeur);
  q->Open();
  TMemTable t;
  t.LoadFromDataSet(*q, mtcpoStructure);

  // Disposed of since the exercise's start (an undated disposal is not): projected year by year.
  std::set<std::string> cedees;
  // Times of day are dropped on both sides, so a disposal on the first day of the exercise counts.
  const TDateTime debut = std::floor(DebutExercice());
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, CE_DATE FROM CESSION");
  for (c->First(); !c->Eof(); c->Next())
    if (!c->FieldByName("CE_DATE").IsNull() && std::floor(c->FieldByName("CE_DATE").AsDateTime()) >= debut)
      cedees.insert(c->FieldByName("IM_NUM").AsString());

  const TDateTime fin = FinExercice();
  const char monnaie = MonnaieDossier();
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string num = t.FieldByName("IM_NUM").AsString();
    if (Progression) Progression("Calcul immobilisations \"" + num + "\"...");
    const std::string cle =
        S.Analytique ? CleAnalytiquePlanAmort(t.FieldByName("SEC_N1").AsString(), t.FieldByName("SEC_N2").AsString(),
                                              t.FieldByName("SEC_N3").AsString())
                     : t.FieldByName("IM_NPCI").AsString();
    // Rows are numbered by the year in which the exercise ends: one ending on 31 March 2025 starts
    // the plan at 2025.
    const int32_t premiere = AnneeDeDate(fin);
    if (cedees.count(num) != 0) {
      // The engine's net value belongs to the end of a run, so a disposed asset needs one run per
      // horizon. Run i supplies only its last year: i = 3 reads the allowance at index 2 and gives
      // the row for premiere + 2.
      for (int32_t i = 1; i <= S.NbAnnees; ++i) {
        TCalculImmo calcul(num, fin, monnaie, true, i, true, false, false, 40);
        // The engine is handed the table itself, standing on this asset's row, so the table must
        // not be moved before the run ends.
        calcul.SetDataSet(&t);
        calcul.Executer();
        const TEnregImmo &e = calcul.ImmoEco(), &f = calcul.ImmoFiscal();
        // A list shorter than i means the run gave no allowance for its last year, so that year
        // counts as 0 instead of repeating an earlier one.
        const Currency aEco = e.Dotation.Count() == i ? e.Dotation.LMontants(i - 1) : Currency();
        const Currency aFis = f.Dotation.Count() == i ? f.Dotation.LMontants(i - 1) : Currency();
        // A year without either allowance gives no row, but later horizons are still tried.
        if (aEco == Currency() && aFis == Currency()) continue;
        lignes.push_back({cle, num, premiere + i - 1, aEco, e.VNC, aFis, f.VNC, aFis - aEco});
      }
      continue;
    }
    // For the other assets a single run returns the allowances of all the years, and
    // ProjeterPlanAmort works out the net values from them.
    TCalculImmo calcul(num, fin, monnaie, true, S.NbAnnees, true, false, false, 40);
    calcul.SetDataSet(&t);
    calcul.Executer();
    const auto net = [&t](const char* Base, const char* Ampra) {
      return t.FieldByName(Base).AsCurrency() - t.FieldByName(Ampra).AsCurrency();
    };
    // The opening net values are base less prior depreciation, so a base of 5000 with 2000 already
    // depreciated starts at 3000. The sign comes from the asset's negative flag.
    std::vector<TLignePlanAmort> l =
        ProjeterPlanAmort(cle, num, premiere, S.NbAnnees, calcul.ImmoEco().Dotation, calcul.ImmoFiscal().Dotation,
                          net("IM_ECO_BASE", "IM_ECO_AMPRA"), net("IM_FIS_BASE", "IM_FIS_AMPRA"),
                          t.FieldByName("IM_NEG").AsBoolean() ? -1 : 1);
    lignes.insert(lignes.end(), l.begin(), l.end());
  }

  // The sums by key and year, then by year.
  std::map<std::pair<std::string, int32_t>, TLignePlanAmort> sousTotaux;
  std::map<int32_t, TLignePlanAmort> totaux;
  const auto ajouter = [](TLignePlanAmort& S, const TLignePlanAmort& L) {
    S.AmortEco += L.AmortEco, S.VncEco += L.VncEco, S.AmortFis += L.AmortFis, S.VncFis += L.VncFis, S.Derog += L.Derog;
  };
  for (const TLignePlanAmort& l : lignes) {
    // The first access creates a row with zero amounts, and later rows of the same key and year
    // add to it. The identifying fields are simply set again each time.
    TLignePlanAmort& st = sousTotaux[{l.Cle, l.Annee}];
    st.Cle = l.Cle, st.ImNum = ImNumSousTotal, st.Annee = l.Annee;
    ajouter(st, l);
    TLignePlanAmort& tg = totaux[l.Annee];
    tg.Cle = CleTotal, tg.ImNum = ImNumTotal, tg.Annee = l.Annee;
    ajouter(tg, l);
  }
  // Totals are appended only after the loop above has ended: adding to the vector while walking it
  // could invalidate the iteration, and would count totals as assets.
  for (const auto& [cle, l] : sousTotaux) lignes.push_back(l);
  for (const auto& [annee, l] : totaux) lignes.push_back(l);
  // The order relies on byte comparison. "zzzzzzST" comes after asset numbers made of digits or
  // capitals, which puts a sub-total behind its assets, and CleTotal comes after account numbers
  // made of digits. Changing these constants moves the total rows.
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLignePlanAmort& a, const TLignePlanAmort& b) {
    return std::tie(a.Cle, a.ImNum, a.Annee) < std::tie(b.Cle, b.ImNum, b.Annee);
  });
  return lignes;
}

// ---- The print -------------------------------------------------------------------------------------------------

struct TEtatPlanAmortXAnnees::TImmo {
  std::string Lib, Four, Reg, Sec, Monnaie, Qte, Notes;
  std::string DateAcq, Tva, Valeur;
  // Index 0 is the fiscal plan and index 1 the economic one, in the filling loop as in the printed
  // block.
  std::string Mode[2], DateAmort[2], Taux[2], Base[2], Duree[2];
};

// The report's callbacks capture this object's address, which is why the class can't be copied.
TEtatPlanAmortXAnnees::TEtatPlanAmortXAnnees() : FRapport(std::make_unique<TQuickRep>()) { Construire(); }

// Defined here because destroying the report and the asset map needs their complete types, which
// the header only declares.
TEtatPlanAmortXAnnees::~TEtatPlanAmortXAnnees() = default;

// Null before the first row, past the last one, and for a total row, whose special number matches
// no loaded asset. The bands use that null to hide the asset's block.
const TEtatPlanAmortXAnnees::TImmo* TEtatPlanAmortXAnnees::Immo() const {
  if (FLigne < 0 || FLigne >= static_cast<int>(Lignes.size())) return nullptr;
  const auto it = FImmos.find(L().ImNum);
  return it == FImmos.end() ? nullptr : &it->second;
}

void TEtatPlanAmortXAnnees::Construire() {
  TQuickRep& r = *FRapport;
  PreparerRapportLignesEdition(r, "QuickRepPlanAmort", "Plan d'amortissement", 6, FLigne, [this] { return Lignes.size(); });
  r.BeforePrint = [this](TQuickRep&) {
    // Each print starts again before the first row and reloads the assets, so the same object can
    // be printed more than once with fresh data.
    FLigne = -1;
    // The printed assets' columns, read once.
    FImmos.clear();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS");
    for (q->First(); !q->Eof(); q->Next()) {
      TImmo i;
      const auto s = [&q](const char* C) { return q->FieldByName(C).AsString(); };
      const bool neg = q->FieldByName("IM_NEG").AsBoolean();
      // Amounts of a negative asset change sign for printing: -1500 is shown as 1500. The rate
      // below does not go through this step.
      const auto m = [&q, neg](const char* C) {
        const Currency v = q->FieldByName(C).AsCurrency();
        return MontantPlan(neg ? Currency() - v : v);
      };
      i.Lib = s("IM_LIB"), i.Four = s("IM_FOUR"), i.Reg = s("IM_REG"), i.Sec = s("IM_SEC"), i.Monnaie = s("IM_MONNAIE");
      i.Qte = s("IM_QTE"), i.Notes = s("IM_NOTES"), i.DateAcq = DatePlan(q->FieldByName("IM_DATE").AsDateTime());
      i.Tva = m("IM_TVA"), i.Valeur = m("IM_VAL");
      // This order must stay in step with the "Fis" and "Eco" labels chosen by index in the
      // asset's block.
      const char* p[2] = {"FIS", "ECO"};
      for (int k = 0; k < 2; ++k) {
        const std::string c = std::string("IM_") + p[k];
        i.Mode[k] = s((c + "_MODE").c_str());
        i.DateAmort[k] = DatePlan(q->FieldByName(c + "_DATE").AsDateTime());
        i.Taux[k] = MontantPlan(q->FieldByName(c + "_TAUX").AsCurrency());
        i.Base[k] = m((c + "_BASE").c_str());
        i.Duree[k] = DureeEnTexte(q->FieldByName(c + "_DUR").AsFloat());
      }
      FImmos[s("IM_NUM")] = std::move(i);
    }
  };
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double W,
                       std::function<std::string()> F, TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, W, 6, std::move(F), A, Style);
  };
  // The text is copied into the callback, so it does not depend on the pointer when the band
  // prints.
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 34;
  expr(e, "QRLabelNomDossier", 0, 0, 120, [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); });
  TQRExpr& titre = expr(e, "QRLabelTitre", 0, 5, 190, texte("Plan d'amortissement"), taCentre, fsGras);
  titre.Font.Taille = 12, titre.Height = 6;
  // Evaluated at print time, so the number of years can be set after construction. The value 99
  // gives the all-years wording, 5 gives "sur 5 années" and 1 the singular.
  expr(e, "QRLabelDateDos", 0, 12, 190, [this] {
    if (NbAnneesAmort == ToutesAnneesAmort) return std::string("sur toutes les années d'amortissement");
    return NbAnneesAmort > 1 ? "sur " + std::to_string(NbAnneesAmort) + " années" : "sur 1 année";
  }, taCentre, fsGras);
  const struct {
    const char* T;
    double X, Y, W;
  } titres[] = {{"Numéro", 0, 20, 14},        {"Reg.", 14, 20, 8},          {"Sec.", 22, 20, 8},
                {"Désignation", 30, 20, 40},  {"Date acq.", 70, 20, 14},    {"TVA", 84, 20, 14},
                {"Valeur", 98, 20, 18},       {"Quantité", 116, 20, 12},    {"Devise", 128, 20, 10},
                {"Fournisseur", 30, 23.5, 40}, {"Base Amort.", 98, 23.5, 18}, {"Durée", 118, 23.5, 18},
                {"Mode", 136, 23.5, 8},       {"Date Amort.", 144, 23.5, 14}, {"Taux", 158, 23.5, 12},
                {"Exercices", 30, 28, 14},    {"Amort. Eco", 44, 28, 24},   {"V.N.C Eco", 68, 28, 24},
                {"Amort. Fiscal", 92, 28, 24}, {"V.N.C Fiscale", 116, 28, 24}, {"Amort. Dérog.", 140, 28, 24}};
  int n = 0;
  // The counter gives each heading its own name.
  for (const auto& t : titres) expr(e, "QRLabelColonne" + std::to_string(n++), t.X, t.Y, t.W, texte(t.T), taGauche, fsGras);

  // The key's group: the account (or analytic path) and its label; none over the general totals.
  auto& cle = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  cle.Height = 5;
  // Sub-total rows carry the same key as their assets and so stay in their group. The index is
  // tested because L() itself does not check it.
  cle.Expression = [this] { return FLigne >= 0 && FLigne < static_cast<int>(Lignes.size()) ? L().Cle : ""; };
  expr(cle, "QRExprCompte", 0, 1, 190, [this] {
    // An analytic path is not an account number, so no label is looked up for it.
    const std::string libelle = Analytique ? std::string() : LibelleCompteImmoEdition(L().Cle);
    return (Analytique ? "Section Ana. " : "Compte n° ") + L().Cle + "  " + libelle;
  }, taGauche, fsGras);
  cle.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = L().Cle != CleTotal; };
  // The asset's group: the totals' caption, or the asset's block, its note and the allowances' heading.
  auto& immo = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupImmo");
  immo.Height = 5;
  immo.ReprintOnNewPage = true;
  // The key is joined to the asset number because the sub-total rows of all accounts share one
  // number; joined, each account's sub-total has its own group value.
  immo.Expression = [this] { return FLigne >= 0 && FLigne < static_cast<int>(Lignes.size()) ? L().Cle + "|" + L().ImNum : ""; };
  expr(immo, "QRExprLibelleTotal", 0, 1, 190, [this] {
    return L().ImNum == ImNumTotal ? std::string("Total général") : "Sous-total " + L().Cle;
  }, taGauche, fsGras);
  // This band prints for total rows only. For an asset it stays hidden and the child bands below
  // take its place, each deciding for itself whether to print.
  immo.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = L().ImNum == ImNumSousTotal || L().ImNum == ImNumTotal;
  };
  TQRChildBand& bloc = r.AjouterEnfant(immo, "ChildBandImmo");
  bloc.Height = 11;
  bloc.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Immo() != nullptr; };
  // Takes a pointer to the member and reads it when the band prints, giving blank text when the
  // row has no asset.
  const auto champ = [this](std::string TImmo::*C) { return [this, C] { return Immo() ? Immo()->*C : std::string(); }; };
  expr(bloc, "QRExprNum", 0, 0.5, 14, [this] { return L().ImNum; });
  expr(bloc, "QRExprReg", 14, 0.5, 8, champ(&TImmo::Reg));
  expr(bloc, "QRExprSec", 22, 0.5, 8, champ(&TImmo::Sec));
  expr(bloc, "QRExprLib", 30, 0.5, 40, champ(&TImmo::Lib));
  expr(bloc, "QRExprFour", 30, 4, 40, champ(&TImmo::Four));
  expr(bloc, "QRExprDate", 70, 0.5, 14, champ(&TImmo::DateAcq));
  expr(bloc, "QRExprTva", 84, 0.5, 14, champ(&TImmo::Tva), taDroite);
  expr(bloc, "QRExprVal", 98, 0.5, 18, champ(&TImmo::Valeur), taDroite);
  expr(bloc, "QRExprQte", 116, 0.5, 12, champ(&TImmo::Qte), taDroite);
  expr(bloc, "QRExprMonnaie", 130, 0.5, 8, champ(&TImmo::Monnaie));
  for (int k = 0; k < 2; ++k) {
    // The fiscal line sits at 4 and the economic one at 7.5.
    const double y = 4 + 3.5 * k;
    const std::string s = k == 0 ? "Fis" : "Eco";
    expr(bloc, "QRLabel" + s, 80, y, 10, texte(k == 0 ? "Fis " : "Eco "), taGauche, fsGras);
    const auto plan = [this, k](std::string(TImmo::*C)[2]) { return [this, k, C] { return Immo() ? (Immo()->*C)[k] : std::string(); }; };
    expr(bloc, "QRExprBase" + s, 98, y, 18, plan(&TImmo::Base), taDroite);
    expr(bloc, "QRExprDuree" + s, 118, y, 18, plan(&TImmo::Duree));
    expr(bloc, "QRExprMode" + s, 136, y, 8, plan(&TImmo::Mode));
    expr(bloc, "QRExprDateAmort" + s, 144, y, 14, plan(&TImmo::DateAmort));
    expr(bloc, "QRExprTaux" + s, 158, y, 12, plan(&TImmo::Taux), taDroite);
  }
  TQRChildBand& note = r.AjouterEnfant(bloc, "ChildBandNote");
  note.Height = 4;
  TQRExpr& memo = expr(note, "QRMemoNote", 30, 0.5, 160, champ(&TImmo::Notes));
  memo.WordWrap = memo.AutoStretch = true;
  note.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    // A note prints only when the option is on and the text holds more than blanks.
    Imprimer = EditionNotes && Immo() != nullptr && !Trim(Immo()->Notes).empty();
  };
  // Hung on the note band rather than on the asset's block, so the heading comes below the note
  // when there is one.
  TQRChildBand& amort = r.AjouterEnfant(note, "ChildBandAmortissements");
  amort.Height = 4;
  expr(amort, "QRLabelAmortissements", 30, 0.5, 40, texte(" Amortissements "), taGauche, fsGras);
  amort.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Immo() != nullptr; };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 3.6;
  expr(d, "QRExprExercice", 30, 0.2, 14, [this] { return std::to_string(L().Annee); });
  const struct {
    Currency TLignePlanAmort::*C;
    double X;
  } montants[] = {{&TLignePlanAmort::AmortEco, 44}, {&TLignePlanAmort::VncEco, 68}, {&TLignePlanAmort::AmortFis, 92},
                  {&TLignePlanAmort::VncFis, 116}, {&TLignePlanAmort::Derog, 140}};
  n = 0;
  for (const auto& m : montants) {
    // The member pointer is copied because the callback runs after this method's local array is
    // gone.
    const auto c = m.C;
    expr(d, "QRExprMontant" + std::to_string(n++), m.X, 0.2, 24, [this, c] { return MontantPlan(L().*c); }, taDroite);
  }
  AjouterPiedPageEdition(r, "QRBandPied", 6, 190);
}

}  // namespace kel
