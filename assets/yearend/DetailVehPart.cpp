// The private vehicles above the depreciation caps (see DetailVehPart.h).
#include "assets/yearend/DetailVehPart.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// The format without zero leaves a nil amount blank, so a vehicle with no excess shows an empty
// cell in that column.
std::string MontantVeh(Currency C) { return KELFormater::Nombre(C, ktcMonnetaireSansZero); }
// 0 stands for a missing date in these lines, so it prints as an empty text instead of a day at
// the start of the calendar.
std::string DateVeh(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }

// The caps by CO2 rate of the firm's settings.
std::unique_ptr<TMemTable> PlafondsCO2() {
  // Read once into memory, because ChargerVehiculesParticuliers passes the same table to
  // CalculerPlafondVehicule for each vehicle it computes.
  auto t = std::make_unique<TMemTable>();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMPTA", "SELECT PLC_DATE, PLC_TX_CO2, PLC_WLTP, PLC_MONTANT FROM PLAFOND_CO2");
  t->LoadFromDataSet(*q, mtcpoStructure);
  return t;
}

}  // namespace

void TauxCO2Vehicule(int32_t TvtsCode, int32_t ImCO2, int32_t& Taux, bool& WLTP) {
  // Both results are set before the lookup, so the caller gets defined values when the register is
  // not consulted or holds no row for the code.
  Taux = 0, WLTP = false;
  if (AppliEnCours().count(aORI) != 0) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT TVTS_CO2, TVTS_WLTP FROM TVTS WHERE TVTS_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsInteger(TvtsCode);
    q->Open();
    if (!q->Eof()) {
      Taux = q->FieldByName("TVTS_CO2").AsInteger();
      WLTP = q->FieldByName("TVTS_WLTP").AsBoolean();
    }
  }
  // One test covers three cases: register not consulted, no row for the code, and a row whose rate
  // is 0. A register rate of 0 with IM_CO2 at 148 gives 148; a register rate of 120 stays 120
  // whatever the asset says.
  if (Taux == 0) Taux = ImCO2;
}

// SQL picks the candidates, then the depreciation engine computes each one's allowance and the cap
// splits it. The cap exists only after that computation, so the final order is made in memory at
// the end.
std::vector<TVehPart> ChargerVehiculesParticuliers(const TSelectionVehPart& S, bool& AucuneImmo) {
  std::vector<TVehPart> v;
  AucuneImmo = DataModuleBDDImmo().NBImmo() == 0;
  // AucuneImmo tells the caller that the dossier holds no asset, which an empty list alone would
  // not distinguish from a selection that matches nothing.
  if (AucuneImmo) return v;
  std::string conditions = " WHERE IM_VEH_PART = TRUE AND IM_VEH_EXCE = 'O' AND IM_DATE >= DATESERIAL(:DA, :DM, :DJ) "
                           "AND IM_DATE <= DATESERIAL(:FA, :FM, :FJ)";
  std::vector<std::pair<std::string, std::string>> textes;
  // The range conditions are appended straight after the WHERE clause, and their names and values
  // are collected in textes, to be bound below once the query exists.
  conditions += ConditionsPlagesImmo(S, textes);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS" + conditions + " ORDER BY IM_NPCI, IM_VEH_DATE, IM_NUM", false);
  // The prefix "D" fills :DA, :DM and :DJ, and "F" fills :FA, :FM and :FJ. A bound left at 0 still
  // needs a value, because both comparisons are always in the SQL.
  ParametrerDateEdition(*q, "D", S.AcquisitionDeb > 0 ? S.AcquisitionDeb : EncodeDate(1900, 1, 1));
  ParametrerDateEdition(*q, "F", S.AcquisitionFin > 0 ? S.AcquisitionFin : FinExercice());
  for (const auto& [nom, valeur] : textes) q->ParamByName(nom).SetAsString(valeur);
  q->Open();
  TMemTable t;
  // The rows are copied into a memory table because the engine is given that table as its data set
  // and works on the row the loop stands on.
  t.LoadFromDataSet(*q, mtcpoStructure);
  std::unique_ptr<TMemTable> co2 = PlafondsCO2();
  for (t.First(); !t.Eof(); t.Next()) {
    TVehPart l;
    l.ImNum = t.FieldByName("IM_NUM").AsString();
    l.Lib = t.FieldByName("IM_LIB").AsString();
    l.Npci = t.FieldByName("IM_NPCI").AsString();
    // The time of day is dropped, so that dates compare by whole days when the cap is chosen.
    l.Date = std::floor(t.FieldByName("IM_DATE").AsDateTime());
    l.DateVeh = t.FieldByName("IM_VEH_DATE").IsNull() ? 0 : std::floor(t.FieldByName("IM_VEH_DATE").AsDateTime());
    int32_t taux = 0;
    bool wltp = false;
    TauxCO2Vehicule(t.FieldByName("TVTS_CODE").AsInteger(), t.FieldByName("IM_CO2").AsInteger(), taux, wltp);
    TCalculImmo calcul(l.ImNum, DateRevision(), MonnaieDossier(), false, 1, true, false, false, 40);
    calcul.SetDataSet(&t);
    calcul.Executer();
    const TEnregImmo& e = calcul.ImmoEco();
    // An economic plan with no allowance has an empty list; reading its entry 0 would go out of
    // range, so the allowance is then zero.
    const Currency dotation = e.Dotation.Count() > 0 ? e.Dotation.LMontants(0) : Currency();
    TPlafondVehicule p;
    CalculerPlafondVehicule(taux, *co2, wltp, l.DateVeh, l.Date, dotation, e.BaseOrigine, p);
    l.DatePlafond = p.DatePlafond, l.MtPlafond = p.MontantPlafond, l.SansPlafond = p.SansPlafond;
    // The order is that of the four amount columns of the report, which reads them by index. An
    // allowance of 5 000 with 3 000 deductible gives 5 000, 3 000 and 2 000 after the base.
    l.Montants = {e.BaseOrigine, dotation, p.PartDeductible, p.PartNonDeductible};
    v.push_back(std::move(l));
  }
  // The first four keys are those the report groups by. Without this sort the vehicles of one cap
  // could be scattered within an account, and its group would open several times with partial
  // totals. Within an account, a cap of 9 900 comes before one of 18 300.
  std::stable_sort(v.begin(), v.end(), [](const TVehPart& a, const TVehPart& b) {
    const bool ca = a.DatePlafond != 0, cb = b.DatePlafond != 0;
    return std::tie(a.Npci, a.MtPlafond, ca, a.SansPlafond, a.DateVeh, a.ImNum) <
           std::tie(b.Npci, b.MtPlafond, cb, b.SansPlafond, b.DateVeh, b.ImNum);
  });
  return v;
}

// ---- The print -------------------------------------------------------------------------------------------------

TEtatDetailVehPart::TEtatDetailVehPart() : FRapport(std::make_unique<TQuickRep>()) { Construire(); }

// Defined here, where TQuickRep is complete: the header only declares it, and the unique_ptr needs
// the full type to delete it.
TEtatDetailVehPart::~TEtatDetailVehPart() = default;

// Builds the bands once. The texts are closures evaluated while printing, so Lignes is to be
// filled before the print and left unchanged during it.
void TEtatDetailVehPart::Construire() {
  TQuickRep& r = *FRapport;
  PreparerRapportLignesEdition(r, "QuickRepDetailVehPart", "Véhicules particuliers immobilisés", 7, FLigne, [this] { return Lignes.size(); });
  r.BeforePrint = [this](TQuickRep&) {
    // Back before the first row with keys and totals cleared, so that a second print of the same
    // object does not add to the first one's sums.
    FLigne = -1;
    FCptCode.clear(), FCleCptPlfd.clear();
    FTotalNpci = FTotalPlafond = FTotalGen = {};
  };
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double W,
                       std::function<std::string()> F, TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, W, 7, std::move(F), A, Style);
  };
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // Base, allowance, under the cap, excess.
  const double xs[4] = {100, 122, 144, 166};

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 28;
  EnteteDossierEdition(e, "Véhicules particuliers immobilisés", 7);
  expr(e, "QRLabelPeriode", 0, 13, 120, [] { return "Du " + DateVeh(DebutExercice()) + " au " + DateVeh(DateRevision()); });
  const struct {
    const char* T;
    double X, W;
    TAlignementTexte A;
  } titres[] = {{"Numéro", 0, 16, taGauche},        {"Désignation", 16, 64, taGauche}, {"Date acq.", 80, 18, taGauche},
                {"Base", xs[0], 22, taDroite},      {"Dotation", xs[1], 22, taDroite}, {"Dot. sous plafond", xs[2], 22, taDroite},
                {"Excédent", xs[3], 24, taDroite}};
  int n = 0;
  for (const auto& t : titres) expr(e, "QRLabelColonne" + std::to_string(n++), t.X, 22, t.W, texte(t.T), t.A, fsGras);

  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  compte.Height = 5;
  compte.ReprintOnNewPage = true;
  // The row index is -1 before the first row, and L() does not check it, hence the range test.
  compte.Expression = [this] { return FLigne >= 0 && FLigne < static_cast<int>(Lignes.size()) ? L().Npci : ""; };
  expr(compte, "QRExprCompte", 0, 1, 190, [this] { return FLibelleCompte; }, taGauche, fsGras);
  // A header reprinted on a new page finds its own account in FCptCode: it adds "(Suite)" and
  // keeps the running total. A different account stores its number and restarts the total.
  compte.BeforePrint = [this](TQRCustomBand&, bool&) {
    const bool suite = L().Npci == FCptCode;
    if (!suite) FCptCode = L().Npci, FTotalNpci = {};
    FLibelleCompte = "Compte n° " + L().Npci + "  " +
                     LibelleCompteImmoEdition(L().Npci) +
                     (suite ? "  (Suite)" : "");
  };
  auto& plafond = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupPlafond");
  plafond.Height = 4.5;
  plafond.ReprintOnNewPage = true;
  // With no cap, account 2182 gives "2182|0|0", and "2182|0|0|-" when no ceiling was found, so the
  // two cases stay in separate groups. The leading account separates equal caps of two accounts.
  const auto clePlafond = [this] {
    // By account and cap amount: two rows of the caps giving one amount print under one caption.
    return L().Npci + "|" + std::to_string(L().MtPlafond.Brut()) + (L().DatePlafond != 0 ? "|" : "|0") +
           (L().SansPlafond ? "|-" : "");
  };
  plafond.Expression = [this, clePlafond] {
    return FLigne >= 0 && FLigne < static_cast<int>(Lignes.size()) ? clePlafond() : "";
  };
  expr(plafond, "QRExprPlafond", 4, 0.5, 186, [this] { return FLibellePlafond; }, taGauche, fsGras);
  plafond.BeforePrint = [this, clePlafond](TQRCustomBand&, bool&) {
    const bool suite = clePlafond() == FCleCptPlfd;
    if (!suite) FCleCptPlfd = clePlafond(), FTotalPlafond = {};
    // SansPlafond is tested first: such a vehicle can also have no cap date, and would otherwise
    // be captioned as giving no excess.
    FLibellePlafond = L().SansPlafond        ? std::string(LibelleSansPlafondVehicule)
                      : L().DatePlafond != 0 ? "Véhicule soumis au plafond de " + KELFormater::Nombre(L().MtPlafond, ktcMonnetaire)
                                             : std::string("Véhicule ne dégageant pas d'excédent");
    if (suite) FLibellePlafond += "  (Suite)";
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  expr(d, "QRExprNum", 0, 0.3, 16, [this] { return L().ImNum; });
  expr(d, "QRExprLib", 16, 0.3, 64, [this] { return L().Lib; });
  expr(d, "QRExprDate", 80, 0.3, 18, [this] { return DateVeh(L().Date); });
  // The last column is 24 wide instead of 22, so it ends at 166 + 24 = 190, the width given to the
  // page foot.
  for (size_t i = 0; i < 4; ++i)
    expr(d, "QRExprMontant" + std::to_string(i), xs[i], 0.3, i == 3 ? 24 : 22, [this, i] { return MontantVeh(L().Montants[i]); },
         taDroite);
  // The three totals grow together, and only for a row that was printed, so each total matches the
  // lines on paper.
  d.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    for (size_t i = 0; i < 4; ++i)
      for (TQuatre* t : {&FTotalNpci, &FTotalPlafond, &FTotalGen}) (*t)[i] += L().Montants[i];
  };
  // The closures keep a reference to the total itself and read it when the footer prints. They
  // point into this object, which is why it must not be copied.
  const auto totaux = [&](TQRCustomBand& B, const std::string& Nom, std::function<std::string()> Titre, TQuatre& T) {
    B.Height = 5;
    expr(B, "QRExprTitre" + Nom, 4, 1, 90, std::move(Titre), taGauche, fsGras);
    for (size_t i = 0; i < 4; ++i)
      expr(B, "QRExpr" + Nom + std::to_string(i), xs[i], 1, i == 3 ? 24 : 22, [&T, i] { return MontantVeh(T[i]); }, taDroite,
           fsGras);
  };
  auto& piedPlafond = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedPlafond");
  plafond.FooterBand = &piedPlafond;
  totaux(piedPlafond, "Plafond", texte("Total du plafond"), FTotalPlafond);
  auto& piedCompte = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  compte.FooterBand = &piedCompte;
  // The caption uses the account kept by the header, not the current row, which may no longer
  // belong to the group being closed.
  totaux(piedCompte, "Compte", [this] { return "Total du compte " + FCptCode; }, FTotalNpci);
  r.AjouterEnfant(piedCompte, "ChildBandSeparation").Height = 2;
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  // The general total is cleared at the start of the print and by no group header.
  totaux(resume, "General", texte("Total général"), FTotalGen);
  AjouterPiedPageEdition(r, "QRBandPied", 7, 190);
}

}  // namespace kel
