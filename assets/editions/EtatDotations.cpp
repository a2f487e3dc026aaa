// The printed allowance statements (see EtatDotations.h).
#include "assets/editions/EtatDotations.h"

#include <cmath>
#include <span>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Row height in the report's units, given to each element by Element and used as the row step of
// the landscape frames. The detail bands write the same step as literals: a first row at 0.2 and a
// second at 3.4, so a change here must be carried there too.
constexpr double Ligne = 3.2;

std::string Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string MontantSansZero(Currency C) { return KELFormater::Nombre(C, ktcMonnetaireSansZero); }
// An unset date, stored as 0, prints as an empty cell instead of the calendar's base day.
std::string Date(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }
// Years and months are padded to two digits each, so five years and six months print as "05 - 06".
std::string Duree(Currency D) {
  int32_t a = 0, m = 0;
  KELFormater::ConvertirDureeEnAnneeMois(D.EnDouble(), a, m);
  return Format("%.2d - %.2d", a, m);
}

// Creates the element in the band, which holds it, and gives it one row of height and a size 6
// font. Callers that need more, such as the title or the two-line duration heading, change the
// returned reference afterwards.
template <typename T>
T& Element(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, TAlignementTexte A = taGauche,
           uint8_t Style = 0) {
  T& e = B.Ajouter<T>(Nom);
  e.Left = X, e.Top = Y, e.Width = L, e.Height = Ligne;
  e.Alignment = A;
  e.Font.Taille = 6;
  e.Font.Style = Style;
  return e;
}
TQRLabel& Label(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, const std::string& Texte,
                TAlignementTexte A = taGauche, uint8_t Style = 0) {
  TQRLabel& l = Element<TQRLabel>(B, Nom, X, Y, L, A, Style);
  l.Caption = Texte;
  return l;
}
// The function is stored and not evaluated here, so whatever it captures by reference must live as
// long as the report. The callers capture this, FLigne's object or members of the statement for
// that reason.
TQRExpr& Expr(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
              TAlignementTexte A = taGauche, uint8_t Style = 0) {
  TQRExpr& e = Element<TQRExpr>(B, Nom, X, Y, L, A, Style);
  e.Expression = std::move(F);
  return e;
}

// Where the page footer's fields stand: the firm's name (its width), then the page number, the time and the date.
struct TPiedPage {
  // Filled by position at the two calls, so the order of the fields matters. With {80, 90, 120,
  // 160, 30} the firm's name ends at 80, the page number runs from 90 to 115, the time from 120 to
  // 145 and the date from 160 to 190.
  double LargeurCabinet, XPage, XHeure, XDate, LargeurDate;
};
void PiedPageDotations(TQuickRep& R, const TPiedPage& P) {
  auto& pied = R.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 6;
  Expr(pied, "QRLabelCabinet", 0, 2, P.LargeurCabinet, [] { return RaisonSocialeCabinet(); });
  auto& page = Element<TQRSysData>(pied, "QRSysDataPage", P.XPage, 2, 25);
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ";
  auto& heure = Element<TQRSysData>(pied, "QRSysDataHeure", P.XHeure, 2, 25);
  heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ";
  Element<TQRSysData>(pied, "QRSysDataDate", P.XDate, 2, P.LargeurDate, taDroite).Data = TQRSysDataType::qrsDate;
}

// Columns of the portrait statements (x, width).
struct TColonne {
  // Nom is the suffix of the heading's element name and also the key that Construire and
  // DeuxiemeLigne compare for the special cases, so renaming a column means changing those tests
  // as well.
  const char* Nom;
  const char* Titre;
  double X, L;
  TAlignementTexte A;
  bool Centralisee;  // printed on a centralised statement
};
// Two pairs share the same place on purpose: designation and supplier at 31, allowance and
// derogatory at 145.5. DeuxiemeLigne moves the second of each pair to the lower heading row. The
// detail expressions and the total memos repeat these positions as numbers, so a column must be
// moved in the three places.
constexpr TColonne ColonnesPortrait[] = {
    {"Numero", "Numéro", 0, 9, taGauche, false},           {"Compte", "Compte n°", 9, 12, taGauche, false},
    {"Reg", "Reg.", 21, 5, taGauche, false},               {"Sec", "Sec.", 26, 5, taGauche, false},
    {"Designation", "Désignation", 31, 22, taGauche, false}, {"QteRest", "Qte rest.", 53, 8, taDroite, false},
    {"Fournisseur", "Fournisseur", 31, 22, taGauche, false}, {"DateAcq", "Date Acquis.", 61.5, 11, taGauche, false},
    {"Mode", "Mode", 72.5, 7, taGauche, false},            {"Taux", "Taux", 79.5, 6.5, taDroite, false},
    {"DateAmort", "Date amort.", 86, 11, taGauche, false}, {"Duree", "Durée an-mois", 97, 8.5, taDroite, true},
    {"Valeur", "Valeur entrée", 105.5, 13.5, taDroite, true}, {"AmortDebut", "Amort. début", 119, 13.5, taDroite, true},
    {"Base", "Base", 132.5, 13, taDroite, true},           {"Dotation", "Dot. fiscale", 145.5, 14.5, taDroite, true},
    {"Derog", "Dérogatoire", 145.5, 14.5, taDroite, false}, {"AmortFin", "Amort. fin", 160, 14.5, taDroite, true},
    {"VNC", "VNC", 174.5, 15.5, taDroite, true},
};
// The list variant's columns run from 0 to 190 without overlap, on a single heading row. Its
// headings are printed even on a centralised statement, so the last member is not consulted for
// this table.
constexpr TColonne ColonnesListe[] = {
    {"Numero", "Numéro", 0, 14, taGauche, true},      {"Designation", "Désignation", 14, 50, taGauche, true},
    {"DateAcq", "Date acq.", 64, 14, taGauche, true}, {"Mode", "M", 78, 5, taGauche, true},
    {"Taux", "Taux", 83, 9, taDroite, true},          {"Valeur", "Valeur entrée", 92, 20, taDroite, true},
    {"AmortDebut", "Amort. début", 112, 20, taDroite, true}, {"Dotation", "Dot. fiscale", 132, 19, taDroite, true},
    {"AmortFin", "Amort. fin", 151, 19, taDroite, true}, {"VNC", "VNC", 170, 20, taDroite, true},
};
// Rows of the headings: the supplier, the derogatory and the duration sit on the second one.
bool DeuxiemeLigne(const std::string& Nom) { return Nom == "Fournisseur" || Nom == "Derog"; }

// Indexed by FOptions.Rupture in the order account, structure, section, grouping. The caption
// arrays of Groupe, of the list footers and of the landscape frames use the same index, so a new
// kind of break needs an entry in each of them.
const char* const ChampsRupture[] = {"IM_NPCI", "IM_STRUCT", "IM_SEC", "IM_REG"};
// Indexed by FOptions.SousTotal, whose order differs from the break's: none, section, grouping,
// account. The empty first name is not looked up, because the sub-break expression and SousGroupe
// both test stdAucun before reading the array.
const char* const ChampsSousRupture[] = {"", "IM_SEC", "IM_REG", "IM_NPCI"};

}  // namespace

// The printed line of the current asset, one row per plan.
struct TEtatDotations::TLigne {
  // Text ready to print: RemplirLigne writes it and the detail band's expressions only read it
  // back, so formatting choices belong in RemplirLigne and not in the band.
  std::string Numero, Compte, Codes, Designation, QteRest, Fournisseur, DateAcq, Remarque, Acquisition, Derog;
  struct TPlan {
    // Index 0 is the fiscal plan and index 1 the economic one, the order in which RemplirLigne and
    // the bands walk through them.
    std::string Mode, Taux, DateAmort, Duree, Valeur, AmortDebut, Base, Dotation, AmortFin, VNC;
  } Plans[2];
};

// The line object is allocated before Construire runs, because the detail expressions keep
// references into it. It may be overwritten afterwards but not replaced by another allocation.
TEtatDotations::TEtatDotations(TVarianteDotation Variante, const TOptionsEtatDotations& Options)
    : FVariante(Variante), FOptions(Options), FRapport(std::make_unique<TQuickRep>()),
      FLigne(std::make_unique<TLigne>()) {
  Construire();
}

// Defined here and not in the header because the unique_ptr to TLigne needs the complete type to
// delete it, and TLigne is only completed in this file.
TEtatDotations::~TEtatDotations() = default;

// The report and the statement must share one table: the report moves through its rows while
// Champ, Detail and RemplirLigne read the current one.
void TEtatDotations::SetTable(TMemTable* Table) {
  FTable = Table;
  FRapport->DataSet = Table;
}

std::string TEtatDotations::TitreDefaut() const {
  return FVariante == vdFiscalEco || FVariante == vdPaysage ? "Edition des dotations (fiscales et économiques)"
                                  : "Edition des dotations (fiscales seules)";
}

// Gives an empty string when there is no table, when it is closed or when the column is absent, so
// the break expressions can be evaluated in those cases. An absent break column therefore yields
// the same empty key on each row.
std::string TEtatDotations::Champ(const std::string& Nom) const {
  if (FTable == nullptr || !FTable->Active() || FTable->FindField(Nom) == nullptr) return {};
  return FTable->FieldByName(Nom).AsString();
}

// An unknown code gives whatever ChercherLibelleEdition returns, with no replacement text, unlike
// LibelleSousRupture. For a structure, the fiscal and list variants take the label of the current
// row, while the two variants with an economic plan look the number up among the assets.
std::string TEtatDotations::LibelleRupture(const std::string& Code) const {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  switch (FOptions.Rupture) {
    case rdCompte: return ChercherLibelleEdition(m.kbmMemTableCOMPTE_IMMO(), "CPT_CODE", Code, "CPT_LIB");
    case rdStructure:
      if (FVariante != vdFiscalEco && FVariante != vdPaysage) return Champ("IM_LIB");
      return ChercherLibelleEdition(*m.TableIMMOBILISATIONS(), "IM_NUM", Code, "IM_LIB");
    case rdSection: return ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", Code, "LIB_SEC");
    case rdRegroupement: return ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", Code, "LIB_REG");
  }
  return {};
}

// A code without a label falls back to its kind and the code itself. A section A1 without label
// gives "Section A1", so SousGroupe's header reads "Code section A1  Section A1" and the list
// footer "Total section Section A1".
std::string TEtatDotations::LibelleSousRupture(const std::string& Code) const {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  std::string l;
  switch (FOptions.SousTotal) {
    case stdAucun: return {};
    case stdSection:
      l = ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", Code, "LIB_SEC");
      return l.empty() ? "Section " + Code : l;
    case stdRegroupement:
      l = ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", Code, "LIB_REG");
      return l.empty() ? "Regroupement " + Code : l;
    case stdCompte:
      l = ChercherLibelleEdition(m.kbmMemTableCOMPTE_IMMO(), "CPT_CODE", Code, "CPT_LIB");
      return l.empty() ? "Compte " + Code : l;
  }
  return {};
}

// Runs once, from the constructor, before SetTable can have been called. It therefore lays out
// bands and stores functions only; field values, labels and sums are read when the bands print.
void TEtatDotations::Construire() {
  if (FVariante == vdPaysage) {
    ConstruirePaysage();
    return;
  }
  TQuickRep& r = *FRapport;
  r.Name = FVariante == vdListe ? "QuickRepDotationsListe" : "QuickRepDotations";
  r.ReportTitle = TitreDefaut();
  r.Font.Nom = "Arial", r.Font.Taille = 6;
  r.PrintIfEmpty = false;
  // The sums are cleared at the start of each print and not at construction, so printing the same
  // object again, after a preview for example, does not add to the previous figures.
  r.BeforePrint = [this](TQuickRep&) { Debut(); };
  const bool liste = FVariante == vdListe;
  const bool eco = FVariante == vdFiscalEco;

  // Page header.
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 26;
  Expr(e, "QRLabelDossier", 0, 0, 120, LibelleDossierEdition);
  // The caption stays empty here because it depends on the leasing option; Debut writes it through
  // this pointer at each print.
  FTitre = &Label(e, "QRLabelTitre", 0, 5, 190, "", taCentre, fsGras);
  FTitre->Font.Taille = 12, FTitre->Height = 6;
  Expr(e, "QRLabelPeriode", 0, 12, 120, [this] { return FPeriode; });
  Expr(e, "QRLabelMonnaie", 120, 12, 70,
       LibelleMonnaieEdition,
       taDroite);
  // The two tables have different lengths and so different types; turning both into spans gives
  // the conditional expression a single type to loop over.
  for (const TColonne& c : liste ? std::span<const TColonne>(ColonnesListe) : std::span<const TColonne>(ColonnesPortrait)) {
    const std::string nom = c.Nom;
    std::string titre = c.Titre;
    if (eco && nom == "Dotation") titre = "Dotations";
    // The options are tested inside the function, when the heading prints. The column is captured
    // by value because the function outlives the loop variable.
    Expr(e, "QRLabelTitre" + nom, c.X, DeuxiemeLigne(nom) ? 21 : 18, c.L, [this, titre, nom, c] {
      if (FOptions.Centralise && !c.Centralisee && FVariante != vdListe) return std::string();
      // The break's own column is left blank.
      if ((FOptions.Rupture == rdCompte && nom == "Compte") || (FOptions.Rupture == rdSection && nom == "Sec") ||
          (FOptions.Rupture == rdRegroupement && nom == "Reg"))
        if (FVariante != vdListe) return std::string();
      return titre;
    }, c.A, fsGras);
    // The heading just created is taken back as the last element of the band, so nothing may be
    // added to the header between the Expr call above and this test.
    if (nom == "Duree") {
      // Its heading takes two lines.
      TQRExpr& d = *static_cast<TQRExpr*>(e.Elements().back().get());
      d.WordWrap = true, d.Height = 2 * Ligne;
    }
  }

  // Break and sub-break headers, again at the top of each page their group goes on to.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.ReprintOnNewPage = true;
  groupe.Expression = [this] { return Champ(ChampsRupture[FOptions.Rupture]); };
  Expr(groupe, "QRLabelRupture", 0, 1, 190, [this] { return FLibelleGroupe; }, taGauche, fsGras).Font.Taille = 7;
  // The band is captured as a group because Groupe needs Reimpression(), which tells a header
  // repeated on a new page from the start of a new group.
  groupe.BeforePrint = [this, &groupe](TQRCustomBand&, bool& Imprimer) { Groupe(groupe, Imprimer); };
  auto& sousGroupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSousRupture");
  sousGroupe.Height = 4.5;
  sousGroupe.ReprintOnNewPage = true;
  // Without a sub-total the key is the same empty string on each row, so its value does not change
  // from one asset to the next.
  sousGroupe.Expression = [this] {
    return FOptions.SousTotal == stdAucun ? std::string() : Champ(ChampsSousRupture[FOptions.SousTotal]);
  };
  Expr(sousGroupe, "QRLabelSousRupture", 4, 0.8, 186, [this] { return FLibelleSousGroupe; }, taGauche, fsGras);
  sousGroupe.BeforePrint = [this, &sousGroupe](TQRCustomBand&, bool& Imprimer) { SousGroupe(sousGroupe, Imprimer); };

  // Detail.
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  // The list has one row. The others have two, at 0.2 and 3.4, which end at 6.6 and fit in 7; the
  // two-plan variant enlarges the band further down.
  d.Height = liste ? 3.6 : 7;
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Detail(Imprimer); };
  TLigne& l = *FLigne;
  if (liste) {
    Expr(d, "QRExprNumero", 0, 0.2, 14, [&l] { return l.Numero; });
    Expr(d, "QRExprDesignation", 14, 0.2, 50, [&l] { return l.Designation; });
    Expr(d, "QRExprDateAcq", 64, 0.2, 14, [&l] { return l.DateAcq; });
    Expr(d, "QRExprMode", 78, 0.2, 5, [&l] { return l.Plans[0].Mode; });
    Expr(d, "QRExprTaux", 83, 0.2, 9, [&l] { return l.Plans[0].Taux; }, taDroite);
    Expr(d, "QRExprValeur", 92, 0.2, 20, [&l] { return l.Plans[0].Valeur; }, taDroite);
    Expr(d, "QRExprAmortDebut", 112, 0.2, 20, [&l] { return l.Plans[0].AmortDebut; }, taDroite);
    Expr(d, "QRExprDotation", 132, 0.2, 19, [&l] { return l.Plans[0].Dotation; }, taDroite);
    Expr(d, "QRExprAmortFin", 151, 0.2, 19, [&l] { return l.Plans[0].AmortFin; }, taDroite);
    Expr(d, "QRExprVNC", 170, 0.2, 20, [&l] { return l.Plans[0].VNC; }, taDroite);
  } else {
    Expr(d, "QRExprNumero", 0, 0.2, 9, [&l] { return l.Numero; });
    Expr(d, "QRExprCompte", 9, 0.2, 12, [&l] { return l.Compte; });
    Expr(d, "QRExprCodes", 21, 0.2, 10, [&l] { return l.Codes; });
    Expr(d, "QRExprDesignation", 31, 0.2, 22, [&l] { return l.Designation; });
    Expr(d, "QRExprFournisseur", 31, 3.4, 22, [&l] { return l.Fournisseur; });
    Expr(d, "QRExprQteRest", 53, 0.2, 8, [&l] { return l.QteRest; }, taDroite);
    Expr(d, "QRExprDateAcq", 61.5, 0.2, 11, [&l] { return l.DateAcq; });
    Expr(d, "QRExprAcquisition", 61.5, 3.4, 11, [&l] { return l.Acquisition; });
    // The economic row falls at 0.2 + 3.2 = 3.4, the same height as the supplier and the
    // acquisition mark. They do not collide, because those two end at 72.5, where the plan columns
    // begin.
    for (int p = 0; p < (eco ? 2 : 1); ++p) {
      const double y = 0.2 + p * 3.2;
      const std::string s = p == 0 ? "" : "Eco";
      // The functions below keep this reference into the plan array of FLigne, which is why
      // RemplirLigne assigns a blank line in place instead of allocating a new one.
      TLigne::TPlan& pl = l.Plans[p];
      Expr(d, "QRExprMode" + s, 72.5, y, 7, [&pl] { return pl.Mode; });
      Expr(d, "QRExprTaux" + s, 79.5, y, 6.5, [&pl] { return pl.Taux; }, taDroite);
      Expr(d, "QRExprDateAmort" + s, 86, y, 11, [&pl] { return pl.DateAmort; });
      Expr(d, "QRExprDuree" + s, 97, y, 8.5, [&pl] { return pl.Duree; }, taDroite);
      Expr(d, "QRExprValeur" + s, 105.5, y, 13.5, [&pl] { return pl.Valeur; }, taDroite);
      Expr(d, "QRExprAmortDebut" + s, 119, y, 13.5, [&pl] { return pl.AmortDebut; }, taDroite);
      Expr(d, "QRExprBase" + s, 132.5, y, 13, [&pl] { return pl.Base; }, taDroite);
      Expr(d, "QRExprDotation" + s, 145.5, y, 14.5, [&pl] { return pl.Dotation; }, taDroite);
      Expr(d, "QRExprAmortFin" + s, 160, y, 14.5, [&pl] { return pl.AmortFin; }, taDroite);
      Expr(d, "QRExprVNC" + s, 174.5, y, 15.5, [&pl] { return pl.VNC; }, taDroite);
    }
    // The derogatory and the remark on the row below the plans.
    const double y2 = eco ? 6.6 : 3.4;
    // Three rows: the plans at 0.2 and 3.4, then the derogatory and the remark at 6.6, which end
    // at 9.8.
    if (eco) d.Height = 10.2;
    Expr(d, "QRExprDerogatoire", 145.5, y2, 14.5, [&l] { return l.Derog; }, taDroite);
    Expr(d, "QRExprRemarque", 72.5, y2, 70, [&l] { return l.Remarque; });
  }

  // Totals.
  const auto memos = [](TQRCustomBand& B, int32_t Niveau) {
    // Label, value, opening, base, allowance code and amount, derogatory code and amount, closing, net value.
    const double x[10] = {0, 105.5, 119, 132.5, 145.5, 149.5, 72.5, 77.5, 160, 174.5};
    // Order of the cells is not order on the page: cells 6 and 7, the derogatory code and amount,
    // stand at 72.5 and 77.5, left of the figures. Cells 4 and 5 split the allowance column, 4 for
    // the code and 10.5 for the amount, which makes its 14.5.
    const double w[10] = {60, 13.5, 13.5, 13, 4, 10.5, 5, 20, 14.5, 15.5};
    for (int i = 0; i < 10; ++i) {
      // The names come from NomMemoTotauxDotations with the band's level and the cell's index. The
      // level given to memos must match the one passed to RemplirTotauxDotations for the same
      // band: 0 for the sub-break, 1 for the break, 2 for the summary.
      Element<TQRMemo>(B, NomMemoTotauxDotations(Niveau, static_cast<size_t>(i)), x[i], 0.5, w[i], i == 0 || i == 4 || i == 6 ? taGauche : taDroite, fsGras);
    }
  };

  auto& piedSection = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedSousRupture");
  FPiedSection = &piedSection;
  sousGroupe.FooterBand = &piedSection;
  auto& piedGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedRupture");
  FPiedGroupe = &piedGroupe;
  groupe.FooterBand = &piedGroupe;
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  FResume = &resume;
  if (liste) {
    // T is captured by reference and read after Construire has returned, so it must be a member of
    // the statement, as the three sums passed below are. The sums may be reset by assignment
    // without touching the expressions.
    const auto cinq = [](TQRCustomBand& B, const std::string& S, TCinq& T, std::function<std::string()> Libelle) {
      B.Height = 4.5;
      Expr(B, "QRExprLibelle" + S, 0, 0.5, 90, std::move(Libelle), taGauche, fsGras);
      Expr(B, "QRExprValeur" + S, 92, 0.5, 20, [&T] { return Montant(T.Valeur); }, taDroite, fsGras);
      Expr(B, "QRExprAmortDebut" + S, 112, 0.5, 20, [&T] { return Montant(T.AmortDebut); }, taDroite, fsGras);
      Expr(B, "QRExprDotation" + S, 132, 0.5, 19, [&T] { return Montant(T.Dotation); }, taDroite, fsGras);
      Expr(B, "QRExprAmortFin" + S, 151, 0.5, 19, [&T] { return Montant(T.AmortFin); }, taDroite, fsGras);
      Expr(B, "QRExprVNC" + S, 170, 0.5, 20, [&T] { return Montant(T.VNC); }, taDroite, fsGras);
    };
    // FIntituleSection is set by SousGroupe when the sub-break header is handled, so this label
    // relies on the header having been processed before its footer.
    cinq(piedSection, "Section", FListeSection, [this] {
      static const char* const c[] = {"", "Total section", "Total regroupement", "Total compte"};
      return std::string(c[FOptions.SousTotal]) + " " + FIntituleSection;
    });
    cinq(piedGroupe, "Groupe", FListeGroupe, [this] {
      static const char* const c[] = {"Total du compte", "Total de la structure", "Total de la section",
                                      "Total du regroupement"};
      return std::string(c[FOptions.Rupture]) + " " + FCptCode;
    });
    cinq(resume, "Total", FListeTotal, [] { return std::string("Total des dotations"); });
    piedSection.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.TypeSsTot != "Aucun"; };
    // The list variant clears its sums once the footer has printed them, whereas the other
    // variants clear theirs when a new header begins. Clearing earlier would print zeros; not
    // clearing would carry one group's amounts into the next. FListeTotal is left alone until the
    // next Debut.
    piedSection.AfterPrint = [this](TQRCustomBand&, bool) { FListeSection = {}; };
    piedGroupe.AfterPrint = [this](TQRCustomBand&, bool) { FListeGroupe = {}; };
  } else {
    memos(piedSection, 0);
    memos(piedGroupe, 1);
    memos(resume, 2);
    // The section sums are read just before the band prints, after the details of the sub-break
    // have been added to them. When the sub-total is turned off the memos are not filled at all.
    piedSection.BeforePrint = [this, eco](TQRCustomBand& B, bool& Imprimer) {
      Imprimer = FOptions.TypeSsTot != "Aucun";
      if (!Imprimer) return;
      static const char* const c[] = {"", "Sec", "Reg", "Cpt"};
      RemplirTotauxDotations(0, FCumuls.SsTotImmoSection, FCumuls.SsTotSortieSection, FCumuls.SsTotImmoHCSection, B,
                             *FRapport, FOptions.DetailSorties, c[FOptions.SousTotal], eco);
    };
    // A thin band under each footer keeps the groups apart (none under a centralised sub-break).
    TQRChildBand& apresSection = r.AjouterEnfant(piedSection, "ChildBandSousRupture");
    apresSection.Height = 1.5;
    // The spacing follows the footer it hangs from: not printed when sub-totals are off, and of no
    // height on a centralised statement, where the lines are meant to follow each other. The
    // height is set both ways, so it does not depend on the previous print.
    apresSection.BeforePrint = [this](TQRCustomBand& B, bool& Imprimer) {
      Imprimer = FOptions.TypeSsTot != "Aucun";
      B.Height = FOptions.Centralise ? 0 : 1.5;
    };
    // Detail adds to the break and sub-break sums only, so the totals the summary reads depend on
    // CumulerGroupe being called here, once per break and before the next header clears the
    // group's sums.
    piedGroupe.BeforePrint = [this, eco](TQRCustomBand& B, bool&) {
      FCumuls.CumulerGroupe(FVariante);
      RemplirTotauxDotations(1, FCumuls.SsTotImmo, FCumuls.SsTotSortie, FCumuls.SsTotImmoHC, B, *FRapport,
                             FOptions.DetailSorties, "", eco);
    };
    r.AjouterEnfant(piedGroupe, "ChildBandRupture").Height = 2;
    resume.BeforePrint = [this, eco](TQRCustomBand& B, bool&) {
      RemplirTotauxDotations(2, FCumuls.TotImmo, FCumuls.TotSortie, FCumuls.TotImmoHC, B, *FRapport,
                             FOptions.DetailSorties, "", eco);
    };
  }

  PiedPageDotations(r, {80, 90, 120, 160, 30});
}

// Brings the statement back to its starting state, since sums, current codes and the last account
// survive from one print to the next. The landscape layout is placed here too, because it depends
// on options and not only on the variant.
void TEtatDotations::Debut() {
  FCumuls.RAZ();
  FListeSection = FListeGroupe = FListeTotal = {};
  FCptCode.clear(), FCptCodeType.clear(), FIntituleSection.clear();
  FSsTotAffichage.fill(Currency()), FTotAffichage.fill(Currency());
  FDernierCompte.clear();
  if (FVariante == vdPaysage) PlacerPaysage();
  const TDateTime arrete = FOptions.DateArrete;
  // The period starts with the following exercise only when a revision date is set, the revision
  // falls after the end of the exercise and the stop date is later than that end. With an exercise
  // ending on 31 December and a stop date of 31 March, the heading then runs from 1 January to 31
  // March. Taking whole days keeps a stop date of 31 December with a time of day inside the
  // current exercise.
  const bool suivant = DateRevision() > 0 && RevisionApresFinExercice() && std::floor(arrete) > std::floor(FinExercice());
  FPeriode = "Du " + Date(suivant ? DebutExerciceNPlus(1) : DebutExercice()) + " au " + Date(arrete);
  FTitre->Caption = FOptions.CreditBailLocations ? "Edition des dotations (crédits-bails)" : "Edition des dotations";
  DataModuleBDDImmo().kbmMemTableCOMPTE_IMMO();
}

// Sets the header text for a new group or for its continuation, and opens the group's sums in the
// first case only.
void TEtatDotations::Groupe(const TQRGroup& Bande, bool&) {
  const std::string cle = Champ(ChampsRupture[FOptions.Rupture]);
  // Printed again at the top of a page, the header goes on with its group: its sums stay.
  const bool suite = Bande.Reimpression();
  if (!suite) {
    // The list and landscape footers print this code instead of reading the field again, so it
    // must keep the value of the group being closed until a new one starts.
    FCptCode = cle;
    FCptCodeType.clear();
    // The list variant is left out because its own sums are cleared after its footer has printed.
    if (FVariante != vdListe) FCumuls.RAZGroupe();
  }
  static const char* const captions[] = {"Compte ", "Structure ", "Section ", "Regroupement "};
  std::string caption = captions[FOptions.Rupture];
  if (FOptions.Rupture == rdCompte && FVariante != vdFiscal) caption = "Compte n° ";
  // For an account 2183 labelled "Matériel", the landscape statement prints "Compte n° 2183
  // Matériel" and the fiscal one "Compte 2183  Matériel"; "  (Suite)" is added at the top of a
  // following page.
  FLibelleGroupe = caption + cle + "  " + LibelleRupture(cle) + (suite ? "  (Suite)" : "");
}

void TEtatDotations::SousGroupe(const TQRGroup& Bande, bool& Imprimer) {
  const bool suite = Bande.Reimpression();
  // Either setting hides the header, but the section sums are still cleared for a new sub-break
  // because Detail goes on adding to them. Hiding the band must therefore not skip the reset.
  if (FOptions.TypeSsTot == "Aucun" || FOptions.SousTotal == stdAucun) {
    if (!suite) FCumuls.RAZSection();
    Imprimer = false;
    return;
  }
  const std::string cle = Champ(ChampsSousRupture[FOptions.SousTotal]);
  if (!suite) {
    // Kept for the landscape footer, which prints it in its title; Groupe empties it at each new
    // break so that a code does not pass from one break to another.
    FCptCodeType = cle;
    FCumuls.RAZSection();
  }
  static const char* const captions[] = {"", "Code section ", "Code regroupement ", "Compte "};
  std::string caption = captions[FOptions.SousTotal];
  if (FOptions.SousTotal == stdCompte && FVariante == vdListe) caption = "Compte n° ";
  // Set on a continuation as well as on a new sub-break, because it is part of the header text in
  // both cases and the list footer reads it later.
  FIntituleSection = LibelleSousRupture(cle);
  FLibelleSousGroupe = caption + cle + "  " + FIntituleSection + (suite ? "  (Suite)" : "");
}

std::unique_ptr<TCalculImmo> TEtatDotations::Calculer(const std::string& ImNum, TImmoDotation& I) const {
  TMemTable& t = *FTable;
  auto calcul = std::make_unique<TCalculImmo>(
      ImNum, FOptions.DateArrete, MonnaieDossier(), false,
      NombreDotationsDotation(t.FieldByName("IM_CODEAMOR").AsBoolean(), FVariante), true, false, false, 40);
  // The engine is given the table before it is executed, and its plan results are read only after
  // that.
  calcul->SetDataSet(&t);
  calcul->Executer();
  const TEnregImmo& f = calcul->ImmoFiscal();
  // DF is the fiscal allowance of the period and DE the economic one. DF must be set before the
  // next step, since Majoration30Dotation takes it as an argument.
  I.DF = DotationPeriodeDotation(f);
  I.DE = DotationPeriodeDotation(calcul->ImmoEco());
  I.M30 = Majoration30Dotation(f, I.DF);
  I.ImFisMode = Trim(t.FieldByName("IM_FIS_MODE").AsString());
  const TDateTime acquisition = std::floor(t.FieldByName("IM_DATE").AsDateTime());
  // Bounds and acquisition are all cut to whole days, so an asset acquired on the last day of the
  // exercise at some hour of the afternoon still falls inside it.
  I.AcquiseDansExercice = DateCompriseDotation(std::floor(DebutExercice()), std::floor(FinExercice()), acquisition);
  I.CessionPeriode = ExisteCessionPeriode(ImNum, DebutExercice(), FOptions.DateArrete);
  I.SortieDansPeriode = ExisteCessionPeriodeRevision(ImNum, DebutExercice(), FOptions.DateArrete);
  return calcul;
}

void TEtatDotations::RemplirLigne(const TEnregImmo& f, const TEnregImmo& e, const TImmoDotation& i,
                                  const std::string& num, TDateTime acquisition) {
  TMemTable& t = *FTable;
  const bool paysage = FVariante == vdPaysage;
  TLigne& l = *FLigne;
  // Blanking the line first removes what the previous asset left in the cells that are not filled
  // for this one, such as the account when the break is by account. The assignment keeps the
  // object, and so the references held by the bands.
  l = TLigne();
  l.Numero = num;
  l.Designation = t.FieldByName("IM_LIB").AsString();
  // The supplier column is optional in the table; its absence leaves the cell empty where
  // FieldByName alone is used for the columns the statement requires.
  l.Fournisseur = t.FindField("IM_FOUR") ? t.FieldByName("IM_FOUR").AsString() : std::string();
  l.DateAcq = Date(acquisition);
  l.QteRest = Montant(Currency::DepuisDouble(f.QteRestante));
  if (FOptions.Rupture != rdCompte) l.Compte = t.FieldByName("IM_NPCI").AsString();
  const std::string reg = t.FieldByName("IM_REG").AsString(), sec = t.FieldByName("IM_SEC").AsString();
  // The code of the break is left out, since the group header already shows it. With grouping R1
  // and section S2, a break by section prints "r1" in the fiscal variant and "R1" in the others; a
  // break by account or structure prints "r1 / s2" in each variant.
  switch (FOptions.Rupture) {
    case rdSection: l.Codes = FVariante == vdFiscal ? LowerCase(reg) : reg; break;
    case rdRegroupement: l.Codes = FVariante == vdFiscal ? LowerCase(sec) : sec; break;
    default: l.Codes = LowerCase(reg + " / " + sec); break;
  }
  l.Remarque = RemarqueDotation(f, e, i, FVariante);
  l.Acquisition = MarqueAcquisitionDotation(i.AcquiseDansExercice, FVariante);
  // Fiscal minus economic allowance: 1 200 against 1 000 gives 200, and the amount turns negative
  // when the economic allowance is the larger.
  l.Derog = MontantSansZero(i.DF - i.DE);
  const TEnregImmo* plans[2] = {&f, &e};
  const Currency dotations[2] = {i.DF, i.DE};
  for (int p = 0; p < 2; ++p) {
    const TEnregImmo& r = *plans[p];
    TLigne::TPlan& pl = l.Plans[p];
    const char m = LettreModeDotation(r);
    // The landscape statement hides the rate and the duration of a plan without yearly rate.
    const bool sansTaux = m == 'M' || (paysage && m == 'N');
    // The plan's prefix is needed only in the portrait statement with two plans, since the
    // landscape one has separate "Fis" and "Eco" labels. A mode letter L gives "Fis L" on the
    // first row there and plain "L" elsewhere; M is written "U.O.".
    pl.Mode = (FVariante == vdFiscalEco ? std::string(p == 0 ? "Fis " : "Eco ") : std::string()) +
              (m == 'M' ? "U.O." : std::string(1, m));
    pl.Taux = sansTaux ? std::string() : FloatToStrFixe(t.FieldByName(p == 0 ? "IM_FIS_TAUX" : "IM_ECO_TAUX").AsFloat(), 2);
    pl.DateAmort = Date(t.FieldByName(p == 0 ? "IM_FIS_DATE" : "IM_ECO_DATE").AsDateTime());
    // The portrait statements keep the duration of a plan whose rate is hidden; only the landscape
    // one blanks both.
    pl.Duree = paysage && sansTaux ? std::string() : Duree(r.Duree);
    pl.Valeur = MontantSansZero(r.Valeur);
    pl.AmortDebut = MontantSansZero(r.AmpraGlobal);
    pl.Base = MontantSansZero(r.BaseOrigine);
    pl.Dotation = MontantSansZero(dotations[p]);
    pl.AmortFin = MontantSansZero(r.AmpraGlobal + dotations[p]);
    // The net value starts from the original base, not from the entry value shown in the Valeur
    // column. With a base of 10 000, an opening depreciation of 4 000 and an allowance of 2 000,
    // the closing one is 6 000 and the net value 4 000.
    pl.VNC = Montant(r.BaseOrigine - (r.AmpraGlobal + dotations[p]));
  }
}

// Called for each asset before its row prints. It calculates, adds to the sums and only then
// decides whether the row appears, because an asset hidden from the detail must still count in the
// totals.
void TEtatDotations::Detail(bool& Imprimer) {
  TMemTable& t = *FTable;
  const std::string num = t.FieldByName("IM_NUM").AsString();
  const TDateTime acquisition = std::floor(t.FieldByName("IM_DATE").AsDateTime());
  TImmoDotation i;
  // The owner of the results stays in this scope to the end of the method: f and e below are
  // references into it.
  const std::unique_ptr<TCalculImmo> calcul = Calculer(num, i);
  const TEnregImmo& f = calcul->ImmoFiscal();
  const TEnregImmo& e = calcul->ImmoEco();
  if (FVariante == vdPaysage) {
    DetailPaysage(Imprimer, num, acquisition, i, f, e);
    return;
  }

  if (FVariante == vdListe) {
    // The same arithmetic as in RemplirLigne, on the fiscal plan alone and on amounts instead of
    // text, so the two must be changed together for the totals to agree with the rows.
    const TCinq c{f.Valeur, f.AmpraGlobal, i.DF, f.AmpraGlobal + i.DF, f.BaseOrigine - (f.AmpraGlobal + i.DF)};
    // The three levels are fed at once in the list variant. The other variants feed only the break
    // and the sub-break here, and the grand total follows from the break's footer.
    for (TCinq* s : {&FListeSection, &FListeGroupe, &FListeTotal}) {
      s->Valeur += c.Valeur, s->AmortDebut += c.AmortDebut, s->Dotation += c.Dotation;
      s->AmortFin += c.AmortFin, s->VNC += c.VNC;
    }
  } else {
    AccumulerImmoDotation(FCumuls.SsTotImmo, f, e, i, FVariante);
    AccumulerImmoDotation(FCumuls.SsTotImmoSection, f, e, i, FVariante);
    AccumulerSortieDotation(FCumuls.SsTotSortie, f, e, i, FVariante);
    AccumulerSortieDotation(FCumuls.SsTotSortieSection, f, e, i, FVariante);
  }
  // A centralised statement shows totals only, except in the list variant, which ignores that
  // option. An asset whose fiscal plan has a blank mode letter gets no row in any portrait
  // variant.
  Imprimer = !(FOptions.Centralise && FVariante != vdListe) && LettreModeDotation(f) != ' ';
  if (!Imprimer) return;

  RemplirLigne(f, e, i, num, acquisition);
  // The list shows the opening figures through Montant, where RemplirLigne used MontantSansZero,
  // so these cells have to be rewritten after that call and not before.
  if (FVariante == vdListe) {
    TLigne& l = *FLigne;
    l.Plans[0].Valeur = Montant(f.Valeur);
    l.Plans[0].AmortDebut = Montant(f.AmpraGlobal);
    l.Plans[0].Dotation = Montant(i.DF);
    l.Plans[0].AmortFin = MontantSansZero(f.AmpraGlobal + i.DF);
  }
}

// ---- The landscape statement ------------------------------------------------------------------------------------

namespace {

// Usable width of the landscape page; the last column, 21 wide from 256, ends exactly on it.
// Titles, headers and the blocks of the frames are sized from it.
constexpr double LargeurPaysage = 277;

// The landscape columns (x, width) of the detail and the headings.
struct TColonnePaysage {
  // Nom links three uses: the heading's name, the detail expression "QRExpr" followed by Nom, and
  // the economic row's expression, which adds "Eco". PlacerPaysage finds that last one by this
  // name, so the names in the detail must stay in step.
  const char *Nom, *Titre;
  double X, L;
  TAlignementTexte A;
};
constexpr TColonnePaysage ColonnesPaysage[] = {
    {"Numero", "Numéro", 0, 12, taGauche},
    {"Libelle", "Libellé de l'immobilisation", 12, 40, taGauche},
    {"Fournisseur", "Fournisseur", 52, 25, taGauche},
    {"DateAcq", "Date   Acquis.", 77, 14, taGauche},
    {"Valeur", "Valeur entrée", 97, 17, taDroite},
    {"Base", "Base", 114, 17, taDroite},
    {"AmortDebut", "Amort. Début", 131, 17, taDroite},
    {"Dotation", "Dotation", 148, 17, taDroite},
    {"QteRest", "Qte Rest.", 165, 11, taDroite},
    {"Mode", "Mode", 177, 7, taGauche},
    {"Taux", "Taux", 184, 8, taDroite},
    {"Duree", "   Durée   an - mois", 193, 13, taGauche},
    {"DateAmort", "Date Amort.", 206, 13, taGauche},
    {"Derog", "Derogatoire", 219, 17, taDroite},
    {"AmortFin", "Amort. fin", 236, 20, taDroite},
    {"VNC", "VNC", 256, 21, taDroite},
};

// Blocks of a frame: title and cells, in print order (cell 2 above cell 1).
struct TBlocCadre {
  const char* Titre;
  std::vector<size_t> Cellules;
};
// The blocks together list the cells 0 to 34, each of them once: ten, ten, ten and five. The
// numbers are indexes into the displayed sums, so they select the value, while their position in
// the list selects the row.
const std::vector<TBlocCadre>& BlocsCadre() {
  static const std::vector<TBlocCadre> blocs = {
      {"IMMOBILISATIONS", {0, 2, 1, 3, 4, 5, 6, 7, 8, 9}},
      {"Amortissement FISCAL", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"Amortissement ECONOMIQUE", {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
      {"Amortissement DEROGATOIRE", {30, 31, 32, 33, 34}},
  };
  return blocs;
}

// Searches the bands in order for a text element of that name and gives null when none has it.
// Callers rely on the null: a column with no economic counterpart is simply passed over.
TQRCustomLabel* Libelle(TQuickRep& R, const std::string& Nom) {
  for (const auto& b : R.Bandes())
    if (auto* l = dynamic_cast<TQRCustomLabel*>(b->Trouver(Nom))) return l;
  return nullptr;
}

}  // namespace

// Builds one frame of totals, at the height of its title, the block titles and ten rows: 3 + 4 +
// 32 + 2 = 41. Blocks are created at the left edge because PlacerPaysage gives them their real
// place at each print. Type makes the element names distinct between the three frames.
void TEtatDotations::Cadre(TQRCustomBand& B, const std::string& Type, std::function<std::string()> Titre) {
  B.Height = 3 + 4 + 10 * Ligne + 2;
  Expr(B, "QRLabelTitreCadre" + Type, 0, 0.5, LargeurPaysage, std::move(Titre), taGauche, fsGras).Font.Taille = 7;
  const auto& blocs = BlocsCadre();
  for (size_t b = 0; b < blocs.size(); ++b) {
    Label(B, "QRLabelBloc" + Type + std::to_string(b), 0, 4, 60, blocs[b].Titre, taCentre, fsGras);
    for (size_t i = 0; i < blocs[b].Cellules.size(); ++i) {
      // The row comes from i and the cell from c, and they differ in the first block: its second
      // row shows cell 2 and its third row cell 1.
      const size_t c = blocs[b].Cellules[i];
      const double y = 7.5 + static_cast<double>(i) * Ligne;
      Label(B, "QRLibelle" + Type + NomCelluleCadre(c), 0, y, 40, LibelleCelluleCadre(c));
      Label(B, "QRLabel" + Type + NomCelluleCadre(c), 0, y, 20, "", taDroite);
    }
  }
}

// Places the three frames for the options of this print. Visibility is set to true as well as to
// false, so a print with the economic plan can follow one without it.
void TEtatDotations::PlacerPaysage() {
  const bool eco = FOptions.Economique;
  // Three blocks widened to the page without the economic plan.
  const double largeur = LargeurPaysage / (eco ? 4 : 3);
  for (const char* type : {"TotInt", "SsTot", "Tot"}) {
    const auto& blocs = BlocsCadre();
    double x = 0;
    for (size_t b = 0; b < blocs.size(); ++b) {
      // Block 2 is the economic one. When it is hidden x does not advance, so the derogatory block
      // takes its place: with three blocks of about 92.3 the visible ones start at 0, 92.3 and
      // 184.7.
      const bool visible = eco || b != 2;
      const std::string t = type;
      if (TQRCustomLabel* l = Libelle(*FRapport, "QRLabelBloc" + t + std::to_string(b))) {
        l->Enabled = visible, l->Left = x, l->Width = largeur - 2;
      }
      for (size_t c : blocs[b].Cellules) {
        if (TQRCustomLabel* l = Libelle(*FRapport, "QRLibelle" + t + NomCelluleCadre(c)))
          l->Enabled = visible, l->Left = x + 1, l->Width = largeur * 0.62;
        // The caption takes 62 percent of the block and the value the rest, less a gap of 3. With
        // four blocks of 69.25, the value starts 42.9 into the block and ends at 66.25.
        if (TQRCustomLabel* l = Libelle(*FRapport, "QRLabel" + t + NomCelluleCadre(c)))
          l->Enabled = visible, l->Left = x + largeur * 0.62, l->Width = largeur * 0.38 - 3;
      }
      if (visible) x += largeur;
    }
  }
  // The economic row of the detail.
  for (const TColonnePaysage& c : ColonnesPaysage)
    if (TQRCustomLabel* l = Libelle(*FRapport, std::string("QRExpr") + c.Nom + "Eco")) l->Enabled = eco;
  // The plan's label has no entry in ColonnesPaysage, so the loop above does not reach it and it
  // is switched on its own.
  if (TQRCustomLabel* l = Libelle(*FRapport, "QRExprPlanEco")) l->Enabled = eco;
  // The headings stand at 17 and are blank on a centralised statement, so the header can be
  // shorter there and leave the room to the frames.
  if (TQRCustomBand* e = FRapport->Bande(TQRBandType::rbPageHeader)) e->Height = FOptions.Centralise ? 18 : 25;
}

// Writes the first 35 sums into the value labels of one frame, found by the names that Cadre gave
// them. Type must be one of the types passed to Cadre, otherwise no label matches and nothing is
// shown.
void TEtatDotations::AfficherCadre(const std::string& Type, const TCumul& Cumuls) {
  for (size_t c = 0; c < 35; ++c)
    if (auto* l = dynamic_cast<TQRLabel*>(Libelle(*FRapport, "QRLabel" + Type + NomCelluleCadre(c))))
      l->Caption = Montant(Cumuls[c]);
}

// Finds the outgoing transfers of one account by walking the whole table from its first row, which
// moves its cursor. Without a table, with an empty one or without a match, the result keeps its
// default values; only the first matching row is taken.
TVirementsSortants TEtatDotations::Virements(const std::string& Compte) const {
  TVirementsSortants v;
  if (FVirements == nullptr || !FVirements->Active() || FVirements->IsEmpty()) return v;
  for (FVirements->First(); !FVirements->Eof(); FVirements->Next()) {
    if (FVirements->FieldByName("IM_CPT_VIR").AsString() != Compte) continue;
    v.Trouve = true;
    v.Somme = FVirements->FieldByName("SOMME").AsCurrency();
    v.SommeEco = FVirements->FieldByName("SOMMEECO_AMPRA").AsCurrency();
    v.SommeFis = FVirements->FieldByName("SOMMEFIS_AMPRA").AsCurrency();
    break;
  }
  return v;
}

// Both plan rows are built whatever the options, and PlacerPaysage then shows or hides the
// economic one; the portrait layout instead creates that row only for its two-plan variant.
void TEtatDotations::ConstruirePaysage() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepDotationsPaysage";
  r.ReportTitle = TitreDefaut();
  r.Page.Orientation = TQROrientation::poLandscape;
  r.Font.Nom = "Arial", r.Font.Taille = 6;
  r.PrintIfEmpty = false;
  r.BeforePrint = [this](TQuickRep&) { Debut(); };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 25;
  Expr(e, "QRLabelDossier", 0, 0, 150, LibelleDossierEdition);
  FTitre = &Label(e, "QRLabelTitre", 0, 5, LargeurPaysage, "", taCentre, fsGras);
  FTitre->Font.Taille = 12, FTitre->Height = 6;
  Expr(e, "QRLabelPeriode", 0, 12, 150, [this] { return FPeriode; });
  Expr(e, "QRLabelMonnaie", 150, 12, LargeurPaysage - 150,
       LibelleMonnaieEdition,
       taDroite);
  for (const TColonnePaysage& c : ColonnesPaysage) {
    const std::string titre = c.Titre;
    TQRExpr& t = Expr(e, std::string("QRLabelTitre") + c.Nom, c.X, 17, c.L, [this, titre] {
      // Tested when the heading prints, so the centralised option is taken as it stands at that
      // moment.
      return FOptions.Centralise ? std::string() : titre;
    }, c.A, fsGras);
    if (std::string(c.Nom) == "Duree") t.WordWrap = true, t.Height = 2 * Ligne;
  }

  // The account break: spacing only.
  auto& comptes = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  comptes.Height = 1;
  comptes.Expression = [this] { return Champ("IM_NPCI"); };
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.ReprintOnNewPage = true;
  groupe.Expression = [this] { return Champ(ChampsRupture[FOptions.Rupture]); };
  Expr(groupe, "QRLabelRupture", 0, 1, LargeurPaysage, [this] { return FLibelleGroupe; }, taGauche, fsGras).Font.Taille = 7;
  groupe.BeforePrint = [this, &groupe](TQRCustomBand&, bool& Imprimer) { Groupe(groupe, Imprimer); };
  auto& sousGroupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSousRupture");
  sousGroupe.Height = 4.5;
  sousGroupe.ReprintOnNewPage = true;
  sousGroupe.Expression = [this] {
    return FOptions.SousTotal == stdAucun ? std::string() : Champ(ChampsSousRupture[FOptions.SousTotal]);
  };
  Expr(sousGroupe, "QRLabelSousRupture", 4, 0.8, LargeurPaysage - 4, [this] { return FLibelleSousGroupe; }, taGauche,
       fsGras);
  sousGroupe.BeforePrint = [this, &sousGroupe](TQRCustomBand&, bool& Imprimer) { SousGroupe(sousGroupe, Imprimer); };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  // Room for the two plan rows: the second starts at 3.4 and ends at 6.6. The height stays the
  // same when the economic row is hidden, since the remark and the acquisition mark also use the
  // second row.
  d.Height = 7;
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Detail(Imprimer); };
  TLigne& l = *FLigne;
  Expr(d, "QRExprNumero", 0, 0.2, 12, [&l] { return l.Numero; });
  Expr(d, "QRExprLibelle", 12, 0.2, 40, [&l] { return l.Designation; });
  Expr(d, "QRExprRemarque", 12, 3.4, 40, [&l] { return l.Remarque; });
  Expr(d, "QRExprFournisseur", 52, 0.2, 25, [&l] { return l.Fournisseur; });
  Expr(d, "QRExprDateAcq", 77, 0.2, 14, [&l] { return l.DateAcq; });
  Expr(d, "QRExprAcquisition", 77, 3.4, 14, [&l] { return l.Acquisition; });
  Expr(d, "QRExprQteRest", 165, 0.2, 11, [&l] { return l.QteRest; }, taDroite);
  Expr(d, "QRExprDerog", 219, 0.2, 17, [&l] { return l.Derog; }, taDroite);
  for (int p = 0; p < 2; ++p) {
    const double y = 0.2 + p * 3.2;
    const std::string s = p == 0 ? "" : "Eco";
    TLigne::TPlan& pl = l.Plans[p];
    // These labels are fixed text, not expressions, because the rows always hold the same plan;
    // this is also why the mode cell needs no prefix here.
    Label(d, "QRExprPlan" + s, 91, y, 6, p == 0 ? "Fis" : "Eco");
    Expr(d, "QRExprValeur" + s, 97, y, 17, [&pl] { return pl.Valeur; }, taDroite);
    Expr(d, "QRExprBase" + s, 114, y, 17, [&pl] { return pl.Base; }, taDroite);
    Expr(d, "QRExprAmortDebut" + s, 131, y, 17, [&pl] { return pl.AmortDebut; }, taDroite);
    Expr(d, "QRExprDotation" + s, 148, y, 17, [&pl] { return pl.Dotation; }, taDroite);
    Expr(d, "QRExprMode" + s, 177, y, 7, [&pl] { return pl.Mode; });
    Expr(d, "QRExprTaux" + s, 184, y, 8, [&pl] { return pl.Taux; }, taDroite);
    Expr(d, "QRExprDuree" + s, 193, y, 13, [&pl] { return pl.Duree; });
    Expr(d, "QRExprDateAmort" + s, 206, y, 13, [&pl] { return pl.DateAmort; });
    Expr(d, "QRExprAmortFin" + s, 236, y, 20, [&pl] { return pl.AmortFin; }, taDroite);
    Expr(d, "QRExprVNC" + s, 256, y, 21, [&pl] { return pl.VNC; }, taDroite);
  }

  // The arrays are static because the title functions below use them without capturing them and
  // run long after this method has returned.
  static const char* const capRupture[] = {"Compte n° ", "Structure ", "Section ", "Regroupement "};
  static const char* const capSous[] = {"", "Code section ", "Code regroupement ", "Compte "};
  auto& piedSection = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandTotInt");
  sousGroupe.FooterBand = &piedSection;
  Cadre(piedSection, "TotInt", [this] {
    return "SOUS TOTAL INTERNE  " + std::string(capSous[FOptions.SousTotal]) + FCptCodeType + "  " +
           capRupture[FOptions.Rupture] + FCptCode;
  });
  piedSection.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = FOptions.TypeSsTot != "Aucun";
    if (!Imprimer) return;
    // FDernierCompte is the account of the last asset handled, so the footer does not depend on
    // the row the table stands on. FSsTotAffichage is only a working copy, overwritten by each
    // sub-break and break, and must be shown before the next one is computed.
    FSsTotAffichage = CumulsAffichageDotation(FCumuls.SsTotImmoSection, FCumuls.SsTotSortieSection,
                                              FCumuls.SsTotImmoHCSection, FCumuls.SsTotIntPays, Virements(FDernierCompte));
    AfficherCadre("TotInt", FSsTotAffichage);
  };
  auto& piedGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSsTot");
  groupe.FooterBand = &piedGroupe;
  Cadre(piedGroupe, "SsTot", [this] { return "SOUS TOTAL  " + std::string(capRupture[FOptions.Rupture]) + FCptCode; });
  piedGroupe.BeforePrint = [this](TQRCustomBand&, bool&) {
    // The order counts: CumulerGroupe brings the group into the totals, then the totals without
    // disposals are worked out again from them, and only then are the group's displayed sums
    // prepared.
    FCumuls.CumulerGroupe(FVariante);
    RecalculerHorsSortiesDotation(FCumuls.TotImmoHC, FCumuls.TotImmo, FCumuls.TotSortie);
    FSsTotAffichage = CumulsAffichageDotation(FCumuls.SsTotImmo, FCumuls.SsTotSortie, FCumuls.SsTotImmoHC,
                                              FCumuls.SsTotPays, Virements(FDernierCompte));
    // The grand total is the sum of the break frames as displayed: breaks with 5 000 and 3 000 in
    // a cell give 8 000. Sub-break frames are not added, as their assets are already in the break.
    // The range goes past the 35 printed cells, so the further sums are carried along as well.
    for (size_t i = 0; i <= 46; ++i) FTotAffichage[i] += FSsTotAffichage[i];
    AfficherCadre("SsTot", FSsTotAffichage);
  };
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTot");
  Cadre(resume, "Tot", [] { return std::string("TOTAL GENERAL"); });
  // Nothing is calculated here: the break footers have already built the figures, and Debut set
  // them to zero before the first one.
  resume.BeforePrint = [this](TQRCustomBand&, bool&) { AfficherCadre("Tot", FTotAffichage); };

  PiedPageDotations(r, {100, 120, 150, 237, 40});
}

void TEtatDotations::DetailPaysage(bool& Imprimer, const std::string& ImNum, TDateTime Acquisition, const TImmoDotation& I,
                                   const TEnregImmo& F, const TEnregImmo& E) {
  TMemTable& t = *FTable;
  // Noted before the test on printing, because a centralised statement prints no asset row and its
  // footers still need the account for the transfers.
  FDernierCompte = t.FieldByName("IM_NPCI").AsString();
  const bool virement = !Trim(t.FieldByName("IM_CPT_VIR").AsString()).empty();
  // True for an acquisition on or after the first day of the exercise, with no upper bound,
  // whereas I.AcquiseDansExercice also requires it to fall by the end. An asset acquired after the
  // end of the exercise gives true here and false there.
  const bool depuisDebut = Acquisition >= std::floor(DebutExercice());
  // The break and the sub-break receive identical figures, and they differ only by when SousGroupe
  // and Groupe clear them.
  for (TCumul* c : {&FCumuls.SsTotImmo, &FCumuls.SsTotImmoSection}) AccumulerImmoDotation(*c, F, E, I, vdPaysage);
  for (TCumul* c : {&FCumuls.SsTotSortie, &FCumuls.SsTotSortieSection}) AccumulerSortieDotation(*c, F, E, I, vdPaysage);
  for (TCumul* c : {&FCumuls.SsTotPays, &FCumuls.SsTotIntPays})
    AccumulerMouvementsDotation(*c, F, E, depuisDebut, I.AcquiseDansExercice, virement);
  // The sums without disposals are derived from the two running sums, so they are worked out after
  // both have received the asset, for the break and then for the sub-break.
  RecalculerHorsSortiesDotation(FCumuls.SsTotImmoHC, FCumuls.SsTotImmo, FCumuls.SsTotSortie);
  RecalculerHorsSortiesDotation(FCumuls.SsTotImmoHCSection, FCumuls.SsTotImmoSection, FCumuls.SsTotSortieSection);
  // As in the portrait statements, the asset has already been added to the sums, so hiding its row
  // changes nothing in the frames.
  Imprimer = !FOptions.Centralise && LettreModeDotation(F) != ' ';
  if (!Imprimer) return;

  RemplirLigne(F, E, I, ImNum, Acquisition);
}

}  // namespace kel
