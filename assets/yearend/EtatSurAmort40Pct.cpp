// The follow-up of the 40 % extra deduction (see EtatSurAmort40Pct.h).
#include "assets/yearend/EtatSurAmort40Pct.h"

#include <cmath>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"
#include "ui/Couleurs.h"

namespace kel {

namespace {

std::string MontantSuivi(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
constexpr TColor BleuClairTotaux = static_cast<TColor>(0xFFE8D0);
// A zero or negative date gives an empty text, so an unset date prints as a blank cell.
std::string DateSuivi(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }

}  // namespace

TEtatSurAmort40Pct::TEtatSurAmort40Pct() : FRapport(std::make_unique<TQuickRep>()) { Construire(); }

TEtatSurAmort40Pct::~TEtatSurAmort40Pct() = default;

// The callbacks read the current row through FTable while the report takes its rows from DataSet,
// so both must point to the same table, which has to stay valid while printing.
void TEtatSurAmort40Pct::SetTable(TMemTable* Table) {
  FTable = Table;
  FRapport->DataSet = Table;
}

// No table, a closed table and an absent column all give an empty text, so a misspelt column name
// shows up as a blank and not as an error.
std::string TEtatSurAmort40Pct::Champ(const char* Nom) const {
  if (FTable == nullptr || !FTable->Active() || FTable->FindField(Nom) == nullptr) return {};
  return FTable->FieldByName(Nom).AsString();
}

// Builds the bands once and hangs callbacks on them; the figures are worked out while printing.
// Amounts climb from detail row to asset footer to account footer, each level being zeroed once it
// has printed. Groups break on a change of value between rows, so the table must arrive sorted by
// account, then asset. The callbacks capture this, which ties them to this very object.
void TEtatSurAmort40Pct::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickReportSurAmortissement40Pct";
  r.ReportTitle = "Suramortissement";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = 7;
  r.PrintIfEmpty = false;
  // Sums and flags outlive a run, so they are reset here; otherwise a second print, after a
  // preview for instance, would start from the previous figures.
  r.BeforePrint = [this](TQuickRep&) {
    PremiereLgnTot = true;
    STBaseSurAmort = STDedImmo = STDedCpt = STDotCpt = TotDedCpt = Currency();
    ImmoEnCours.clear(), FCompte.clear();
    FDernierDetail = false;
    DataModuleBDDImmo().kbmMemTableCOMPTE_IMMO();
  };
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double W,
                       std::function<std::string()> F, TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, W, 7, std::move(F), A, Style);
  };
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // Only the pointer C is kept, unlike texte, which copies its string, so pass literals or other
  // text that lives as long as the report.
  const auto montant = [this](const char* C) {
    return [this, C] { return FTable == nullptr ? std::string() : MontantSuivi(FTable->FieldByName(C).AsCurrency()); };
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 28;
  EnteteDossierEdition(e, "Suramortissement", 7);
  expr(e, "QRLabelSituation", 0, 13, 120, [] {
    // floor drops the time of day: 45291.75 and 45291 count as the same day, and the line stays
    // blank when the revision date is the last day of the financial year.
    return std::floor(DateRevision()) == std::floor(FinExercice()) ? std::string()
                                                                   : Format("Situation au %s", DateSuivi(DateRevision()));
  });
  const struct {
    const char* T;
    double X, W;
    TAlignementTexte A;
  } titres[] = {{"Numéro", 0, 14, taGauche},           {"Désignation", 14, 48, taGauche}, {"Base", 62, 22, taDroite},
                {"Date d'acquisition", 86, 22, taGauche}, {"Taux", 108, 14, taDroite},   {"Date de suramort.", 124, 22, taGauche},
                {"Base suramort.", 146, 22, taDroite},    {"Exercices", 100, 16, taGauche}, {"Suramortissement", 146, 22, taDroite}};
  int n = 0;
  // The first seven titles sit at 20 and the last two at 24, above the year and amount columns of
  // the detail band, whose X positions (100 and 146) they share.
  for (const auto& t : titres)
    expr(e, "QRLabelColonne" + std::to_string(n), t.X, n < 7 ? 20 : 24, t.W, texte(t.T), t.A, fsGras), ++n;

  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  compte.Height = 5;
  compte.Expression = [this] { return Champ("TMP_IM_NPCI"); };
  expr(compte, "QRExprCompte", 0, 1, 190, [this] {
    const std::string c = Champ("TMP_IM_NPCI");
    return "Compte n° " + c + "  " + LibelleCompteImmoEdition(c);
  }, taGauche, fsGras);
  // The account is remembered for its footer, which names it from FCompte and not from the current
  // row. Yearly total rows print no header and leave it unchanged.
  compte.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Detail();
    if (Imprimer) FCompte = Champ("TMP_IM_NPCI");
  };
  auto& immo = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupImmo");
  immo.Height = 4.5;
  immo.Expression = [this] { return Champ("TMP_IM_NUM"); };
  expr(immo, "QRExprNum", 0, 0.5, 14, [this] { return Champ("TMP_IM_NUM"); });
  expr(immo, "QRExprLib", 14, 0.5, 48, [this] { return Champ("TMP_IM_LIB"); });
  expr(immo, "QRExprVal", 62, 0.5, 22, montant("TMP_IM_VAL"), taDroite);
  expr(immo, "QRExprDateAcq", 86, 0.5, 22, [this] { return DateSuivi(FTable->FieldByName("TMP_IM_DATE_ACQ").AsDateTime()); });
  expr(immo, "QRExprTaux", 108, 0.5, 14,
       [this] { return KELFormater::Nombre(FTable->FieldByName("TMP_TAUX").AsCurrency(), ktc4Decimales); }, taDroite);
  expr(immo, "QRExprDate", 124, 0.5, 22, [this] { return DateSuivi(FTable->FieldByName("TMP_IM_DATE").AsDateTime()); });
  expr(immo, "QRExprValSurAmort", 146, 0.5, 22, montant("TMP_IM_VAL_SURAMORT"), taDroite);
  immo.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Detail();
    if (!Imprimer) return;
    // The account's base counts each asset once, however many yearly lines it has.
    if (Champ("TMP_IM_NUM") != ImmoEnCours) {
      // Only the previous asset number is kept, so running this again for the same asset adds
      // nothing, but the rows of one asset must be contiguous.
      ImmoEnCours = Champ("TMP_IM_NUM");
      STBaseSurAmort += FTable->FieldByName("TMP_IM_VAL_SURAMORT").AsCurrency();
    }
    FDedAnterieure = FTable->FieldByName("TMP_IM_AMPRA_SURAMORT_40PCT").AsCurrency();
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  // The yearly totals on a light blue band, under their texts.
  auto& bandeau = d.Ajouter<TQRShape>("QRShapeTotal");
  bandeau.Left = 60, bandeau.Top = 0, bandeau.Width = 110, bandeau.Height = 4;
  bandeau.BrushStyle = bsSolid;
  TQRExpr& legende = expr(d, "QRLabelTotal", 62, 0.3, 36, [this] {
    // The caption appears on the first yearly total row only; the flag drops after that row has
    // printed, not before, or the caption would never show.
    return !Detail() && PremiereLgnTot ? std::string("Déduction totale ") : std::string();
  }, taGauche, fsGras);
  TQRExpr& exercice = expr(d, "QRExprExercice", 100, 0.3, 16, [this] { return Champ("TMP_EXERCICE"); });
  TQRExpr& dotation = expr(d, "QRExprDotation", 146, 0.3, 22, montant("TMP_DOT_EX"), taDroite);
  d.BeforePrint = [this, &bandeau, &legende, &exercice, &dotation](TQRCustomBand&, bool&) {
    // The yearly totals in bold blue.
    const bool total = !Detail();
    bandeau.Enabled = total;
    bandeau.BrushColor = bandeau.PenColor = BleuClairTotaux;
    for (TQRExpr* x : {&legende, &exercice, &dotation}) {
      x->Font.Style = total ? fsGras : 0;
      x->Font.Couleur = total ? clBlue : clBlack;
    }
  };
  // Summing after printing, and only if the band really printed, keeps the footers equal to the
  // lines on paper.
  d.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    // Both footers test this flag. When the first yearly total row closes the last asset, it still
    // describes the asset's last row, so the footers print; after a total row it is false and they
    // are skipped.
    FDernierDetail = Detail();
    if (FDernierDetail) STDedImmo += FTable->FieldByName("TMP_DOT_EX").AsCurrency();
    else PremiereLgnTot = false;
  };

  auto& piedImmo = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedImmo");
  immo.FooterBand = &piedImmo;
  piedImmo.Height = 12;
  const auto ligne = [&](TQRCustomBand& B, const std::string& Nom, double Y, const char* Libelle, std::function<Currency()> V) {
    expr(B, "QRLabel" + Nom, 100, Y, 40, texte(Libelle), taGauche, fsGras);
    // V is copied because the expression runs long after ligne has returned.
    expr(B, "QRExpr" + Nom, 146, Y, 22, [V] { return MontantSuivi(V()); }, taDroite, fsGras);
  };
  ligne(piedImmo, "Anterieure", 0.5, "Déduction antérieure ", [this] { return FDedAnterieure; });
  ligne(piedImmo, "Restante", 4, "Déduction restante ", [this] { return STDedImmo; });
  ligne(piedImmo, "Total", 7.5, "Total déduction ", [this] { return FDedAnterieure + STDedImmo; });
  piedImmo.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FDernierDetail; };
  // Moves the asset's figures up to the account, then clears them for the next asset. With 100
  // deducted earlier and two rows of 40, the footer shows 100, 80 and 180, and the three account
  // sums grow by the same amounts. Clearing before printing would show zero.
  piedImmo.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    STDedCpt += FDedAnterieure, STDotCpt += STDedImmo, TotDedCpt += FDedAnterieure + STDedImmo;
    STDedImmo = Currency();
  };

  auto& piedCompte = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  compte.FooterBand = &piedCompte;
  piedCompte.Height = 16;
  expr(piedCompte, "QRExprTotalCompte", 0, 0.5, 90, [this] { return Format("Total compte n° %s", FCompte); }, taGauche, fsGras);
  ligne(piedCompte, "BaseCpt", 0.5, "Base ", [this] { return STBaseSurAmort; });
  ligne(piedCompte, "AnterieureCpt", 4, "Déduction antérieure ", [this] { return STDedCpt; });
  ligne(piedCompte, "RestanteCpt", 7.5, "Déduction restante ", [this] { return STDotCpt; });
  ligne(piedCompte, "TotalCpt", 11, "Total déduction ", [this] { return TotDedCpt; });
  piedCompte.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FDernierDetail; };
  // The account sums are cleared only once shown, so the next account starts from zero.
  piedCompte.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (Imprimee) STBaseSurAmort = STDedCpt = STDotCpt = TotDedCpt = Currency();
  };
  AjouterPiedPageEdition(r, "QRBandPied", 7, 190);
}

}  // namespace kel
